// Opening the server database of the connection that the session has loaded.

#include "cube/host_busy.h"
#include "cube/session/messages.h"
#include "cube/session/session.h"
#include "framework/framework.h"
#include "framework/product_directory.h"
#include "include/tvcdir.h"
#include "standins/vnfault/vnfault.h"
#include "support/module.h"
#include "support/ole_values.h"
#include "support/paths.h"
#include "support/text.h"

namespace
{
constexpr char DEFAULT_DATABASE[] = "VNDB.DB";
constexpr char SERVER_PROGRAM[] = "pvnwin.exe";
constexpr int LOGIN_ATTEMPTS = 3;
constexpr WORD REGISTER_OPTION = 1;

std::string DefaultDatabaseFile()
{
    const std::string product = GetProductDirectory("HKW", "204");
    if (!product.empty() && PathExists(JoinPath(product, DEFAULT_DATABASE)))
        return JoinPath(product, DEFAULT_DATABASE);
    const std::string library = ModuleDirectory(ThisModule());
    return library.empty() ? "" : library + DEFAULT_DATABASE;
}

std::string PersonalServerCommand(bool iconized)
{
    char path[MAX_PATH];
    const std::string_view directory = TP_GetPersonalVantrelPath(path) > 0 ? Split(path, ';').front() : "";
    std::string command = directory.empty() ? SERVER_PROGRAM : JoinPath(directory, SERVER_PROGRAM);

    // Unquoted, Windows would first try to start what stands before the blank.
    if (command.find(' ') != command.npos)
        command = '"' + command + '"';
    return command + (iconized ? " NOLOGO ICONIZED" : " NOLOGO");
}

void PopErrorsDownTo(short count)
{
    for (short left = EH_GetNumErrors(); left > count; --left)
        EH_StackPop(nullptr);
}
} // namespace

BOOL CDatabaseSession::OpenLocalConnection()
{
    const std::string database = DefaultDatabaseFile();
    const std::string command = PersonalServerCommand(CompLong(this, SESSPROP_START_ICONIZED));
    ShowProgressWindow(CubeText(IDS_OPENING_PERSONAL_SERVER));
    {
        const HostBusy busy;
        m_database = DM_DBRegister(m_task, 0, m_securityLevel, command.c_str(), database.c_str(),
                                   m_taskWindow->Handle(), VDMCONNECT_PERSONAL, REGISTER_OPTION);
    }
    CloseProgressWindow();
    if (!m_database)
        TellUser(MSG_CANNOT_OPEN_PERSONAL_SERVER);
    return m_database != 0;
}

BOOL CDatabaseSession::OpenRemoteConnection(bool& cancelled)
{
    std::string server;
    const bool hasServer = CompGetString(this, SESSPROP_SERVER_NAME, server);
    const bool askLogin = hasServer && !ApplyServerOverride(server);

    const short earlierErrors = EH_GetNumErrors();
    for (int attempt = 0; hasServer && attempt < LOGIN_ATTEMPTS; ++attempt)
    {
        // The user has been told of the refused login: it is no error of a connect that succeeds or is cancelled.
        PopErrorsDownTo(earlierErrors);
        Login login;
        cancelled = askLogin && RunLoginDialog(login) != IDOK && m_loginDialog != LoginDialog::None;
        if (cancelled)
            return FALSE;
        if (m_accessKind == ACCESS_KIND_REMOTE_LINK)
            return OpenThroughPersonalServer(login);
        if (!OpenNeedsOtherLogin(server, login) || !UserAgrees(MSG_RETRY_LOGIN))
            break;
    }
    if (!m_database)
        TellUser(MSG_CANNOT_OPEN_REMOTE_SERVER);
    return m_database != 0;
}

// The host may name another server for a plain connection, which is then opened without a login.
bool CDatabaseSession::ApplyServerOverride(std::string& server)
{
    Bstr other;
    if (m_accessKind != ACCESS_KIND_PLAIN || !HostApplication()->GetServerOverride(other.Put()) || !other)
        return false;
    server = BstrText(other.Get());
    ReadLoginSettings();
    m_loginDialog = LoginDialog::None;
    return true;
}

// The dictionary takes the login from the properties when it links the workspace to the remote server.
BOOL CDatabaseSession::OpenThroughPersonalServer(const Login& login)
{
    CompSetString(this, SESSPROP_USER_ID, login.user);
    CompSetString(this, SESSPROP_LOCAL_PASSWORD, login.password);
    return CompWriteShort(this, SESSPROP_SERVER_TYPE, SERVER_TYPE_PERSONAL) && OpenLocalConnection();
}

// Tries to open the server database. True when that failed in a way that another login may mend.
bool CDatabaseSession::OpenNeedsOtherLogin(const std::string& server, const Login& login)
{
    const HostBusy busy;
    ShowProgressWindow(CubeText(IDS_OPENING_REMOTE_SERVER));
    const ScopeExit closeProgress([this] { CloseProgressWindow(); });

    const bool hasLogin = m_loginDialog != LoginDialog::None;
    if (hasLogin)
    {
        DM_SetIdentity(m_identityKind, login.user.c_str(), login.password.c_str(), login.domain.c_str());
        if (const short error = DM_GetLastError(); error != VDMERR_NONE && error != VDMERR_NETWORK_FIRST)
            return true;
    }
    m_database = DM_DBRegister(m_task, 0, m_securityLevel, server.c_str(), nullptr, m_taskWindow->Handle(),
                               m_connectionKind, REGISTER_OPTION);
    return !m_database && hasLogin && DM_GetLastError() == VDMERR_LOGIN_REFUSED;
}

BOOL CDatabaseSession::ShowProgressWindow(const std::string& message)
{
    m_progressWindow = std::make_unique<CStatusMessageDlg>();
    if (!m_progressWindow->Show(std::string(TextOrEmpty(HostLoadText(HOSTTEXT_PROGRESS_CAPTION))), message))
        return FALSE;

    // No message is dispatched while the server opens, so the window is painted now.
    ShowWindow(m_progressWindow->Handle(), SW_SHOW);
    RedrawWindow(m_progressWindow->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return TRUE;
}
