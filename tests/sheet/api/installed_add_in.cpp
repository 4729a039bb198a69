#include "tests/sheet/api/installed_add_in.h"

#include <gtest/gtest.h>

InstalledAddIn::InstalledAddIn(TestServer::Launch launch) : m_client(launch)
{
    ForgetSettings();
    m_client.Installation().InstallNetworkLayer();
    for (const char* file : {"VNSHEET.XLL", "VNSHEETL.enu"})
        EXPECT_TRUE(CopyFileA(BinaryPath(file).c_str(), m_addInDirectory.Path(file).c_str(), FALSE)) << file;
    const std::string profile = m_addInDirectory.Path("VNSHEET.INI");
    WriteWholeFile(profile, "");
    InstalledClient::RememberConnection(profile, PERSONAL_CONNECTION);
    m_excel.OpenAddIn(AddInPath());
}

InstalledAddIn::~InstalledAddIn()
{
    m_excel.CloseAddIn();
    EXPECT_EQ(m_excel.Problems(), spreadsheet::Texts{});
    ForgetSettings();
}

std::string InstalledAddIn::PlaceSalesQuery()
{
    using spreadsheet::Value;
    EXPECT_EQ(m_excel.Run("VNSetOption", "DEFAULTATTACHMODE", "RW"), Value(true));
    EXPECT_EQ(m_excel.Run("MakeConnection", false), Value(true));
    EXPECT_EQ(m_excel.Run("VNDatabaseAttach", "DEMO"), Value(true));
    std::string id = ToText(m_excel.Run("VNMCreateQuery"));
    EXPECT_EQ(m_excel.CallExport("VNAddMeasure", "ACCC", id, "SALES", "DEMO"), Value(true));
    EXPECT_EQ(m_excel.CallExport("VNCreateCube", "AC", id), Value(true));
    EXPECT_EQ(m_excel.Run("VNRunQuery", id), Value(true));
    return id;
}

std::string InstalledAddIn::DemoLine(std::string_view start)
{
    const std::string file = ReadWholeFile(m_client.Server().DemoPath());
    for (size_t at = 0; at < file.size();)
    {
        const size_t end = std::min(file.find('\n', at), file.size());
        const std::string_view line = std::string_view(file).substr(at, end - at);
        if (line.starts_with(start))
            return std::string(line.substr(0, line.find_last_not_of('\r') + 1));
        at = end + 1;
    }
    return {};
}

void InstalledAddIn::ForgetSettings()
{
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Tarvic\\ZOVI\\ExcelAddin");
}
