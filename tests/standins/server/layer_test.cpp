// The network layer against the running server.

#include <bit>

#include "standins/vnwire/bytes.h"
#include "standins/vnwire/pipe.h"
#include "tests/standins/server/demo_fixture.h"

namespace
{
using Layer = DemoTest;

template <class Read>
std::string TextFrom(Read read, NL_HANDLE result, int index)
{
    char text[64] = "";
    EXPECT_EQ(read(result, index, text, sizeof text), NL_OK);
    return text;
}

NL_HANDLE Executed(NL_HANDLE connection, const char* text)
{
    const NL_HANDLE statement = NL_QueryOpen(connection, text);
    EXPECT_EQ(NL_QueryExecute(statement), NL_OK);
    return statement;
}

TEST_F(Layer, WalksALabeledResultAfterTheDisconnect)
{
    const NL_HANDLE statement =
        Executed(connection.Handle(), "lmt time to 3 4; lmt product to 2 3 6; fetch PRICE labeled");
    NL_Disconnect(connection.Handle());
    const NL_HANDLE result = NL_QueryGetResult(statement, 1);
    EXPECT_EQ(NL_QueryGetResult(statement, 2), 0);
    EXPECT_EQ(NL_ResultGetNameCount(result), 2);
    EXPECT_EQ(TextFrom(NL_ResultGetName, result, 2), "PRODUCT");
    EXPECT_EQ(NL_ResultGetInfoA(result, 2), 3);

    EXPECT_EQ(NL_ResultSeekB(result, 2), NL_OK);
    EXPECT_EQ(NL_ResultSeekB(result, 0), NL_OK);
    EXPECT_EQ(NL_ResultSeekB(result, 1), NL_END_OF_ROWS);
    EXPECT_EQ(TextFrom(NL_GetOutputLine, result, 1) + TextFrom(NL_GetOutputLine, result, 2), "FEB96CANOES");
    EXPECT_EQ(NL_ResultGetDouble(result, 1), 420);
    EXPECT_EQ(NL_ResultSeekA(result, 2), NL_OK);
    EXPECT_EQ(NL_ResultGetInfoB(result, 1), 2);
    EXPECT_EQ(NL_QueryGetResult(statement, 1), result);
    EXPECT_EQ(NL_ResultGetInfoB(result, 1), 1);

    EXPECT_EQ(NL_QueryClose(statement), NL_OK);
    EXPECT_EQ(NL_QueryClose(result), NL_BAD_HANDLE);
    EXPECT_EQ(NL_TestOpenHandles(), 0);
}

TEST_F(Layer, GivesEachColumnItsTypeAlsoWhenMissing)
{
    const NL_HANDLE statement =
        Executed(connection.Handle(), "lmt time to 3; lmt product to 2 4; lmt geog to 2\n"
                                      "fetch STOCKED LAUNCH SKU UNITS SALES NOTE; lmt time to null; fetch SALES");
    const NL_HANDLE result = NL_QueryGetResult(statement, 1);
    EXPECT_EQ(NL_ResultGetShort(result, 1), 1);
    EXPECT_EQ(NL_ResultGetLong(result, 2), 32201);
    EXPECT_EQ(TextFrom(NL_ResultGetId, result, 3), "TN-100  ");
    EXPECT_EQ(NL_ResultGetInt4(result, 4), 21);
    char cut[7];
    EXPECT_EQ(NL_ResultGetText(result, 6, cut, sizeof cut), NL_TOO_SMALL);
    EXPECT_STREQ(cut, "Winter");

    ASSERT_EQ(NL_ResultSeekB(result, 0), NL_OK);
    int column = 0;
    for (const short type : {0, 1, 2, 4, 6, 7, -1})
        EXPECT_EQ(NL_ResultGetColumnType(result, ++column), type);
    EXPECT_FALSE(NL_ResultHasValue(result, 5));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(NL_ResultGetDouble(result, 5)), 0x7FF8000000007C00u);
    EXPECT_EQ(NL_ResultSeekB(result, 0), NL_END_OF_ROWS);

    const NL_HANDLE empty = NL_QueryGetResult(statement, 2);
    EXPECT_EQ(NL_ResultGetColumnType(empty, 1), NLTYPE_NONE);
    EXPECT_EQ(NL_ResultGetInfoA(empty, 1), 0);
    NL_QueryClose(statement);
}

TEST_F(Layer, GoesOnServingAfterBadCommandsAndMessages)
{
    Converse({
        {"show 1; FROBNICATE now; show 2", "error: FROBNICATE is not a command."},
        {"call NO_SUCH('x')", "error: NO_SUCH is not a program."},
        {"show 'open", "error: A quoted text is not closed."},
        {"show " + std::string(5000, '('), "error: A formula or script refers to itself, or is nested too deeply."},
    });

    OwnedHandle pipe(ValidOrNull(CreateFileA(wire::PipePath(server.Name()).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                             nullptr, OPEN_EXISTING, 0, nullptr)));
    wire::WriteMessage(pipe.Get(), Encode(wire::Greeting{}));
    ASSERT_TRUE(wire::ReadMessage(pipe.Get()));
    std::string request;
    wire::PutText(request, "show tod");
    request.pop_back();
    wire::WriteMessage(pipe.Get(), request);
    wire::Reply reply;
    EXPECT_TRUE(Decode(wire::ReadMessage(pipe.Get()).value_or(""), reply));
    EXPECT_EQ(reply.message, "The message is truncated.");
    DWORD written = 0;
    WriteFile(pipe.Get(), request.data(), static_cast<DWORD>(request.size()), &written, nullptr);
    pipe.Reset();

    EXPECT_EQ(Ask("show 1 + 2 * 3"), "7");
}

TEST_F(Layer, FailsWhenTheServerDies)
{
    const NL_HANDLE statement = NL_QueryOpen(connection.Handle(), "show tod");
    server.Kill();
    EXPECT_EQ(NL_QueryOpen(connection.Handle(), "show tod"), 0);
    EXPECT_EQ(NL_QueryExecute(statement), NL_FAILURE);
    EXPECT_EQ(NL_GetLastError(), NL_CONNECTION_LOST);
    EXPECT_EQ(NL_QueryClose(statement), NL_OK);
    EXPECT_EQ(NL_Connect(nullptr, 0, nullptr, 0), 0);
    EXPECT_EQ(NL_GetLastError(), NL_NO_SERVER);
}

// Plays a server that admits the client, takes its request and is gone halfway through the reply.
DWORD WINAPI DieWhileAnswering(void* listening)
{
    const OwnedHandle pipe(listening);
    ConnectNamedPipe(pipe.Get(), nullptr);
    wire::ReadMessage(pipe.Get());
    wire::WriteMessage(pipe.Get(), Encode(wire::Reply{}));
    wire::ReadMessage(pipe.Get());
    std::string reply;
    wire::PutText(reply, "promised but never finished");
    DWORD written = 0;
    WriteFile(pipe.Get(), reply.data(), static_cast<DWORD>(reply.size() / 2), &written, nullptr);
    FlushFileBuffers(pipe.Get());
    return 0;
}

TEST_F(Layer, FailsWhenTheServerDiesDuringACall)
{
    server.Kill();
    const HANDLE pipe = CreateNamedPipeA(wire::PipePath(server.Name()).c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE,
                                         PIPE_UNLIMITED_INSTANCES, 0, 0, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    const OwnedHandle thread(CreateThread(nullptr, 0, DieWhileAnswering, pipe, 0, nullptr));

    const ServerConnection doomed(server.Binding());
    const NL_HANDLE statement = NL_QueryOpen(doomed.Handle(), "show tod");
    ASSERT_NE(statement, 0);
    EXPECT_EQ(NL_QueryExecute(statement), NL_FAILURE);
    EXPECT_EQ(NL_GetLastError(), NL_CONNECTION_LOST);
    EXPECT_EQ(NL_QueryClose(statement), NL_OK);
}

TEST_F(Layer, ChecksLoginsAndKeepsPasswordsOutOfBindingsAndSettings)
{
    server.AddLogin("Ann", "s3cret");
    const auto connect = [&](const char* user, const char* password) {
        char binding[500];
        EXPECT_EQ(NL_MakeBinding(server.Name().c_str(), user, password, binding, sizeof binding), NL_OK);
        EXPECT_EQ(std::string(binding).find("s3cret"), std::string::npos);
        const NL_HANDLE handle = NL_Connect(binding, 0, nullptr, 0);
        return handle ? NL_Disconnect(handle) : NL_GetLastError();
    };
    EXPECT_EQ(connect("ann", "s3cret"), NL_OK);
    EXPECT_EQ(connect("ann", "S3CRET"), NL_LOGIN_REFUSED);
    EXPECT_EQ(connect("bob", "s3cret"), NL_LOGIN_REFUSED);
    EXPECT_EQ(connect(nullptr, nullptr), NL_LOGIN_REFUSED);
    NL_SetIdentityUser("Ann", "", "s3cret");
    EXPECT_EQ(connect(nullptr, nullptr), NL_OK);
    EXPECT_EQ(NL_Connect(server.Name().c_str(), 0, nullptr, 0), 0);
    NL_Terminate();
    EXPECT_EQ(Ask("show 1"), "1");
    EXPECT_EQ(ReadWholeFile(server.Path(server.Name() + ".INI")).find("s3cret"), std::string::npos);
}

TEST_F(Layer, RecordsScriptsAndFailsForTests)
{
    WireProbe probe;
    probe.ScriptItems("two", {wire::Cell::Integer(2), wire::Cell::Text("x")});
    probe.FailCall(NL_TEST_QUERY_EXECUTE, 3);
    Converse({{"show 1", "1"}, {"two", "2 x"}, {"show 3", "no link"}, {"two", "error: two is not a command."}});
    EXPECT_EQ(probe.Sent(), (std::vector<std::string>{"show 1", "two", "two"}));
    NL_TestDropConnections();
    EXPECT_EQ(Ask("show 1"), "no link");
}

TEST(PersonalServer, ListensOnceStartedSpeaksOemAndExitsWhenTold)
{
    TestServer server(TestServer::Launch::Later);
    server.AddDatabase("CAFE", "database ''\ndimension D text 'Caf\xE9'");
    const std::string command = '"' + server.PersonalProgram() + "\" NOLOGO";
    ASSERT_GT(WinExec(command.c_str(), SW_SHOWMINIMIZED), 31u);
    const NL_HANDLE personal = NL_Connect(nullptr, 0, nullptr, 0);
    ASSERT_NE(personal, 0);
    WinExec(command.c_str(), SW_SHOWMINIMIZED);

    char names[1000] = "";
    EXPECT_EQ(NL_GetServers(names, sizeof names, 0), NL_OK);
    EXPECT_NE(std::string_view(names, sizeof names).find(server.Name() + '\0'), std::string_view::npos);
    EXPECT_TRUE(AskServer(personal, "DTB ATTACH vndb.db AFTER VANTREL RO\nV4W.INIT").ends_with(" 21 5000"));
    EXPECT_EQ(AskServer(personal, "DTB ATTACH CAFE; fetch OBJ(LD 'D'), OBJ(LD 'D') EQ 'Caf\x82'"), "Caf\x82 1");
    EXPECT_EQ(ServerConnection(server.Binding()).Ask("DTB ATTACH CAFE; fetch OBJ(LD 'D')"), "Caf\xE9");

    EXPECT_EQ(AskServer(personal, "EXIT NOQ"), "");
    while (server.IsRunning())
        Sleep(10);
    EXPECT_EQ(NL_Disconnect(personal), NL_OK);
}
} // namespace
