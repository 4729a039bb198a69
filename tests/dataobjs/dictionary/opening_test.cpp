/*
 * Checks which commands the dictionary sends to its server while it opens and closes, and what the
 * session and context hold afterwards. A test scripts answers into m_probe for a piece of command
 * text, connects the client or opens the dictionary, and then compares what TakeSent returns with
 * the expected commands, through HoldsInOrder or by counting. Scripted answers have to be in place
 * before Connect, because connecting already runs the dictionary's start sequence. The workspace
 * tests therefore close the dictionary again after connecting and open it once more with their own
 * session properties.
 */
#include "support/paths.h"
#include "tests/dataobjs/dictionary/dictionary_fixture.h"
#include "tests/harness/files.h"

namespace
{
class DictionaryOpening : public UnconnectedDictionary
{
protected:
    // Leaves the session connected and the dictionary closed, with DEMO as the workspace.
    IComponent* PrepareWorkspace(short accessKind)
    {
        IComponent* dictionary = m_client.Host().Dictionary();
        // Connecting opens the dictionary too, so it is closed here; the two properties below are
        // then in place before the test's own Open(0).
        EXPECT_TRUE(m_client.Connect() && dictionary->Close(0));
        CompWriteShort(m_client.SessionObject(), SESSPROP_ACCESS_KIND, accessKind);
        CompSetString(m_client.SessionObject(), SESSPROP_GATEWAY_1, m_client.Server().DemoPath());
        return dictionary;
    }
};

// Each beginning must be that of a command, in this order.
testing::AssertionResult HoldsInOrder(const Texts& sent, const Texts& beginnings)
{
    auto next = sent.begin();
    for (const std::string& beginning : beginnings)
    {
        // The search goes on from one past the last match, so other commands may lie in between,
        // but one command cannot serve two beginnings. With A, X, B sent, the list A, B holds and
        // the list B, A does not.
        next = std::find_if(next, sent.end(), [&](const std::string& text) { return text.starts_with(beginning); });
        if (next++ == sent.end())
            return testing::AssertionFailure() << beginning << " is missing from " << testing::PrintToString(sent);
    }
    return testing::AssertionSuccess();
}

TEST_F(DictionaryOpening, StartsOnTheServerEndsThereAndStartsAgain)
{
    m_client.Host().SetProfileValue("Vantrel", "DictionaryReadOnly", "1");
    ASSERT_TRUE(m_client.Connect(REMOTE_CONNECTION));
    EXPECT_TRUE(
        HoldsInOrder(TakeSent(), {"dtb attach VNDDCODE.DB RO", "call VN_DDINIT('VNDDDATA',-\n'RO',-\n'VNPRSNL.DB',",
                                  "VN_UPG2.0", "call VN_OBJGETPROPS('VN_MEASUREDIM')", "call VN_DDINITDONE"}));
    // Without an attached database the close below would have no DEMO to remove, and VN_DDREMOVEDB
    // is among the commands it must send.
    EXPECT_TRUE(Attach("DEMO"));
    EXPECT_EQ(CompShort(m_client.SessionObject(), SESSPROP_PLATFORM), 1);

    EXPECT_TRUE(m_client.Session().Close(FALSE));
    EXPECT_TRUE(HoldsInOrder(TakeSent(), {"call VN_DDCLOSEPROC", "call VN_DDREMOVEDB('DEMO',FALSE)",
                                          "call VN_DDTERM( 'VNDDDATA',no)", "dtb detach noq VNDDCODE"}));
    ASSERT_TRUE(m_client.Connect());
    EXPECT_TRUE(Attach("DEMO"));
    EXPECT_EQ(TakeErrors(), Errors{});
}

TEST_F(DictionaryOpening, AttachesTheDatabasesThatTheServerNames)
{
    // The test makes no Attach call of its own, so the database can come only from this answer to
    // the start command.
    m_probe.ScriptItems("VN_DDINIT(", Items(17, 2, "", "DEMO.DB"));
    ASSERT_TRUE(m_client.Connect());
    EXPECT_EQ(TakeSent("VN_DDADDDB").size(), 1u);
    EXPECT_TRUE(IsAttached("DEMO"));
}

TEST_F(DictionaryOpening, AFailedStartStillRunsTheUpgrade)
{
    // The start command fails and takes Connect down with it, yet the upgrade command must still
    // go out exactly once.
    m_probe.ScriptItems("VN_DDINIT(", Items(8, 2, 1000, "no"));
    EXPECT_FALSE(m_client.Connect());
    EXPECT_EQ(TakeSent("VN_UPG2.0").size(), 1u);
}

TEST_F(DictionaryOpening, OnlyTheProductsOwnCodeDatabaseIsAttachedWhateverTheServerSays)
{
    const std::string product = m_client.Installation().ProductDirectory("HKW204");
    for (const char* connection : {PERSONAL_CONNECTION, REMOTE_CONNECTION})
    {
        // The product directory has no code file of its own yet, so the command names the bare
        // file, and an error in answer to it makes the connection fail for both kinds.
        m_probe.ScriptItems("dtb attach VNDDCODE.DB RO", Items(8, 2, 1000, "Damaged"));
        EXPECT_FALSE(m_client.Connect(connection)) << connection;
        EXPECT_EQ(LocationsOf(m_client.Host().TakeShownErrors()), (Locations{1, 132, 15000})) << connection;
    }

    const std::string code = JoinPath(product, "VNDDCODE.DB");
    // An empty file is enough: once it exists, the attach command carries its full path, and the
    // scripted error no longer stops Connect.
    WriteWholeFile(code, "");
    m_probe.Reset();
    m_probe.ScriptItems("dtb attach", Items(8, 2, 1000, "Damaged"));
    ASSERT_TRUE(m_client.Connect()) << testing::PrintToString(m_client.Host().TakeShownErrors());
    EXPECT_EQ(TakeSent("VNDDCODE.DB"), Texts{"dtb attach " + code + " RO"});

    // A failed detach does not make Close fail. The error is merely left to be taken, which is why
    // older errors are emptied out before the call.
    m_probe.ScriptItems("dtb detach noq VNDDCODE", Items(8, 2, 1000, "Still in use"));
    TakeErrors();
    EXPECT_TRUE(m_client.Host().Dictionary()->Close(0));
    EXPECT_EQ(TakeErrors(), (Errors{{"Still in use", 1, 16, 768}}));
}

TEST_F(DictionaryOpening, ConnectsOnDemandOnlyWhenTheHostAllowsIt)
{
    EXPECT_FALSE(Attach("DEMO"));
    EXPECT_EQ(TakeSent(), Texts{});
    // The same Attach failed above without sending anything; with this mode set it succeeds,
    // although the test never calls Connect.
    CompWriteShort(m_client.Host().Context(), CTXPROP_CONNECT_MODE, CONNECT_ON_DEMAND);
    EXPECT_TRUE(Attach("DEMO"));
}

TEST_F(DictionaryOpening, StartsAndShutsDownALocalWorkspace)
{
    ASSERT_TRUE(PrepareWorkspace(ACCESS_KIND_WORKSPACE)->Open(0)) << testing::PrintToString(TakeErrors());
    EXPECT_TRUE(HoldsInOrder(TakeSent(), {"dtb attach WSCOCOON.db LAST RO", "dtb attach DSCODE.db LAST RO",
                                          "dtb attach WSINITDS.db LAST RO", "fetch sysinfo(pathname)",
                                          "call DS.STARTUP('',-\n'3',-\n'DEMO',", "fetch VN_GETTGWDATADB('1')"}));
    IComponent* gateway = nullptr;
    ASSERT_TRUE(m_dictionary->FindDatabase("DEMO", &gateway));
    EXPECT_TRUE(QueryAs<IDatabase>(gateway)->IsReferencedByContext());

    EXPECT_TRUE(m_client.Session().Close(FALSE));
    // The three databases go in the reverse of the order in which they were attached: WSINITDS,
    // DSCODE, WSCOCOON. The dictionary's own termination comes after them.
    EXPECT_TRUE(HoldsInOrder(TakeSent(), {"call DS.DETACH.DB", "dtb detach DSFETCH", "dtb detach WSINITDS",
                                          "dtb detach DSCODE", "dtb detach WSCOCOON", "call VN_DDTERM("}));
}

TEST_F(DictionaryOpening, AWorkspaceIsLeftAloneWhenTheSessionCannotTellWhereItsServerRuns)
{
    IComponent* dictionary = PrepareWorkspace(ACCESS_KIND_WORKSPACE);
    ASSERT_TRUE(dictionary->Open(0)) << testing::PrintToString(TakeErrors());
    TakeSent();
    // Hidden between Open and Close, so that the start runs normally and only the shutdown meets a
    // session without a server type.
    m_client.Host().Control().HideProperty(m_client.SessionObject(), SESSPROP_SERVER_TYPE);
    EXPECT_TRUE(dictionary->Close(0));
    const Texts sent = TakeSent();
    // Each command is looked up in a list of its own. One list of three would count as not held as
    // soon as a single command was missing, and would let the other two slip through.
    for (const char* workspace : {"call DS.DETACH.DB", "dtb detach DSFETCH", "dtb detach DSCODE"})
        EXPECT_FALSE(HoldsInOrder(sent, {workspace})) << workspace;
    EXPECT_TRUE(HoldsInOrder(sent, {"call VN_DDTERM("}));
}

TEST_F(DictionaryOpening, LinksAWorkspaceToARemoteServer)
{
    IComponent* dictionary = PrepareWorkspace(ACCESS_KIND_REMOTE_LINK);
    IComponent* session = m_client.SessionObject();
    CompSetString(session, SESSPROP_ZCA_3, "FAR");
    CompSetString(session, SESSPROP_USER_ID, "o'hara");
    // Put into the command unescaped, this value would close the password's quotes early and add a
    // portno clause. The expected text has a backslash before each quote, which keeps it one
    // password.
    CompSetString(session, SESSPROP_LOCAL_PASSWORD, "x' portno '1");
    CompSetString(session, SESSPROP_GATEWAY_PASSWORD, "it's");

    EXPECT_TRUE(dictionary->Open(0)) << testing::PrintToString(TakeErrors());
    EXPECT_TRUE(HoldsInOrder(TakeSent(), {"COMSET TYPE SOCKET",
                                          "CONNECT SERVER 'FAR' id 'o\\'hara' password 'x\\' portno \\'1' command ''",
                                          "XOPEN", "EXECUTE 'call DS.STARTUP(", "WS.DBMODE='5'", "CALL WS.MAINT.DBLIST",
                                          "call DS.STARTUP(", "fetch VN_GETTGWDATADB('2')"}));
    // The error on the first step of the shutdown must not end it: Close still succeeds, and the
    // exit and the disconnect still follow.
    m_probe.ScriptError("XCLOSE", "no link");
    EXPECT_TRUE(dictionary->Close(0));
    EXPECT_TRUE(HoldsInOrder(TakeSent(), {"XCLOSE", "SEND 'EXIT NOQ'", "DISCONNECT"}));
}

TEST_F(DictionaryOpening, MovesTheCustomMeasuresOfAnOlderDictionaryIntoTheProject)
{
    const ComPtr<IComponent> project = CompCreate(CLASSID_PROJECT);
    // The project has to be the current object before Connect, since the upgrade runs during that
    // call and puts what it finds there.
    CompSetObject(m_client.Host().Context(), CTXPROP_CURRENT_OBJECT, project.Get());
    // Of the four values, the first becomes the measure's name, the second its description, and
    // the third the name of the database object under the project that holds it.
    m_probe.ScriptItems("VN_UPG2.0", Items(4, 4, "TWICE", "Twice the sales", "DEMO", "SALES * 2"));
    ASSERT_TRUE(m_client.Connect());
    IComponent* database = nullptr;
    ASSERT_TRUE(CompFindChild(project.Get(), "DEMO", &database));
    EXPECT_EQ(ChildNames(database), Texts{"TWICE"});

    EXPECT_TRUE(Attach("DEMO"));
    EXPECT_EQ(CompString(Fetch("TWICE"), OBJPROP_DESCRIPTION), "Twice the sales");
}

// The answer's first number is the server's own; the second tells that others use the server, the third to stop it.
TEST_F(DictionaryOpening, LeavesAServerThatOthersUseRunningWithItsCode)
{
    const struct
    {
        long first, inUse, stop;
        bool ownsBefore, detached, ownsAfter;
    } answers[] = {{1, 0, 1, false, true, true}, {0, 1, 1, true, false, false}, {1, 0, 0, true, true, true}};
    // The rows show that the detach follows inUse alone: the second row has stop set and still
    // keeps the code attached, the third has it clear and detaches. Ownership afterwards equals
    // the first number.
    for (const auto& [first, inUse, stop, ownsBefore, detached, ownsAfter] : answers)
    {
        ASSERT_TRUE(m_client.Connect());
        // In the first two rows this is the opposite of what the answer says, so the check on
        // ownership sees a real change from false to true and from true to false.
        CompWriteBool(m_client.SessionObject(), SESSPROP_OWNS_SERVER, ownsBefore);
        TakeSent();
        m_probe.ScriptItems("VN_DDTERM", Items(22, 3, first, inUse, stop));
        EXPECT_TRUE(m_client.Host().Dictionary()->Close(0));
        EXPECT_EQ(TakeSent("dtb detach noq VNDDCODE").size(), detached ? 1u : 0u) << first << inUse << stop;
        EXPECT_EQ(CompLong(m_client.SessionObject(), SESSPROP_OWNS_SERVER) != 0, ownsAfter) << first << inUse << stop;
        CompWriteBool(m_client.SessionObject(), SESSPROP_OWNS_SERVER, false);
        m_client.Session().Close(FALSE);
    }
}
} // namespace
