// The checked entries for data lists.
#include "core/lists/data_list.h"
#include "standins/vnvalue/vnvalue.h"

using namespace core;

namespace
{

DMRec* RequireDataList(DM_HANDLE handle, DMERR_LOCATION location)
{
    return Require(BDM_IsDataList(handle), DMMSG_NOT_DATA_LIST, location);
}

// A value of no data class is refused here, before it can reach the list through an insertion or a
// replacement.
bool RefuseClassless(DM_DATA value, DMERR_LOCATION location)
{
    return Refuse(DM_PDataGetDataClass(&value) == DM_DATACLASS_NONE, DMMSG_VALUE_NOT_ALLOWED, location);
}

// A child is in a list at most once: putting it in again moves it.
LONG PositionOfChild(const DMRec* list, DM_DATA value)
{
    // MayHold is asked first to spare a search of the whole list. Plain values and objects that
    // are no children give DM_NOT_FOUND, so callers treat them as new.
    const DMRec* const object = ObjectIn(value);
    return IsChild(object) && MayHold(list, object) ? FindItem(list, 0, -1, &value) : DM_NOT_FOUND;
}

} // namespace

BOOL WINAPI DM_IsDataList(DM_HANDLE handle)
{
    return BDM_IsDataList(handle) != nullptr;
}

// The list is made without object flags or a parent, so the caller has to destroy it.
DM_HANDLE WINAPI DM_DataListCreate(WORD listFlags, DM_HANDLE heap)
{
    const DM_HANDLE target = RequireHeap(heap, 12800, DMMSG_NOT_HEAP);
    return target ? HandleOf(BDM_DataListCreate(target, 0, listFlags, DEFAULT_CAPACITY, 0, 0)) : 0;
}

// Destroying a list destroys its children too, so one locked child is enough to refuse. The checks
// all run before anything is changed.
short WINAPI DM_DataListDestroy(DM_HANDLE list)
{
    DMRec* const record = RequireDataList(list, 13000);
    if (!record || RefusePrivate(record, 13001) || RefuseChild(record, 13002) || RefuseLocked(record, 13003) ||
        Refuse(HasLockedChild(MembersOfDataList(record)), DMMSG_ENTRY_LOCKED, 13004) || RefuseLockedUser(record, 13005))
        return REFUSED;
    return BDM_ObjDestroy(record);
}

// Only children inside the given range are tested for locks; a locked child elsewhere in the list
// does not matter.
short WINAPI DM_DataListDelete(DM_HANDLE list, LONG start, LONG count)
{
    DMRec* const record = RequireDataList(list, 12900);
    if (!record || RefusePrivate(record, 12901) || RefuseLocked(record, 12902) || RefuseNegativeStart(start, 12903) ||
        RefuseZeroCount(count, 12904) ||
        Refuse(HasLockedChild(MembersOfDataList(record, start, count)), DMMSG_ENTRY_LOCKED, 12905))
        return REFUSED;
    return BDM_DataListDelete(record, start, count, TRUE, TRUE);
}

// Objects are refused because expansion makes no user links for them. A count above 1 is refused
// in a list without repeats, since the new values would repeat one another.
short WINAPI DM_DataListExpand(DM_HANDLE list, LONG position, LONG count, DM_DATA value)
{
    DMRec* const record = RequireDataList(list, 13300);
    const short dataClass = DM_PDataGetDataClass(&value);
    if (!record || RefusePrivate(record, 13301) || RefuseLocked(record, 13302) ||
        RefuseNegativeStart(position, 13303) || Refuse(count <= 0, DMMSG_COUNT_NOT_POSITIVE, 13304) ||
        Refuse(count > 1 && !record->HasInfo(DMLIST_REPEATS), DMMSG_VALUE_PRESENT, 13305) ||
        Refuse(dataClass == DM_DATACLASS_NONE || dataClass == DM_DATACLASS_OBJECT, DMMSG_VALUE_NOT_ALLOWED, 13306))
        return REFUSED;
    return BDM_DataListExpand(record, position, count, value);
}

// The source is only read, so a private or locked list is accepted here, unlike in the entries
// that change one.
DM_HANDLE WINAPI DM_DataListExtract(DM_HANDLE list, LONG start, LONG count, BOOL copyChildren, DM_HANDLE heap)
{
    const DMRec* const record = RequireDataList(list, 13100);
    if (!record || RefuseZeroCount(count, 13101) || RefuseNegativeStart(start, 13102))
        return 0;
    const DM_HANDLE target = RequireHeap(heap, 13103, DMMSG_NOT_HEAP);
    return target ? HandleOf(BDM_DataListExtract(record, start, count, copyChildren, target)) : 0;
}

// A refusal gives -1, so 0 is left to mean an empty list.
LONG WINAPI DM_DataListGetCount(DM_HANDLE list)
{
    const DMRec* const record = RequireDataList(list, 13400);
    return record ? CountOf(record) : -1;
}

short WINAPI DM_DataListGetNth(DM_HANDLE list, LONG n, DM_DATA* value)
{
    // Set before any check, so that the caller finds the NA value after a refusal instead of
    // leftover memory. A null address is refused further down.
    if (value)
        DM_PDataFromNan(DM_NAN_NA, value);
    const DMRec* const record = RequireDataList(list, 13500);
    if (!record || RefuseOutside(n, CountOf(record), 13501) || Refuse(!value, DMMSG_NO_ADDRESS, 13502))
        return REFUSED;
    return BDM_DataListGetNth(record, n, value);
}

// A child that is already in the list is moved to the position; anything else is inserted with a
// user link.
short WINAPI DM_DataListInsert(DM_HANDLE list, LONG position, DM_DATA value)
{
    DMRec* const record = RequireDataList(list, 13200);
    if (!record || RefusePrivate(record, 13201) || RefuseLocked(record, 13202))
        return REFUSED;
    const DMRec* const object = ObjectIn(value);
    // A child has a place in any list, so its position is checked even where the list is not
    // positional.
    const bool positional = IsChild(object) || record->HasInfo(DMLIST_POSITIONAL);
    if ((positional && RefuseBadPosition(position, 13203)) || RefuseClassless(value, 13204) ||
        RefuseForeignChild(record, object, 13205))
        return REFUSED;

    const LONG current = PositionOfChild(record, value);
    if (current == DM_NOT_FOUND)
        return BDM_DataListInsert(record, position, value, TRUE);
    // The child is a member already, so only the order changes: no link is added and nothing is
    // released.
    MoveItem(ValuesOf(record), current, position);
    return 0;
}

// DM_REFUSED tells a rejected call apart from a search without a match, which gives DM_NOT_FOUND.
LONG WINAPI DM_DataListLookup(DM_HANDLE list, LONG start, LONG count, DM_DATA value, BOOL reportMiss)
{
    const DMRec* const record = RequireDataList(list, 13600);
    if (!record || RefuseNegativeStart(start, 13601) || RefuseZeroCount(count, 13602))
        return DM_REFUSED;
    return BDM_DataListLookup(record, start, count, value, reportMiss);
}

// A child that sits elsewhere in the list is taken from its old place first, so that it does not
// end up there twice and the list becomes one shorter.
short WINAPI DM_DataListReplace(DM_HANDLE list, LONG n, DM_DATA value)
{
    DMRec* const record = RequireDataList(list, 13700);
    if (!record || RefuseOutside(n, CountOf(record), 13701) || RefuseLocked(record, 13702) ||
        RefusePrivate(record, 13703) || RefuseClassless(value, 13704) ||
        RefuseForeignChild(record, ObjectIn(value), 13705))
        return REFUSED;

    const LONG current = PositionOfChild(record, value);
    // A child that already sits at n needs no removal; ReplaceValue then finds the same value
    // there and leaves it.
    if (current != DM_NOT_FOUND && current != n)
    {
        // The value about to be displaced must be tested before the removal below, so that a
        // refusal leaves the list as it was.
        if (Refuse(IsLockedChild(ObjectIn(ValuesOf(record)[n])), DMMSG_LOCKED, 13706))
            return REFUSED;
        // Only the entry is removed. BDM_DataListDelete with its destroy flag would end the child
        // that is about to be placed.
        RemoveItems(record, current, 1);
        // Items after the removed one move down. In A, B, C, D, replacing C (n = 2) with A removes
        // item 0, which puts C at 1, so n becomes 1. Replacing B with D removes item 3 and n stays
        // 1.
        n -= current < n ? 1 : 0;
    }
    return BDM_DataListReplace(record, n, value, TRUE, TRUE);
}
