/*
 * Runs the host with its libraries on an installed client and gives tests a database session to
 * send commands through. The constructor readies the session but leaves it unattached; Connect
 * attaches it, and Run executes a command, takes the log from the reply and then releases that
 * reply.
 */
#include "tests/cube/session_fixture/session_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

SessionHost::SessionHost(const Libraries& libraries, TestServer::Launch launch)
    : InstalledClient(launch), m_host(libraries), m_session(QueryAs<IDatabaseSession>(m_host.Session()))
{
    if (!m_session)
        throw std::runtime_error("The host has no database session.");
    if (std::ranges::count(libraries, "VNSOURCE.DLL") == 0)
        m_host.AddClass("class 1800");
    RememberConnection(m_host.ProfileFile(), PERSONAL_CONNECTION);
}

SessionHost::~SessionHost()
{
    // The members and the base class go after this body, so the host and the server are still
    // there to close against.
    if (m_session->IsConnected())
        m_session->Close(FALSE);
}

bool SessionHost::Connect(const std::string& connection)
{
    CompSetString(SessionObject(), SESSPROP_USE_CONNECTION, connection);
    return m_session->Attach(0);
}

std::string SessionHost::Run(const std::string& command) const
{
    DM_HANDLE response = 0;
    EXPECT_TRUE(m_session->Execute(command.c_str(), &response)) << command << testing::PrintToString(TakeErrors());
    const std::string log = LogOf(response);
    m_session->ReleaseResponse(response);
    return log;
}

std::string SessionHost::LogOf(DM_HANDLE response) const
{
    unsigned short length = 0;
    EXPECT_TRUE(m_session->GetLogLength(response, &length));
    std::string log(length, '\0');
    m_session->GetLogText(response, log.data());
    // Going through c_str ends the text at its first null, even if the length counts one.
    return log.c_str();
}

ConnectedSession::ConnectedSession(const Libraries& libraries, const std::string& connection) : SessionHost(libraries)
{
    if (!Connect(connection))
        throw std::runtime_error("The session does not connect: " + testing::PrintToString(Host().TakeShownErrors()));
    Host().TakeCalls();
}
