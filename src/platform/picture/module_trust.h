// Whether code may be loaded from a file: only where no one but root and
// the user running the program could have put it or could change it.
#pragma once
#include <string>

// Empty when the file at path (links resolved) and each folder above it
// are owned by root or the user and writable by no one else (a folder above
// the file's own may be writable by all when it is sticky, as /tmp is);
// else why the file is refused ("it" is the file).
std::string untrustedFileReason(const std::string& realPath);
