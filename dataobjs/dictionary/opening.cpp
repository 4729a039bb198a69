// Starting the dictionary on the server, and ending it there.

#include "dataobjs/database/database.h"
#include "dataobjs/database/users.h"
#include "dataobjs/dictionary/dictionary.h"
#include "dataobjs/dictionary/messages.h"
#include "dataobjs/server/command_text.h"
#include "dataobjs/server/programs.h"
#include "dataobjs/server/session_access.h"
#include "framework/product_directory.h"
#include "include/dataobjs/dimension.h"
#include "include/dataobjs/measure.h"
#include "standins/vnlocale/vnlocale.h"
#include "support/module.h"
#include "support/paths.h"

namespace
{
constexpr UINT MSG_NO_SESSION = 2050;

constexpr char SETTINGS_SECTION[] = "Vantrel";
constexpr char CODE_DATABASE_FILE[] = "VNDDCODE.DB";
constexpr char PERSONAL_DATABASE_FILE[] = "VNPRSNL.DB";

constexpr DWORD EVENTS_OF_CLOSING_OBJECTS = 0x02000000 | ITEM_CHILD;

struct CodeDatabase
{
    std::string directory; // empty when the server is to find the file itself
    bool isProducts = false;
};

CodeDatabase LocalCodeDatabase()
{
    if (const std::string product = GetProductDirectory("HKW", "204") + "\\"; PathExists(product + CODE_DATABASE_FILE))
        return {product, true};
    if (const std::string module = ModuleDirectory(ThisModule()); PathExists(module + CODE_DATABASE_FILE))
        return {module};
    return {};
}

// Only the product's own copy is attached whatever the server answers; any other must attach cleanly.
bool AttachCodeDatabase(const CodeDatabase& code)
{
    CServerCommand command;
    command.SetReportErrors(!code.isProducts);
    return command.Execute("dtb attach " + code.directory + CODE_DATABASE_FILE + " RO");
}

// Older dictionaries kept the custom measures on the server. They move into the current project.
void UpgradeOlderDictionary()
{
    CServerCommand command;
    command.Execute("VN_UPG2.0");
    while (command.EnterGroup(TAG_OBJECT))
    {
        const ComPtr<IComponent> object = CompCreate(CLASSID_FORMULA);
        const ComPtr<IFormula> formula = QueryAs<IFormula>(object.Get());
        if (!formula)
            continue;
        CompWriteBool(object.Get(), SRVPROP_LOADED, true);
        for (const PropId id : {OBJPROP_NAME, OBJPROP_DESCRIPTION, OBJPROP_DATABASE, FORMPROP_DEFINITION})
        {
            if (std::string text; command.NextText(text))
                CompSetString(object.Get(), id, text);
        }
        CompWriteBool(object.Get(), FORMPROP_CUSTOM, true);
        formula->StoreInProject();
    }
}
} // namespace

BOOL CDataDictionary::Open(ULONG_PTR)
{
    ReadSessionSettings();
    if (!CurrentSessionObject())
        return Fail(MSG_NO_SESSION, 130);
    const ComPtr<IDatabaseSession> session = CurrentSession();
    if (!session || !session->Open(TRUE))
        return Fail(MSG_NO_SESSION, 131);

    CServerCommand answer;
    if (!StartOnServer(answer))
        return FALSE;
    answer.ShowMessages();

    DM_HANDLE measureDimension = 0;
    FetchObject(MEASURE_DIMENSION_NAME);
    session->RegisterDimension(MEASURE_DIMENSION_NAME, &measureDimension);
    AttachStartUpDatabases(answer);
    FinishStartUp();
    OpenStoredObjects(DICTIONARY_DATABASE_NAME);

    IComponent* openObjects = nullptr;
    const bool listening =
        HostGetApplicationObject(&openObjects) && openObjects->NotifyChanged(this, 0, EVENTS_OF_CLOSING_OBJECTS);
    m_open = true;
    return !listening || m_workspace.StartWorkspaceIfConfigured();
}

void CDataDictionary::ReadSessionSettings()
{
    if (IRarizaDervices* services = HostServices())
        services->ReadProfileProperties(nullptr, SETTINGS_SECTION, this, &DDPROP_READONLY, 1);
}

BOOL CDataDictionary::StartOnServer(CServerCommand& answer)
{
    const bool isLocal = !IsServerRemote();
    const CodeDatabase code = isLocal ? LocalCodeDatabase() : CodeDatabase{};
    if (!AttachCodeDatabase(code))
        return Fail(MSG_CANNOT_START_DICTIONARY, 132);
    const std::string& directory = code.directory;

    const std::string context = CompString(HostContext(), CTXPROP_CONTEXT_TEXT);
    CompSetString(this, DDPROP_CONTEXT_TEXT, context);
    const std::string personalDatabase = (isLocal ? ProfileDirectory() : "") + PERSONAL_DATABASE_FILE;
    const bool started =
        CmdDdInit(directory + CompString(this, DDPROP_FILE), CompLong(this, DDPROP_READONLY) ? "RO" : "RW",
                  personalDatabase, context, CurrentDirForServer(), INTGetCountry(), answer);
    UpgradeOlderDictionary();
    return started || Fail(MSG_CANNOT_START_DICTIONARY, 133);
}

void CDataDictionary::AttachStartUpDatabases(CServerCommand& answer)
{
    std::string path;
    for (long left = answer.EnterGroup(TAG_START_UP_DATABASES).value_or(0); left > 0 && answer.NextText(path); --left)
    {
        if (!path.empty())
            AttachDatabaseByPath(path, Access::ServerDefault, true, true);
    }
}

void CDataDictionary::FinishStartUp()
{
    CServerCommand command;
    CmdDdInitDone(command);
    while (command.EnterGroup(TAG_START_UP_DONE))
    {
        for (const PropId id : {DDPROP_DONE_TEXT1, DDPROP_DONE_TEXT2, DDPROP_DONE_TEXT3})
        {
            if (std::string text; command.NextText(text))
                CompSetString(this, id, text);
        }
        if (long platform = 0; command.NextLong(&platform))
            CompWriteShort(CurrentSessionObject(), SESSPROP_PLATFORM, static_cast<short>(platform));
    }
}

BOOL CDataDictionary::Close(ULONG_PTR flag)
{
    if (m_open)
    {
        short result = 0;
        if (!DetachAllDatabases(DETACH_ASK | DETACH_NO_CANCEL, &result))
            return FALSE;
        m_allDetached = false;
        m_workspace.ShutdownWorkspace();
        EndOnServer();
        m_heldObject.Reset();
        m_strayDimensions.clear();
        m_open = false;
    }
    return CComponent::Close(flag);
}

void CDataDictionary::EndOnServer()
{
    IComponent* session = CurrentSessionObject();
    const char* startedServer = CompLong(session, SESSPROP_STARTED_SERVER) ? "yes" : "no";
    CServerCommand command;
    command.SetReportErrors(false);
    if (!command.Execute("call VN_DDTERM( " + QuoteServerText(CompString(this, DDPROP_FILE)) + "," + startedServer +
                         ")"))
        return;

    // The answer holds three numbers: the server's own, whether others still use the server, whether to stop it.
    if (!GroupLong(command, TAG_TERMINATED))
        return;
    long stillInUse = 0;
    long stopServer = 0;
    command.NextLong(&stillInUse);
    command.NextLong(&stopServer);
    if (stillInUse)
    {
        CompWriteBool(session, SESSPROP_OWNS_SERVER, false);
        return;
    }
    CServerCommand detach;
    detach.Execute("dtb detach noq VNDDCODE");
    if (stopServer)
        CompWriteBool(session, SESSPROP_OWNS_SERVER, true);
}
