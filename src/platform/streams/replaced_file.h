// A file written under a temporary name beside the file it replaces and
// renamed over it once complete: until then the target stays as it was, and
// a failure or a signal that ends the program removes the temporary file.
#pragma once
#include <string>
#include <sys/stat.h>

// Makes the temporary file in the target's folder with the target's mode
// (existing is its stat, or null for a file still to be made: 0666 less the
// umask). Returns its descriptor, or -1 with errno set.
int openReplacement(const std::string& target, const struct stat* existing);

// Renames the temporary file over the target when keep is true; else, or
// when that fails, removes it. Returns 0 or the errno of the failure.
int finishReplacement(bool keep);
