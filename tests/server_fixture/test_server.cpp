#include "tests/server_fixture/test_server.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "standins/server/logins.h"
#include "standins/vnwire/pipe.h"
#include "support/text.h"

namespace
{
constexpr DWORD PATIENCE_MS = 60000;
constexpr int START_ATTEMPTS = 3;
constexpr DWORD START_RETRY_MS = 250;

// A server that the code under test started is known only by its window.
OwnedHandle FindServerProcess(const std::string& name)
{
    DWORD id = 0;
    GetWindowThreadProcessId(
        FindWindowExA(HWND_MESSAGE, nullptr, wire::SERVER_WINDOW_CLASS, wire::PipePath(name).c_str()), &id);
    return OwnedHandle(id ? OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id) : nullptr);
}

bool IsAlive(const OwnedHandle& process)
{
    return process && WaitForSingleObject(process.Get(), 0) == WAIT_TIMEOUT;
}

void End(const OwnedHandle& process)
{
    if (!process)
        return;
    TerminateProcess(process.Get(), 1);
    EXPECT_EQ(WaitForSingleObject(process.Get(), PATIENCE_MS), WAIT_OBJECT_0);
}
} // namespace

TestServer::TestServer(Launch launch) : m_previousPersonalServer(wire::PersonalServerName())
{
    static int serial = 0;
    m_name = Format("S%lX_%d", GetCurrentProcessId(), ++serial);
    SetEnvironmentVariableA(wire::PERSONAL_SERVER_VARIABLE, m_name.c_str());
    AddDatabase("DEMO", ReadWholeFile(SourcePath("samples\\DEMO.DB")));
    if (launch == Launch::Now)
        Start();
}

TestServer::~TestServer()
{
    Kill();
    SetEnvironmentVariableA(wire::PERSONAL_SERVER_VARIABLE, m_previousPersonalServer.c_str());
}

std::string TestServer::CopyProgram(const std::string& name) const
{
    const std::string program = Path(name + ".EXE");
    EXPECT_TRUE(FileExists(program) || CopyFileA(BinaryPath("PVNWIN.EXE").c_str(), program.c_str(), TRUE)) << program;
    return program;
}

void TestServer::Start()
{
    const std::string program = CopyProgram(m_name);
    STARTUPINFOA startup{sizeof startup};
    PROCESS_INFORMATION started{};
    // On a heavily loaded machine Wine now and then refuses to start a program that was copied a moment before; the
    // refusal is said, and the start tried again, so that only a server that cannot be started at all fails a test.
    bool created = false;
    for (int attempt = 1; !created && attempt <= START_ATTEMPTS; ++attempt)
    {
        created =
            CreateProcessA(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started);
        if (!created)
        {
            std::fprintf(stderr, "Starting %s failed (error %lu), attempt %d of %d\n", program.c_str(), GetLastError(),
                         attempt, START_ATTEMPTS);
            Sleep(START_RETRY_MS);
        }
    }
    ASSERT_TRUE(created) << program;
    const OwnedHandle thread(started.hThread);
    m_process.Reset(started.hProcess);
    WaitForInputIdle(m_process.Get(), PATIENCE_MS);
}

void TestServer::Kill()
{
    End(std::exchange(m_process, {}));
    End(FindServerProcess(m_name));
}

bool TestServer::IsRunning() const
{
    return IsAlive(m_process) || IsAlive(FindServerProcess(m_name));
}

std::string TestServer::PersonalProgram() const
{
    return CopyProgram(wire::PERSONAL_SERVER);
}

std::string TestServer::Binding() const
{
    return std::string(wire::BINDING_PREFIX) + m_name;
}

std::string TestServer::AddDatabase(std::string_view name, std::string_view text) const
{
    const std::string path = Path(std::string(name) + ".DB");
    WriteWholeFile(path, text);
    return ToUpper(path);
}

std::string TestServer::DemoPath() const
{
    return ToUpper(Path("DEMO.DB"));
}

void TestServer::AddLogin(const std::string& name, const std::string& password, server::Realm realm) const
{
    for (const std::string& program : {m_name, std::string(wire::PERSONAL_SERVER)})
        EXPECT_TRUE(server::AddLogin(Path(program + ".INI"), realm, name, password));
}
