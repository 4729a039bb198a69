/*
 * Prepares an installed client whose connections lead to the test server. The constructor first
 * points the personal server at the test's databases and then writes a personal and a remote
 * connection file. Tests add further files through AddConnection, with ByName supplying the lines
 * for a server found by name, and RememberConnection stores a name in a profile.
 */
#include "tests/cube/session_fixture/installed_client.h"

#include <gtest/gtest.h>

#include "support/paths.h"
#include "support/text.h"

InstalledClient::InstalledClient(TestServer::Launch launch)
    : m_server(launch), m_connections(m_installation.InstallConnectionDirectory())
{
    // The personal server is to run beside the test's databases, not in its product directory.
    m_server.PersonalProgram();
    WriteWholeFile(JoinPath(m_installation.ProductDirectory("ZUK503"), "PVNWIN.INI"),
                   "[Environment]\r\nPVNPATH=" + m_server.Directory() + "\r\n");

    const std::string plain = "ConnectionType=0\nServerLogin=0\n";
    AddConnection(PERSONAL_CONNECTION, "Personal server", plain + "ServerType=0\nServerVersion=0\nServerString=\n");
    AddConnection(REMOTE_CONNECTION, "Remote server",
                  plain + "ServerType=1\nServerVersion=1\nServerString=" + m_server.Binding() + "\n");
}

InstalledClient::~InstalledClient()
{
    // Registry keys outlive the process, so the branch is removed for the next test.
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Tarvic\\ZOVI\\VantrelConnections");
}

std::string InstalledClient::AddConnection(const std::string& name, const std::string& description,
                                           const std::string& lines) const
{
    const std::string path = JoinPath(m_connections, name + ".ZCF");
    // `lines` follows as it stands and must bring its own line ends.
    WriteWholeFile(path, "[Vantrel]\nServerDescription=" + description + "\n" + lines);
    return path;
}

std::string InstalledClient::ByName(int login) const
{
    return Format("ServerType=1\nServerVersion=0\nServerString=%s\nServerLogin=%d\n", m_server.Name().c_str(), login);
}

void InstalledClient::RememberConnection(const std::string& profileFile, const std::string& name)
{
    // The profile needs a full path, as Windows looks for a bare file name in its own directory.
    EXPECT_TRUE(WritePrivateProfileStringA("Vantrel", "ConnectionName", name.c_str(), profileFile.c_str()));
}
