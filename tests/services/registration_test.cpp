#include <algorithm>

#include "include/vnctx.h"
#include "tests/services/services_fixture.h"

using wire::Cell;

class Registration : public TaskTest
{
protected:
    DM_HANDLE StartPersonal() { return Register((server.PersonalProgram() + " NOLOGO").c_str()); }

    void ExpectFailure(DM_HANDLE database, short lastError, const Locations& locations)
    {
        EXPECT_EQ(database, 0u);
        EXPECT_EQ(DM_GetLastError(), lastError);
        EXPECT_EQ(TakeErrorLocations(), locations);
        EXPECT_EQ(Count(DMCLASS_DB) + Count(DMCLASS_DF) + Count(DMCLASS_XMIT), 0);
    }

    TestServer server{TestServer::Launch::Later};
};

TEST_F(Registration, StartsThePersonalServerWorksWithItAndStopsIt)
{
    const DM_HANDLE database = StartPersonal();
    ASSERT_NE(database, 0u);
    EXPECT_TRUE(DM_DMGRStartedVantrel());
    EXPECT_EQ(probe.Sent(), Lines{"DTB ATTACH vndb.db AFTER VANTREL RO\nV4W.INIT"});
    EXPECT_EQ(VDM_DBGETPVNVER(VDM_ISDB(database)), 5000);
    EXPECT_TRUE(DM_DBGetTranslate(database));
    EXPECT_EQ(Register("ignored", 9), database);

    const DM_HANDLE demo = DM_DFAttach(database, (server.DemoPath() + " RW").c_str(), nullptr, nullptr, 0);
    const std::string cell = "SALES(TIME 'JAN96' PRODUCT 'TENTS' GEOG 'DENVER')";
    const DM_HANDLE response = DM_XmitGetResponse(DM_XmitCreate(
        database, Text("fetch " + cell + "\nfetch 'tents'\nshow 'done'\n" + cell + "=1.5"), nullptr, task));
    EXPECT_EQ(ValuesOf(DM_ResponseGetData(response)), (Lines{"4050.0", "tents"}));
    EXPECT_EQ(LinesOf(DM_ResponseGetLog(response)), Lines{"done"});
    EXPECT_EQ(std::ranges::count(LinesOf(DM_DBGetDimList(database, VDMLIST_ALL, task)), "GEOG"), 1);
    EXPECT_EQ(std::ranges::count(LinesOf(DM_DBGetVarList(database, VDMLIST_ALL, task)), "UNITS"), 1);
    VDC_ContextStatusCreate("ALL", "PRODUCT");
    VDC_ContextStatusSelectAll("ALL", "PRODUCT");
    EXPECT_EQ(VDC_ContextStatusGetCount("ALL", "PRODUCT"), 7);
    EXPECT_TRUE(DM_IsDFChanged(demo));
    EXPECT_EQ(DM_DBUpdate(database), 0);

    PostQuitMessage(42);
    EXPECT_EQ(DM_DBDeregister(database, FALSE, VDMEND_STOP_IF_STARTED, TRUE), 0);
    EXPECT_FALSE(server.IsRunning());
    EXPECT_FALSE(DM_IsDF(demo));
    EXPECT_EQ(NL_TestOpenHandles(), 0);
    MSG quit{};
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 42u);

    server.Start();
    EXPECT_EQ(ServerConnection(server.Binding()).Ask("DTB ATTACH DEMO; fetch " + cell), "1.5");
}

TEST_F(Registration, EachModeLeavesTheServerItsOwnWay)
{
    server.Start();
    const std::string detach = "DTB DETACH NOQ vndb.db";
    const struct
    {
        int kind, mode;
        BOOL update;
        Lines sent;
        bool staysOpen;
        short lastError;
    } cases[] = {
        {VDMCONNECT_PERSONAL, VDMEND_DETACH, TRUE, {"UPDATE", detach}, false, 0},
        {VDMCONNECT_PERSONAL, VDMEND_STOP_IF_STARTED, FALSE, {detach}, false, 0},
        {VDMCONNECT_PERSONAL, 5, FALSE, {}, false, 14},
        {VDMCONNECT_REMOTE, VDMEND_STOP, FALSE, {}, false, 0},
        {VDMCONNECT_BINDING, VDMEND_DETACH, FALSE, {detach}, true, 0},
        {VDMCONNECT_BINDING, VDMEND_DETACH_AND_CLOSE, FALSE, {detach}, false, 0},
        {VDMCONNECT_PERSONAL, VDMEND_STOP, FALSE, {"EXIT NOQ"}, false, 0},
    };
    for (const auto& [kind, mode, update, sent, staysOpen, lastError] : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << kind << ", mode " << mode);
        const DM_HANDLE database = Register(server.Binding().c_str(), kind);
        EXPECT_EQ(DM_DBGetTranslate(database), kind == VDMCONNECT_PERSONAL);
        EXPECT_EQ(DM_GetStringBinding(), kind == VDMCONNECT_PERSONAL ? "" : server.Binding());
        probe.Reset();
        EXPECT_EQ(DM_DBDeregister(database, update, mode, TRUE), lastError != 0);
        EXPECT_EQ(DM_GetLastError(), lastError);
        EXPECT_EQ(probe.Sent(), sent);
        EXPECT_EQ(DM_GetServerHandle() != 0, staysOpen);
        if (staysOpen)
            NL_Disconnect(DM_GetServerHandle());
    }
}

TEST_F(Registration, AFailedUpdateIsStillReportedAfterAGoodDetach)
{
    server.Start();
    const DM_HANDLE database = Register();
    probe.ScriptError("UPDATE", "The disk is full.");
    EXPECT_EQ(DM_DBDeregister(database, TRUE, VDMEND_DETACH, TRUE), 1);
    EXPECT_EQ(DM_GetLastError(), 11);
    EXPECT_EQ(TakeErrorLocations(), (Locations{10300, 1912, 404}));
}

TEST_F(Registration, ALoginServesOneAttempt)
{
    server.AddLogin("ann", "secret");
    server.Start();
    const char* const name = server.Name().c_str();

    EXPECT_TRUE(DM_SetIdentity(VDMIDENTITY_KEEP, "ann", "wrong", ""));
    ExpectFailure(Register(name, VDMCONNECT_REMOTE), VDMERR_LOGIN_REFUSED, {1532});
    for (const int kind : {VDMIDENTITY_KEEP, VDMIDENTITY_USER})
    {
        EXPECT_TRUE(DM_SetIdentity(kind, "ann", "secret", ""));
        const DM_HANDLE database = Register(name, VDMCONNECT_REMOTE);
        ASSERT_NE(database, 0u);
        EXPECT_EQ(std::string(DM_GetStringBinding()).find("secret"), std::string::npos);
        EXPECT_EQ(DM_DBDeregister(database, FALSE, VDMEND_DETACH_AND_CLOSE, TRUE), 0);
        ExpectFailure(Register(name, VDMCONNECT_REMOTE), VDMERR_LOGIN_REFUSED, {1532});
    }
    EXPECT_FALSE(DM_SetIdentity(5, "ann", "secret", ""));
    EXPECT_EQ(DM_GetLastError(), 3);
}

TEST_F(Registration, AFailureLeavesNothingAndTheNextAttemptWorks)
{
    ExpectFailure(Register(nullptr), 6, {1501});
    ExpectFailure(Register("x", 4), 5, {});
    ExpectFailure(Register("NOSUCH.EXE NOLOGO"), 16, {1521});
    ExpectFailure(Register(server.Binding().c_str(), VDMCONNECT_BINDING), 202, {});
    probe.FailCall(NL_TEST_INITIALIZE);
    ExpectFailure(Register(), 15, {1503});

    server.Start();
    ExpectFailure(Register("x", VDMCONNECT_PERSONAL, std::string(300, 'A').c_str()), -1, {1504});
    probe.ScriptItems("V4W.INIT", {Cell::Text("VNDB.DB"), Cell::Integer(20), Cell::Integer(6000)});
    ExpectFailure(Register(), 10, {2923, 1505});
    probe.ScriptReply("V4W.INIT", {});
    ExpectFailure(Register(), 10, {2923, 1505});
    EXPECT_EQ(NL_TestOpenHandles(), 0);

    const std::string longest = "C:\\" + std::string(288, 'A') + "\\VNDB.DB";
    const DM_HANDLE database = Register("x", VDMCONNECT_PERSONAL, longest.c_str());
    EXPECT_EQ(probe.Sent().back(), "DTB ATTACH " + longest + " AFTER VANTREL RO\nV4W.INIT");
    // Had a failure been counted wrongly, this would not be the last database, and nothing would be sent.
    EXPECT_EQ(DM_DBDeregister(database, FALSE, VDMEND_DETACH, TRUE), 0);
    EXPECT_EQ(probe.Sent().back(), "DTB DETACH NOQ vndb.db");
}

TEST_F(Registration, ATaskThatGoesTakesItsConnectionAndIdentityAlong)
{
    server.Start();
    ASSERT_NE(Register(), 0u);
    DM_SetIdentity(VDMIDENTITY_KEEP, "ann", "secret", "");
    EXPECT_EQ(DM_TaskDeregister(task), 0);
    EXPECT_EQ(NL_TestOpenHandles(), 0);
    EXPECT_EQ(VDM_GETCTRLPTR(dm::SlotOf(task))->identityPassword, 0u);
    EXPECT_EQ(VDM_GETCTRLPTR(dm::SlotOf(task))->sendBuffer, 0u);
    EXPECT_EQ(DM_GetLastError(), 21);
    EXPECT_EQ(DM_GetServerHandle(), 0);
    EXPECT_EQ(TakeErrorLocations(), Locations{6400});
    EXPECT_EQ(DM_TaskRegister(1, window.Get()), task);
}
