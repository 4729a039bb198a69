// Attaching and detaching databases through the add-in, with the log that lets a dialog's Cancel undo them.
#include "sheet/session/session.h"

#include <algorithm>

#include "framework/framework.h"
#include "include/sheet_texts.h"
#include "sheet/base/excel/dialogs.h"
#include "sheet/base/excel/excel_session.h"
#include "sheet/base/settings/command_hooks.h"
#include "sheet/base/settings/settings.h"
#include "support/server_text.h"

namespace
{

// Takes out one entry at most; a name that is not in the list changes nothing.
void RemoveFirst(std::vector<std::string>& names, std::string_view name)
{
    if (const auto found = std::ranges::find(names, name); found != names.end())
        names.erase(found);
}

// Kept outside the session, so the hooks outlast its destruction and serve the next one. Each
// pointer may be null and is tested before use.
QueryHooks queryHooks;

void RunPostAttachHook(const std::string& text)
{
    if (queryHooks.runOnOwnQuery)
        queryHooks.runOnOwnQuery(text);
}

// The named database, or the one that the user picks when there is no name.
BOOL AttachOrBrowse(IDataDictionary& data, std::string_view name, int mode, IComponent*& database)
{
    if (name.empty())
    {
        short status = 0;
        return data.BrowseDatabaseFileEx(&status, &database, mode);
    }
    const std::string path(name);
    return data.AttachDatabase(path.c_str(), mode, &database);
}

} // namespace

std::string CAddInSession::HookCall(std::string_view command, std::string_view database)
{
    // Only the database name is escaped, since it stands between the quotes; the command goes in
    // as it is. Command chk and database SALES give CALL chk('SALES').
    return "CALL " + std::string(command) + "('" + EscapeForServer(database) + "')";
}

BOOL CAddInSession::AttachDatabase(std::string_view name, ChangeLogging logging)
{
    CExcelSession guard;
    guard.ShowStatus(TXT_STATUS_ATTACHING);
    // Runs on every way out, the early returns included, so the host is ready afterwards even when
    // the caller had switched it off.
    ScopeExit ready([this] { SetHostReady(1); });
    const ComPtr<IDataDictionary> data = Dictionary();
    if (!IsInitialized() || !IsConnected() || !data)
        return FALSE;

    const int mode = CSettings::IsDefaultAttachReadOnly() ? ATTACH_READ_ONLY : ATTACH_READ_WRITE;
    IComponent* database = nullptr;
    const BOOL attached = AttachOrBrowse(*data, name, mode, database);
    // Comes before the test of `attached`, so that what the host has to report is shown after a
    // success as well as after a failure.
    if (IRarizaDervices* services = HostServices())
        services->ShowErrors();
    if (!attached)
        return FALSE;

    // The database is attached on the server by now, so it must be recorded, for a dialog's Cancel to detach it,
    // even when the dictionary cannot name it as its current one.
    std::string attachedName;
    if (!GetCurrentDatabaseName(attachedName, DatabaseText::Name) && database)
        attachedName = NameOf(database);
    if (!attachedName.empty())
        SelectDatabase(attachedName);
    // A database that is already recorded gets no second entry, no log record and no hook. A
    // second record would make Cancel detach it twice.
    if (std::ranges::find(attachedNames, attachedName) != attachedNames.end())
        return FALSE;
    attachedNames.push_back(attachedName);
    if (logging == ChangeLogging::Logged)
        changeLog.push_back({attachedName, DatabaseChangeRecord::Kind::Attached});

    if (const std::string hook = CCommandHooks::GetPostAttachCommand(); !hook.empty())
        RunPostAttachHook(HookCall(hook, attachedName));
    return TRUE;
}

BOOL CAddInSession::DetachDatabase(std::string_view name, CQueryDoc* query, ChangeLogging logging, int mode)
{
    const HostNotReady busy(this);
    CExcelSession guard;
    guard.ShowStatus(TXT_STATUS_REMOVING);
    // The undo detaches with NotLogged and so passes this check by: an open query does not stop
    // it.
    if (logging == ChangeLogging::Logged && !CanDetachDatabase(name, query))
    {
        // `busy` would hold the host off until the scope ends, which is after the message, so the
        // host is switched on by hand first.
        SetHostReady(1);
        ReportErrorStr(TXT_DATABASE_IN_USE, name);
        return FALSE;
    }

    // Read before the detach, because the log keeps the path: the undo attaches the database again
    // from its file, not by its name.
    std::string path;
    GetDatabasePath(name, path);
    const ComPtr<IDataDictionary> data = Dictionary();
    IComponent* database = FindDatabase(name);
    short result = 0;
    // A detach that failed leaves the database attached, so it stays known and unlogged.
    if (!data || !database || !data->DetachDatabase(database, static_cast<WORD>(mode), &result))
        return FALSE;
    RemoveFirst(attachedNames, name);
    if (logging == ChangeLogging::Logged)
        changeLog.push_back({path, DatabaseChangeRecord::Kind::Detached});
    return TRUE;
}

BOOL CAddInSession::CanDetachDatabase(std::string_view name, CQueryDoc* query)
{
    // Without both hooks only the context test below decides. Pruning comes first, so that a
    // document whose definition sheet is gone does not keep the database in use.
    if (queryHooks.pruneQueries && queryHooks.usesAnyMeasure)
    {
        queryHooks.pruneQueries(query);
        const int count = CountMeasures(name);
        std::vector<std::string> measures;
        for (int index = 0; index < count; ++index)
            if (std::string measure; GetNthMeasureName(name, index, measure))
                measures.push_back(std::move(measure));
        if (queryHooks.usesAnyMeasure(measures))
            return FALSE;
    }
    return !IsDatabaseInContext(name);
}

void CAddInSession::SetQueryHooks(const QueryHooks& hooks)
{
    queryHooks = hooks;
}

void CAddInSession::UndoDatabaseChanges()
{
    // Newest first. If A was attached and then detached, this attaches A and detaches it again;
    // oldest first, the detach would find nothing and A would end up attached. NotLogged matters
    // too: a record added during the loop could move the vector's storage and invalidate the
    // iterators.
    for (auto record = changeLog.rbegin(); record != changeLog.rend(); ++record)
    {
        if (record->kind == DatabaseChangeRecord::Kind::Attached)
            DetachDatabase(record->text, nullptr, ChangeLogging::NotLogged, 0);
        else
            AttachDatabase(record->text, ChangeLogging::NotLogged);
    }
}

void CAddInSession::ClearDatabaseChanges()
{
    changeLog.clear();
}
