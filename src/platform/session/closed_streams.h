// Standard input, output and error that the program was started without.
#pragma once

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, before
// anything else takes their numbers (a signalfd as descriptor 0 would be
// read as the keyboard). Input reads as ended at once; output is opened for
// reading only, so that every write to it fails as a write error does.
void openClosedStandardStreams();
