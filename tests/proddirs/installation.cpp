#include "tests/proddirs/installation.h"

#include <gtest/gtest.h>

#include "support/paths.h"

namespace
{
constexpr char SECTION[] = "Tarvic";
constexpr char KEY[] = "TVC_CONFIG";
} // namespace

FakeInstallation::FakeInstallation()
{
    char previous[MAX_PATH];
    GetProfileStringA(SECTION, KEY, "", previous, sizeof previous);
    m_previousConfiguration = previous;

    const std::string configuration = m_home.Path("TARVIC.INI");
    WriteWholeFile(configuration, "[Tarvic]\r\nTARVIC_HOME=" + Home() + "\r\n");
    CreateDirectoryA(m_home.Path("zovi").c_str(), nullptr);
    EXPECT_TRUE(WriteProfileStringA(SECTION, KEY, configuration.c_str()));
}

FakeInstallation::~FakeInstallation()
{
    WriteProfileStringA(SECTION, KEY, m_previousConfiguration.empty() ? nullptr : m_previousConfiguration.c_str());
}

std::string FakeInstallation::ProductDirectory(std::string_view name) const
{
    const std::string path = JoinPath(m_home.Path("zovi"), name);
    CreateDirectoryA(path.c_str(), nullptr);
    EXPECT_TRUE(IsDirectory(path)) << path;
    return path;
}

std::string FakeInstallation::Install(std::string_view product, std::string_view builtFile) const
{
    const std::string copy = JoinPath(ProductDirectory(product), builtFile);
    EXPECT_TRUE(CopyFileA(BinaryPath(builtFile).c_str(), copy.c_str(), FALSE)) << "cannot install " << builtFile;
    return copy;
}

std::string FakeInstallation::InstallConnectionDirectory() const
{
    const std::string directory = ProductDirectory("JWM204");
    WriteWholeFile(JoinPath(directory, "VConnect.INI"), "[General]\r\nConnectionPath=" + directory + "\r\n");
    return directory;
}
