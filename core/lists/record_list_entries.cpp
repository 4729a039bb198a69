// The checked entries for record lists.
#include <cstring>

#include "core/lists/record_list.h"
#include "core/lists/record_set.h"

using namespace core;

namespace
{

DMRec* RequireRecordList(DM_HANDLE handle, DMERR_LOCATION location)
{
    return Require(BDM_IsRecordList(handle), DMMSG_NOT_RECORD_LIST, location);
}

} // namespace

BOOL WINAPI DM_IsRecordList(DM_HANDLE handle)
{
    return BDM_IsRecordList(handle) != nullptr;
}

DM_HANDLE WINAPI DM_RecordListCreate(WORD listFlags, WORD width, DM_HANDLE heap)
{
    if (Refuse(width == 0 || width > Heap_GetMaxAllocation(), DMMSG_BAD_WIDTH, 6900))
        return 0;
    const DM_HANDLE target = RequireHeap(heap, 6901);
    return target ? HandleOf(BDM_RecordListCreate(listFlags, width, target, 0, DEFAULT_CAPACITY, 0, 0)) : 0;
}

short WINAPI DM_RecordListDestroy(DM_HANDLE list)
{
    DMRec* const record = RequireRecordList(list, 7100);
    if (!record || RefusePrivate(record, 7101) || RefuseLocked(record, 7102) || RefuseChild(record, 7103) ||
        RefuseLockedUser(record, 7104))
        return REFUSED;
    return BDM_ObjDestroy(record);
}

short WINAPI DM_RecordListDelete(DM_HANDLE list, LONG start, LONG count)
{
    DMRec* const record = RequireRecordList(list, 7000);
    if (!record || RefusePrivate(record, 7001) || RefuseLocked(record, 7002) || RefuseNegativeStart(start, 7003) ||
        RefuseZeroCount(count, 7004))
        return REFUSED;
    return BDM_RecordListDelete(record, start, count);
}

DM_HANDLE WINAPI DM_RecordListExtract(DM_HANDLE list, LONG start, LONG count, DM_HANDLE heap)
{
    const DMRec* const record = RequireRecordList(list, 12000);
    if (!record || RefuseNegativeStart(start, 12001) || RefuseZeroCount(count, 12002))
        return 0;
    const DM_HANDLE target = RequireHeap(heap, 12003);
    if (!target)
        return 0;

    const WORD width = BDM_RecordListGetWidth(record);
    OwnedRecord extract(BDM_RecordListCreate(record->info, width, target, 0, DEFAULT_CAPACITY, 0, 0));
    if (Failed(!extract, DMOP_RECORD_LIST_CREATE, 12010) || !CopyRecords(record, start, count, extract.get(), 12011))
        return 0;
    return extract.release()->self;
}

LONG WINAPI DM_RecordListGetCount(DM_HANDLE list)
{
    const DMRec* const record = RequireRecordList(list, 7200);
    return record ? CountOf(record) : -1;
}

short WINAPI DM_RecordListGetNth(DM_HANDLE list, LONG n, void* buffer)
{
    const DMRec* const record = RequireRecordList(list, 7300);
    if (!record || Refuse(!buffer, DMMSG_NO_BUFFER, 7301))
        return REFUSED;
    if (RefuseOutside(n, CountOf(record), 7302))
    {
        std::memset(buffer, 0, BDM_RecordListGetWidth(record));
        return REFUSED;
    }
    return BDM_RecordListGetNth(record, n, buffer);
}

WORD WINAPI DM_RecordListGetWidth(DM_HANDLE list)
{
    const DMRec* const record = RequireRecordList(list, 7500);
    return record ? BDM_RecordListGetWidth(record) : 0;
}

short WINAPI DM_RecordListInsert(DM_HANDLE list, LONG position, const void* bytes)
{
    DMRec* const record = RequireRecordList(list, 7600);
    if (!record || RefuseLocked(record, 7601) || RefusePrivate(record, 7602) ||
        (record->HasInfo(DMLIST_POSITIONAL) && RefuseBadPosition(position, 7603)))
        return REFUSED;
    return BDM_RecordListInsert(record, position, bytes);
}

LONG WINAPI DM_RecordListLookup(DM_HANDLE list, LONG start, LONG count, WORD keyOffset, short keyLength,
                                const void* key, BOOL reportMiss)
{
    const DMRec* const record = RequireRecordList(list, 7700);
    if (!record || RefuseNegativeStart(start, 7701) || RefuseZeroCount(count, 7702) ||
        Refuse(keyOffset >= BDM_RecordListGetWidth(record), DMMSG_BAD_WIDTH, 7703) ||
        Refuse(keyLength == 0, DMMSG_EMPTY_KEY, 7704))
        return DM_REFUSED;
    return BDM_RecordListLookup(record, start, count, keyOffset, keyLength, key, reportMiss);
}

short WINAPI DM_RecordListReplace(DM_HANDLE list, LONG n, const void* bytes)
{
    DMRec* const record = RequireRecordList(list, 12600);
    if (!record || RefuseLocked(record, 12601) || RefusePrivate(record, 12602) ||
        RefuseOutside(n, CountOf(record), 12603))
        return REFUSED;
    return BDM_RecordListReplace(record, n, bytes);
}
