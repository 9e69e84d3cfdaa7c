// A temporary file that no other process can open: made in $TMPDIR (or the
// system's temporary folder) and never given a name that stays.
#pragma once

// A descriptor for reading and writing, closed on exec; -1 with errno set
// when no file can be made. The prefix names the file in the moment a
// file system without O_TMPFILE needs a name.
int openUnlinkedFile(const char* prefix);
