#include <gtest/gtest.h>

#include "cube/session/dialog_ids.h"
#include "include/vnsrv.h"
#include "support/ole_values.h"
#include "support/paths.h"
#include "support/text.h"
#include "support/window.h"
#include "tests/cube/session_fixture/session_host.h"
#include "tests/harness/dialogs.h"
#include "tests/harness/picture.h"
#include "tests/server_fixture/wire_probe.h"

namespace
{
using Texts = std::vector<std::string>;

class Connecting : public testing::Test, protected SessionHost
{
protected:
    std::string Text(PropId id) { return CompString(SessionObject(), id); }
    long Number(PropId id) { return CompLong(SessionObject(), id, -99); }

    // What the chooser lists, and which item it proposes.
    std::pair<Texts, int> Offered()
    {
        std::pair<Texts, int> offered;
        DialogScript script;
        script.Expect([&](const OpenDialog& chooser) {
            offered = {chooser.Items(IDC_CONNECTIONS), chooser.List(IDC_CONNECTIONS).Selection()};
            chooser.Click(IDCANCEL);
        });
        EXPECT_FALSE(Session().Connect(SESSION_PROMPT));
        return offered;
    }

    void SetConnectionPath(const std::string& path)
    {
        WriteWholeFile(JoinPath(ConnectionDirectory(), "VConnect.INI"), "[General]\nConnectionPath=" + path);
    }

    void ExpectFailureShown(unsigned location)
    {
        const Errors shown = Host().TakeShownErrors();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().location, location);
        EXPECT_FALSE(Session().IsConnected());
        EXPECT_TRUE(Host().State().idle);
    }
};

// The progress window lives only inside the connect, so it is read as it goes.
Texts g_progress;

LRESULT CALLBACK RecordProgressWindow(int code, WPARAM wParam, LPARAM lParam)
{
    const DialogControls dialog(reinterpret_cast<HWND>(wParam));
    if (code == HCBT_DESTROYWND && IsWindowVisible(dialog.Item(IDC_STATUS_TEXT)))
    {
        SaveWindowPicture(dialog.Handle(), "connection_progress");
        g_progress.push_back(dialog.ItemText(IDC_STATUS_TEXT));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class CRefusingDictionary : public CComponent
{
public:
    using CComponent::CComponent;

    BOOL STDMETHODCALLTYPE Open(ULONG_PTR) override { return FALSE; }

    BOOL STDMETHODCALLTYPE CreateInstance(DWORD* flags, IComponent** object) override
    {
        return CreateInstanceAs<CRefusingDictionary>(0, flags, object);
    }
};
} // namespace

TEST(PersonalServer, IsStartedByTheConnectAndLeavesNothingAfterTheDisconnect)
{
    SessionHost client({"VNPRISM.DLL"}, TestServer::Launch::Later);
    ASSERT_TRUE(client.Session().Open(FALSE));
    EXPECT_TRUE(client.Server().IsRunning());
    EXPECT_TRUE(CompLong(client.SessionObject(), SESSPROP_OWNS_SERVER));
    EXPECT_TRUE(CompLong(client.SessionObject(), SESSPROP_CONNECTED));
    EXPECT_TRUE(client.Session().Connect(SESSION_PROMPT)) << "a second connect asks nothing";

    SessionHandles handles{};
    client.Session().GetHandles(&handles);
    EXPECT_EQ(WindowText(handles.window), "Database Task Window");
    EXPECT_FALSE(IsWindowVisible(handles.window));
    DM_HANDLE kept = 0;
    ASSERT_TRUE(client.Session().Execute("dtb attach DEMO; show 6 * 7", &kept));
    EXPECT_EQ(client.LogOf(kept), "42");

    ASSERT_TRUE(client.Session().Close(TRUE));
    EXPECT_FALSE(CompLong(client.SessionObject(), SESSPROP_CONNECTED));
    EXPECT_FALSE(DM_IsTask(handles.task));
    EXPECT_FALSE(IsWindow(handles.window));
    EXPECT_TRUE(PumpUntil([&] { return !client.Server().IsRunning(); }));
    EXPECT_EQ(NL_TestOpenHandles(), 0);
    EXPECT_FALSE(client.Session().ReleaseResponse(kept)) << "a reply goes with its connection";
    EXPECT_EQ(TakeErrors(), Errors{});
}

TEST(PersonalServer, IsStartedFromADirectoryWithABlankBehindAProgressWindow)
{
    SessionHost client({"VNPRISM.DLL"}, TestServer::Launch::Later);
    client.Installation().Install("My Server", "PVNWIN.EXE");
    WriteWholeFile(JoinPath(client.Installation().ProductDirectory("ZUK503"), "PVNWIN.INI"),
                   "[Environment]\nPVNPATH=" + client.Installation().ProductDirectory("My Server"));
    client.Installation().Install("", "PVNWIN.EXE");
    const std::string products = client.Installation().ProductDirectory("");
    ASSERT_TRUE(MoveFileA(JoinPath(products, "PVNWIN.EXE").c_str(), JoinPath(products, "My.exe").c_str()));

    const OwnedHook hook(SetWindowsHookExA(WH_CBT, RecordProgressWindow, nullptr, GetCurrentThreadId()));
    ASSERT_TRUE(client.Connect()) << "My.exe, a server of another name, must not be what starts";
    EXPECT_EQ(std::exchange(g_progress, {}), Texts{"Opening the personal server..."});
}

TEST(Dictionary, ThatDoesNotOpenUndoesTheConnect)
{
    InstalledClient client;
    RunningHost host({"VNPRISM.DLL"});
    host.AddClass<CRefusingDictionary>("class 1800");
    client.RememberConnection(host.ProfileFile(), REMOTE_CONNECTION);

    EXPECT_FALSE(QueryAs<IDatabaseSession>(host.Session())->Connect(0));
    EXPECT_EQ(LocationsOf(host.TakeShownErrors()), std::vector{15100u});
    EXPECT_FALSE(CompLong(host.Session(), SESSPROP_CONNECTED));
    EXPECT_EQ(NL_TestOpenHandles(), 0);
}

TEST_F(Connecting, LeavesAServerRunningThatItDidNotStartAndConnectsAgain)
{
    for (const char* connection : {PERSONAL_CONNECTION, REMOTE_CONNECTION, PERSONAL_CONNECTION})
    {
        ASSERT_TRUE(Connect(connection)) << connection;
        EXPECT_EQ(Text(SESSPROP_CONNECTION_NAME), connection);
        EXPECT_EQ(Text(SESSPROP_USE_CONNECTION), "");
        EXPECT_EQ(SessionHost::Run("show 1"), "1");
        ASSERT_TRUE(Session().Close(FALSE));
        EXPECT_TRUE(Server().IsRunning());
    }
    EXPECT_EQ(TakeErrors(), Errors{});
}

TEST_F(Connecting, ListsEachNameOnceAndEndsADirectoryAtAFileWithoutDescription)
{
    const TemporaryDirectory second;
    const auto add = [&](const char* name, const std::string& description) {
        WriteWholeFile(second.Path(name), "[Vantrel]\nServerDescription=" + description);
    };
    add("AL.ZCF", ""); // its name is the end of PERSONAL's
    add("personal.zcf", "Hidden by the first directory");
    add("X.ZCF", "!");
    add("Y.ZCF", "Behind the broken file");
    SetConnectionPath(ConnectionDirectory() + ";C:\\nowhere;" + second.Path() + ";");

    EXPECT_EQ(Offered().first, (Texts{"Personal server", "Remote server", ""}));
    EXPECT_EQ(Host().TakeShownErrors(), Errors{});
    EXPECT_EQ(TakeErrors(), Errors{});
}

TEST_F(Connecting, ListsNoMoreThan127Connections)
{
    for (int number = 0; number < 130; ++number)
        AddConnection(Format("C%03d", number), "One of many", "");
    EXPECT_EQ(Offered().first.size(), 127u);
}

TEST_F(Connecting, TakesTheConnectionOfThatVeryNameBeforeOneThatContainsIt)
{
    AddConnection("PREPROD", "Sales", "ServerType=1\nServerString=ELSEWHERE\n");
    AddConnection("PROD", "Sales", ByName(LOGIN_NONE));
    RememberConnection(Host().ProfileFile(), "PROD");
    EXPECT_EQ(Offered(), std::pair(Texts{"Personal server", "Sales", "Sales", "Remote server"}, 2));
    RememberConnection(Host().ProfileFile(), "EPRO");
    EXPECT_EQ(Offered().second, 1);

    ASSERT_TRUE(Connect("PROD"));
    EXPECT_EQ(Text(SESSPROP_SERVER_NAME), Server().Name());
}

TEST_F(Connecting, RemembersTheChoiceAndAsksAgainWhenToldTo)
{
    DialogScript script;
    script.Expect([](const OpenDialog& chooser) {
        SaveWindowPicture(chooser.Handle(), "connection_chooser");
        chooser.Click(IDC_REMEMBER_CONNECTION);
        chooser.Click(IDC_ASK_EVERY_TIME);
        chooser.DoubleClick(IDC_CONNECTIONS, "Remote server");
    });
    ASSERT_TRUE(Session().Connect(SESSION_PROMPT));
    ASSERT_TRUE(Session().Close(FALSE));
    EXPECT_NE(ReadWholeFile(Host().ProfileFile()).find("ConnectionName=REMOTE"), std::string::npos);

    script.Answer(IDOK);
    ASSERT_TRUE(Session().Attach(0));
    EXPECT_EQ(Text(SESSPROP_CONNECTION_NAME), REMOTE_CONNECTION);
    EXPECT_EQ(Number(SESSPROP_PROMPT), 0);
}

TEST_F(Connecting, ReadsEachSettingInThePropertysType)
{
    CompWriteShort(SessionObject(), SESSPROP_SECURITY, 3);
    CompWriteLong(SessionObject(), SESSPROP_GATEWAY_3, 5);
    CompSetString(SessionObject(), SESSPROP_ZCA_2, "kept");
    AddConnection("ODD", "Odd",
                  "ServerType=0\nServerLogin=\n[General]\nConnectionVersion=2.0\n[SQL]\nConnectString=orders\n"
                  "[ZCA]\nPort=1234\nServerCommand=!\n[Tabular Gateway]\nPersonal=many\n");
    ASSERT_TRUE(Connect("ODD"));

    EXPECT_EQ(CompProperty(SessionObject(), SESSPROP_SECURITY)->value.vt, VT_I2);
    EXPECT_EQ(Number(SESSPROP_SECURITY), 0);
    EXPECT_EQ(Number(SESSPROP_GATEWAY_3), 5);
    EXPECT_EQ((Texts{Text(SESSPROP_GENERAL), Text(SESSPROP_SQL_1), Text(SESSPROP_ZCA_1), Text(SESSPROP_ZCA_2)}),
              (Texts{"2.0", "orders", "1234", "kept"}));
}

TEST_F(Connecting, SaysSoWhenTheConnectionFileIsMissingEmptyOrGarbled)
{
    const TemporaryDirectory directory;
    SetConnectionPath(directory.Path());
    for (const char* content : {static_cast<const char*>(nullptr), "", "\xff\x01[Vantrel\n=\x7f"})
    {
        if (content)
            WriteWholeFile(directory.Path("PERSONAL.ZCF"), content);
        DialogScript script;
        script.Answer(IDOK).Expect([](const OpenDialog& chooser) {
            SendMessageA(chooser.Handle(), WM_COMMAND, IDOK, 0);
            chooser.Click(IDCANCEL);
        });
        EXPECT_FALSE(Session().Attach(0));
        EXPECT_EQ(script.ShownTexts().front(), "The default connection was not found. Please choose a connection.");
        EXPECT_EQ(Host().TakeShownErrors(), Errors{});
    }
    SetConnectionPath(ConnectionDirectory());
    EXPECT_TRUE(Session().Attach(0));
}

TEST_F(Connecting, SaysSoWhenNoConnectionPathIsSetUp)
{
    SetConnectionPath("!");
    DialogScript script;
    script.Answer(IDOK);
    EXPECT_FALSE(Session().Connect(0));
    EXPECT_TRUE(script.ShownTexts().front().starts_with("No connections are set up"));
    ExpectFailureShown(15100);
}

TEST_F(Connecting, SaysSoWhenTheServerIsNotThereAndConnectsOnceItIs)
{
    Server().Kill();
    ASSERT_TRUE(DeleteFileA(Server().PersonalProgram().c_str()));
    WriteWholeFile(JoinPath(Installation().ProductDirectory("ZUK503"), "PVNWIN.EXE"), "");
    DialogScript script;
    script.Answer(IDOK).Answer(IDOK);
    for (const char* connection : {REMOTE_CONNECTION, PERSONAL_CONNECTION})
    {
        EXPECT_FALSE(Connect(connection));
        ExpectFailureShown(15000);
    }
    EXPECT_TRUE(script.ShownTexts().at(0).starts_with("The server could not be reached."));
    EXPECT_TRUE(script.ShownTexts().at(1).starts_with("The personal server could not be started"));

    Server().Start();
    EXPECT_TRUE(Connect(REMOTE_CONNECTION));
}

TEST_F(Connecting, StaysConnectedWhenTheHostOrAProjectObjects)
{
    ASSERT_TRUE(Connect());
    Host().Settings().allowsDisconnect = FALSE;
    EXPECT_FALSE(Session().Close(FALSE));
    EXPECT_EQ(LocationsOf(Host().TakeShownErrors()), std::vector{15050u});
    Host().Settings().allowsDisconnect = TRUE;

    const ComPtr<IComponent> projects[] = {CompCreate(CLASSID_PROJECT), CompCreate(CLASSID_PROJECT)};
    for (const auto& project : projects)
        Host().Control().SetEventMask(project.Get(), EVENTMASK_SCRIPTS);
    int asked = 0;
    Host().onScriptEvent = [&](IComponent*, DWORD event, IDispatch*, short* refused) {
        EXPECT_EQ(event, EVT_DISCONNECTING);
        EXPECT_FALSE(Session().Disconnect(DISCONNECT_NO_CONFIRM)) << "one disconnect at a time";
        if (asked++ == 0)
            *refused = TRUE;
    };
    EXPECT_FALSE(Session().Disconnect(DISCONNECT_NO_CONFIRM));
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(Session().IsConnected());
    EXPECT_TRUE(Session().Disconnect2(DISCONNECT_NO_CONFIRM));
}

TEST_F(Connecting, ChecksTheServerAndItsDatabases)
{
    EXPECT_FALSE(Session().CheckServerTime());
    ASSERT_TRUE(Connect());
    EXPECT_FALSE(Session().CheckStandardDatabases());
    EXPECT_EQ(TakeErrors(), (Errors{{"The database vnddcode.db is not attached.", 15253, 16, 768}}));

    EXPECT_FALSE(Session().IsDatabaseAttached("DEMO"));
    ASSERT_TRUE(Session().AttachDataFile("DEMO"));
    EXPECT_TRUE(Session().IsDatabaseAttached("DEMO"));
    DM_HANDLE handle = 0;
    EXPECT_TRUE(Session().RegisterDimension("TIME", &handle) && Session().AddDimensionValues(handle, 0));
    EXPECT_TRUE(Session().RegisterViewClass("CUBE", &handle));
    EXPECT_TRUE(Session().DropDataFile("NOSUCH"));

    const WireProbe probe;
    EXPECT_FALSE(Session().IsDatabaseAttached("a'); b\\"));
    EXPECT_EQ(probe.Sent(), Texts{"show dtb (attached, 'a\\'); b\\\\')"});
    EXPECT_EQ(TakeErrors(), Errors{});

    NL_TestDropConnections();
    EXPECT_FALSE(Session().CheckStandardDatabases());
    EXPECT_EQ(TakeErrorLocations(), (std::vector{15201u, 15202u}));
}

TEST_F(Connecting, WorksFromAScript)
{
    const auto methods = QueryAs<IDatabaseSessionAutomation>(HostFindClass(CLASSID_DATABASE_SESSION));
    VARIANT missing;
    MissingVariant(&missing);
    EXPECT_TRUE(methods->Disconnect(SessionObject(), missing, missing));
    DialogScript script;
    script.Answer(IDCANCEL);
    EXPECT_EQ(methods->Connect(SessionObject(), Variant::Bool(true)), CONNECT_CANCELLED);
    ASSERT_EQ(methods->Connect(SessionObject(), missing), CONNECT_DONE);

    for (const bool report : {false, true})
    {
        EXPECT_TRUE(ComPtr<IDispatch>::Adopt(
            methods->ExecuteQuery(SessionObject(), Variant::Text("fetch NOSUCH"), Variant::Bool(report))));
        EXPECT_EQ(TakeErrors().size(), report ? 1u : 0u);
    }
    EXPECT_EQ(BstrText(Bstr(methods->QuoteText(nullptr, MakeBstr("it's\na\\b").Get())).Get()), "'it\\'s-\na\\\\b'");
    EXPECT_TRUE(methods->Disconnect(SessionObject(), missing, missing));
    EXPECT_FALSE(Session().IsConnected());
}
