// Which connection the session opens: the one named for this connect, the remembered one, or the user's choice.

#include <algorithm>

#include "cube/session/messages.h"
#include "cube/session/session.h"
#include "framework/framework.h"

namespace
{
constexpr DWORD HELP_CHOOSE_CONNECTION = 13006;
constexpr short PROMPT_ALWAYS = -1;
constexpr short GATEWAY_KIND_WITHOUT_FLAG = 1;

constexpr PropId DEFAULTS[] = {SESSPROP_START_ICONIZED, SESSPROP_CONNECTION_NAME, SESSPROP_PROMPT};

constexpr PropId SERVER_SETTINGS[] = {SESSPROP_ACCESS_KIND, SESSPROP_DESCRIPTION, SESSPROP_SECURITY,
                                      SESSPROP_SERVER_NAME, SESSPROP_SERVER_TYPE, SESSPROP_USE_BINDING};
constexpr PropId GENERAL_SETTINGS[] = {SESSPROP_GENERAL};
constexpr PropId SQL_SETTINGS[] = {SESSPROP_SQL_1, SESSPROP_SQL_2};
constexpr PropId LINK_SETTINGS[] = {SESSPROP_ZCA_1, SESSPROP_ZCA_2, SESSPROP_ZCA_3};
constexpr PropId GATEWAY_SETTINGS[] = {SESSPROP_GATEWAY_KIND, SESSPROP_GATEWAY_1, SESSPROP_GATEWAY_PASSWORD_ASK,
                                       SESSPROP_GATEWAY_2, SESSPROP_GATEWAY_3};

constexpr struct
{
    const char* name;
    std::span<const PropId> settings;
} SECTIONS[] = {
    {VANTREL_SECTION, SERVER_SETTINGS},    {"General", GENERAL_SETTINGS}, {"SQL", SQL_SETTINGS}, {"ZCA", LINK_SETTINGS},
    {"Tabular Gateway", GATEWAY_SETTINGS},
};

template <class Test>
std::optional<size_t> FindByPath(const std::vector<CConnectionFileEntry>& list, Test test)
{
    const auto found = std::ranges::find_if(list, test, &CConnectionFileEntry::path);
    if (found == list.end())
        return {};
    return found - list.begin();
}
} // namespace

BOOL CDatabaseSession::LoadConnectDefaults()
{
    IRarizaDervices* services = HostServices();
    return services && services->ReadProfileProperties(nullptr, VANTREL_SECTION, this, DEFAULTS, std::size(DEFAULTS));
}

BOOL CDatabaseSession::SaveConnectDefault(PropId id)
{
    return HostServices()->WriteProfileProperties(nullptr, VANTREL_SECTION, this, &id, 1);
}

BOOL CDatabaseSession::ReadConnectionPath(std::string& path)
{
    const std::optional<std::string> stored = StoredConnectionPath();
    path = stored.value_or("");
    return stored && CompSetString(this, SESSPROP_CONNECTION_PATH, path);
}

BOOL CDatabaseSession::ListConnectionFiles()
{
    ClearConnectionList();
    std::string path;
    if (!ReadConnectionPath(path))
    {
        TellUser(MSG_NO_CONNECTION_PATH);
        return FALSE;
    }
    m_connections = FindConnectionFiles(path);
    return TRUE;
}

BOOL CDatabaseSession::OpenConnection(int flags, bool& cancelled)
{
    bool prompt = false;
    std::string wanted = CompString(this, SESSPROP_USE_CONNECTION);
    if (wanted.empty())
    {
        prompt = CompShort(this, SESSPROP_PROMPT) != 0;
        wanted = CompString(this, SESSPROP_CONNECTION_NAME);
    }
    CompSetString(this, SESSPROP_USE_CONNECTION, "");
    if (!(flags & SESSION_STORED_CHOICE))
        prompt = flags & SESSION_PROMPT;

    const auto named = FindByPath(m_connections, [&](auto& path) { return ConnectionNameFromPath(path) == wanted; });
    if (named)
        return prompt ? ChooseConnection(*named, cancelled) : OpenListedConnection(*named, cancelled);

    if (!prompt)
        TellUser(MSG_CONNECTION_NOT_FOUND);
    const auto similar = FindByPath(m_connections, [&](auto& path) { return path.find(wanted) != path.npos; });
    return ChooseConnection(similar.value_or(0), cancelled);
}

BOOL CDatabaseSession::ChooseConnection(size_t proposal, bool& cancelled)
{
    CConnectionChooserDlg chooser;
    for (const CConnectionFileEntry& connection : m_connections)
        chooser.connections.push_back(connection.description);
    chooser.chosen = proposal;

    const INT_PTR answer = chooser.DoModalEx(HELP_CHOOSE_CONNECTION);
    cancelled = answer == IDCANCEL;
    if (answer != IDOK || !OpenListedConnection(chooser.chosen, cancelled))
        return FALSE;

    CompWriteShort(this, SESSPROP_PROMPT, chooser.askEveryTime ? PROMPT_ALWAYS : 0);
    const BOOL saved = SaveConnectDefault(SESSPROP_PROMPT);
    return chooser.remember ? SaveConnectDefault(SESSPROP_CONNECTION_NAME) : saved;
}

BOOL CDatabaseSession::OpenListedConnection(size_t position, bool& cancelled)
{
    if (!LoadConnectionFile(position))
        return FALSE;
    if (CompShort(this, SESSPROP_SERVER_TYPE) == SERVER_TYPE_PERSONAL)
        return OpenLocalConnection();
    return OpenRemoteConnection(cancelled);
}

BOOL CDatabaseSession::LoadConnectionFile(size_t position)
{
    const std::string& path = m_connections[position].path;
    for (const auto& section : SECTIONS)
        LoadConnectionSection(this, path.c_str(), section.name, section.settings);

    if (const std::string name = ConnectionNameFromPath(path); !name.empty())
    {
        CompSetString(this, SESSPROP_CONNECTION_NAME, name);
        m_connectionName = name;
    }

    const short gatewayKind = CompShort(this, SESSPROP_GATEWAY_KIND);
    if (CompShort(this, SESSPROP_ACCESS_KIND) == ACCESS_KIND_WORKSPACE && gatewayKind != 0)
    {
        CompWriteShort(this, SESSPROP_ACCESS_KIND, ACCESS_KIND_REMOTE_LINK);
        CompWriteBool(this, SESSPROP_GATEWAY_FLAG, gatewayKind != GATEWAY_KIND_WITHOUT_FLAG);
    }
    return CompReadShort(this, SESSPROP_ACCESS_KIND, &m_accessKind);
}
