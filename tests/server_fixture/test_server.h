// A server of a test's own: a temporary directory with PVNWIN.EXE and a copy of DEMO.DB, and a name that nobody
// else uses. While it lives it is this process's personal server, also when the code under test is what starts it.
#pragma once

#include <string>

#include "standins/server/engine/host.h"
#include "support/handles.h"
#include "tests/harness/files.h"

class TestServer : Pinned
{
public:
    enum class Launch
    {
        Now,
        Later, // by Start, or by the code under test with PersonalProgram
    };

    explicit TestServer(Launch launch = Launch::Now);

    // Ends the server, whoever started it.
    ~TestServer();

    // Under a file name of its own, so that nobody's wait for PVNWIN to end is held up.
    void Start();

    // Without warning, as a crash would.
    void Kill();
    bool IsRunning() const;

    // A copy named PVNWIN.EXE in Directory, for code that starts the personal server itself. Such a test is EXCLUSIVE.
    std::string PersonalProgram() const;

    // For NL_MakeBinding.
    const std::string& Name() const { return m_name; }

    // For NL_Connect; such a connection speaks ANSI.
    std::string Binding() const;

    // The server finds a database here by its bare name.
    const std::string& Directory() const { return m_directory.Path(); }
    std::string Path(std::string_view file) const { return m_directory.Path(file); }

    // Writes NAME.DB, and answers the path as the server spells it.
    std::string AddDatabase(std::string_view name, std::string_view text) const;
    std::string DemoPath() const;

    // With a first user, the server asks everybody for a login. A user with a domain is "DOMAIN\\user".
    void AddLogin(const std::string& name, const std::string& password,
                  server::Realm realm = server::Realm::User) const;

private:
    std::string CopyProgram(const std::string& name) const;

    TemporaryDirectory m_directory;
    std::string m_name;
    std::string m_previousPersonalServer;
    OwnedHandle m_process;
};
