// Attaching and detaching through the session, and the sequences behind Commit, Write, Refresh and Rollback, on the
// server's own files.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/framework.h"
#include "sheet/base/settings/command_hooks.h"
#include "sheet/base/settings/settings.h"
#include "sheet/query/query_doc.h"
#include "sheet/query/query_manager.h"
#include "sheet/session/server_result.h"
#include "sheet/session/session.h"
#include "standins/vnfault/vnfault.h"
#include "tests/harness/dialogs.h"
#include "tests/server_fixture/wire_probe.h"
#include "tests/sheet/session/session_host.h"

using Names = std::vector<std::string>;

namespace
{

// Drives a connected session through attach, detach, commit, mode switch, refresh and rollback
// against a test server with a DEMO and a small second database. Results are read from three
// sides: the session's own lists and change log, the dictionary's view of a database, and the
// texts the probe saw going to the server. Failures are provoked by refusing hooks, scripted
// errors, deleted database files or a dictionary taken away. Dialog callbacks sample hostReady in
// the middle of a command, because its value after the command no longer tells what it was while
// the box was open.
constexpr char SMALL_DATABASE[] = "database 'Small'\n"
                                  "dimension AREA text 'Area'\n"
                                  "  member 'NORTH'\n"
                                  "variable HEADS integer 'Heads' AREA\n"
                                  "  cell 'NORTH' 1\n";

// The texts sent that contain `part`.
Names SentWith(const WireProbe& probe, std::string_view part)
{
    // Returns whole texts, not the matching parts. Several statements sent together therefore
    // count as one entry, which lets the tests tell one joint text from two separate ones.
    Names found;
    std::ranges::copy_if(probe.Sent(), std::back_inserter(found),
                         [&](const std::string& text) { return text.find(part) != std::string::npos; });
    return found;
}

// The hook commands are set through free functions and belong to no fixture member, so they have
// to be cleared by hand for one test's hook not to reach the next.
void ClearHooks()
{
    for (auto set : {VNSetPostAttachCommand, VNSetPreCommitCommand, VNSetPreUpdateCommand, VNSetPostUpdateCommand})
        set("");
}

} // namespace

// The constructor adds SMALL and connects, so a test starts connected but with nothing attached.
// The destructor clears the hooks while host and session still exist, as its body runs before the
// members are destroyed.
class Changes : public testing::Test
{
protected:
    Changes()
    {
        Server().AddDatabase("SMALL", SMALL_DATABASE);
        host.Connect();
    }
    ~Changes() override { ClearHooks(); }

    TestServer& Server() { return host.Server(); }

    // Attached through the session, read-write unless the setting says otherwise.
    void Attach(const char* database, bool readOnly = false)
    {
        // The mode is taken from the default setting, so it must be set before the attach.
        // Attaching unlogged keeps changeLog free of the test's own preparations. A failing ASSERT
        // here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(CSettings::SetDefaultAttachMode(readOnly));
        ASSERT_TRUE(session.AttachDatabase(database, ChangeLogging::NotLogged)) << database;
    }

    bool IsReadOnly(const char* database)
    {
        // Asks the dictionary and not the session's lists. A database that is not found gives
        // false, but the expectation inside has then failed already, so
        // EXPECT_FALSE(IsReadOnly(...)) cannot pass unnoticed for a missing one.
        IComponent* found = nullptr;
        const ComPtr<IDataDictionary> dictionary = QueryAs<IDataDictionary>(session.dictionary.Get());
        EXPECT_TRUE(dictionary->FindDatabase(database, &found)) << database;
        return found && CompLong(found, DBPROP_ATTACHED_READONLY) != 0;
    }

    int ReadOnlyAnswer()
    {
        // Starts at -1, which is neither answer, so a call that leaves the value unwritten is
        // noticed.
        int readOnly = -1;
        EXPECT_TRUE(session.CheckReadOnly(readOnly));
        return readOnly;
    }

    AddInSessionHost host;
    CAddInSession& session = host.Session();
    // Constructed before the fixture's constructor body connects, so it may already hold texts
    // from connecting. Tests that compare everything sent call Reset first; the others filter with
    // SentWith.
    WireProbe probe;
};

TEST_F(Changes, AttachesOnceLogsAndRunsThePostAttachHookOnADocumentOfItsOwn)
{
    // Read-only is chosen so that the check on DEMO below shows the attach following the setting.
    ASSERT_TRUE(CSettings::SetDefaultAttachMode(true));
    ASSERT_TRUE(VNSetPostAttachCommand("HOOK_ACCEPT"));
    ASSERT_TRUE(session.AttachDatabase("DEMO", ChangeLogging::Logged));
    EXPECT_EQ(session.attachedNames, Names{"DEMO"});
    EXPECT_TRUE(IsReadOnly("DEMO"));
    EXPECT_EQ(SentWith(probe, "HOOK_ACCEPT"), Names{"CALL HOOK_ACCEPT('DEMO')"});
    // No query document may remain from running the hook.
    EXPECT_EQ(QueryManager()->GetCount(), 0);
    EXPECT_GT(session.measureNames.size(), 0u) << "the new database is the selected one";
    ASSERT_EQ(session.changeLog.size(), 1u);
    EXPECT_EQ(session.changeLog[0].text, "DEMO");
    EXPECT_EQ(session.changeLog[0].kind, DatabaseChangeRecord::Kind::Attached);

    // The repeated attach must add neither a second name nor a second record; otherwise an undo
    // would have one detach too many to do.
    EXPECT_FALSE(session.AttachDatabase("DEMO", ChangeLogging::Logged)) << "a second attach";
    EXPECT_EQ(session.attachedNames, Names{"DEMO"});
    EXPECT_EQ(session.changeLog.size(), 1u);

    DialogScript dialogs;
    dialogs.Answer(IDOK);
    EXPECT_FALSE(session.AttachDatabase("NOWHERE", ChangeLogging::Logged)) << "the host shows why";
    EXPECT_EQ(session.attachedNames, Names{"DEMO"});
}

TEST_F(Changes, DetachesAndForgetsOnlyWhatWasDetachedAndThenLetsTheConnectionGo)
{
    Attach("DEMO");
    EXPECT_FALSE(session.DisconnectSession()) << "a database is attached";
    EXPECT_TRUE(session.IsConnected());

    EXPECT_FALSE(session.DetachDatabase("SMALL", nullptr, ChangeLogging::Logged, DETACH_DISCARD)) << "not attached";
    // The name is put into the session's list by hand, although the dictionary has no such
    // database attached. The detach must still fail, and must neither remove the name nor log
    // anything.
    session.attachedNames.push_back("SMALL");
    EXPECT_FALSE(session.DetachDatabase("SMALL", nullptr, ChangeLogging::Logged, DETACH_DISCARD));
    EXPECT_EQ(session.attachedNames, (Names{"DEMO", "SMALL"}));
    EXPECT_TRUE(session.changeLog.empty());

    ASSERT_TRUE(session.DetachDatabase("DEMO", nullptr, ChangeLogging::Logged, DETACH_DISCARD));
    EXPECT_EQ(session.attachedNames, Names{"SMALL"});
    ASSERT_EQ(session.changeLog.size(), 1u);
    EXPECT_EQ(session.changeLog[0].kind, DatabaseChangeRecord::Kind::Detached);
    EXPECT_EQ(session.changeLog[0].text, "DEMO") << "the path as it was given";
    EXPECT_FALSE(session.IsAttached("DEMO"));

    // The detached database stays listed, but no longer holds the connection.
    EXPECT_EQ(session.GetListedDatabaseCount(), 1);
    EXPECT_EQ(session.GetAttachedDatabaseCount(), 0);
    // Succeeds although "SMALL" is still in attachedNames: the connection is held by databases
    // that are really attached, not by the names in that list.
    EXPECT_TRUE(session.DisconnectSession());
    EXPECT_FALSE(session.IsConnected());
}

TEST_F(Changes, KeepsADatabaseThatAQueryWithDataUses)
{
    Attach("DEMO");
    Attach("SMALL");
    CQueryDoc& query = *QueryManager()->CreateQuery(QUERY_NEW, nullptr);
    // SALES belongs to DEMO, so once the query has run and holds a data block it ties up DEMO but
    // not SMALL.
    ASSERT_TRUE(query.Cube().CreateCube("SALES"));
    query.RefreshDimensionsAndMeasures();
    ASSERT_TRUE(query.SetStartCell("A1"));
    ASSERT_TRUE(query.RunQuery());
    query.ComputeLayout();
    ASSERT_TRUE(query.HasDataBlock());

    // The query is not placed, so only being the one at hand keeps it from being dropped as gone. The host is
    // ready again by the time the user reads why.
    DialogScript dialogs;
    int readyAtMessage = -1;
    // Sampled inside the box: the expected 1 means that the host was made ready before the message
    // and not merely at the end of the detach.
    dialogs.Expect([&](const OpenDialog& box) {
        readyAtMessage = session.hostReady;
        box.Click(IDOK);
    });
    EXPECT_FALSE(session.DetachDatabase("DEMO", &query, ChangeLogging::Logged, DETACH_DISCARD));
    EXPECT_EQ(readyAtMessage, 1);
    EXPECT_EQ(dialogs.ShownTexts(), Names{"The database DEMO is in use by an open query.  You must delete the query "
                                          "before detaching the database."});
    EXPECT_TRUE(session.IsAttached("DEMO"));
    EXPECT_TRUE(session.DetachDatabase("SMALL", &query, ChangeLogging::Logged, DETACH_DISCARD)) << "no query uses it";

    // With the query gone nothing uses DEMO any longer, and the same detach now succeeds.
    QueryManager()->RemoveQuery(&query);
    EXPECT_TRUE(session.DetachDatabase("DEMO", nullptr, ChangeLogging::Logged, DETACH_DISCARD));
}

TEST_F(Changes, UndoesTheChangesOfADialogLastFirst)
{
    // Unlogged, so the log holds just the attach of DEMO and the detach of SMALL. The undo
    // attaches SMALL again, then detaches DEMO; had this attach been logged too, SMALL would end
    // up detached.
    Attach("SMALL");
    ASSERT_TRUE(session.AttachDatabase("DEMO", ChangeLogging::Logged));
    ASSERT_TRUE(session.DetachDatabase("SMALL", nullptr, ChangeLogging::Logged, DETACH_SAVE));
    ASSERT_EQ(session.changeLog.size(), 2u);

    session.UndoDatabaseChanges();
    EXPECT_FALSE(session.IsAttached("DEMO"));
    EXPECT_TRUE(session.IsAttached("SMALL"));
    EXPECT_EQ(session.attachedNames, Names{"SMALL"});
    EXPECT_EQ(session.changeLog.size(), 2u) << "the records stay until cleared";
    session.ClearDatabaseChanges();
    EXPECT_TRUE(session.changeLog.empty());
}

TEST_F(Changes, FindsAttachedDatabasesByTheirBaseName)
{
    Attach("DEMO");
    const std::string path = Server().DemoPath();
    std::string slashed = path;
    std::ranges::replace(slashed, '\\', '/');
    // Folder, slash direction and extension do not matter: C:\ELSEWHERE\DEMO.DB counts as DEMO
    // though no such file was attached. The whole base name must match, so DEMO2 does not.
    for (const std::string& text : {path, slashed, std::string("DEMO"), std::string("C:\\ELSEWHERE\\DEMO.DB")})
        EXPECT_TRUE(session.IsAttached(text)) << text;
    EXPECT_FALSE(session.IsAttached("DEMO2"));

    std::string found;
    EXPECT_TRUE(session.GetAttachedDatabase(0, found, DatabaseText::Name));
    EXPECT_EQ(found, "DEMO");
    // Only index 0 exists. The call past the end must also empty the text, which still holds
    // "DEMO" from the call before.
    EXPECT_FALSE(session.GetAttachedDatabase(1, found, DatabaseText::Name));
    EXPECT_EQ(found, "");
    EXPECT_TRUE(session.GetCurrentDatabaseName(found, DatabaseText::Name));
    EXPECT_EQ(found, "DEMO");
    // The text is the one given to the attach, here the bare name.
    EXPECT_TRUE(session.GetDatabasePath("DEMO", found));
    EXPECT_EQ(found, "DEMO");
}

TEST_F(Changes, CommitsEveryAttachedDatabaseOnceThePreCommitHookAllows)
{
    ServerResult& result = QueryManager()->CreateQuery(QUERY_NEW, nullptr)->Result();
    // With nothing attached the answer is read-only, and the commit succeeds without sending an
    // UPDATE.
    EXPECT_EQ(ReadOnlyAnswer(), 1) << "nothing attached";
    EXPECT_TRUE(session.Commit(result));
    EXPECT_EQ(SentWith(probe, "UPDATE"), Names{});

    Attach("DEMO");
    Attach("SMALL");
    EXPECT_EQ(ReadOnlyAnswer(), 0);
    ASSERT_TRUE(session.Commit(result));
    // Both statements travel in one text, hence a single entry.
    EXPECT_EQ(SentWith(probe, "UPDATE"), Names{"UPDATE DEMO\nUPDATE SMALL\n"});

    // Forgets the UPDATE sent above, so that the empty result after the refusal and the count of 1
    // at the end speak for the later commits alone.
    probe.Reset();
    ASSERT_TRUE(VNSetPreCommitCommand("HOOK_REFUSE"));
    DialogScript dialogs;
    dialogs.Expect([](const OpenDialog& box) {
        EXPECT_EQ(box.Text(), "The books are closed.");
        box.Click(IDOK);
    });
    EXPECT_FALSE(session.Commit(result));
    EXPECT_EQ(SentWith(probe, "UPDATE"), Names{});
    // The hook is called for both databases in one text, and the refusal holds back the UPDATE of
    // both.
    EXPECT_EQ(SentWith(probe, "HOOK_REFUSE"), Names{"CALL HOOK_REFUSE('DEMO')\nCALL HOOK_REFUSE('SMALL')\n"});

    ASSERT_TRUE(VNSetPreCommitCommand("HOOK_ACCEPT"));
    EXPECT_TRUE(session.Commit(result));
    EXPECT_EQ(SentWith(probe, "UPDATE").size(), 1u);
}

TEST_F(Changes, SwitchesWriteAccessOfTheNamedDatabasesAndBack)
{
    Attach("DEMO", true);
    Attach("SMALL");
    // One read-only database is enough for the answer 1, although SMALL is read-write.
    EXPECT_EQ(ReadOnlyAnswer(), 1);
    ServerResult* const result = &QueryManager()->CreateQuery(QUERY_NEW, nullptr)->Result();

    // The list is input and output: a switched name moves from it to the second list, and the rest
    // stay. Of these three only DEMO moves, since SMALL has the mode already and ELSEWHERE is not
    // attached. The "stale" entry shows that the second list is emptied first.
    Names names{"SMALL", "ELSEWHERE", "DEMO"};
    Names switched{"stale"};
    ASSERT_TRUE(VNSetPreUpdateCommand("HOOK_ACCEPT"));
    ASSERT_TRUE(session.SwitchAttachModes(names, SWITCH_TO_READ_WRITE, switched, result));
    EXPECT_EQ(switched, Names{"DEMO"});
    EXPECT_EQ(names, (Names{"SMALL", "ELSEWHERE"})) << "SMALL was read-write already";
    EXPECT_FALSE(IsReadOnly("DEMO"));
    // The hook runs for the database that needs switching, not for SMALL.
    EXPECT_EQ(SentWith(probe, "HOOK_ACCEPT"), Names{"CALL HOOK_ACCEPT('DEMO')"});

    names = {"DEMO", "SMALL"};
    ASSERT_TRUE(session.SwitchAttachModes(names, SWITCH_TO_READ_ONLY, switched, result));
    EXPECT_EQ(switched, (Names{"DEMO", "SMALL"}));
    EXPECT_TRUE(IsReadOnly("DEMO") && IsReadOnly("SMALL"));

    ASSERT_TRUE(VNSetPreUpdateCommand("HOOK_REFUSE"));
    names = {"DEMO"};
    DialogScript dialogs;
    int readyAtRefusal = -1;
    // When the hook refuses, the host is ready again before the box appears, and DEMO keeps its
    // old mode.
    dialogs.Expect([&](const OpenDialog& box) {
        readyAtRefusal = session.hostReady;
        box.Click(IDOK);
    });
    EXPECT_FALSE(session.SwitchAttachModes(names, SWITCH_TO_READ_WRITE, switched, result));
    EXPECT_EQ(readyAtRefusal, 1);
    EXPECT_TRUE(IsReadOnly("DEMO"));
    EXPECT_EQ(session.hostReady, 1);
}

TEST_F(Changes, APreUpdateHookThatCannotRunLeavesTheHostBusyForTheSwitch)
{
    Attach("SMALL", true);
    CQueryDoc& query = *QueryManager()->CreateQuery(QUERY_NEW, nullptr);
    ASSERT_TRUE(VNSetPreUpdateCommand("HOOK_ACCEPT"));
    // The hook call itself now fails with an error, which is not the same as a hook that runs and
    // refuses: the switch goes on and detaches SMALL.
    probe.ScriptError("HOOK_ACCEPT", "Not now.");
    // The attach that follows the detach finds no file, and shows why while the host is still busy.
    ASSERT_TRUE(DeleteFileA(Server().Path("SMALL.DB").c_str()));
    DialogScript dialogs;
    std::vector<int> readyAtBoxes;
    for (int box = 0; box < 2; ++box)
        dialogs.Expect([&](const OpenDialog& shown) {
            readyAtBoxes.push_back(session.hostReady);
            shown.Click(IDOK);
        });
    Names names{"SMALL"};
    Names switched;
    EXPECT_FALSE(session.SwitchAttachModes(names, SWITCH_TO_READ_WRITE, switched, &query.Result()));
    // Comparing the whole vector checks two things, that two boxes came up and that the host was
    // busy (0) in both. After the call it is ready again.
    EXPECT_EQ(readyAtBoxes, (std::vector<int>{0, 0}));
    EXPECT_FALSE(session.IsAttached("SMALL"));
    EXPECT_EQ(session.hostReady, 1);
}

TEST_F(Changes, WithoutADictionaryTheChangesAnswerFalseAndSendNothing)
{
    Attach("DEMO");
    CQueryDoc& query = *QueryManager()->CreateQuery(QUERY_NEW, nullptr);
    // Refresh answers false without this setting, so it is turned on to leave the absent
    // dictionary as the reason for the failure.
    ASSERT_TRUE(CSettings::SetWritePermanent(true));
    // The reference is kept in a local, so the dictionary stays alive and can be put back at the
    // end with DEMO still attached.
    ComPtr<IComponent> held = std::exchange(session.dictionary, nullptr);
    probe.Reset();
    Names names{"DEMO"};
    Names switched;
    // Rollback must write 0 here even though it fails; the -1 shows whether it did.
    int any = -1;
    EXPECT_FALSE(session.Commit(query.Result()));
    EXPECT_FALSE(session.SwitchAttachModes(names, SWITCH_TO_READ_WRITE, switched, &query.Result()));
    EXPECT_FALSE(session.SwitchAttachModes(names, SWITCH_TO_READ_ONLY, switched, &query.Result()));
    EXPECT_FALSE(session.RefreshReadOnlyDatabases(names));
    EXPECT_FALSE(session.Rollback(any));
    EXPECT_EQ(any, 0);
    EXPECT_EQ(probe.Sent(), Names{});
    EXPECT_EQ(session.hostReady, 1);
    session.dictionary = std::move(held);
    EXPECT_TRUE(session.IsAttached("DEMO"));
}

TEST_F(Changes, RecordsAnAttachThatTheDictionaryCannotNameAsItsCurrentDatabase)
{
    // The box that shows the host's errors after the attach is where the dictionary loses its current database.
    EH_StackPush(nullptr, "Noted.", "TEST", 1, 16, 768);
    DialogScript dialogs;
    dialogs.Expect([&](const OpenDialog& box) {
        IComponent* found = nullptr;
        const ComPtr<IDataDictionary> dictionary = QueryAs<IDataDictionary>(session.dictionary.Get());
        // Unlisting SMALL leaves it attached but no longer nameable as the current database.
        if (dictionary->FindDatabase("SMALL", &found) && found)
            CompWriteBool(found, DBPROP_LISTED, FALSE);
        box.Click(IDOK);
    });
    ASSERT_TRUE(session.AttachDatabase("SMALL", ChangeLogging::Logged));
    std::string current;
    EXPECT_FALSE(session.GetCurrentDatabaseName(current, DatabaseText::Name));
    EXPECT_EQ(session.attachedNames, Names{"SMALL"});
    ASSERT_EQ(session.changeLog.size(), 1u);
    // The record falls back on the name given to the attach. The undo below depends on that text
    // to find what it has to detach.
    EXPECT_EQ(session.changeLog[0].text, "SMALL");
    EXPECT_EQ(session.measureNames, Names{"HEADS"});

    session.UndoDatabaseChanges();
    EXPECT_FALSE(session.IsAttached("SMALL")) << "a dialog's Cancel detaches it again";
    EXPECT_EQ(session.attachedNames, Names{});
}

TEST_F(Changes, ListsAMeasureWithoutADescriptionAndTheMeasuresAfterIt)
{
    Server().AddDatabase("PLAIN", "database 'Plain'\n"
                                  "dimension AREA text 'Area'\n"
                                  "  member 'NORTH'\n"
                                  "variable BARE integer '' AREA\n"
                                  "variable TOLD integer 'Told' AREA\n");
    Attach("PLAIN");
    // The result is the number of measures. Names and labels are parallel lists, so BARE needs an
    // empty label of its own; skipping it would move "Told" to index 0, beside the wrong name.
    ASSERT_EQ(session.SelectDatabase("PLAIN"), 2);
    EXPECT_EQ(session.measureNames, (Names{"BARE", "TOLD"}));
    EXPECT_EQ(session.measureLabels, (Names{"", "Told"}));
    std::string label, database;
    int flag = -1;
    EXPECT_TRUE(session.FindMeasure("TOLD", label, database, flag));
    EXPECT_EQ((Names{label, database}), (Names{"Told", "PLAIN"}));
}

TEST_F(Changes, RefreshAndRollbackGoOnPastADatabaseThatDoesNotComeBack)
{
    Attach("SMALL", true);
    Attach("DEMO", true);
    Names names{"SMALL", "DEMO"};
    ASSERT_TRUE(CSettings::SetWritePermanent(false));
    // The refusal must leave the names as they are.
    EXPECT_FALSE(session.RefreshReadOnlyDatabases(names)) << "only with WritePermanent";
    EXPECT_EQ(names.size(), 2u);

    ASSERT_TRUE(CSettings::SetWritePermanent(true));
    ASSERT_TRUE(session.RefreshReadOnlyDatabases(names));
    // Names of databases that came back are taken out of the list, so an empty list means that
    // both did.
    EXPECT_EQ(names, Names{});
    EXPECT_TRUE(IsReadOnly("SMALL") && IsReadOnly("DEMO"));

    // SMALL can be detached but not attached again without its file. It stands first in the list,
    // so DEMO being attached afterwards shows that the failure did not end the loop.
    ASSERT_TRUE(DeleteFileA(Server().Path("SMALL.DB").c_str()));
    DialogScript dialogs;
    dialogs.Answer(IDOK);
    names = {"SMALL", "DEMO"};
    EXPECT_FALSE(session.RefreshReadOnlyDatabases(names));
    EXPECT_FALSE(session.IsAttached("SMALL"));
    EXPECT_TRUE(session.IsAttached("DEMO"));
    EXPECT_EQ(session.hostReady, 1);
}

TEST_F(Changes, RollsBackReadWriteDatabasesAndReportsOneThatDoesNotComeBack)
{
    int any = -1;
    // Nothing to roll back counts as success, with the flag written as 0.
    EXPECT_TRUE(session.Rollback(any));
    EXPECT_EQ(any, 0);

    Attach("SMALL");
    Attach("DEMO");
    probe.Reset();
    ASSERT_TRUE(session.Rollback(any));
    EXPECT_EQ(any, 1);
    // Both come back in the mode they had, read-write.
    EXPECT_FALSE(IsReadOnly("SMALL") || IsReadOnly("DEMO"));

    ASSERT_TRUE(DeleteFileA(Server().Path("SMALL.DB").c_str()));
    DialogScript dialogs;
    dialogs.Answer(IDOK);
    EXPECT_FALSE(session.Rollback(any));
    // The flag tells that there was something to roll back, not that it worked: it is 1 although
    // the call fails. DEMO returns read-write even so.
    EXPECT_EQ(any, 1);
    EXPECT_FALSE(session.IsAttached("SMALL"));
    EXPECT_TRUE(session.IsAttached("DEMO"));
    EXPECT_FALSE(IsReadOnly("DEMO"));
}
