/*
 * Keeps one object for each database attached on the server and finds it by name or by path.
 * InitDFObject builds the object in steps: it enlists the record, sets both names, fills the data
 * block and last makes the file a user of its database object; the destructor undoes these steps.
 * Lookups go through the class directory of a slot to a name record, and from there back to the
 * object by handle arithmetic. The DM_ functions check a handle and report a bad one, then call
 * their VDM_ partners, which rely on a valid record.
 */
#include "services/vnsrv/data_file.h"

#include "services/vnsrv/commands.h"
#include "support/text.h"

using namespace vdm;

namespace
{

// The file record and its two name records. InitDFObject passes the count negated to ask for one
// unbroken run, on which ObjectOfName depends.
constexpr LONG RECORDS_OF_A_NAMED_OBJECT = 3;
// Inclusive: a path of 119 characters can still be remapped, one of 120 cannot.
constexpr size_t LONGEST_REMAPPED_PATH = 119;

// The name record of a kind lies 1 + kind handles after its object. A name record with handle 42
// and kind 1 leads to object 42 - 1 - 1 = 40. A missed lookup may be passed on as null.
DMRec* ObjectOfName(const DMRec* nameRecord, int kind)
{
    return nameRecord ? BDM_HndGetPtr(nameRecord->self - 1 - kind) : nullptr;
}

bool IsSourceClass(int objClass)
{
    return objClass == DMCLASS_BASE || objClass == DMCLASS_TASK || objClass == DMCLASS_DB;
}

BOOL WINAPI ObjIsRemappable(const DMRec*, DM_HANDLE)
{
    return TRUE;
}

// Refuses a target without a task and the object's own task; whether the target has a matching
// file is left to ObjRemap.
BOOL WINAPI ObjIsCopyable(const DMRec* object, DM_HANDLE targetTask, WORD)
{
    return targetTask != 0 && targetTask != object->Task();
}

DMRec* WINAPI ObjCopy(const DMRec* source, DM_HANDLE heap, LONG, WORD, WORD, const DMRec*)
{
    // Nothing is duplicated: the "copy" is the target task's own data file. If ObjRemap finds none
    // it reports that itself, so the report below covers only a refused target.
    if (ObjIsCopyable(source, dm::TaskOf(heap), 0))
        return DMDFObj::ObjRemap(source, dm::TaskOf(heap), DMERRF_ERROR);
    report.Argument(DMMSG_NOT_COPYABLE, 10910);
    return nullptr;
}

short WINAPI ObjDropSource(DMRec* object, DMRec*, BOOL query)
{
    // The result has two meanings. On a query nonzero is consent to lose the database; otherwise
    // the file is destroyed and the result is that of BDM_ObjDestroy.
    return query ? MayLoseSource(object) : BDM_ObjDestroy(object);
}

LONG WINAPI ObjGetSrcCnt(DM_HANDLE, int objClass)
{
    return IsSourceClass(objClass) ? 1 : 0;
}

DM_HANDLE WINAPI ObjGetSrcList(DM_HANDLE object, int objClass, DM_HANDLE heap)
{
    // Other classes leave the source null, which MakeSourceList skips, so they get an empty list
    // and not a failure.
    DMRec* const database = IsSourceClass(objClass) ? VDM_DFGETDB(VDM_ISDF(object)) : nullptr;
    return MakeSourceList(objClass, heap, {database}, 10920, 10921);
}

DMRec* WINAPI ObjGetDF(const DMRec* object)
{
    return VDM_ISDF(object->self);
}

DWORD WINAPI ObjGetSize(const DMRec* object, BOOL withParts)
{
    return SizeOf(object, withParts, {VDM_DFGETNAME(object), object->Users()});
}

} // namespace

const DMClassMethods vdm::DATA_FILE_METHODS = {
    .ClassInit = dm::InitNamedClass,
    .ObjDestroy = dm::DestroyAs<DMDFObj>,
    .ObjCopy = ObjCopy,
    .ObjIsCopyable = ObjIsCopyable,
    .ObjIsRemappable = ObjIsRemappable,
    .ObjRemap = DMDFObj::ObjRemap,
    .ObjDropSource = ObjDropSource,
    .ObjGetSrcCnt = ObjGetSrcCnt,
    .ObjGetSrcList = ObjGetSrcList,
    .ObjGetDF = ObjGetDF,
    .ObjGetSize = ObjGetSize,
};

DMDFObj::~DMDFObj()
{
    // A file given up by InitDFObject before its data block was allocated has no database link and
    // no path to release.
    if (const DF_REC_struct* const data = dm::DataOf<DF_REC_struct>(this))
    {
        BDM_ObjDropUser(data->database, this);
        BDM_ObjDestroy(data->nameText);
    }
    dm::Delist(this);
    dm::ReleaseNames(this);
}

DMRec* WINAPI DMDFObj::ObjRemap(const DMRec* object, DM_HANDLE targetTask, WORD reportFlags)
{
    // The base class supplies the candidate; the path check below decides whether it stands for
    // the same database.
    DMRec* const namesake = DMObj::ObjRemap(object, targetTask, reportFlags);
    if (!namesake)
        return nullptr;
    const std::string_view path = CharactersOf(VDM_DFGETNAME(namesake));
    // An empty path matches nothing, not even another empty one. The comparison ignores case.
    if (!path.empty() && path.size() <= LONGEST_REMAPPED_PATH &&
        EqualsNoCase(path, CharactersOf(VDM_DFGETNAME(object))))
        return namesake;
    // Flags of 0 turn this into a silent probe.
    if (reportFlags != 0)
        report.Push(DMERR_SERVICES, MSG_NOT_REMAPPABLE, 10922, DMSEV_REFUSED, reportFlags);
    return nullptr;
}

DMRec* vdm::InitDFObject(DMRec* database, const DMRec* path, DataFileNames names)
{
    // The local owner destroys the half-built file on each early return; only the release at the
    // end hands it to the caller.
    dm::OwnedRecord file(new (database->Slot(), -RECORDS_OF_A_NAMED_OBJECT) DMDFObj(database->heap));
    if (!file || !dm::Enlist(file.get(), report, 10900, 10900) ||
        !SetDataFileName(file.get(), DMSL_LONG, std::move(names.longName), names.mode, 10901) ||
        !SetDataFileName(file.get(), DMSL_SHORT, std::move(names.shortName), names.mode, 10902))
        return nullptr;

    DF_REC_struct* const data = AllocateData<DF_REC_struct>(file.get(), 10903);
    if (!data)
        return nullptr;
    *data = {database, BDM_ObjCopy(path, file->heap, TRUE, 0, 0, 0, file.get()), names.mode};
    if (!data->nameText)
    {
        report.Internal(DMOP_OBJ_COPY, 10904);
        return nullptr;
    }
    data->nameText->classFlags |= DMOBJ_PRIVATE;
    // Becoming a user comes last, when the data is complete. A nonzero result leaves the file with
    // its owner, which destroys it on return.
    return BDM_ObjAddUser(database, file.get()) == 0 ? file.release() : nullptr;
}

bool vdm::SetDataFileName(DMRec* file, DM_SLTYPE kind, dm::OwnedBlock name, WORD mode, DMERR_LOCATION location)
{
    // Detach gives up the block before the call, so the name no longer belongs to this function
    // whatever the result.
    if (BDM_ObjSetName(file, kind, name.Detach(), mode) == 0)
        return true;
    report.Internal(DMOP_OBJ_SET_NAME, location);
    return false;
}

std::vector<DMRec*> vdm::DataFilesOf(int slot)
{
    const DMRec* const directory = BDM_ClassGetDir(slot, DMCLASS_DF, DMSL_SHORT);
    // A slot without a directory gives an empty list. The list is a snapshot of pointers, so it
    // must not be used after one of its files has been destroyed.
    std::vector<DMRec*> files(directory ? BDM_DirGetCount(directory) : 0);
    for (size_t index = 0; index < files.size(); ++index)
        files[index] = ObjectOfName(BDM_DirGetNth(directory, static_cast<LONG>(index)), DMSL_SHORT);
    return files;
}

DMRec* vdm::FindDataFileByPath(int slot, std::string_view path)
{
    for (DMRec* const file : DataFilesOf(slot))
    {
        // Ignores case, unlike VDM_DFLOOKUPPATH. Among several matches the first by short name
        // wins.
        if (EqualsNoCase(CharactersOf(VDM_DFGETNAME(file)), path))
            return file;
    }
    return nullptr;
}

DMRec* WINAPI VDM_ISDF(DM_HANDLE handle)
{
    return dm::ObjectOfClass(handle, DMCLASS_DF);
}

BOOL WINAPI DM_IsDF(DM_HANDLE handle)
{
    return VDM_ISDF(handle) != nullptr;
}

DMRec* WINAPI VDM_DFGETDB(const DMRec* dataFile)
{
    // Reads the data block without a check, so the file must be complete.
    return dm::DataOf<DF_REC_struct>(dataFile)->database;
}

DM_HANDLE WINAPI DM_DFGetDB(DM_HANDLE dataFile)
{
    const DMRec* const file = CheckDataFile(dataFile, 3300);
    return file ? dm::HandleOf(VDM_DFGETDB(file)) : 0;
}

DMRec* WINAPI VDM_DFGETNAME(const DMRec* dataFile)
{
    return dm::DataOf<DF_REC_struct>(dataFile)->nameText;
}

DM_HANDLE WINAPI DM_DFGetName(DM_HANDLE dataFile)
{
    const DMRec* const file = CheckDataFile(dataFile, 3400);
    return file ? dm::HandleOf(VDM_DFGETNAME(file)) : 0;
}

DMRec* WINAPI VDM_DFLOOKUP(const DMRec* database, const char* name, int kind, BOOL reportMiss)
{
    const bool isNameKind = kind == DMSL_SHORT || kind == DMSL_LONG;
    // A kind that is neither short nor long has no directory here and ends as an ordinary miss.
    const DMRec* const directory = isNameKind ? BDM_ClassGetDir(database->Slot(), DMCLASS_DF, kind) : nullptr;
    DMRec* const file = directory ? ObjectOfName(BDM_DirLookup(directory, name), kind) : nullptr;
    // The directory covers the whole slot, so a file of the right name that belongs to another
    // database object counts as not found.
    if (file && VDM_DFGETDB(file) == database)
        return file;
    if (reportMiss)
        report.Notice(MSG_DATA_FILE_NOT_FOUND, 3710, DMERR_SERVICES);
    return nullptr;
}

DM_HANDLE WINAPI DM_DFLookup(DM_HANDLE database, const char* name, int kind, BOOL reportMiss)
{
    const DMRec* const server = CheckDatabase(database, 3700);
    if (!server)
        return 0;
    // A malformed name is an argument error even when the caller did not ask to hear of misses.
    if (!DM_IsNameValid(server->Task(), name, kind))
    {
        report.Argument(DMMSG_VALUE_NOT_FOUND, 3701);
        return 0;
    }
    return dm::HandleOf(VDM_DFLOOKUP(server, name, kind, reportMiss));
}

DMRec* WINAPI VDM_DFLOOKUPPATH(const DMRec* path)
{
    for (DMRec* const file : DataFilesOf(path->Slot()))
    {
        // Compares exactly, so paths that differ only in case do not match.
        if (std::string_view(CharactersOf(VDM_DFGETNAME(file))) == CharactersOf(path))
            return file;
    }
    return nullptr;
}
