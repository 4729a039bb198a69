/*
 * Manages the database object through which a task talks to the server. InitDBObject creates it,
 * stores it in the task's control block and counts it; DBTeardown clears that entry again and
 * releases what the control block holds for the connection. Teardown can be reached from the
 * object's destructor and from the task event, so it empties fields as it releases them. The
 * remaining functions send fixed commands, write the capture file, or read and set flags, some
 * kept in the object's data block and some in the control block.
 */
#include "services/vnsrv/database.h"

#include "services/vnsrv/commands.h"
#include "services/vnsrv/connection.h"

using namespace vdm;

namespace
{

// Completed database objects over all tasks. InitDBObject raises it as its last step, and
// DBTeardown lowers it only for an object that the control block still names.
int dbCount = 0;

void CloseCaptureFile(VDM_CTRL_struct& control, DMERR_LOCATION location)
{
    // The field is cleared before fclose runs, so a stream whose close fails is not closed a
    // second time.
    if (control.captureFile && std::fclose(std::exchange(control.captureFile, nullptr)) != 0)
        Serious(MSG_CAPTURE_NOT_CLOSED, location);
}

class DMDBObj : public DMObj
{
public:
    explicit DMDBObj(DM_HANDLE taskHeap) : DMObj(taskHeap) { Become(DMCLASS_DB); }

    ~DMDBObj()
    {
        // The task event may have run the teardown already. The script, buffers and capture file
        // are then null or zero, and the count stays as it is.
        DBTeardown(this);
        // Creation can fail before the data block exists, and DatabaseData dereferences it
        // unchecked.
        if (dataBlock != 0)
            BDM_ObjDestroy(DatabaseData(this).invokeCmd);
        dm::Delist(this);
    }

    static BOOL WINAPI ObjIsRemappable(const DMRec*, DM_HANDLE targetTask)
    {
        // Exactly one database object must exist in the target task: with none there is nothing to
        // map to, and with two the choice would be ambiguous.
        return DM_ClassGetCount(targetTask, DMCLASS_DB, 0, 0) == 1;
    }

    static BOOL WINAPI ObjIsCopyable(const DMRec* object, DM_HANDLE targetTask, WORD)
    {
        return targetTask != 0 && targetTask != object->Task() && ObjIsRemappable(object, targetTask);
    }

    static DMRec* WINAPI ObjRemap(const DMRec* object, DM_HANDLE targetTask, WORD reportFlags)
    {
        // The check guarantees a count of one, so index 0 is the only candidate.
        if (ObjIsRemappable(object, targetTask))
            return BDM_HndGetPtr(DM_ClassGetNth(targetTask, DMCLASS_DB, DMSL_OBJLIST, 0));
        if (reportFlags != 0)
            report.Push(DMERR_CORE, DMMSG_NOT_REMAPPABLE, 10822, DMSEV_REFUSED, reportFlags);
        return nullptr;
    }

    // The "copy" in another task is that task's own database object.
    static DMRec* WINAPI ObjCopy(const DMRec* source, DM_HANDLE targetHeap, LONG, WORD, WORD, const DMRec*)
    {
        // ObjRemap alone would accept the object's own task; the test here rules that out.
        if (ObjIsCopyable(source, dm::TaskOf(targetHeap), 0))
            return ObjRemap(source, dm::TaskOf(targetHeap), DMERRF_ERROR);
        report.Refused(DMMSG_NOT_COPYABLE, 10810);
        return nullptr;
    }

    static DWORD WINAPI ObjGetSize(const DMRec* object, BOOL withParts)
    {
        // The deferred script lies in the control block and not in the data block, but its size is
        // charged to this object.
        return SizeOf(object, withParts,
                      {DatabaseData(object).invokeCmd, ControlOf(object->self).deferredScript, object->Users()});
    }
};

} // namespace

const DMClassMethods vdm::DATABASE_METHODS = {
    .ObjDestroy = dm::DestroyAs<DMDBObj>,
    .ObjCopy = DMDBObj::ObjCopy,
    .ObjIsCopyable = DMDBObj::ObjIsCopyable,
    .ObjIsRemappable = DMDBObj::ObjIsRemappable,
    .ObjRemap = DMDBObj::ObjRemap,
    .ObjGetSize = DMDBObj::ObjGetSize,
};

DMRec* vdm::InitDBObject(DM_HANDLE task, const char* connectText, WORD option)
{
    dm::OwnedRecord database(new (dm::SlotOf(task), 0) DMDBObj(BDM_ObjDecodeHeap(task)));
    if (!database || !dm::Enlist(database.get(), report, 10801, 10800))
        return nullptr;

    // A null connect text is stored as an empty line. The line has its own owner until the data
    // block takes it over, so a failed allocation below frees both it and the database object.
    dm::OwnedRecord invokeCmd(
        BDM_TextLineCreate(connectText ? connectText : "", 0, database->heap, database->self, DMOBJ_PRIVATE, 0));
    if (!invokeCmd)
    {
        report.Internal(DMOP_TEXT_LINE_CREATE, 10803);
        return nullptr;
    }
    // The block starts zero-filled. Only the connect flag begins as TRUE; translation is off and
    // both versions are 0.
    DB_REC_struct* const data = AllocateData<DB_REC_struct>(database.get(), 10804);
    if (!data)
        return nullptr;
    *data = {.invokeCmd = invokeCmd.release(), .option = option, .connectFlag = TRUE};

    // Entering the object in the control block and counting it belong together and come last,
    // because DBTeardown takes the entry as proof that the object was counted.
    ControlOf(task).dbObject = database.get();
    ++dbCount;
    return database.release();
}

void vdm::DBTeardown(const DMRec* database)
{
    if (!database)
        return;
    // Taking the entry out and comparing it in one step keeps the count right: a second teardown
    // of the same object finds null and subtracts nothing.
    VDM_CTRL_struct& control = ControlOf(database->self);
    // An object that could not be completed was never counted.
    if (std::exchange(control.dbObject, nullptr) == database)
        --dbCount;
    control.hostTask = 0;
    control.hostWindow = nullptr;
    // Each field is emptied before its content is released, so it does not name something already
    // gone while the release runs.
    BDM_ObjDestroy(std::exchange(control.deferredScript, nullptr));
    dm::FreeBlock(std::exchange(control.messageBuffer, 0));
    dm::FreeBlock(std::exchange(control.sendBuffer, 0));
    CloseCaptureFile(control, 10110);
    LeaveNetwork(control);
}

bool vdm::IsLastDatabase()
{
    // Counts the asking task's own object too, so ask before destroying it. With two tasks
    // registered the first to leave sees 2 and gets false, the second sees 1 and gets true.
    return dbCount == 1;
}

DMRec* WINAPI VDM_ISDB(DM_HANDLE handle)
{
    return dm::ObjectOfClass(handle, DMCLASS_DB);
}

BOOL WINAPI DM_IsDB(DM_HANDLE handle)
{
    return VDM_ISDB(handle) != nullptr;
}

short WINAPI DM_DBUpdate(DM_HANDLE database)
{
    const dm::ErrorCounter errors;
    DMRec* const server = CheckDatabase(database, 1900);
    if (!server)
        return 1;
    // The reply is built for its effect only; success is judged by the errors counted since the
    // top of the function.
    const Reply reply(server, MakeScript(Command(IDS_UPDATE_NAMED, {""}), server->heap, 1901, DMOP_TEXT_LINE_CREATE),
                      1902);
    return errors.Added();
}

short WINAPI VDM_DBCOMMAND(DMRec* database, int command)
{
    // Any other command is refused before a script is made, so nothing is sent for it.
    if (command != VDMCOMMAND_UPDATE && command != VDMCOMMAND_DETACH_DEFAULT)
        return report.Internal(DMOP_TEXT_LINE_CREATE, 1910);
    const std::string text =
        command == VDMCOMMAND_UPDATE ? Keyword(IDS_UPDATE) : Command(IDS_DETACH, {Keyword(IDS_DEFAULT_DATABASE)});
    return Reply(database, MakeScript(text, database->heap, 1911, DMOP_TEXT_LINE_CREATE), 1912) ? 0 : 1;
}

short WINAPI VDM_DBCAPTURE(const DMRec* database, const char* fileName, BOOL append)
{
    const dm::ErrorCounter errors;
    VDM_CTRL_struct& control = ControlOf(database->self);
    // The old file is closed first even when none follows, so a null name simply ends the capture.
    // A failed close adds to the result although the new file may open well.
    CloseCaptureFile(control, 5711);
    if (fileName)
    {
        // Text mode in both cases; without append an existing file is emptied.
        control.captureFile = std::fopen(fileName, append ? "at" : "wt");
        if (!control.captureFile)
            Serious(MSG_CAPTURE_NOT_OPENED, 5710);
    }
    return errors.Added();
}

short WINAPI DM_DBCapture(DM_HANDLE database, const char* fileName, BOOL append)
{
    const DMRec* const server = CheckDatabase(database, 5700);
    return server ? VDM_DBCAPTURE(server, fileName, append) : 1;
}

short WINAPI VDM_DBCAPTUREWRITE(const DMRec* database, const char* text)
{
    std::FILE* const file = ControlOf(database->self).captureFile;
    if (!file)
        return report.Argument(MSG_NO_CAPTURE_FILE, 6110, DMERR_SERVICES);
    // No line break is added, so lines end only where the caller's text ends them.
    std::fputs(text, file);
    return 0;
}

short WINAPI DM_DBCaptureWrite(DM_HANDLE database, const char* text)
{
    const DMRec* const server = CheckDatabase(database, 6100);
    if (!server)
        return 1;
    // Null is stopped here because the VDM_ function passes the text straight to fputs.
    return text ? VDM_DBCAPTUREWRITE(server, text) : report.Argument(DMMSG_MISSING_STRING, 6101);
}

BOOL WINAPI VDM_DBGETCONNECT(const DMRec* database)
{
    return DatabaseData(database).connectFlag;
}

BOOL WINAPI DM_DBGetConnect(DM_HANDLE database)
{
    const DMRec* const server = CheckDatabase(database, 5900);
    return server && VDM_DBGETCONNECT(server);
}

short WINAPI VDM_DBSETCONNECT(DMRec* database, BOOL connect)
{
    // Stored as 0 or 1: a caller's 5 becomes 1.
    DatabaseData(database).connectFlag = connect != FALSE;
    return 0;
}

short WINAPI DM_DBSetConnect(DM_HANDLE database, BOOL connect)
{
    DMRec* const server = CheckDatabase(database, 6000);
    return server ? VDM_DBSETCONNECT(server, connect) : 1;
}

WORD WINAPI DM_DBGetTranslate(DM_HANDLE database)
{
    const DMRec* const server = CheckDatabase(database, 900);
    // A bad handle also gives 0, the same as translation switched off; only the reported error
    // tells them apart.
    return server ? DatabaseData(server).translateFlag : 0;
}

WORD WINAPI DM_DBSetTranslate(DM_HANDLE database, WORD translate)
{
    const DMRec* const server = CheckDatabase(database, 1000);
    // Returns the former flag, so a caller can put it back later.
    return server ? std::exchange(DatabaseData(server).translateFlag, translate) : 0;
}

DMRec* WINAPI VDM_DBGETINVOKECMD(const DMRec* database)
{
    return DatabaseData(database).invokeCmd;
}

DM_HANDLE WINAPI DM_DBGetInvokeCmd(DM_HANDLE database)
{
    const DMRec* const server = CheckDatabase(database, 800);
    // The handle names the database's own text line, not a copy; it dies with the database object.
    return server ? dm::HandleOf(VDM_DBGETINVOKECMD(server)) : 0;
}

HWND WINAPI VDM_DBGETWINDOW(const DMRec* database)
{
    // DBTeardown clears the window, so it is null once the task's use of the server has ended.
    return ControlOf(database->self).hostWindow;
}

HWND WINAPI DM_DBGetWindow(DM_HANDLE database)
{
    const DMRec* const server = CheckDatabase(database, 1400);
    return server ? VDM_DBGETWINDOW(server) : nullptr;
}

WORD WINAPI VDM_DBGETPVNVER(const DMRec* database)
{
    return DatabaseData(database).serverVersion;
}

WORD WINAPI VDM_DBGETVNDBVER(const DMRec* database)
{
    return DatabaseData(database).defaultVersion;
}
