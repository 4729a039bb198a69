// The run time with the component libraries on an installed client, and its database session:
//
//     ConnectedSession client({"VNPRISM.DLL", "VNSOURCE.DLL"}); // name VNSOURCE's target under NEEDS
//     client.Run("dtb attach DEMO");
#pragma once

#include "include/cube/session.h"
#include "tests/cube/session_fixture/installed_client.h"
#include "tests/host_fixture/running_host.h"

// The session is not connected yet, and remembers PERSONAL_CONNECTION. Declare it before the objects of the test.
class SessionHost : public InstalledClient
{
public:
    using Libraries = std::vector<std::string>;

    // Without VNSOURCE.DLL the host's dictionary is an empty object, which opens and closes without a word.
    explicit SessionHost(const Libraries& libraries = {"VNPRISM.DLL"},
                         TestServer::Launch launch = TestServer::Launch::Now);

    // Disconnects without saving.
    ~SessionHost();

    RunningHost& Host() { return m_host; }
    IComponent* SessionObject() const { return m_host.Session(); }
    IDatabaseSession& Session() const { return *m_session; }

    // Attaches with that connection.
    bool Connect(const std::string& connection = PERSONAL_CONNECTION);

    // Sends the command on the session's connection, and answers what the server printed.
    std::string Run(const std::string& command) const;

    // The reply's log.
    std::string LogOf(DM_HANDLE response) const;

private:
    RunningHost m_host;
    ComPtr<IDatabaseSession> m_session;
};

// Connected from the start. DEMO is on the server, at Server().DemoPath(), and not yet attached.
class ConnectedSession : public SessionHost
{
public:
    explicit ConnectedSession(const Libraries& libraries = {"VNPRISM.DLL"},
                              const std::string& connection = PERSONAL_CONNECTION);
};
