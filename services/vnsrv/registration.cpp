// The beginning and the end of a task's work with the server.
#include <cstring>

#include "services/vnsrv/commands.h"
#include "services/vnsrv/connection.h"
#include "services/vnsrv/data_file.h"
#include "services/vnsrv/database.h"

using namespace vdm;

namespace
{

// Exclusive: a name of 299 characters passes, one of 300 is refused.
constexpr size_t DATABASE_NAME_LIMIT = 300;
// Joined directly to the name; the leading blank keeps the two apart.
constexpr char DEFAULT_ATTACH_OPTIONS[] = " AFTER VANTREL RO\nV4W.INIT";

DM_HANDLE Fail(VDM_CTRL_struct& control, VDM_ERROR error)
{
    control.lastError = error;
    // The 0 serves as a null handle in DM_DBRegister and as false in the helpers that return bool.
    return 0;
}

// Runs before a registration and after a deregistration, so that no flag of one session leaks into
// the next.
void ForgetServer(VDM_CTRL_struct& control)
{
    control.stringBinding[0] = '\0';
    control.serverStarted = false;
    control.defaultAttached = false;
}

bool CreateDeferredScript(VDM_CTRL_struct& control)
{
    const DMRec* const database = control.dbObject;
    // Lives in the database's heap, but the control block holds it, and DBTeardown destroys it.
    control.deferredScript = BDM_ScriptCreate(nullptr, 0, database->heap, database->self, DMOBJ_PRIVATE, 0);
    if (control.deferredScript)
        return true;
    report.Internal(DMOP_SCRIPT_CREATE, 1502);
    return Fail(control, VDMERR_NO_DEFERRED_SCRIPT);
}

bool AttachDefaultDatabase(VDM_CTRL_struct& control, const char* name)
{
    if (name && std::strlen(name) >= DATABASE_NAME_LIMIT)
    {
        report.Argument(DMMSG_DATABASE_NAME_TOO_LONG, 1504);
        return false;
    }
    const std::string attachText = (name ? name : Keyword(IDS_DEFAULT_DATABASE)) + DEFAULT_ATTACH_OPTIONS;
    // The flag remembers the outcome for the end of the session: without a default database,
    // UpdateDatabases and DetachDefaultDatabase send nothing and count as successful.
    control.defaultAttached = AttachDataFile(control.dbObject, {.text = attachText, .how = Attach::DefaultDatabase});
    if (control.defaultAttached)
        return true;
    report.Internal(OP_ATTACH, 1505, DMERR_SERVICES);
    return Fail(control, VDMERR_DEFAULT_NOT_ATTACHED);
}

bool MayDeregister(DM_HANDLE handle)
{
    const DMRec* const database = CheckDatabase(handle, 400);
    if (!database)
        return false;
    // Each veto has its own report and comes before any change, so a refused call leaves the
    // registration intact.
    if (BDM_AreUsersLocked(database))
        report.Argument(DMMSG_USER_LOCKED, 402);
    else if (DM_IsTaskWaiting(database->Task()))
        report.Refused(DMMSG_TASK_WAITING, 403);
    else
        return true;
    return false;
}

VDM_ERROR UpdateDatabases(const VDM_CTRL_struct& control, DMRec* database)
{
    if (!control.defaultAttached || VDM_DBCOMMAND(database, VDMCOMMAND_UPDATE) == 0)
        return VDMERR_NONE;
    report.Internal(OP_UPDATE, 404, DMERR_SERVICES);
    return VDMERR_UPDATE_FAILED;
}

VDM_ERROR DetachDefaultDatabase(const VDM_CTRL_struct& control, DMRec* database)
{
    const bool failed = control.defaultAttached && VDM_DBCOMMAND(database, VDMCOMMAND_DETACH_DEFAULT) != 0;
    return failed ? VDMERR_DETACH_FAILED : VDMERR_NONE;
}

VDM_ERROR StopServer(DMRec* database)
{
    return ShutdownPersonalServer(database) != 0 ? VDMERR_SHUTDOWN_FAILED : VDMERR_NONE;
}

// Called for the last database only, while it can still send. Only a personal server is ever
// stopped; an unknown mode changes nothing and is reported as an error.
VDM_ERROR LeaveServer(VDM_CTRL_struct& control, DMRec* database, int mode)
{
    const bool personal = control.connectKind == VDMCONNECT_PERSONAL;
    switch (mode)
    {
    case VDMEND_DETACH:
        return DetachDefaultDatabase(control, database);
    case VDMEND_STOP_IF_STARTED:
        // Adds to the flag and never clears it, so an earlier decision to disconnect stands. The
        // server is stopped only if serverStarted is set; otherwise the default database is just
        // detached.
        control.disconnectAtEnd |= control.directConnect;
        return personal && control.serverStarted ? StopServer(database) : DetachDefaultDatabase(control, database);
    case VDMEND_STOP:
        control.disconnectAtEnd = true;
        // For a server that is not personal nothing is sent, and that counts as success.
        return personal ? StopServer(database) : VDMERR_NONE;
    case VDMEND_DETACH_AND_CLOSE:
        control.disconnectAtEnd = true;
        return DetachDefaultDatabase(control, database);
    default:
        return VDMERR_BAD_MODE;
    }
}

VDM_ERROR Deregister(DMRec* database, bool update, int mode)
{
    // Fetched first, because the record is gone after the destroy below while the control block
    // remains.
    VDM_CTRL_struct& control = ControlOf(database->self);
    // The update needs the server, so it goes before the step that may stop it.
    const VDM_ERROR updated = update ? UpdateDatabases(control, database) : VDMERR_NONE;
    // Must be asked while this object still exists and is counted; after the destroy the count
    // would be one too low.
    const VDM_ERROR left = IsLastDatabase() ? LeaveServer(control, database, mode) : VDMERR_NONE;

    BDM_ObjDestroy(database);
    ForgetServer(control);
    ForgetIdentity(control);
    // A failure to leave the server outranks a failed update.
    return left != VDMERR_NONE ? left : updated;
}

} // namespace

DM_HANDLE WINAPI DM_DBRegister(DM_HANDLE task, WORD connection, WORD securityLevel, const char* connectText,
                               const char* databaseName, HWND hostWindow, int connectKind, WORD option)
{
    // Taken before the task is checked, so that even a bad handle has a block in which to store
    // the error code.
    VDM_CTRL_struct& control = ControlOf(task);
    control.lastError = VDMERR_UNKNOWN;
    if (!DM_IsTask(task))
    {
        report.Argument(DMMSG_NOT_TASK, 1500);
        return Fail(control, VDMERR_BAD_ARGUMENT);
    }
    // The connect text may be missing only when the caller brings a connection of its own.
    if (!connectText && connection == 0)
    {
        report.Argument(DMMSG_MISSING_STRING, 1501);
        return Fail(control, VDMERR_NO_CONNECT_TEXT);
    }
    const HWND window = hostWindow ? hostWindow : DM_TaskGetHostWin(task);
    if (!window)
        return Fail(control, VDMERR_NO_HOST_WINDOW);

    // A second registration of the same task returns the existing object and changes only its
    // window; the other arguments are ignored.
    if (control.dbObject && control.dbObject->Class() == DMCLASS_DB)
    {
        control.hostWindow = window;
        control.lastError = VDMERR_NONE;
        return control.dbObject->self;
    }

    const DM_HANDLE database = dm::HandleOf(InitDBObject(task, connectText, option));
    if (database == 0)
        return Fail(control, VDMERR_NO_DATABASE_OBJECT);
    // Takes back the registration on each failing return below. It keeps the handle and not the
    // pointer, since the object may disappear in the meantime, and passes FALSE last so that the
    // deregistration does not store its own outcome over the cause of the failure.
    ScopeExit undo([database] {
        if (DM_IsDB(database))
            DM_DBDeregister(database, FALSE, VDMEND_DETACH, FALSE);
    });

    // The old server state has to go before Connect and the attach record the new one.
    ForgetServer(control);
    control.hostTask = DM_TaskGetHostTask(task);
    control.hostWindow = window;
    control.connectKind = static_cast<WORD>(connectKind);
    control.connection = connection;
    control.disconnectAtEnd = false;
    control.directConnect = false;
    // The script is needed in both cases; Connect runs only when the caller brought no connection.
    if (!CreateDeferredScript(control) || (connection == 0 && !Connect(control, connectText, securityLevel)))
        return 0;
    // Starting the server lets other windows run.
    if (!DM_IsDB(database))
        return Fail(control, VDMERR_DATABASE_OBJECT_GONE);
    if (!AttachDefaultDatabase(control, databaseName))
        return 0;

    // From here on the registration stands, and the caller ends it with DM_DBDeregister.
    undo.Dismiss();
    control.lastError = VDMERR_NONE;
    return database;
}

short WINAPI DM_DBDeregister(DM_HANDLE database, BOOL update, int mode, BOOL keepLastError)
{
    // The check runs first and the object is destroyed only if it passes. The result is just 0 or
    // 1; the precise code goes to lastError on request.
    const VDM_ERROR outcome =
        MayDeregister(database) ? Deregister(VDM_ISDB(database), update, mode) : VDMERR_BAD_ARGUMENT;
    // Stored last, because every send sets the code too.
    if (keepLastError)
        ControlOf(database).lastError = outcome;
    return outcome == VDMERR_NONE ? 0 : 1;
}
