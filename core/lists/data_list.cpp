// Reading and changing the values of a data list.
#include "core/lists/data_list.h"

#include "standins/vnvalue/vnvalue.h"

namespace core
{
namespace
{

// Also gives DM_NOT_FOUND when MustSearchForRepeat finds no search necessary, so that result does
// not prove that the value is absent.
LONG FindRepeat(const DMRec* list, DM_DATA value, Repeats repeats)
{
    return MustSearchForRepeat(list, ObjectIn(value), repeats) ? FindItem(list, 0, -1, &value) : DM_NOT_FOUND;
}

bool RefuseRepeat(const DMRec* list, DM_DATA value, Repeats repeats, DMERR_LOCATION location)
{
    return Refuse(FindRepeat(list, value, repeats) != DM_NOT_FOUND, DMMSG_VALUE_PRESENT, location);
}

// Callers ask this only for values that are not children, so an owning list still accepts children
// and plain values.
bool RefuseIfOwning(const DMRec* list, DM_DATA value, DMERR_LOCATION location)
{
    return Refuse(list->HasInfo(DMLIST_OWNING) && DM_DataToHandle(value) != 0, DMMSG_OBJECT_NOT_ALLOWED, location);
}

// Inserts the same value count times, making the list's storage first if need be. It adds no user
// links; callers that need one do so afterwards.
bool AddValues(DMRec* list, LONG position, LONG count, DM_DATA value, DMERR_LOCATION location)
{
    NoteMember(list, ObjectIn(value));
    const bool added = EnsureSet(list, sizeof(DM_DATA)) && InsertItems(list, position, count, &value);
    return !PoolFailed(!added, DMPOOL_NOT_EXPANDED, location);
}

// A child skips the self, repeat and owning checks. The value goes in before the user link is
// made, so a failed link has to take it out again.
bool InsertValue(DMRec* list, LONG position, DM_DATA value, bool addUser, Repeats repeats)
{
    DMRec* const object = ObjectIn(value);
    if (!IsChild(object) && (RefuseSelfOrParent(list, object, 13210) || RefuseRepeat(list, value, repeats, 13213) ||
                             RefuseIfOwning(list, value, 13214)))
        return false;
    if (!AddValues(list, position, 1, value, 13215))
        return false;
    if (!addUser || AddRootAsUser(list, object))
        return true;
    // Without the link nobody would take the value out when the object dies.
    const LONG last = CountOf(list) - 1;
    // A position outside the list, such as AT_END, means that the value went to the end. With
    // three values before the insertion, last is 3: position 1 removes item 1, while AT_END
    // removes item 3.
    RemoveItems(list, IsInside(position, last) ? position : last, 1);
    return false;
}

// A child belongs to one list, so the extract gets its own copy and the value is rebuilt to carry
// that copy's handle. Other objects are shared through a user link.
bool AppendExtracted(DMRec* extract, DM_DATA value, Repeats repeats)
{
    OwnedRecord copy;
    if (const DMRec* const object = ObjectIn(value); IsChild(object))
    {
        copy = CopyChildInto(extract, object);
        if (Failed(!copy, DMOP_OBJ_COPY, 13113))
            return false;
        value = DM_DataFromHandle(copy->self);
    }
    if (Failed(!InsertValue(extract, AT_END, value, true, repeats), DMOP_DATA_LIST_INSERT, 13114))
        return false;
    // The list now holds the copy. Until here, a failed insertion would have destroyed it on
    // return.
    copy.release();
    return true;
}

} // namespace

// Values without an object are skipped, so places in the result do not match places in the list.
// Handles are not tested for live objects, and repeats stay in.
std::vector<DM_HANDLE> MembersOfDataList(const DMRec* list, LONG start, LONG count)
{
    std::vector<DM_HANDLE> members;
    for (const DM_DATA& value : RangeOf(ValuesOf(list), start, count))
    {
        if (const DM_HANDLE handle = DM_PDataToHandle(&value))
            members.push_back(handle);
    }
    return members;
}

// The order matters: all refusals come first, then the link to the new object, then the write, and
// only then the release of the old member. A failure thus happens while the list still holds its
// old value.
bool ReplaceValue(DMRec* list, LONG n, DM_DATA value, bool addUser, bool destroyOld, Repeats repeats)
{
    DMRec* const object = ObjectIn(value);
    // Judged by the handle in the value: a plain number has none and passes by both refusals.
    const bool refersToObject = DM_DataToHandle(value) != 0 && !IsChild(object);
    if (refersToObject && (Refuse(!BDM_IsObjXrefable(object), DMMSG_OBJECT_NOT_ALLOWED, 13710) ||
                           RefuseSelfOrParent(list, object, 13711)))
        return false;
    // Taken as a copy, because the slot is overwritten before the old member is released.
    const DM_DATA old = ValuesOf(list)[n];
    // Must come before the repeat check, which could otherwise find this very item and refuse it.
    if (old == value)
        return true;
    if (!IsChild(object) && (RefuseRepeat(list, value, repeats, 13713) || RefuseIfOwning(list, value, 13714)))
        return false;

    if (addUser && !AddRootAsUser(list, object))
        return false;
    NoteMember(list, object);
    // Pool records count from 1 and list items from 0, so item 0 is record 1.
    Heap_RecordSet(list->dataBlock, n + 1, &value);
    ReleaseReplacedMember(list, ObjectIn(old), addUser, destroyOld);
    return true;
}

} // namespace core

using namespace core;

LONG WINAPI BDM_DataListGetCount(const DMRec* list)
{
    return CountOf(list);
}

// The index is not checked here; it must already be in range, as DM_DataListGetNth makes sure.
short WINAPI BDM_DataListGetNth(const DMRec* list, LONG n, DM_DATA* value)
{
    Heap_RecordGet(list->dataBlock, n + 1, value);
    return 0;
}

short WINAPI BDM_DataListInsert(DMRec* list, LONG position, DM_DATA value, BOOL addUser)
{
    return CountErrors([&] { InsertValue(list, position, value, addUser, Repeats::Possible); });
}

// Adds no user links, so it suits plain values. The position counts only in a positional list;
// elsewhere the values go to the end. The repeat check compares with values already present, not
// the new ones with each other, and a count of zero or less succeeds without a change.
short WINAPI BDM_DataListExpand(DMRec* list, LONG position, LONG count, DM_DATA value)
{
    if (RefuseRepeat(list, value, Repeats::Possible, 13310))
        return REFUSED;
    const LONG place = list->HasInfo(DMLIST_POSITIONAL) ? position : AT_END;
    return count <= 0 || AddValues(list, place, count, value, 13311) ? 0 : 1;
}

short WINAPI BDM_DataListReplace(DMRec* list, LONG n, DM_DATA value, BOOL addUser, BOOL destroyOld)
{
    return CountErrors([&] { ReplaceValue(list, n, value, addUser, destroyOld, Repeats::Possible); });
}

short WINAPI BDM_DataListDelete(DMRec* list, LONG start, LONG count, BOOL dropUsers, BOOL destroyOwned)
{
    return DeleteRange(list, start, count, dropUsers, destroyOwned, MembersOfDataList);
}

// A miss gives DM_NOT_FOUND either way; reportMiss only decides whether a notice is left too.
LONG WINAPI BDM_DataListLookup(const DMRec* list, LONG start, LONG count, DM_DATA value, BOOL reportMiss)
{
    const LONG position = FindItem(list, start, count, &value);
    if (position == DM_NOT_FOUND && reportMiss)
        report.Notice(DMMSG_VALUE_NOT_FOUND, 13610);
    return position;
}

// The extract takes over the source's list flags. Without copyChildren, children are left out, so
// it can be shorter than the range. Any failure destroys the partial extract and returns null.
DMRec* WINAPI BDM_DataListExtract(const DMRec* list, LONG start, LONG count, BOOL copyChildren, DM_HANDLE heap)
{
    OwnedRecord extract(BDM_DataListCreate(heap, 0, list->info, DEFAULT_CAPACITY, 0, 0));
    if (Failed(!extract, DMOP_DATA_LIST_CREATE, 13110))
        return nullptr;
    const LONG end = start + CutCount(start, count, CountOf(list));
    for (LONG n = start; n < end; ++n)
    {
        DM_DATA value{};
        if (Failed(!Heap_RecordGet(list->dataBlock, n + 1, &value), DMOP_DATA_LIST_GET_NTH, 13112))
            return nullptr;
        if ((copyChildren || !IsChild(ObjectIn(value))) && !AppendExtracted(extract.get(), value, RepeatsIn(list)))
            return nullptr;
    }
    return extract.release();
}
