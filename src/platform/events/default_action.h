// Ending the process by a signal as that signal's default action would.
#pragma once

// Sets the signal to its default action, unblocks it and raises it: the
// process ends by it (as its parent sees), even where the signal was held
// for a signal descriptor or ignored by whoever started the program.
[[noreturn]] void endByDefaultAction(int signalNumber);
