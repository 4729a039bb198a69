// Windows paths as texts, and what the file system says of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The two with a backslash between them, unless the directory ends in one.
std::string JoinPath(std::string_view directory, std::string_view name);

// True for a file or a directory.
bool PathExists(const std::string& path);
bool IsDirectory(const std::string& path);

// The names of the directories that match a pattern with wildcards, in the order the system lists them.
std::vector<std::string> MatchingDirectories(const std::string& pattern);
