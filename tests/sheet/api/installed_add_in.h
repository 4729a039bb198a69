// VNSHEET.XLL as a user has it: a copy in a folder of its own with its language library and its profile, which
// remembers the personal connection, on an installed client whose server has a copy of DEMO; and the spreadsheet
// that has opened it. The add-in's settings in the registry are forgotten before and after.
#pragma once

#include "standins/spreadsheet/spreadsheet.h"
#include "tests/cube/session_fixture/installed_client.h"

class InstalledAddIn : Pinned
{
public:
    // Later leaves the opening to Open(), for a test that prepares the machine first.
    enum class Opening
    {
        Now,
        Later
    };

    // With Launch::Later the add-in's first connect starts the personal server.
    explicit InstalledAddIn(Opening opening = Opening::Now, spreadsheet::Options options = {.automation = false},
                            TestServer::Launch launch = TestServer::Launch::Now);
    ~InstalledAddIn();

    spreadsheet::Spreadsheet& Excel() { return m_excel; }
    InstalledClient& Client() { return m_client; }
    std::string AddInPath() const { return FilePath("VNSHEET.XLL"); }
    // A file in the add-in's folder, which the test may use for its own.
    std::string FilePath(const char* name) const { return m_addInDirectory.Path(name); }

    void Open() { m_excel.OpenAddIn(AddInPath()); }
    // Connected through the remembered connection, with DEMO attached read-write.
    void AttachDemo();
    // A query of SALES that is not yet run, as the cube lays it out: across the measures and TIME, down PRODUCT, page
    // GEOG. Answers its identifier.
    std::string CreateSalesQuery();

    // Attaches DEMO read-write and places on Sheet1 a query of SALES: across TIME, down PRODUCT, page GEOG; B5 is
    // CAMPING in FY96. Answers the query's identifier.
    std::string PlaceSalesQuery();

    // The line of the database file that begins with `start`, "" when there is none.
    std::string DemoLine(std::string_view start);

private:
    static void ForgetSettings();

    InstalledClient m_client;
    TemporaryDirectory m_addInDirectory;
    spreadsheet::Spreadsheet m_excel;
};
