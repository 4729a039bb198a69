// What the server says about the databases that it has attached.
#include <algorithm>

#include "services/vnsrv/commands.h"
#include "services/vnsrv/data_file.h"

using namespace vdm;

namespace
{

// The lines of DTB LIST begin with a column of fixed width that holds the attach mode.
std::string PathsOfListing(const std::vector<std::string_view>& lines)
{
    const size_t column = lines.front().find(' ') + 1;
    std::string paths;
    for (std::string_view line : lines)
    {
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.size() > column)
            paths.append(paths.empty() ? "" : "\n").append(line.substr(column));
    }
    return paths;
}

dm::OwnedRecord ListAttachedDatabases(DMRec* database, int mode, DM_HANDLE heap)
{
    const bool names = mode == VDMDFLIST_NAMES;
    const dm::ErrorCounter errors;
    const Reply reply(database, MakeScript(Keyword(names ? IDS_LIST_NAMES : IDS_LIST_PATHS), heap, 10220), 10221);
    // A reply that could not be read must not pass for an empty list.
    if (!reply || errors.Added() != 0)
        return nullptr;

    const DMRec* const text = names ? reply.Text(0) : reply.Log();
    const std::vector<std::string_view> lines = LinesOf(text);
    if (lines.empty() || (lines.size() == 1 && lines.front() == (names ? "" : VDM_NO_LOG)))
        return MakeScript("", heap, 10225, DMOP_TEXT_EXTRACT_SCRIPT);
    if (!names)
        return MakeScript(PathsOfListing(lines), heap, 10226, DMOP_OBJ_COPY);

    dm::OwnedRecord list(BDM_TextExtractScript(text, 0, -1, heap));
    if (!list)
        report.Internal(DMOP_TEXT_EXTRACT_SCRIPT, 10225);
    return list;
}

std::string EscapedShortName(const DMRec* file)
{
    return EscapeForServer(CharactersOf(BDM_ObjGetName(file, DMSL_SHORT)));
}

BOOL QueryDatabaseFlag(UINT keyword, DM_HANDLE dataFile, DMERR_LOCATION location)
{
    const DMRec* const file = CheckDataFile(dataFile, location);
    if (!file)
        return FALSE;
    const std::string command = Command(IDS_FETCH_DATABASE_FLAG, {Keyword(keyword), EscapedShortName(file)});
    return Reply(VDM_DFGETDB(file), MakeScript(command, file->heap, 10231), 10232).Number(0) != 0;
}

} // namespace

DMRec* WINAPI VDM_DBGETDFLIST(DMRec* database, int mode, DM_HANDLE heap)
{
    return ListAttachedDatabases(database, mode, heap).release();
}

DM_HANDLE WINAPI DM_DBGetDFList(DM_HANDLE database, int mode, DM_HANDLE heap)
{
    DMRec* const server = CheckDatabase(database, 500);
    const DM_HANDLE target = server ? CheckHeap(heap, 501) : 0;
    return target != 0 ? dm::HandleOf(VDM_DBGETDFLIST(server, mode, target)) : 0;
}

LONG WINAPI VDM_DBGETDFCOUNT(DMRec* database)
{
    const dm::OwnedRecord names = ListAttachedDatabases(database, VDMDFLIST_NAMES, database->heap);
    return names ? BDM_TextGetCount(names.get()) : -1;
}

LONG WINAPI DM_DBGetDFCount(DM_HANDLE database)
{
    DMRec* const server = CheckDatabase(database, 6200);
    return server ? VDM_DBGETDFCOUNT(server) : -1;
}

BOOL WINAPI VDM_DFVALIDATE(const DMRec* dataFile)
{
    const dm::OwnedRecord paths = ListAttachedDatabases(VDM_DFGETDB(dataFile), VDMDFLIST_PATHS, dataFile->heap);
    return std::ranges::count(LinesOf(paths.get()), CharactersOf(VDM_DFGETNAME(dataFile))) > 0;
}

BOOL WINAPI DM_DFValidate(DM_HANDLE dataFile)
{
    const DMRec* const file = CheckDataFile(dataFile, 3800);
    return file && VDM_DFVALIDATE(file);
}

short WINAPI DM_DBRegisterDFList(DM_HANDLE database)
{
    const dm::ErrorCounter errors;
    DMRec* const server = CheckDatabase(database, 1600);
    if (!server)
        return 1;
    const dm::OwnedRecord paths = ListAttachedDatabases(server, VDMDFLIST_PATHS, server->heap);
    if (!paths)
        report.Internal(OP_GET_DATA_FILE_LIST, 1602, DMERR_SERVICES);

    for (const std::string_view path : LinesOf(paths.get()))
    {
        if (!FindDataFileByPath(server->Slot(), path) &&
            !AttachDataFile(server, {.text = std::string(path), .how = Attach::AlreadyAttached}))
        {
            report.Internal(OP_ATTACH, 1605, DMERR_SERVICES);
            break;
        }
    }
    return errors.Added();
}

BOOL WINAPI DM_IsDFChanged(DM_HANDLE dataFile)
{
    return QueryDatabaseFlag(IDS_CHANGED, dataFile, 4000);
}

BOOL WINAPI DM_IsDFReadOnly(DM_HANDLE dataFile)
{
    return QueryDatabaseFlag(IDS_READ_ONLY, dataFile, 4100);
}

BOOL WINAPI DM_IsDFShared(DM_HANDLE dataFile)
{
    return QueryDatabaseFlag(IDS_SHARED, dataFile, 4200);
}

DMRec* WINAPI VDM_DFGETOBJLIST(const DMRec* dataFile, DM_HANDLE heap)
{
    const std::string command = Command(IDS_FETCH_OBJECT_LIST, {EscapedShortName(dataFile)});
    const Reply reply(VDM_DFGETDB(dataFile), MakeScript(command, heap, 3510), 3511);
    return reply.Text(0) ? BDM_TextExtractText(reply.Text(0), 0, -1, heap) : nullptr;
}

DM_HANDLE WINAPI DM_DFGetObjList(DM_HANDLE dataFile, DM_HANDLE heap)
{
    const DMRec* const file = CheckDataFile(dataFile, 3500);
    const DM_HANDLE target = file ? CheckHeap(heap, 3501) : 0;
    return target != 0 ? dm::HandleOf(VDM_DFGETOBJLIST(file, target)) : 0;
}
