// The folder part of a path, as dirname(1) takes it.
#pragma once
#include <string>

// "a/b" -> "a", "/a" -> "/", "a" -> ".".
std::string folderOf(const std::string& path);
