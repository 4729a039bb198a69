#include "core/lists/record_list.h"

#include <cstring>
#include <vector>

#include "core/lists/record_set.h"
#include "core/object/class_table.h"
#include "core/object/object_size.h"

using namespace core;

namespace
{

class DMRecordListObj : public DMObj
{
public:
    DMRecordListObj() = default;

    DMRecordListObj(DM_HANDLE owningHeap, WORD objFlags, WORD listFlags, DM_HANDLE parent) : DMObj(owningHeap)
    {
        Become(DMCLASS_RECORDLIST, objFlags, parent);
        info = listFlags;
        if (info & (DMLIST_EMPTIES | DMLIST_REPEATS))
            info |= DMLIST_POSITIONAL;
    }

    ~DMRecordListObj() { dm::Delist(this); }

    static DMRec* WINAPI ObjCopy(const DMRec* source, DM_HANDLE heap, LONG index, WORD flags, WORD info,
                                 const DMRec* parent)
    {
        VacateRecord(heap, index);
        const WORD width = BDM_RecordListGetWidth(source);
        OwnedRecord copy(BDM_RecordListCreate(info, width, heap, flags, CapacityOf(source), HandleOf(parent), index));
        return copy && CopyRecords(source, 0, -1, copy.get(), 16303) ? copy.release() : nullptr;
    }

    static BOOL WINAPI ObjIsCopyable(const DMRec*, DM_HANDLE, WORD) { return TRUE; }
};

constexpr DMClassMethods RECORD_LIST_METHODS = {
    .ObjDestroy = dm::DestroyAs<DMRecordListObj>,
    .ObjCopy = DMRecordListObj::ObjCopy,
    .ObjIsCopyable = DMRecordListObj::ObjIsCopyable,
    .ObjGetSize = SizeOfPlainObject,
};

bool RefuseMissingBytes(const DMRec* list, const void* bytes, DMERR_LOCATION location)
{
    return Refuse(!bytes && !list->HasInfo(DMLIST_EMPTIES), DMMSG_MISSING_STRING, location);
}

// An equal record at `allowedAt` is no obstacle.
bool RefuseRepeat(const DMRec* list, const void* bytes, LONG allowedAt, DMERR_LOCATION location)
{
    const LONG equal = bytes && !list->HasInfo(DMLIST_REPEATS) ? FindItem(list, 0, -1, bytes) : DM_NOT_FOUND;
    return Refuse(equal != DM_NOT_FOUND && equal != allowedAt, DMMSG_RECORD_PRESENT, location);
}

std::vector<BYTE> ZerosFor(const DMRec* list)
{
    return std::vector<BYTE>(BDM_RecordListGetWidth(list));
}

} // namespace

void core::RegisterRecordListClass()
{
    BDM_ClassInit(DMCLASS_RECORDLIST, &RECORD_LIST_METHODS);
}

bool core::CopyRecords(const DMRec* source, LONG start, LONG count, DMRec* target, DMERR_LOCATION location)
{
    count = CutCount(start, count, CountOf(source));
    if (count == 0)
        return true;
    const DWORD set = Heap_RecordResize(PoolOf(target), target->dataBlock, count);
    if (PoolFailed(!AdoptSet(target, set), DMPOOL_NOT_RESIZED, location))
        return false;
    std::memcpy(Heap_RecordGetAddress(set, 1), Heap_RecordGetAddress(source->dataBlock, start + 1),
                static_cast<size_t>(count) * BDM_RecordListGetWidth(source));
    return true;
}

DMRec* WINAPI BDM_IsRecordList(DM_HANDLE handle)
{
    return dm::ObjectOfClass(handle, DMCLASS_RECORDLIST);
}

DMRec* WINAPI BDM_RecordListCreate(WORD listFlags, WORD width, DM_HANDLE heap, WORD objFlags, WORD capacity,
                                   DM_HANDLE parent, LONG index)
{
    if (Refuse(DWORD{capacity} * width > static_cast<DWORD>(Heap_GetMaxAllocation()), DMMSG_LIST_TOO_LARGE, 6910))
        return nullptr;
    OwnedRecord list(new (dm::SlotOf(heap), index) DMRecordListObj(heap, objFlags, listFlags, parent));
    if (!list || !dm::Enlist(list.get(), report, 16300, 16301))
        return nullptr;
    if (!EnsureSet(list.get(), width, capacity))
    {
        dm::Reporter{DMMODULE_GRID}.Pool(DMPOOL_NO_SET, 16302);
        return nullptr;
    }
    return list.release();
}

LONG WINAPI BDM_RecordListGetCount(const DMRec* list)
{
    return CountOf(list);
}

WORD WINAPI BDM_RecordListGetWidth(const DMRec* list)
{
    return static_cast<WORD>(Heap_RecordSize(list->dataBlock));
}

short WINAPI BDM_RecordListGetNth(const DMRec* list, LONG n, void* buffer)
{
    Heap_RecordGet(list->dataBlock, n + 1, buffer);
    return 0;
}

short WINAPI BDM_RecordListInsert(DMRec* list, LONG position, const void* bytes)
{
    if (RefuseMissingBytes(list, bytes, 7610) || RefuseRepeat(list, bytes, DM_NOT_FOUND, 7611))
        return REFUSED;
    const LONG place = list->HasInfo(DMLIST_POSITIONAL) ? position : AT_END;
    return InsertItems(list, place, 1, bytes) ? 0 : report.Pool(DMPOOL_NOT_EXPANDED, 7612);
}

short WINAPI BDM_RecordListReplace(DMRec* list, LONG n, const void* bytes)
{
    if (RefuseMissingBytes(list, bytes, 12610) || RefuseRepeat(list, bytes, n, 12611))
        return REFUSED;
    Heap_RecordSet(list->dataBlock, n + 1, bytes ? bytes : ZerosFor(list).data());
    return 0;
}

short WINAPI BDM_RecordListDelete(DMRec* list, LONG start, LONG count)
{
    count = CutCount(start, count, CountOf(list));
    if (count > 0)
        Heap_RecordDelete(list->dataBlock, start + 1, count);
    return 0;
}

LONG WINAPI BDM_RecordListLookup(const DMRec* list, LONG start, LONG count, WORD keyOffset, short keyLength,
                                 const void* key, BOOL reportMiss)
{
    const LONG length = CutCount(keyOffset, keyLength, BDM_RecordListGetWidth(list));
    const LONG position = FindItem(list, start, count, key ? key : ZerosFor(list).data(), keyOffset, length);
    if (position == DM_NOT_FOUND && reportMiss)
        report.Notice(DMMSG_RECORD_NOT_FOUND, 7710);
    return position;
}

short WINAPI BDM_RecordListResize(DMRec* list, LONG count, DWORD insertValue)
{
    const bool inserts = insertValue != 0;
    const DWORD set = inserts ? Heap_RecordInsert(PoolOf(list), list->dataBlock, 0, count, insertValue)
                              : Heap_RecordResize(PoolOf(list), list->dataBlock, count);
    return AdoptSet(list, set) ? 0 : report.Pool(DMPOOL_NOT_RESIZED, inserts ? 15611 : 15610);
}
