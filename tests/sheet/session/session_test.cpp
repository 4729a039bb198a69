/*
 * Drives the add-in's session through start-up, connection, failure and retry, and then through
 * its lookups of measures and dimension values. Most tests use a fixture that makes a fresh host,
 * whose session starts unconnected; they connect with MakeConnection, or with InitSession followed
 * by ConnectSession. Several write the session's public fields directly, to set up a state or to
 * plant a value that shows whether something was read again. The last two tests need no host: they
 * check how the add-in's path is cut and how the ready mark behaves when nested.
 */
#include <gtest/gtest.h>

#include "framework/framework.h"
#include "include/cube/session.h"
#include "sheet/base/excel/calls.h"
#include "sheet/base/excel/language.h"
#include "sheet/base/excel/workspace.h"
#include "sheet/base/settings/profile.h"
#include "tests/harness/dialogs.h"
#include "tests/sheet/session/session_host.h"

using Names = std::vector<std::string>;

class SessionTest : public testing::Test
{
protected:
    AddInSessionHost host;
    // Declared after host, because it is bound from it; members are initialized in the order of
    // declaration.
    CAddInSession& session = host.Session();
};

TEST_F(SessionTest, MakeConnectionConnectsWithTheStoredChoiceWithoutAsking)
{
    // ConnectSession does not start the session by itself, whereas MakeConnection starts and
    // connects it.
    EXPECT_FALSE(session.ConnectSession()) << "not started";
    ASSERT_TRUE(MakeConnection(0));
    EXPECT_TRUE(session.IsInitialized() && session.IsConnected());
    EXPECT_EQ(ReadProfileText("Vantrel", "ServerPrompt", "absent"), "0");
    EXPECT_EQ(session.hostReady, 1);
    EXPECT_EQ(session.GetAttachedDatabaseCount(), 0);

    ASSERT_TRUE(session.DisconnectSession());
    EXPECT_FALSE(session.IsConnected());
    EXPECT_TRUE(session.IsInitialized());
    // With the prompt switched on, a connection would ask. MakeConnection(0) must set it back to
    // "0" and connect without a dialog.
    ASSERT_TRUE(WriteProfileText("Vantrel", "ServerPrompt", "1"));
    ASSERT_TRUE(MakeConnection(0));
    EXPECT_EQ(ReadProfileText("Vantrel", "ServerPrompt", "absent"), "0");

    // Excel passes the Boolean in 16 bits of a full slot, whose other bits hold whatever was there.
    ASSERT_TRUE(session.DisconnectSession());
    ASSERT_TRUE(WriteProfileText("Vantrel", "ServerPrompt", "1"));
    const auto asExcelCalls = reinterpret_cast<int(WINAPI*)(INT_PTR)>(reinterpret_cast<void (*)()>(&MakeConnection));
    // The low 16 bits of 0x5A5A0000 are zero, so the argument means FALSE. Code that tested the
    // whole slot would see a nonzero value and take it for TRUE.
    ASSERT_TRUE(asExcelCalls(0x5A5A0000));
    EXPECT_EQ(ReadProfileText("Vantrel", "ServerPrompt", "absent"), "0") << "connected without asking";

    // The stored choice held for those calls only: the next connection asks again.
    ASSERT_TRUE(session.DisconnectSession());
    DialogScript dialogs;
    bool asked = false;
    dialogs.Expect([&](const OpenDialog& dialog) {
        asked = true;
        dialog.Click(IDOK);
    });
    EXPECT_TRUE(session.ConnectSession());
    EXPECT_TRUE(asked);
}

TEST_F(SessionTest, AsksForTheConnectionWithTheScreenUpdated)
{
    ASSERT_TRUE(session.InitSession());
    // Echo is switched off as a running macro would have it, so the dialog would otherwise open
    // over a screen that is not redrawn.
    ASSERT_TRUE(TellExcel(xlfEcho, false));
    DialogScript dialogs;
    bool updating = false;
    dialogs.Expect([&](const OpenDialog& dialog) {
        // Sampled while the dialog is open, the one moment when updating must be on; once
        // ConnectSession returns, it must be off again.
        updating = IsScreenUpdating();
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(session.ConnectSession());
    EXPECT_TRUE(updating);
    EXPECT_FALSE(IsScreenUpdating());
    TellExcel(xlfEcho, true);
}

TEST_F(SessionTest, AFailedStartUpUndoesItselfAndIsTriedAgainWhole)
{
    const std::string networkLayer = host.NetworkLayer();
    const std::string moved = networkLayer + ".away";
    // Renaming the installed network layer makes start-up fail part of the way through. The lock
    // count and the module check below show that the steps already taken were undone.
    ASSERT_TRUE(MoveFileA(networkLayer.c_str(), moved.c_str()));
    DialogScript dialogs;
    dialogs.Answer(IDOK);
    EXPECT_FALSE(MakeConnection(0));
    EXPECT_EQ(dialogs.ShownTexts(),
              Names{"Cannot locate the RDAPI DLLs.  Please ensure that RDAPI has been installed."});
    EXPECT_FALSE(session.IsInitialized());
    EXPECT_EQ(session.hostLockCount, 0);
    EXPECT_EQ(GetModuleHandleA("VNWATCH.DLL"), nullptr) << "the host is detached again";

    ASSERT_TRUE(MoveFileA(moved.c_str(), networkLayer.c_str()));
    // The network layer is back by now, so the missing add-in path is what makes this second
    // attempt fail.
    host.Excel().App().addIn.Unload();
    CloseLanguageLibrary();
    dialogs.Answer(IDOK);
    EXPECT_FALSE(session.InitSession()) << "no add-in path, so no VNSHEET.INI";
    // The texts of both attempts pile up in one script, so index 1 is the second dialog.
    EXPECT_EQ(dialogs.ShownTexts().at(1), "Error:  Message not found in language DLL, call support.")
        << "the language library has gone with the add-in";
    EXPECT_EQ(GetModuleHandleA("VNWATCH.DLL"), nullptr);

    // Loading the add-in gives it a path again, and a complete start and connection must follow
    // from the same session object.
    ASSERT_TRUE(host.Excel().App().addIn.Load(host.AddInPath()));
    EXPECT_TRUE(MakeConnection(0));
}

TEST_F(SessionTest, ARefusedConnectionLeavesTheSessionStartedWithoutADictionary)
{
    InstalledClient::RememberConnection(host.ProfileFile(), "NOWHERE");
    ASSERT_TRUE(session.InitSession());
    // The stored connection is gone, so the user is asked after all, and cancels.
    DialogScript dialogs;
    // Two dialogs come in turn: the notice that the stored connection was not found, closed with
    // OK, and then the choice of a connection, which is cancelled.
    dialogs.Answer(IDOK).Answer(IDCANCEL);
    EXPECT_FALSE(session.ConnectSession(ConnectionChoice::Stored));
    EXPECT_EQ(dialogs.ShownTexts().at(0), "The default connection was not found. Please choose a connection.");
    // A refused connection does not undo the start, so the user can try again without InitSession.
    EXPECT_TRUE(session.IsInitialized());
    EXPECT_FALSE(session.IsConnected());
    EXPECT_FALSE(session.dictionary);
    EXPECT_EQ(session.hostReady, 1);
}

TEST_F(SessionTest, ConnectingSelectsTheAttachedDatabaseThatTheWorkspaceUses)
{
    host.Connect();
    host.AttachBehindTheSession("DEMO");
    EXPECT_TRUE(session.attachedNames.empty());

    // The connection's workspace names DEMO; the database session itself stays connected.
    IComponent* current = nullptr;
    ASSERT_TRUE(HostEnvironment()->GetCurrentDatabase(&current) && current);
    // Both properties are saved, because the test overwrites them on the live database session.
    const short accessKind = CompShort(current, SESSPROP_ACCESS_KIND);
    const std::string workspace = CompString(current, SESSPROP_GATEWAY_1);
    ASSERT_TRUE(CompWriteShort(current, SESSPROP_ACCESS_KIND, ACCESS_KIND_WORKSPACE));
    ASSERT_TRUE(CompSetString(current, SESSPROP_GATEWAY_1, "C:\\WORK\\DEMO.DB"));
    ASSERT_TRUE(session.IsDatabaseInContext("DEMO"));
    // Clearing the mark makes ConnectSession go through its connecting steps again.
    session.connected = false;
    const BOOL connected = session.ConnectSession(ConnectionChoice::Stored);
    // Put back before the result is asserted, since a failing ASSERT would leave the test with the
    // properties still changed.
    CompWriteShort(current, SESSPROP_ACCESS_KIND, accessKind);
    CompSetString(current, SESSPROP_GATEWAY_1, workspace);

    ASSERT_TRUE(connected);
    EXPECT_EQ(session.attachedNames, Names{"DEMO"});
    EXPECT_GT(session.measureNames.size(), 0u) << "the workspace's database is the selected one";
    // A planted name: had the second connection selected a database again, the list would have
    // been filled afresh and KEPT would be gone.
    session.measureNames = {"KEPT"};
    session.connected = false;
    EXPECT_TRUE(session.ConnectSession());
    EXPECT_EQ(session.attachedNames, Names{"DEMO"}) << "the workspace is no longer DEMO's, and nothing changes";
    EXPECT_EQ(session.measureNames, Names{"KEPT"});
}

TEST_F(SessionTest, KnowsTheMeasuresOfTheSelectedDatabaseOnly)
{
    host.Connect();
    host.AttachBehindTheSession("DEMO");
    // The attach went past the session, so its list of attached names has to be filled by hand.
    session.attachedNames = {"DEMO"};

    ASSERT_GT(session.SelectDatabase("DEMO"), 0);
    const auto at = [&](const std::string& name) {
        // Gives the position of a name, or the size of the list if it is absent. That is why SALES
        // is checked against the size before it is used as an index into the labels and flags,
        // which run parallel to the names.
        return std::ranges::find(session.measureNames, name) - session.measureNames.begin();
    };
    ASSERT_LT(at("SALES"), session.measureNames.size());
    EXPECT_EQ(session.measureLabels[at("SALES")], "Sales");
    EXPECT_EQ(session.measureFlags[at("SALES")], 0);
    EXPECT_EQ(session.measureFlags[at("PROFIT")], 1) << "a formula";
    EXPECT_EQ(session.measureNames.size(), session.measureLabels.size());
    EXPECT_EQ(session.CountMeasures("DEMO"), static_cast<int>(session.measureNames.size()));

    std::string label, database;
    int flag = -1;
    EXPECT_TRUE(session.FindMeasure("PROFIT", label, database, flag));
    EXPECT_EQ((Names{label, database}), (Names{"Profit", "DEMO"}));
    EXPECT_EQ(flag, 1);
    EXPECT_FALSE(session.FindMeasure("Sales", label, database, flag)) << "names are compared exactly";
    // A failed search empties both texts, so the Profit and DEMO of the search before it do not
    // linger.
    EXPECT_EQ((Names{label, database}), (Names{"", ""}));
    std::string name;
    EXPECT_TRUE(session.FindMeasureByLabel("Units sold", name));
    EXPECT_EQ(name, "UNITS");

    // The lists of a database that cannot be selected must not answer for it.
    EXPECT_EQ(session.SelectDatabase("NOWHERE"), 0);
    EXPECT_TRUE(session.measureNames.empty() && session.measureLabels.empty() && session.measureFlags.empty());
}

TEST_F(SessionTest, KnowsTheValuesOfDimensionsAndTheDimensionsOfMeasures)
{
    host.Connect();
    host.AttachBehindTheSession("DEMO");
    session.attachedNames = {"DEMO"};

    EXPECT_TRUE(session.IsDimensionValue("GEOG", "DENVER"));
    EXPECT_FALSE(session.IsDimensionValue("GEOG", "Denver"));
    // For a measure, the values are the names of its dimensions: SALES has TIME, PRODUCT and GEOG,
    // so PRODUCT is found.
    EXPECT_TRUE(session.IsDimensionValue("SALES", "PRODUCT"));
    EXPECT_FALSE(session.IsDimensionValue("NOWHERE", "DENVER"));
    // GEOG was asked for twice but has one entry, and the failed lookup of NOWHERE has left none.
    // Entries stand in the order of their first use, GEOG at 0 and SALES at 1.
    ASSERT_EQ(session.dimensionValueCache.size(), 2u) << "one entry each for GEOG and SALES";
    EXPECT_EQ(session.dimensionValueCache[1].values, (Names{"TIME", "PRODUCT", "GEOG"}));

    // From the cache: the server is not asked again.
    session.dimensionValueCache[0].values = {"ELSEWHERE"};
    // No such value exists in the database, so a hit can come from the altered entry alone. After
    // the cache is cleared, the same question must fail.
    EXPECT_TRUE(session.IsDimensionValue("GEOG", "ELSEWHERE"));
    session.ClearDimensionValueCache();
    EXPECT_FALSE(session.IsDimensionValue("GEOG", "ELSEWHERE"));

    IComponent* geog = session.GetDictionaryObject("GEOG");
    ASSERT_NE(geog, nullptr);
    EXPECT_EQ(CompString(geog, 0x30000002), "Geography");
    EXPECT_EQ(session.GetDictionaryObject("NOWHERE"), nullptr);
    session.RunBridgeCache();
}

TEST(AddInPathStem, EndsAtTheFileNamesExtension)
{
    // VNSHEET.INI and the language library are found beside the stem.
    const struct
    {
        const char* path;
        // The cut is made at the last dot of the file name, so VN.SHEET.XLL keeps its first dot. A
        // dot in a directory does not count: C:\X.Y\VNSHEET has no extension and gives an empty
        // stem, as an empty path does.
        const char* stem;
    } cases[] = {
        {"C:\\ZOVI\\VNSHEET.XLL", "C:\\ZOVI\\VNSHEET"},
        {"C:\\X.Y\\VNSHEET.XLL", "C:\\X.Y\\VNSHEET"},
        {"C:\\X.Y\\VN.SHEET.XLL", "C:\\X.Y\\VN.SHEET"},
        {"C:/X.Y/VNSHEET.XLL", "C:/X.Y/VNSHEET"},
        {"C:\\X.Y\\VNSHEET", ""},
        {"", ""},
    };
    for (const auto& [path, stem] : cases)
        EXPECT_EQ(CLangLib(path).AddInPathStem(), stem) << path;
}

// The end of a HostNotReady sets hostReady to 1 and does not restore the value it found. So the
// host counts as ready once the inner one ends, even though the outer one still lives.
TEST(HostNotReady, LeavesTheHostReadyAtItsEndAlsoInsideAnother)
{
    CAddInSession session;
    {
        const HostNotReady outer(session);
        EXPECT_EQ(session.hostReady, 0);
        {
            const HostNotReady inner(&session);
            // A null session is accepted, and leaves the other session's mark alone.
            const HostNotReady without(nullptr);
            EXPECT_EQ(session.hostReady, 0);
        }
        EXPECT_EQ(session.hostReady, 1);
    }
    EXPECT_EQ(session.hostReady, 1);
}
