// The database session. It registers the thread as a task of the data manager, opens the server database of a stored
// connection, and keeps both until the disconnect. session.cpp connects and disconnects, connection_choice.cpp picks
// and loads the connection, opening.cpp opens it, logins.cpp asks for logins, and session_part.cpp is its interface.
#pragma once

#include <memory>
#include <string>

#include "cube/session/connection_files.h"
#include "cube/session/dialogs.h"
#include "cube/session/transmit.h"
#include "framework/component.h"
#include "include/cube/session.h"
#include "support/window.h"

inline constexpr DWORD SESSION_OBJECT_FLAGS = OBJFLAG_NO_PERSISTENCE | OBJFLAG_NO_INSTANCES;

// The hidden host window of the session's task.
class CDatabaseTaskWnd : public Window
{
public:
    bool CreateHidden();

    bool connected = false;
};

class CDatabaseSession : public CComponent
{
public:
    CDatabaseSession(IUnknown* outer, IUnknown** mapOut, DWORD flags);

    BOOL STDMETHODCALLTYPE CreateInstance(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE Copy(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE GetResourceHandle(HINSTANCE* instance) override;
    BOOL STDMETHODCALLTYPE GetCapabilities(DWORD mask, int* capabilities) override;
    BOOL STDMETHODCALLTYPE GetClassID(GUID* id) override;

    // `cancelled` is set when the failure is the user's wish.
    BOOL ConnectSession(int flags, bool& cancelled);
    BOOL DisconnectSession(int flags);

    SessionHandles Handles() const;
    CServerTransmit& Transmitter() { return m_transmitter; }

    // Null unless the session is connected or connecting.
    CDatabaseTaskWnd* TaskWindow() const { return m_taskWindow.get(); }

private:
    enum class LoginDialog
    {
        None,
        Domain,
        User,
    };

    ~CDatabaseSession() override;

    void AddSessionPart();
    void AddAutomationPart();

    bool RegisterTask();
    bool OpenDictionary();
    // Whether the link is known to be gone: the server was found not answering, or a reply could not be read.
    bool LinkLost() const;
    void DropLostConnection();
    BOOL CloseSession(int flags);
    BOOL ReleaseServer(BOOL update);

    BOOL LoadConnectDefaults();
    BOOL SaveConnectDefault(PropId id);
    BOOL ReadConnectionPath(std::string& path);
    BOOL ListConnectionFiles();
    void ClearConnectionList() { m_connections.clear(); }
    BOOL OpenConnection(int flags, bool& cancelled);
    BOOL ChooseConnection(size_t proposal, bool& cancelled);
    BOOL OpenListedConnection(size_t position, bool& cancelled);
    BOOL LoadConnectionFile(size_t position);

    BOOL OpenLocalConnection();
    BOOL OpenRemoteConnection(bool& cancelled);
    BOOL OpenThroughPersonalServer(const Login& login);
    bool ApplyServerOverride(std::string& server);
    bool OpenNeedsOtherLogin(const std::string& server, const Login& login);
    BOOL ShowProgressWindow(const std::string& message);
    void CloseProgressWindow() { m_progressWindow.reset(); }

    void ReadLoginSettings();
    INT_PTR RunLoginDialog(Login& login);
    BOOL SqlLogin(bool& cancelled);
    BOOL GatewayLogin(bool& cancelled);

    CServerTransmit m_transmitter;
    DM_HANDLE m_task = 0;
    DM_HANDLE m_database = 0;
    std::unique_ptr<CDatabaseTaskWnd> m_taskWindow;
    std::vector<CConnectionFileEntry> m_connections;
    std::string m_connectionName;
    LoginDialog m_loginDialog = LoginDialog::None;
    WORD m_securityLevel = 0;
    int m_identityKind = 0;   // VDMIDENTITY_*
    int m_connectionKind = 0; // VDMCONNECT_*
    short m_accessKind = ACCESS_KIND_PLAIN;
    std::unique_ptr<CStatusMessageDlg> m_progressWindow;
};
