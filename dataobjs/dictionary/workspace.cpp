#include "dataobjs/dictionary/workspace.h"

#include <algorithm>

#include "dataobjs/dictionary/dictionary.h"
#include "dataobjs/dictionary/messages.h"
#include "dataobjs/server/command_text.h"
#include "dataobjs/server/programs.h"
#include "dataobjs/server/session_access.h"
#include "include/cube/remote_query.h"
#include "support/text.h"

namespace
{
constexpr WORD LOCATION_WORKSPACE = 132;

std::string Setting(PropId id)
{
    return CompString(CurrentSessionObject(), id);
}

bool Run(const std::string& text)
{
    return CServerCommand(text).Run();
}

// Stops at the first command that fails.
BOOL RunStartUpCommands(const std::vector<std::string>& commands)
{
    return std::ranges::all_of(commands, Run) || Fail(MSG_CANNOT_START_DICTIONARY, LOCATION_WORKSPACE);
}

// The first value that the command fetches.
std::optional<std::string> FetchText(const std::string& command)
{
    const ComPtr<IDatabaseSession> session = CurrentSession();
    ComPtr<IComponent> object;
    if (!session || !session->ExecuteQuery(command.c_str(), TRUE, object.Put()))
        return std::nullopt;
    const ComPtr<IRemoteQuery> query = QueryAs<IRemoteQuery>(object.Get());
    Bstr text;
    BOOL isNull = FALSE;
    if (!query || !query->GetTextBstr(1, text.Put(), &isNull))
        return std::nullopt;
    return BstrText(text.Get());
}

BOOL AttachWorkspaceDatabases(bool remote)
{
    if (remote)
        return RunStartUpCommands({"dtb attach DSCODE.db LAST RO"});
    return RunStartUpCommands(
        {"dtb attach WSCOCOON.db LAST RO", "dtb attach DSCODE.db LAST RO", "dtb attach WSINITDS.db LAST RO"});
}

BOOL ConnectRemoteServer()
{
    std::string connect = "CONNECT SERVER " + QuoteServerText(Setting(SESSPROP_ZCA_3));
    connect += " id " + QuoteServerText(Setting(SESSPROP_USER_ID));
    connect += " password " + QuoteServerText(Setting(SESSPROP_LOCAL_PASSWORD));
    connect += " command " + QuoteServerText(Setting(SESSPROP_ZCA_2));
    if (const std::string port = Setting(SESSPROP_ZCA_1); !port.empty())
        connect += " portno " + QuoteServerText(port);

    return RunStartUpCommands({
        "WS.START.TIMEOUT=60;NASPELL='';II.NOWDRIVE=SYSINFO(DRIVE)",
        "COMSET TYPE SOCKET",
        "OSREADYSEND='\\n'",
        connect,
        "XOPEN",
        "COMSYSTEM=RETRIEVE('system')",
        "EXECUTE 'dtb attach DSCODE LAST RO'",
    });
}

// The arguments of the workspace's start program.
struct StartUp
{
    std::string password;
    std::string modeDigit;
    std::string name;
    std::string path;
    std::string source;
    std::vector<std::string> sqlLogin;
    std::string userKind = "PERSONAL";
};

StartUp ReadStartUp(bool remote, short mode)
{
    IComponent* session = CurrentSessionObject();
    StartUp startUp;
    startUp.password = Setting(SESSPROP_GATEWAY_PASSWORD);
    startUp.path = ToForwardSlashes(Setting(SESSPROP_GATEWAY_1));
    startUp.name = StripExtension(StripServerDirectory(startUp.path));
    if (std::string last; CompGetString(session, SESSPROP_SQL_2, last))
        startUp.sqlLogin = {Setting(SESSPROP_SQL_USER_ID), Setting(SESSPROP_SQL_PASSWORD), Setting(SESSPROP_SQL_1),
                            last};

    if (mode == ACCESS_KIND_REMOTE_LINK)
    {
        startUp.modeDigit = CompLong(session, SESSPROP_GATEWAY_FLAG) ? "4" : "5";
        startUp.source = Setting(SESSPROP_ZCA_2);
        return startUp;
    }
    startUp.modeDigit = remote ? "6" : "3";
    if (remote && CompShort(session, SESSPROP_USE_BINDING) == 1)
    {
        startUp.source = ToForwardSlashes(Setting(SESSPROP_GATEWAY_2));
        startUp.userKind = CompLong(session, SESSPROP_GATEWAY_3) ? "PERSONAL" : "GUEST";
    }
    else if (remote)
        startUp.source = Setting(SESSPROP_SERVER_NAME);
    return startUp;
}

bool StartRemoteSide(const StartUp& s)
{
    CServerCommand command;
    return CmdDsStartupRemote(s.password, s.modeDigit, s.name, s.name, s.source, s.sqlLogin, command) &&
           Run("WS.DBMODE=" + QuoteServerText(s.modeDigit)) && Run("CALL WS.MAINT.DBLIST");
}

BOOL StartWorkspace(bool remote, short mode)
{
    if (!remote && !FetchText("fetch sysinfo(pathname)"))
        return FALSE;
    const StartUp s = ReadStartUp(remote, mode);
    CServerCommand command;
    if ((mode != ACCESS_KIND_REMOTE_LINK || StartRemoteSide(s)) &&
        CmdDsStartup(s.password, s.modeDigit, s.name, s.path, s.source, s.sqlLogin, s.userKind, command))
        return TRUE;
    PushError(MSG_NO_DATABASE, LOCATION_WORKSPACE);
    ShowErrorStack();
    return FALSE;
}

BOOL DisconnectRemoteServer()
{
    Run("XCLOSE");
    Run("SEND 'EXIT NOQ'");
    return Run("DISCONNECT");
}

// Quietly, because not every kind of workspace has attached all of them.
BOOL DetachWorkspaceDatabases()
{
    ComPtr<IComponent> object;
    if (const ComPtr<IDatabaseSession> session = CurrentSession())
        session->ExecuteQuery("dtb detach DSFETCH", TRUE, object.Put());
    const ComPtr<IRemoteQuery> query = QueryAs<IRemoteQuery>(object.Get());
    if (!query)
        return FALSE;
    for (const char* command : {"dtb detach WSINITDS", "dtb detach DSCODE", "dtb detach WSCOCOON"})
        query->Execute(command);
    return TRUE;
}
} // namespace

BOOL Workspace::StartWorkspaceIfConfigured()
{
    IComponent* session = CurrentSessionObject();
    const short mode = CompShort(session, SESSPROP_ACCESS_KIND);
    if (!CompProperty(session, SESSPROP_USE_BINDING))
        return FALSE;
    if (mode == ACCESS_KIND_PLAIN)
        return TRUE;
    const bool remote = IsServerRemote();
    return AttachWorkspaceDatabases(remote) && (mode != ACCESS_KIND_REMOTE_LINK || ConnectRemoteServer()) &&
           StartWorkspace(remote, mode) && GetRamDataDb(mode);
}

BOOL Workspace::GetRamDataDb(short mode)
{
    const std::optional<std::string> path = FetchText(Format("fetch VN_GETTGWDATADB('%d')", mode));
    if (path && !path->empty())
        m_gatewayDatabase =
            ComPtr<IComponent>::Share(m_dictionary.AttachDatabaseByPath(*path, Access::ServerDefault, true, true));
    return path.has_value();
}

BOOL Workspace::ShutdownWorkspace()
{
    IComponent* session = CurrentSessionObject();
    short mode = ACCESS_KIND_PLAIN;
    if (const BOOL read = CompReadShort(session, SESSPROP_ACCESS_KIND, &mode); mode == ACCESS_KIND_PLAIN)
        return read;
    // A session that cannot tell where its server runs is not to be sent the shutdown.
    if (short serverType = 0; !CompReadShort(session, SESSPROP_SERVER_TYPE, &serverType))
        return FALSE;
    DetachDataSource();
    if (mode == ACCESS_KIND_REMOTE_LINK)
        DisconnectRemoteServer();
    return DetachWorkspaceDatabases();
}

BOOL Workspace::DetachDataSource()
{
    short result = 0;
    if (const ComPtr<IComponent> database = std::move(m_gatewayDatabase))
        CDataDictionary::DetachDatabase(database.Get(), 0, &result);
    return Run("call DS.DETACH.DB");
}
