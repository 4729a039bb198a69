// The version resources of files, and the installer's decisions that rest on them.
#pragma once

#include <string>

enum class VersionOrder
{
    Same = 4,  // or both without a version
    Older = 5, // or only the target has a version
    Newer = 6,
    NameMissing = 99
};

// How the file's version stands to the target's.
VersionOrder CompareFileVersions(const std::string& file, const std::string& target);

bool IsPersonalServerRecent(const std::string& program);

// Empties the "file target" entries of section Ver, except those whose file is missing or older than its target.
void ClearCurrentFileEntries(const std::string& ini);
