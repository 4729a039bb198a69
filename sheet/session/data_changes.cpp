// The sequences behind Commit, Write, Refresh and Rollback: they switch the access of attached databases by
// detaching and attaching them again, and send the commit text with its hooks.
#include "sheet/session/session.h"

#include <algorithm>

#include "framework/framework.h"
#include "sheet/base/settings/command_hooks.h"
#include "sheet/base/settings/settings.h"
#include "sheet/session/server_result.h"

namespace
{

struct AttachedDatabase
{
    std::string name;
    std::string path;
    bool readOnly = false;
};

// Taken before any of them is detached, since attaching again may change the list. Nothing without a list.
std::optional<std::vector<AttachedDatabase>> ReadAttached(const std::optional<std::vector<IComponent*>>& databases)
{
    if (!databases)
        return std::nullopt;
    std::vector<AttachedDatabase> result;
    for (IComponent* database : *databases)
    {
        long readOnly = 0;
        if (!CompReadLong(database, DBPROP_ATTACHED_READONLY, &readOnly))
            return std::nullopt;
        result.push_back({CAddInSession::NameOf(database), CompString(database, DBPROP_PATH), readOnly != 0});
    }
    return result;
}

// Where the list holds the name, erases it and answers true.
bool TakeName(std::vector<std::string>& names, const std::string& name)
{
    const auto found = std::ranges::find(names, name);
    if (found == names.end())
        return false;
    names.erase(found);
    return true;
}

// Answers false when the command ran and the server program said no. One that could not run has shown its errors
// and lets the sequence go on.
bool HookAllows(ServerResult& result, const std::string& text)
{
    return !result.Run(text) || result.CheckCommandResult();
}

} // namespace

IComponent* CAddInSession::Reattach(const std::string& name, const std::string& path, WORD detachMode, int attachFlags)
{
    const ComPtr<IDataDictionary> data = Dictionary();
    IComponent* database = FindDatabase(name);
    short result = 0;
    if (!data || !database || !data->DetachDatabase(database, detachMode, &result))
        return nullptr;
    IComponent* again = nullptr;
    return data->AttachDatabase(path.c_str(), attachFlags, &again) ? again : nullptr;
}

BOOL CAddInSession::CheckReadOnly(int& readOnly)
{
    readOnly = 0;
    const auto listed = ListedDatabases();
    if (!listed)
        return FALSE;
    bool anyAttached = false;
    for (IComponent* database : *listed)
    {
        if (!IsAttached(NameOf(database)))
            continue;
        anyAttached = true;
        readOnly = CompLong(database, DBPROP_ATTACHED_READONLY) != 0;
        if (readOnly)
            return TRUE;
    }
    if (!anyAttached)
        readOnly = 1;
    return TRUE;
}

BOOL CAddInSession::Commit(ServerResult& result)
{
    const auto attached = AttachedDatabases();
    if (!attached)
        return FALSE;
    const std::string hook = CCommandHooks::GetPreCommitCommand();
    std::string updates;
    std::string preCommit;
    for (IComponent* database : *attached)
    {
        const std::string name = NameOf(database);
        updates += "UPDATE " + name + "\n";
        if (!hook.empty())
            preCommit += HookCall(hook, name) + "\n";
    }
    if (!hook.empty())
    {
        if (preCommit.empty())
            return TRUE;
        if (!HookAllows(result, preCommit))
            return FALSE;
    }
    if (updates.empty())
        return TRUE;
    result.Release();
    return result.Run(updates);
}

BOOL CAddInSession::SwitchAttachModes(std::vector<std::string>& names, int mode, std::vector<std::string>& switched,
                                      ServerResult* result)
{
    const bool toReadWrite = mode == SWITCH_TO_READ_WRITE;
    const std::string hook = toReadWrite ? CCommandHooks::GetPreUpdateCommand() : CCommandHooks::GetPostUpdateCommand();
    switched.clear();
    ScopeExit ready([this] { SetHostReady(1); });
    const auto databases = ReadAttached(AttachedDatabases());
    if (!databases)
        return FALSE;

    for (const AttachedDatabase& database : *databases)
    {
        SetHostReady(0);
        if (database.readOnly != toReadWrite || std::ranges::find(names, database.name) == names.end())
            continue;
        // A hook that could not run has shown its errors, and the host stays busy for the switch.
        if (!hook.empty() && result && result->Run(HookCall(hook, database.name)))
        {
            SetHostReady(1);
            if (!result->CheckCommandResult())
                return FALSE;
        }
        IComponent* again = toReadWrite ? Reattach(database.name, database.path, DETACH_DISCARD, ATTACH_READ_WRITE)
                                        : Reattach(database.name, database.path, DETACH_SAVE, ATTACH_READ_ONLY);
        if (!again || (toReadWrite && CompLong(again, DBPROP_ATTACHED_READONLY) != 0))
            return FALSE;
        switched.push_back(database.name);
        TakeName(names, database.name);
    }
    return TRUE;
}

BOOL CAddInSession::RefreshReadOnlyDatabases(std::vector<std::string>& names)
{
    if (!CSettings::GetWritePermanent())
        return FALSE;
    ScopeExit ready([this] { SetHostReady(1); });
    const auto databases = ReadAttached(AttachedDatabases());
    if (!databases)
        return FALSE;
    // A database that does not come back must not pass for refreshed; the others are still done.
    BOOL result = TRUE;
    for (const AttachedDatabase& database : *databases)
    {
        SetHostReady(0);
        if (!database.readOnly || !TakeName(names, database.name))
            continue;
        if (!Reattach(database.name, database.path, DETACH_DISCARD, ATTACH_READ_ONLY))
            result = FALSE;
    }
    return result;
}

BOOL CAddInSession::Rollback(int& any)
{
    any = 0;
    const auto databases = ReadAttached(AttachedDatabases());
    if (!databases)
        return FALSE;
    const ComPtr<IDataDictionary> data = Dictionary();
    BOOL result = TRUE;
    for (const AttachedDatabase& database : *databases)
    {
        if (database.readOnly)
            continue;
        IComponent* entry = FindDatabase(database.name);
        short detached = 0;
        if (!data || !entry || !data->DetachDatabase(entry, DETACH_DISCARD, &detached))
            return FALSE;
        any = 1;
        IComponent* again = nullptr;
        if (!data->AttachDatabase(database.path.c_str(), ATTACH_READ_WRITE, &again))
            result = FALSE;
    }
    return result;
}
