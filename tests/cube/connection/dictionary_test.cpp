// The session together with the real data dictionary, which calls back into it while it connects and disconnects.
#include "include/dataobjs/dictionary.h"

#include <gtest/gtest.h>

#include "include/vnsrv.h"
#include "tests/cube/session_fixture/session_host.h"
#include "tests/harness/dialogs.h"
#include "tests/server_fixture/wire_probe.h"

namespace
{
const SessionHost::Libraries BOTH_LIBRARIES = {"VNPRISM.DLL", "VNSOURCE.DLL"};

bool AttachDemo(SessionHost& client)
{
    IComponent* demo = nullptr;
    return QueryAs<IDataDictionary>(client.Host().Dictionary())->AttachDatabase("DEMO", 0, &demo);
}

SessionHandles HandlesOf(const SessionHost& client)
{
    SessionHandles handles{};
    client.Session().GetHandles(&handles);
    return handles;
}

void ExpectNothingLeftOf(const SessionHandles& handles)
{
    EXPECT_FALSE(DM_IsTask(handles.task));
    EXPECT_FALSE(IsWindow(handles.window));
    EXPECT_EQ(NL_TestOpenHandles(), 0);
}
} // namespace

TEST(WithDictionary, ConnectsWorksAndLeavesNothingTwiceOver)
{
    SessionHost client(BOTH_LIBRARIES, TestServer::Launch::Later);
    for (int round = 0; round < 2; ++round)
    {
        // Connect gives the executor no handles: it has them from the dictionary's call of Open.
        ASSERT_TRUE(client.Session().Connect(0)) << testing::PrintToString(client.Host().TakeShownErrors());
        EXPECT_EQ(client.Run("show 6 * 7"), "42");
        EXPECT_TRUE(client.Session().CheckStandardDatabases());
        ASSERT_TRUE(AttachDemo(client));

        const SessionHandles handles = HandlesOf(client);
        ASSERT_TRUE(client.Session().Close(FALSE));
        EXPECT_TRUE(PumpUntil([&] { return !client.Server().IsRunning(); }));
        ExpectNothingLeftOf(handles);
        EXPECT_TRUE(client.Host().State().idle);
        EXPECT_EQ(client.Host().TakeShownErrors(), Errors{});
        EXPECT_EQ(TakeErrors(), Errors{});
    }
}

TEST(WithDictionary, LeavesAServerRunningThatItDidNotStart)
{
    SessionHost client(BOTH_LIBRARIES);
    for (const char* connection : {PERSONAL_CONNECTION, REMOTE_CONNECTION})
    {
        ASSERT_TRUE(client.Connect(connection)) << connection;
        EXPECT_FALSE(CompLong(client.SessionObject(), SESSPROP_OWNS_SERVER)) << "the dictionary's Open(TRUE)";
        EXPECT_TRUE(client.Session().CheckStandardDatabases());
        ASSERT_TRUE(client.Session().Close(FALSE));
        EXPECT_FALSE(PumpUntil([&] { return !client.Server().IsRunning(); }, 200)) << connection;
    }
    EXPECT_EQ(TakeErrors(), Errors{});
}

TEST(WithDictionary, AsksBeforeItClosesAttachedDatabases)
{
    ConnectedSession client(BOTH_LIBRARIES);
    ASSERT_TRUE(client.Session().Disconnect(DISCONNECT_DISCARD)) << "nothing to ask about";
    ASSERT_TRUE(client.Connect() && AttachDemo(client));
    DialogScript script;
    script.Answer(IDNO).Answer(IDYES);
    EXPECT_FALSE(client.Session().Disconnect(DISCONNECT_DISCARD));
    EXPECT_TRUE(client.Session().IsDatabaseAttached("DEMO"));
    EXPECT_TRUE(client.Session().Disconnect(DISCONNECT_DISCARD));

    ASSERT_TRUE(client.Connect());
    EXPECT_FALSE(client.Session().IsDatabaseAttached("DEMO"));
    EXPECT_EQ(TakeErrors(), Errors{});
}

TEST(WithDictionary, DisconnectsFromAServerThatHasGoneAndConnectsAgain)
{
    ConnectedSession client(BOTH_LIBRARIES, REMOTE_CONNECTION);
    ASSERT_TRUE(AttachDemo(client));
    const SessionHandles handles = HandlesOf(client);
    client.Server().Kill();
    EXPECT_TRUE(client.Session().Close(FALSE)) << testing::PrintToString(client.Host().TakeShownErrors());
    ExpectNothingLeftOf(handles);
    TakeErrors();

    client.Server().Start();
    ASSERT_TRUE(client.Connect(REMOTE_CONNECTION));
    EXPECT_TRUE(AttachDemo(client) && client.Session().IsDatabaseAttached("DEMO"));
}

TEST(WithDictionary, LeavesNothingWhenTheHostEndsWhileConnected)
{
    InstalledClient client(TestServer::Launch::Later);
    {
        RunningHost host(BOTH_LIBRARIES);
        client.RememberConnection(host.ProfileFile(), PERSONAL_CONNECTION);
        ASSERT_TRUE(QueryAs<IDatabaseSession>(host.Session())->Connect(0));
    }
    EXPECT_TRUE(PumpUntil([&] { return !client.Server().IsRunning(); }));
    EXPECT_EQ(NL_TestOpenHandles(), 0);
}
