// The dictionary's databases: their list, attaching by path, and detaching those that are no longer wanted.

#include <algorithm>
#include <ranges>

#include "dataobjs/database/users.h"
#include "dataobjs/dictionary/dictionary.h"
#include "dataobjs/dictionary/messages.h"
#include "dataobjs/server/programs.h"
#include "dataobjs/server/session_access.h"
#include "framework/path_parts.h"
#include "support/text.h"

namespace
{
bool UsesDatabase(IComponent* object, IComponent* database)
{
    const ComPtr<IDatabase> part = QueryAs<IDatabase>(database);
    return object && part && part->OwnsObject(object);
}
} // namespace

IComponent* CDataDictionary::DatabaseList()
{
    if (!m_databaseList)
    {
        const ComPtr<IComponent> list = CompCreate(CLASSID_DATABASE_LIST, HostLoadText(CLASSID_DATABASE_LIST));
        if (list && CompAddChild(this, list.Get()))
            m_databaseList = list.Get();
    }
    return m_databaseList;
}

IComponent* CDataDictionary::FindDatabase(const char* name)
{
    IComponent* database = nullptr;
    return CompFindChild(DatabaseList(), name, &database) && CompLong(database, DBPROP_ATTACHED) ? database : nullptr;
}

std::vector<IComponent*> CDataDictionary::AttachedDatabasesWith(PropId flag)
{
    std::vector<IComponent*> databases = CompChildren(DatabaseList());
    std::erase_if(databases,
                  [flag](IComponent* each) { return !CompLong(each, DBPROP_ATTACHED) || !CompLong(each, flag); });
    return databases;
}

IComponent* CDataDictionary::AttachDatabaseByPath(std::string path, Access access, bool bare, bool listed)
{
    const ComPtr<IComponent> request = CompCreate(CLASSID_DATABASE);
    if (!request)
        return nullptr;
    if (!IsServerRemote())
        path = ToUpper(path);
    const std::string name = CPathParts(path).GetName();

    CompSetName(request.Get(), name);
    CompSetString(request.Get(), DBPROP_PATH, path);
    if (access != Access::ServerDefault)
        CompWriteLong(request.Get(), DBPROP_READONLY, access == Access::ReadOnly);
    CompWriteLong(request.Get(), DBPROP_BARENAME, bare);
    CompWriteBool(request.Get(), DBPROP_LISTED, listed);
    return QueryAs<IDatabase>(request.Get())->Attach() && !name.empty() ? FindDatabase(name.c_str()) : nullptr;
}

BOOL CDataDictionary::DetachDatabase(IComponent* database, WORD mode, short* result)
{
    if (const ComPtr<IDatabase> part = QueryAs<IDatabase>(database))
        return part->Detach(mode, result);
    PushError(MSG_NO_DATABASE, 230);
    ShowErrorStack();
    return FALSE;
}

BOOL CDataDictionary::DetachAllDatabases(WORD mode, short* result)
{
    // A database that has been attached since the last pass makes a new one necessary.
    if (m_allDetached && AttachedDatabasesWith(DBPROP_DETACH_AT_CLOSE).empty())
        return TRUE;

    const HostNotReady detaching;
    CServerCommand command;
    CmdDdCloseProc(command);

    m_allDetached = true;
    const std::vector<IComponent*> databases = AttachedDatabasesWith(DBPROP_DETACH_AT_CLOSE);
    for (IComponent* database : databases | std::views::reverse)
    {
        short outcome = 0;
        if (!DetachDatabase(database, mode, &outcome))
            m_allDetached = false;
        if (result)
            *result = outcome;
        if (outcome == DETACH_RESULT_CANCELLED)
            break;
    }
    return m_allDetached;
}

BOOL CDataDictionary::HandleEvent(EventRecord* event)
{
    if (!(event->event & ITEM_CHILD))
        return TRUE;
    IComponent* leaving = nullptr;
    CompGetChildAt(event->sender, event->code, &leaving);
    std::vector<IComponent*> staying = OpenObjects();
    std::erase(staying, leaving);

    for (IComponent* database : AttachedDatabasesWith(DBPROP_ATTACHED_FOR_OBJECT))
    {
        const auto usesIt = [database](IComponent* object) { return UsesDatabase(object, database); };
        short result = 0;
        if (!QueryAs<IDatabase>(database)->IsReferencedByContext() && std::ranges::none_of(staying, usesIt))
            DetachDatabase(database, DETACH_ASK | DETACH_NO_CANCEL, &result);
    }
    return TRUE;
}
