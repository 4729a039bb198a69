// The databases of the host's data dictionary, as the session sees them: listed ones are children of the dictionary's
// database list; attached ones are listed and attached as well.
#include "sheet/session/session.h"

#include <algorithm>

#include "framework/framework.h"

std::string CAddInSession::NameOf(IComponent* database)
{
    const char* name = nullptr;
    // A failed call and a null text both give an empty name. `database` itself must not be null.
    return database->GetString(0, &name) && name ? name : "";
}

namespace
{

std::string NameOrPath(IComponent* database, DatabaseText text)
{
    return text == DatabaseText::Path ? CompString(database, DBPROP_PATH) : CAddInSession::NameOf(database);
}

std::string_view BaseName(std::string_view text)
{
    // A forward slash counts only when there is no backslash. The folder is cut before the
    // extension, so that a dot in a folder name does no harm: C:\v1.2\sales.db gives sales, and so
    // does C:\v1.2\sales. Only the last dot cuts, so sales.old.db gives sales.old.
    size_t slash = text.rfind('\\');
    if (slash == std::string_view::npos)
        slash = text.rfind('/');
    if (slash != std::string_view::npos)
        text.remove_prefix(slash + 1);
    if (const size_t dot = text.rfind('.'); dot != std::string_view::npos)
        text = text.substr(0, dot);
    return text;
}

} // namespace

ComPtr<IDataDictionary> CAddInSession::Dictionary() const
{
    // Asks the kept component for the interface on each call, and the callers test the answer
    // before they use it.
    return QueryAs<IDataDictionary>(dictionary.Get());
}

std::optional<std::vector<IComponent*>> CAddInSession::ListedDatabases() const
{
    const ComPtr<IDataDictionary> data = Dictionary();
    IComponent* list = nullptr;
    // No list is not the same as an empty one: nullopt becomes a count of -1, a list without
    // databases a count of 0.
    if (!data || !data->GetDatabaseList(&list) || !list)
        return std::nullopt;
    return CompChildren(list);
}

std::optional<std::vector<IComponent*>> CAddInSession::AttachedDatabases()
{
    const auto listed = ListedDatabases();
    if (!listed)
        return std::nullopt;
    std::vector<IComponent*> attached;
    // Keeps the order of the list, so positions count attached databases only: with A, B and C
    // listed and B not attached, position 1 is C.
    for (IComponent* database : *listed)
        if (IsAttached(NameOrPath(database, DatabaseText::Name)))
            attached.push_back(database);
    return attached;
}

int CAddInSession::GetListedDatabaseCount()
{
    const auto listed = ListedDatabases();
    return listed ? static_cast<int>(listed->size()) : -1;
}

BOOL CAddInSession::GetListedDatabase(int n, std::string& out, DatabaseText text)
{
    out.clear();
    const auto listed = ListedDatabases();
    // Positions count from 0. One that is negative or past the end fails, with `out` already
    // emptied.
    if (!listed || n < 0 || n >= static_cast<int>(listed->size()))
        return FALSE;
    out = NameOrPath((*listed)[n], text);
    return TRUE;
}

int CAddInSession::GetAttachedDatabaseCount()
{
    const auto attached = AttachedDatabases();
    return attached ? static_cast<int>(attached->size()) : -1;
}

BOOL CAddInSession::GetAttachedDatabase(int n, std::string& out, DatabaseText text)
{
    out.clear();
    // Unlike GetListedDatabase, this asks for a started and connected session before it looks at
    // the dictionary.
    if (!IsInitialized() || !IsConnected())
        return FALSE;
    const auto attached = AttachedDatabases();
    if (!attached || n < 0 || n >= static_cast<int>(attached->size()))
        return FALSE;
    out = NameOrPath((*attached)[n], text);
    return TRUE;
}

BOOL CAddInSession::GetCurrentDatabaseName(std::string& out, DatabaseText text)
{
    out.clear();
    const ComPtr<IDataDictionary> data = Dictionary();
    IComponent* database = nullptr;
    if (!data || !data->GetCurrentDatabase(&database) || !database)
        return FALSE;
    out = NameOrPath(database, text);
    return TRUE;
}

BOOL CAddInSession::GetDatabasePath(std::string_view name, std::string& out)
{
    out.clear();
    // Goes through the listed databases, so one that is not attached is found too. The name must
    // match exactly, and the first match wins.
    if (const auto listed = ListedDatabases())
        for (IComponent* database : *listed)
            if (NameOrPath(database, DatabaseText::Name) == name)
            {
                out = NameOrPath(database, DatabaseText::Path);
                return TRUE;
            }
    return FALSE;
}

IComponent* CAddInSession::FindDatabase(std::string_view name) const
{
    const ComPtr<IDataDictionary> data = Dictionary();
    IComponent* database = nullptr;
    const std::string text(name);
    // Without a dictionary, or when the search fails, the answer is null, which callers take as an
    // unknown database.
    return data && data->FindDatabase(text.c_str(), &database) ? database : nullptr;
}

BOOL CAddInSession::IsAttached(std::string_view text)
{
    // The dictionary searches by name, so a path is cut down first. A database that is listed but
    // not attached is found here and still answers FALSE through its property.
    IComponent* database = FindDatabase(BaseName(text));
    return database && CompLong(database, DBPROP_ATTACHED) != 0;
}

BOOL CAddInSession::IsDatabaseInContext(std::string_view name)
{
    const ComPtr<IDatabase> database = QueryAs<IDatabase>(FindDatabase(name));
    // A database without the IDatabase interface counts as not in context, so CanDetachDatabase
    // does not refuse it on this ground.
    return database && database->IsReferencedByContext();
}

BOOL CAddInSession::AnyDatabaseInContext(const std::vector<std::string>& names)
{
    // Stops at the first name in context; an empty list answers FALSE.
    return std::ranges::any_of(names, [this](const std::string& name) { return IsDatabaseInContext(name); });
}
