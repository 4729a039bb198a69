// The checked entries for handle lists.
#include "core/lists/handle_list.h"

using namespace core;

namespace
{

// Handle 0 is an empty entry.
bool RefuseDeadElement(DM_HANDLE element, DM_MESSAGE message, DMERR_LOCATION location)
{
    return Refuse(element != 0 && !DM_IsObj(element), message, location);
}

// A child is in a list at most once: putting it in again moves it.
LONG PositionOfChild(const DMRec* list, const DMRec* element)
{
    return IsChild(element) && MayHold(list, element) ? BDM_HandleListLookup(list, 0, -1, element, FALSE)
                                                      : DM_NOT_FOUND;
}

} // namespace

BOOL WINAPI DM_IsHandleList(DM_HANDLE handle)
{
    return BDM_IsHandleList(handle) != nullptr;
}

DM_HANDLE WINAPI DM_HandleListCreate(int elementClass, WORD listFlags, DM_HANDLE heap)
{
    const DM_HANDLE target = RequireHeap(heap, 3300, DMMSG_NOT_HEAP);
    if (!target || RefuseBadClassFilter(elementClass, 3301))
        return 0;
    return HandleOf(BDM_HandleListCreate(elementClass, listFlags, 0, target, 0, 0));
}

DM_HANDLE WINAPI DM_HandleListChildCreate(int elementClass, WORD listFlags, DM_HANDLE parent, LONG position)
{
    DMRec* const list = RefuseBadClassFilter(elementClass, 10600) ? nullptr : RequireHandleList(parent, 10601);
    const bool owning = (listFlags & DMLIST_OWNING) == DMLIST_OWNING;
    if (!list || RefusePrivate(list, 10602) || (!owning && RefuseChild(list, 10603)) ||
        Refuse(!DM_IsObjEligible(parent, DMCLASS_HANDLELIST), DMMSG_CLASS_NOT_TAKEN, 10604) ||
        RefuseBadPosition(position, 10605) || RefuseLocked(BDM_HandleListGetNth(list, position), 10606))
        return 0;

    OwnedRecord child(BDM_HandleListCreate(elementClass, listFlags, 0, list->heap, parent, 0));
    if (Failed(!child, DMOP_HANDLE_LIST_CREATE, 10608))
        return 0;
    return HandleOf(PlaceChild(list, position, std::move(child), 10609, 10610));
}

short WINAPI DM_HandleListDestroy(DM_HANDLE list)
{
    DMRec* const record = RequireHandleList(list, 3500);
    if (!record || RefusePrivate(record, 3501) || RefuseChild(record, 3502) || RefuseLocked(record, 3503) ||
        Refuse(HasLockedChild(MembersOfHandleList(record)), DMMSG_ENTRY_LOCKED, 3504) || RefuseLockedUser(record, 3505))
        return REFUSED;
    return BDM_ObjDestroy(record);
}

LONG WINAPI DM_HandleListGetCount(DM_HANDLE list)
{
    const DMRec* const record = RequireHandleList(list, 3600);
    return record ? CountOf(record) : -1;
}

DM_HANDLE WINAPI DM_HandleListGetNth(DM_HANDLE list, LONG n)
{
    const DMRec* const record = RequireHandleList(list, 3700);
    if (!record || RefuseOutside(n, CountOf(record), 3701))
        return 0;
    return HandleOf(BDM_HandleListGetNth(record, n));
}

int WINAPI DM_HandleListGetRestrict(DM_HANDLE list)
{
    const DMRec* const record = RequireHandleList(list, 3900);
    return record ? BDM_HandleListGetRestrict(record) : -1;
}

short WINAPI DM_HandleListInsert(DM_HANDLE list, LONG position, DM_HANDLE element)
{
    DMRec* const record = RequireHandleList(list, 4100);
    if (!record || RefusePrivate(record, 4101) || RefuseLocked(record, 4102) ||
        RefuseDeadElement(element, DMMSG_NOT_OBJECT, 4104))
        return REFUSED;
    DMRec* const member = BDM_IsObj(element);
    const bool positional = IsChild(member) || record->HasInfo(DMLIST_POSITIONAL);
    if ((positional && RefuseBadPosition(position, 4103)) || RefuseForeignChild(record, member, 4105))
        return REFUSED;

    const LONG current = PositionOfChild(record, member);
    if (current == DM_NOT_FOUND)
        return BDM_HandleListInsert(record, position, member, TRUE);
    MoveItem(EntriesOf(record), current, position);
    return 0;
}

short WINAPI DM_HandleListInsertNulls(DM_HANDLE list, LONG position, LONG count)
{
    DMRec* const record = RequireHandleList(list, 9400);
    if (!record || RefusePrivate(record, 9401) || RefuseLocked(record, 9402) || RefuseBadPosition(position, 9403) ||
        Refuse(count <= 0, DMMSG_BAD_COUNT, 9404) ||
        Refuse(!record->HasInfo(DMLIST_EMPTIES), DMMSG_EMPTY_NOT_ALLOWED, 9405))
        return REFUSED;
    return BDM_HandleListInsertNulls(record, position, count);
}

short WINAPI DM_HandleListReplace(DM_HANDLE list, LONG n, DM_HANDLE element)
{
    DMRec* const record = RequireHandleList(list, 9500);
    if (!record || RefuseOutside(n, CountOf(record), 9501) || RefuseDeadElement(element, DMMSG_NOT_OBJECT, 9502) ||
        RefuseLocked(record, 9503) || RefusePrivate(record, 9504))
        return REFUSED;
    DMRec* const member = BDM_IsObj(element);
    const LONG current = PositionOfChild(record, member);
    if (RefuseForeignChild(record, member, 9505))
        return REFUSED;
    if (current == n)
        return 0;
    if (Refuse(IsChild(member) && IsLockedChild(BDM_HandleListGetNth(record, n)), DMMSG_LOCKED, 9506))
        return REFUSED;

    if (current != DM_NOT_FOUND)
    {
        RemoveItems(record, current, 1);
        n -= current < n ? 1 : 0;
    }
    return BDM_HandleListReplace(record, n, member, TRUE, TRUE);
}

short WINAPI DM_HandleListDelete(DM_HANDLE list, LONG start, LONG count)
{
    DMRec* const record = RequireHandleList(list, 3400);
    if (!record || RefusePrivate(record, 3401) || RefuseLocked(record, 3402) || RefuseZeroCount(count, 3404) ||
        RefuseNegativeStart(start, 3403) ||
        Refuse(HasLockedChild(MembersOfHandleList(record, start, count)), DMMSG_ENTRY_LOCKED, 3405))
        return REFUSED;
    return BDM_HandleListDelete(record, start, count, TRUE, TRUE);
}

LONG WINAPI DM_HandleListLookup(DM_HANDLE list, LONG start, LONG count, DM_HANDLE element, BOOL reportMiss)
{
    const DMRec* const record = RequireHandleList(list, 4200);
    if (!record || RefuseDeadElement(element, DMMSG_ELEMENT_NOT_OBJECT, 4201) || RefuseNegativeStart(start, 4202) ||
        RefuseZeroCount(count, 4203))
        return DM_REFUSED;
    return BDM_HandleListLookup(record, start, count, BDM_IsObj(element), reportMiss);
}

DM_HANDLE WINAPI DM_HandleListExtract(DM_HANDLE list, LONG start, LONG count, int elementClass, BOOL copyChildren,
                                      DM_HANDLE heap)
{
    const DMRec* const record = RequireHandleList(list, 10800);
    if (!record || RefuseZeroCount(count, 10801) || RefuseNegativeStart(start, 10802) ||
        RefuseBadClassFilter(elementClass, 10803))
        return 0;
    const DM_HANDLE target = RequireHeap(heap, 10804, DMMSG_NOT_HEAP);
    return target ? HandleOf(BDM_HandleListExtract(record, start, count, elementClass, copyChildren, target)) : 0;
}
