// A machine on which the client is set up: an installed home with connection files, and a server with a copy of DEMO.
// Nothing of the client is loaded. Link `session_fixture`; the test program is EXCLUSIVE, because WIN.INI is written.
#pragma once

#include <string>

#include "tests/proddirs/installation.h"
#include "tests/server_fixture/test_server.h"

// The connections that are there from the start. Both lead to the test's server and ask for no login.
inline constexpr char PERSONAL_CONNECTION[] = "PERSONAL"; // "Personal server"; speaks OEM
inline constexpr char REMOTE_CONNECTION[] = "REMOTE";     // "Remote server", by string binding; speaks ANSI

class InstalledClient : Pinned
{
public:
    // With Launch::Later the first connect to the personal server starts it.
    explicit InstalledClient(TestServer::Launch launch = TestServer::Launch::Now);

    // Also removes the logins that the registry has come to remember.
    ~InstalledClient();

    const FakeInstallation& Installation() const { return m_installation; }
    TestServer& Server() { return m_server; }
    const std::string& ConnectionDirectory() const { return m_connections; }

    // Writes NAME.ZCF and answers its path. The lines follow the description in [Vantrel], and may open other sections.
    std::string AddConnection(const std::string& name, const std::string& description, const std::string& lines) const;

    // The lines of a connection that reaches the test's server by its name, with that kind of login.
    std::string ByName(int login) const;

    // Makes the connection the remembered one of a profile file.
    static void RememberConnection(const std::string& profileFile, const std::string& name);

private:
    FakeInstallation m_installation;
    TestServer m_server;
    std::string m_connections;
};
