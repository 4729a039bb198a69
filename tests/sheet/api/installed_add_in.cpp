/*
 * Sets up an installed add-in for a test and takes it down again. The constructor clears the
 * registry settings, copies the binaries and writes a profile beside them, then opens the add-in
 * unless told to wait. PlaceSalesQuery builds on the other helpers: it attaches DEMO, creates the
 * query and only then runs it. The checks use EXPECT, so a helper carries on after a failure and
 * still answers.
 */
#include "tests/sheet/api/installed_add_in.h"

#include <gtest/gtest.h>

InstalledAddIn::InstalledAddIn(Opening opening, spreadsheet::Options options, TestServer::Launch launch)
    : m_client(launch), m_excel(std::move(options))
{
    ForgetSettings();
    m_client.Installation().InstallNetworkLayer();
    for (const char* file : {"VNSHEET.XLL", "VNSHEETL.enu"})
        EXPECT_TRUE(CopyFileA(BinaryPath(file).c_str(), m_addInDirectory.Path(file).c_str(), FALSE)) << file;
    const std::string profile = m_addInDirectory.Path("VNSHEET.INI");
    WriteWholeFile(profile, "");
    InstalledClient::RememberConnection(profile, PERSONAL_CONNECTION);
    if (opening == Opening::Now)
        Open();
}

InstalledAddIn::~InstalledAddIn()
{
    // Closing comes before the check, so that problems met while closing count too. The settings
    // go last, with whatever closing has left there.
    m_excel.CloseAddIn();
    EXPECT_EQ(m_excel.Problems(), spreadsheet::Texts{});
    ForgetSettings();
}

void InstalledAddIn::AttachDemo()
{
    EXPECT_EQ(m_excel.Run("VNSetOption", "DEFAULTATTACHMODE", "RW"), spreadsheet::Value(true));
    EXPECT_EQ(m_excel.Run("MakeConnection", false), spreadsheet::Value(true));
    EXPECT_EQ(m_excel.Run("VNDatabaseAttach", "DEMO"), spreadsheet::Value(true));
}

std::string InstalledAddIn::CreateSalesQuery()
{
    const spreadsheet::Value id = m_excel.Run("VNMCreateQuery");
    EXPECT_EQ(m_excel.CallExport("VNAddMeasure", "ACCC", id, "SALES", "DEMO"), spreadsheet::Value(true));
    EXPECT_EQ(m_excel.CallExport("VNCreateCube", "AC", id), spreadsheet::Value(true));
    return spreadsheet::ToText(id);
}

std::string InstalledAddIn::PlaceSalesQuery()
{
    AttachDemo();
    std::string id = CreateSalesQuery();
    EXPECT_EQ(m_excel.Run("VNRunQuery", id), spreadsheet::Value(true));
    return id;
}

std::string InstalledAddIn::DemoLine(std::string_view start)
{
    const std::string file = ReadWholeFile(m_client.Server().DemoPath());
    for (size_t at = 0; at < file.size();)
    {
        // A last line without a line break gives npos, which min turns into the file's size; `at`
        // then passes the end and the loop stops.
        const size_t end = std::min(file.find('\n', at), file.size());
        const std::string_view line = std::string_view(file).substr(at, end - at);
        // Carriage returns at the end are dropped. For a line of nothing else, npos + 1 wraps to 0
        // and the answer is empty.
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
