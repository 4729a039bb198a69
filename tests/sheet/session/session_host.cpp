/*
 * Builds the add-in's surroundings for a test and takes them down again in a fixed order. The
 * constructor puts the library, language file and profile in place, loads the add-in and stores a
 * connection, but leaves the session unstarted until Connect or the test starts it. The destructor
 * closes queries, then the session, then the singletons, and checks that the run time has gone.
 */
#include "tests/sheet/session/session_host.h"

#include <gtest/gtest.h>

#include "include/host.h"
#include "sheet/app/singletons.h"
#include "sheet/base/excel/language.h"
#include "sheet/query/query_manager.h"
#include "sheet/session/session.h"
#include "tests/harness/error_stack.h"

// Runs in the initializer list because m_session is a reference and must be bound there, to a
// session that exists.
CAddInSession& AddInSessionHost::MakeSingletons()
{
    CreateSingletons();
    return EnsureSession();
}

AddInSessionHost::AddInSessionHost() : m_profileFile(m_addInDirectory.Path("VNSHEET.INI")), m_session(MakeSingletons())
{
    ForgetSettings();
    m_networkLayer = Installation().InstallNetworkLayer();
    const std::string addIn = AddInPath();
    EXPECT_TRUE(CopyFileA(BinaryPath("BARE.XLL").c_str(), addIn.c_str(), FALSE));
    EXPECT_TRUE(CopyFileA(BinaryPath("VNSHEETL.enu").c_str(), m_addInDirectory.Path("VNSHEETL.enu").c_str(), FALSE));
    EXPECT_TRUE(m_excel.App().addIn.Load(addIn));
    OpenLanguageLibrary();
    WriteWholeFile(m_profileFile, "");
    RememberConnection(m_profileFile, PERSONAL_CONNECTION);
}

AddInSessionHost::~AddInSessionHost()
{
    if (QueryManager())
        QueryManager()->CloseAll();
    // A test may never have started the session, or its start may have failed.
    if (m_session.IsInitialized())
        m_session.CloseSession();
    DestroySession();
    DestroySingletons();
    CloseLanguageLibrary();
    EXPECT_EQ(GetModuleHandleA(HOST_LIBRARY_NAME), nullptr) << "the objects run time stays loaded";
    EXPECT_EQ(m_excel.Problems(), spreadsheet::Texts{});
    ForgetSettings();
}

void AddInSessionHost::Connect()
{
    ASSERT_TRUE(MakeConnection(0)) << testing::PrintToString(TakeErrors());
}

void AddInSessionHost::AttachBehindTheSession(const char* database, int flags)
{
    const ComPtr<IDataDictionary> dictionary = QueryAs<IDataDictionary>(m_session.dictionary.Get());
    IComponent* attached = nullptr;
    ASSERT_TRUE(dictionary && dictionary->AttachDatabase(database, flags, &attached)) << database;
}

void AddInSessionHost::ForgetSettings()
{
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Tarvic\\ZOVI\\ExcelAddin");
}
