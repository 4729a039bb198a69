#include "tests/harness/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/module.h"
#include "support/text.h"

namespace
{
std::filesystem::path AsPath(const std::string& path)
{
    return ToWide(path);
}
} // namespace

std::string BinaryPath(std::string_view name)
{
    return ModuleDirectory(nullptr) + std::string(name);
}

std::string SourcePath(std::string_view name)
{
    return ToNarrow(AsPath(BinaryPath("..\\..\\..\\") + std::string(name)).lexically_normal().native());
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << "cannot read " << path;
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

void WriteWholeFile(const std::string& path, std::string_view content)
{
    std::error_code ignored;
    std::filesystem::create_directories(AsPath(path).parent_path(), ignored);
    std::ofstream file(path, std::ios::binary);
    EXPECT_TRUE(file << content << std::flush) << "cannot write " << path;
}

TemporaryDirectory::TemporaryDirectory()
{
    static int serial = 0;
    char root[MAX_PATH];
    GetTempPathA(MAX_PATH, root);
    do
        m_path = Format("%svn%lx_%d", root, GetCurrentProcessId(), ++serial);
    while (!CreateDirectoryA(m_path.c_str(), nullptr) && GetLastError() == ERROR_ALREADY_EXISTS);
}

TemporaryDirectory::~TemporaryDirectory()
{
    std::error_code ignored;
    std::filesystem::remove_all(AsPath(m_path), ignored);
}
