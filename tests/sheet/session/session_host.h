// The add-in's session on an installed client, in the test's own process: a spreadsheet whose add-in is a copy of
// BARE.XLL in a directory of its own, with the language library and VNSHEET.INI beside it naming the personal
// server's connection. The session
// is the add-in's own (EnsureSession), made with the other singletons but not started. At the end it is closed as
// xlAutoClose closes it, and the run time must have left the process.
#pragma once

#include "framework/module_app.h"
#include "sheet/session/session.h"
#include "standins/spreadsheet/spreadsheet.h"
#include "tests/cube/session_fixture/installed_client.h"

class AddInSessionHost : public InstalledClient
{
public:
    AddInSessionHost();
    ~AddInSessionHost();

    const std::string& ProfileFile() const { return m_profileFile; }
    const std::string& NetworkLayer() const { return m_networkLayer; }
    std::string AddInPath() const { return m_addInDirectory.Path("VNSHEET.XLL"); }
    spreadsheet::Spreadsheet& Excel() { return m_excel; }
    CAddInSession& Session() { return m_session; }

    // Started, and connected with the stored choice, as MakeConnection(0) does.
    void Connect();
    // Through the dictionary, as another client of the run time would; the session does not know it.
    void AttachBehindTheSession(const char* database, int flags = ATTACH_READ_WRITE);

    // The add-in's registry settings, removed at the start and the end.
    static void ForgetSettings();

private:
    static CAddInSession& MakeSingletons();

private:
    TemporaryDirectory m_addInDirectory;
    std::string m_profileFile;
    std::string m_networkLayer;
    spreadsheet::Spreadsheet m_excel{{.automation = false}};
    CModuleApp m_application;
    CAddInSession& m_session;
};
