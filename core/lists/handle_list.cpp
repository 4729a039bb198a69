// Reading and changing the entries of a handle list.
#include "core/lists/handle_list.h"

namespace core
{
namespace
{

// Seven checks, at consecutive locations.
bool RefuseElement(const DMRec* list, const DMRec* element, Repeats repeats, DMERR_LOCATION first)
{
    // A null element stands for an empty entry, which only a list with DMLIST_EMPTIES accepts. No
    // other check applies to it.
    if (!element)
        return Refuse(!list->HasInfo(DMLIST_EMPTIES), DMMSG_EMPTY_NOT_ALLOWED, first + 4);
    // Children pass without the checks below, including the class restriction and the owning rule.
    if (element->IsChild())
        return false;

    // DMCLASS_BASE as the restriction admits every class.
    const int restriction = BDM_HandleListGetRestrict(list);
    if (Refuse(restriction != DMCLASS_BASE && restriction != element->Class(), DMMSG_BAD_CLASS, first) ||
        RefuseSelfOrParent(list, element, first + 1))
        return true;
    const bool repeated = MustSearchForRepeat(list, element, repeats) &&
                          BDM_HandleListLookup(list, 0, -1, element, FALSE) != DM_NOT_FOUND;
    // Only objects that are no children get this far, so an owning list turns them all down.
    return Refuse(repeated, DMMSG_ENTRY_PRESENT, first + 5) ||
           Refuse(list->HasInfo(DMLIST_OWNING), DMMSG_OBJECT_NOT_ALLOWED, first + 6);
}

// Shared by real and empty entries. The storage is made on first use, and its failure is reported
// at a location of its own, apart from a lack of room.
bool AddEntries(DMRec* list, LONG position, LONG count, RecRef entry, DMERR_LOCATION noSet, DMERR_LOCATION noRoom)
{
    if (PoolFailed(!EnsureSet(list, sizeof(RecRef)), DMPOOL_NO_SET, noSet))
        return false;
    if (!PoolFailed(!InsertItems(list, position, count, &entry), DMPOOL_NOT_EXPANDED, noRoom))
        return true;
    if (CountOf(list) == 0)
        RemoveItems(list, 0, 0);
    return false;
}

// A child is copied into the extract, while other entries, empty ones included, go in as they are.
// The copy stays owned here until the insertion succeeds, so a failure destroys it.
bool AppendExtracted(DMRec* extract, DMRec* entry, Repeats repeats)
{
    OwnedRecord copy = IsChild(entry) ? CopyChildInto(extract, entry) : nullptr;
    if (Failed(IsChild(entry) && !copy, DMOP_OBJ_COPY, 10811) ||
        Failed(!InsertEntry(extract, AT_END, copy ? copy.get() : entry, true, repeats), DMOP_HANDLE_LIST_INSERT, 10812))
        return false;
    copy.release();
    return true;
}

} // namespace

// Empty entries are skipped, so the result can be shorter than the range and its places need not
// match the list's.
std::vector<DM_HANDLE> MembersOfHandleList(const DMRec* list, LONG start, LONG count)
{
    std::vector<DM_HANDLE> members;
    for (const RecRef entry : RangeOf(EntriesOf(list), start, count))
    {
        if (entry.handle != 0)
            members.push_back(entry.handle);
    }
    return members;
}

// Checks the element, inserts it and then adds the user link; if the link fails, the entry is
// removed again.
bool InsertEntry(DMRec* list, LONG position, DMRec* element, bool addUser, Repeats repeats)
{
    if (RefuseElement(list, element, repeats, 4110))
        return false;
    // Taken before the insertion, so it is also the index that an appended entry gets: with three
    // entries before, the new one is at 3, which the removal below relies on.
    const LONG count = CountOf(list);
    // Position 1 of three entries is used as given for a child or in a positional list. Position
    // 3, or any position in other cases, means the end.
    const bool placed = IsInside(position, count) && (IsChild(element) || list->HasInfo(DMLIST_POSITIONAL));
    if (!AddEntries(list, placed ? position : AT_END, 1, element, 4117, 4118))
        return false;
    NoteMember(list, element);
    if (!addUser || AddRootAsUser(list, element))
        return true;
    // Without the link nobody would take the entry out when the element dies.
    RemoveItems(list, placed ? position : count, 1);
    return false;
}

// Unlike InsertEntry, this does not ask for DMLIST_EMPTIES and passes the position on unchanged. A
// count of zero or less succeeds without a change.
bool InsertEmptyEntries(DMRec* list, LONG position, LONG count)
{
    return count <= 0 || AddEntries(list, position, count, nullptr, 9410, 9411);
}

// The new element is checked and linked before the write, and the old one is released after it, so
// a refusal or failed link leaves the entry as it was.
bool ReplaceEntry(DMRec* list, LONG n, DMRec* element, bool addUser, bool destroyOld, Repeats repeats)
{
    DMRec* const old = BDM_HandleListGetNth(list, n);
    // Putting the same object back succeeds at once; the repeat check below could otherwise find
    // this entry and refuse it.
    if (element && element == old)
        return true;
    if (RefuseElement(list, element, repeats, 9510) || (addUser && !AddRootAsUser(list, element)))
        return false;
    NoteMember(list, element);
    const RecRef entry = element;
    Heap_RecordSet(list->dataBlock, n + 1, &entry);
    ReleaseReplacedMember(list, old, addUser, destroyOld);
    return true;
}

// Takes over the child. A position inside the list replaces that entry and destroys the old
// member; any other position appends. On failure the child is destroyed on return and the result
// is null.
DMRec* PlaceChild(DMRec* list, LONG position, OwnedRecord child, DMERR_LOCATION notReplaced, DMERR_LOCATION notAppended)
{
    const bool failed =
        IsInside(position, CountOf(list))
            ? Failed(!ReplaceEntry(list, position, child.get(), true, true), DMOP_HANDLE_LIST_REPLACE, notReplaced)
            : Failed(!InsertEntry(list, AT_END, child.get(), true), DMOP_HANDLE_LIST_INSERT, notAppended);
    return failed ? nullptr : child.release();
}

// The failure is reported here, and null goes back to the caller; FillAnswerList accepts that
// null.
OwnedRecord CreateAnswerList(int elementClass, WORD listFlags, DM_HANDLE heap, DMERR_LOCATION location)
{
    OwnedRecord list(BDM_HandleListCreate(elementClass, listFlags, 0, heap, 0, 0));
    Failed(!list, DMOP_HANDLE_LIST_CREATE, location);
    return list;
}

// Gives a full answer or none: one failed insertion destroys the list and returns 0. The repeat
// search is ruled out, so callers must pass each object just once.
DM_HANDLE FillAnswerList(OwnedRecord answer, std::span<DMRec* const> objects, DMERR_LOCATION location)
{
    if (!answer)
        return 0;
    for (DMRec* const object : objects)
    {
        if (Failed(!InsertEntry(answer.get(), AT_END, object, true, Repeats::RuledOut), DMOP_HANDLE_LIST_INSERT,
                   location))
            return 0;
    }
    return answer.release()->self;
}

} // namespace core

using namespace core;

LONG WINAPI BDM_HandleListGetCount(const DMRec* list)
{
    return CountOf(list);
}

// Null stands for an empty entry, an index past the end and a list without storage alike. The
// heap's destructor relies on this when it looks at entry 0 of a list that may have just run
// empty.
DMRec* WINAPI BDM_HandleListGetNth(const DMRec* list, LONG n)
{
    // The bound keeps n + 1 from overflowing: n = MAXLONG is turned away before the addition.
    const bool possible = list->dataBlock != 0 && IsInside(n, MAXLONG);
    const auto* const entry = possible ? static_cast<RecRef*>(Heap_RecordGetAddress(list->dataBlock, n + 1)) : nullptr;
    return entry ? entry->get() : nullptr;
}

// The info word holds the element class in its class bits and the list flags in the others.
int WINAPI BDM_HandleListGetRestrict(const DMRec* list)
{
    return list->info & DMOBJ_CLASS_MASK;
}

short WINAPI BDM_HandleListInsert(DMRec* list, LONG position, DMRec* element, BOOL addUser)
{
    return CountErrors([&] { InsertEntry(list, position, element, addUser); });
}

short WINAPI BDM_HandleListInsertNulls(DMRec* list, LONG position, LONG count)
{
    return CountErrors([&] { InsertEmptyEntries(list, position, count); });
}

short WINAPI BDM_HandleListReplace(DMRec* list, LONG n, DMRec* element, BOOL addUser, BOOL destroyOld)
{
    return CountErrors([&] { ReplaceEntry(list, n, element, addUser, destroyOld); });
}

short WINAPI BDM_HandleListDelete(DMRec* list, LONG start, LONG count, BOOL dropUsers, BOOL destroyOwned)
{
    return DeleteRange(list, start, count, dropUsers, destroyOwned, MembersOfHandleList);
}

// A null element searches for an empty entry. The notice on a miss does not change the result.
LONG WINAPI BDM_HandleListLookup(const DMRec* list, LONG start, LONG count, const DMRec* element, BOOL reportMiss)
{
    const RecRef key = element;
    const LONG position = FindItem(list, start, count, &key);
    if (position == DM_NOT_FOUND && reportMiss)
        report.Notice(DMMSG_ENTRY_NOT_FOUND, 4210);
    return position;
}

// The extract is restricted to elementClass but keeps the source's flags. Failure at any entry
// destroys the extract and returns null.
DMRec* WINAPI BDM_HandleListExtract(const DMRec* list, LONG start, LONG count, int elementClass, BOOL copyChildren,
                                    DM_HANDLE heap)
{
    // Read first: the source may be the very list that the extract, or a copy in it, is entered in.
    const std::span<RecRef> range = RangeOf(EntriesOf(list), start, count);
    const std::vector<RecRef> entries(range.begin(), range.end());

    OwnedRecord extract = CreateAnswerList(elementClass, list->info, heap, 10810);
    if (!extract)
        return nullptr;
    for (DMRec* const entry : entries)
    {
        // DMCLASS_BASE lets every entry through, empty ones too; a specific class leaves empty
        // entries out.
        const bool ofClass = elementClass == DMCLASS_BASE || (entry && entry->Class() == elementClass);
        // Children are left out unless copies were asked for, so the extract can be shorter than
        // the range.
        if (ofClass && (copyChildren || !IsChild(entry)) && !AppendExtracted(extract.get(), entry, RepeatsIn(list)))
            return nullptr;
    }
    return extract.release();
}
