// Files for tests. Paths are Windows paths; a failure to read or write fails the test.
#pragma once

#include <string>
#include <string_view>

#include "support/scope.h"

// A file in the test program's own folder, build/<preset>/bin.
std::string BinaryPath(std::string_view name);

// A file of the checkout, such as "samples\\DEMO.DB".
std::string SourcePath(std::string_view name);

bool FileExists(const std::string& path);
std::string ReadWholeFile(const std::string& path);

// Makes the directories that are missing.
void WriteWholeFile(const std::string& path, std::string_view content);

// A new, empty directory, which goes with all that is in it.
class TemporaryDirectory : Pinned
{
public:
    TemporaryDirectory();
    ~TemporaryDirectory();

    const std::string& Path() const { return m_path; }
    std::string Path(std::string_view name) const { return m_path + '\\' + std::string(name); }

private:
    std::string m_path;
};
