// Attaching and detaching databases, and asking the other tasks beforehand.
#include <algorithm>
#include <optional>

#include "services/vnsrv/commands.h"
#include "services/vnsrv/data_file.h"
#include "services/vnsrv/database.h"
#include "support/text.h"

using namespace vdm;

namespace
{

// The values of the reply to the default database's attach.
enum AttachValue : LONG
{
    VALUE_PATH,
    VALUE_DEFAULT_VERSION,
    VALUE_SERVER_VERSION,
};

constexpr LONG OLDEST_DEFAULT_VERSION = 21;
constexpr LONG FIRST_ANSI_SERVER_VERSION = 6000;

// The name that the other tasks are asked about, by the slot of the task that asks.
std::string queryName[DM_SLOT_COUNT];

std::string FileNameOf(const std::string& attachText)
{
    const std::string file = attachText.substr(attachText.find_last_of("\\/") + 1);
    return file.substr(0, file.find(' '));
}

std::optional<DataFileNames> MakeNames(const AttachRequest& request, DM_HANDLE heap)
{
    const std::string shortName = request.shortName ? request.shortName : FileNameOf(request.text);
    DataFileNames names{dm::OwnedBlock(BDM_NameCopy(shortName.c_str(), heap, DMSL_SHORT)), {}, request.nameMode};
    if (!names.shortName)
    {
        report.Argument(DMMSG_BAD_SHORT_NAME, 2911);
        return std::nullopt;
    }
    names.longName.Reset(BDM_NameCopy(request.longName ? request.longName : shortName.c_str(), heap, DMSL_LONG));
    if (!names.longName)
    {
        report.Argument(DMMSG_BAD_LONG_NAME, 2912);
        return std::nullopt;
    }
    return names;
}

// A server that does not tell the versions is too old.
bool ReadVersions(const Reply& reply, DMRec* database)
{
    if (reply.Count() <= VALUE_SERVER_VERSION || reply.Number(VALUE_DEFAULT_VERSION) < OLDEST_DEFAULT_VERSION)
    {
        report.Push(DMERR_SERVICES, MSG_DEFAULT_DATABASE_TOO_OLD, 2923, DMSEV_ARGUMENT, DMERRF_INTERNAL);
        return false;
    }
    DB_REC_struct& data = DatabaseData(database);
    data.defaultVersion = static_cast<WORD>(reply.Number(VALUE_DEFAULT_VERSION));
    data.serverVersion = static_cast<WORD>(reply.Number(VALUE_SERVER_VERSION));
    data.translateFlag = reply.Number(VALUE_SERVER_VERSION) < FIRST_ANSI_SERVER_VERSION;
    return true;
}

// Answers the server's path of the database.
dm::OwnedRecord SendAttach(DMRec* database, const std::string& attachText, bool isDefault)
{
    dm::OwnedRecord script = MakeScript(Command(IDS_ATTACH, {attachText}), database->heap, 2919);
    if (script && !isDefault)
    {
        std::string path = attachText;
        std::ranges::replace(path, '\\', '/');
        if (!InsertLine(script.get(), 1, Command(IDS_FETCH_PATH, {EscapeForServer(path)}), 2920))
            return nullptr;
    }

    const Reply reply(database, std::move(script), 2921);
    if (!reply || (isDefault && !ReadVersions(reply, database)))
        return nullptr;
    return reply.CopyText(VALUE_PATH, database->heap, 2922, 1);
}

dm::OwnedRecord ServerPathFor(DMRec* database, const AttachRequest& request)
{
    if (request.how != Attach::AlreadyAttached)
        return SendAttach(database, request.text, request.how == Attach::DefaultDatabase);
    dm::OwnedRecord path(BDM_TextLineCreate(request.text.c_str(), 0, database->heap, 0, 0, 0));
    if (!path)
        report.Internal(DMOP_TEXT_LINE_CREATE, 2915);
    return path;
}

// A data file that had one of the names gets both, provided that it is the same database.
void Rename(DMRec* file, const DMRec* path, DataFileNames names, DM_MESSAGE clash)
{
    if (!EqualsNoCase(CharactersOf(VDM_DFGETNAME(file)), CharactersOf(path)))
        report.Argument(clash, 2916);
    else if (SetDataFileName(file, DMSL_SHORT, std::move(names.shortName), names.mode, 2917))
        SetDataFileName(file, DMSL_LONG, std::move(names.longName), names.mode, 2918);
}

bool OtherTasksAgree(DM_HANDLE task, UINT message, const char* name)
{
    const int own = dm::SlotOf(task);
    queryName[own] = name;
    for (int slot = 1; slot < DM_SLOT_COUNT; ++slot)
    {
        const HWND window = VDM_GETCTRLPTR(slot)->hostWindow;
        if (slot != own && window &&
            SendMessageA(window, message, DM_TaskGetHostTask(task), reinterpret_cast<LPARAM>(queryName[own].c_str())) !=
                0)
            return false;
    }
    return true;
}

// 0, or the error count of the refusal.
short RefuseDetach(const DMRec* file)
{
    if (file->IsChild())
        return report.Argument(DMMSG_CHILD, 3101);
    if (file->IsPrivate())
        return report.Argument(DMMSG_PRIVATE, 3102);
    if (BDM_IsObjLocked(file))
        return report.Argument(DMMSG_LOCKED, 3103);
    if (BDM_AreUsersLocked(file))
        return report.Argument(DMMSG_USER_LOCKED, 3104);
    return 0;
}

dm::OwnedRecord MakeDetachScript(const DMRec* file, bool update)
{
    const std::string_view path = CharactersOf(VDM_DFGETNAME(file));
    dm::OwnedRecord script = MakeScript(Command(IDS_DETACH, {path}), file->heap, 3105);
    if (script && update && !InsertLine(script.get(), 0, Command(IDS_UPDATE_NAMED, {path}), 3106))
        return nullptr;
    return script;
}

} // namespace

DMRec* vdm::AttachDataFile(DMRec* database, const AttachRequest& request)
{
    std::optional<DataFileNames> names = request.text.empty() ? std::nullopt : MakeNames(request, database->heap);
    if (!names)
        return nullptr;

    DMRec* byShortName = BDM_ObjLookup(database->Slot(), DMCLASS_TASK, DMSL_SHORT, names->shortName.Get());
    DMRec* const byLongName = BDM_ObjLookup(database->Slot(), DMCLASS_TASK, DMSL_LONG, names->longName.Get());
    if (byShortName && byShortName->Class() != DMCLASS_DF)
    {
        report.Argument(DMMSG_SHORT_NAME_TAKEN, 2913);
        return nullptr;
    }
    if (byLongName && (byLongName->Class() != DMCLASS_DF || (byShortName && byShortName != byLongName)))
    {
        report.Argument(DMMSG_LONG_NAME_TAKEN, 2914);
        return byShortName;
    }
    if (!byShortName && !byLongName)
        byShortName = FindDataFileByPath(database->Slot(), request.text);

    const dm::OwnedRecord path = ServerPathFor(database, request);
    if (!path)
        return nullptr;
    DMRec* const existing = byShortName ? byShortName : byLongName;
    if (!existing)
        return InitDFObject(database, path.get(), std::move(*names));
    if (byShortName != byLongName)
        Rename(existing, path.get(), std::move(*names), byShortName ? DMMSG_SHORT_NAME_TAKEN : DMMSG_LONG_NAME_TAKEN);
    return existing;
}

DM_HANDLE WINAPI DM_DFAttach(DM_HANDLE database, const char* attachText, const char* shortName, const char* longName,
                             WORD nameMode)
{
    DMRec* const server = CheckDatabase(database, 2900);
    if (!server)
        return 0;
    if (!attachText)
    {
        report.Argument(DMMSG_MISSING_STRING, 2901);
        return 0;
    }
    return dm::HandleOf(AttachDataFile(server, {attachText, shortName, longName, nameMode}));
}

BOOL WINAPI DM_DFAttachQuery(DM_HANDLE database, const char* name)
{
    const DMRec* const server = CheckDatabase(database, 3000);
    if (server && !name)
        report.Argument(DMMSG_MISSING_STRING, 3001);
    return server && name && OtherTasksAgree(server->Task(), WM_VDM_ATTACHQUERY, name);
}

BOOL WINAPI DM_DFDetachQuery(DM_HANDLE dataFile)
{
    const DMRec* const file = CheckDataFile(dataFile, 3200);
    return file && OtherTasksAgree(file->Task(), WM_VDM_DETACHQUERY, CharactersOf(VDM_DFGETNAME(file)));
}

short WINAPI DM_DFDetach(DM_HANDLE dataFile, BOOL update, WORD)
{
    const dm::ErrorCounter errors;
    DMRec* const file = CheckDataFile(dataFile, 3100);
    if (!file || RefuseDetach(file) != 0)
        return std::max<short>(errors.Added(), 1);

    const Reply reply(VDM_DFGETDB(file), MakeDetachScript(file, update), 3107);
    // Also after a failure, so that a client can let go of a server that no longer answers.
    BDM_ObjDestroy(file);
    return errors.Added();
}
