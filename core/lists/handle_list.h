// Handle lists as the rest of the core uses them. An entry is a RecRef, null when empty.
#pragma once

#include <vector>

#include "core/lists/members.h"
#include "core/lists/record_set.h"

namespace core
{

// The object lists of classes, and lists of users and sources.
constexpr WORD REFERENCE_LIST = DMLIST_ONE_KIND | DMLIST_REPEATS;
// The answer of a query, which may well find the answer itself.
constexpr WORD QUERY_LIST = DMLIST_ONE_KIND | DMLIST_SELF;

inline std::span<RecRef> EntriesOf(const DMRec* list)
{
    return ItemsOf<RecRef>(list);
}

// The objects of a range, without the empty entries.
std::vector<DM_HANDLE> MembersOfHandleList(const DMRec* list, LONG start = 0, LONG count = -1);

// Each of these reports its failure and then leaves the list as it was.
bool InsertEntry(DMRec* list, LONG position, DMRec* element, bool addUser, Repeats repeats = Repeats::Possible);
bool InsertEmptyEntries(DMRec* list, LONG position, LONG count);
bool ReplaceEntry(DMRec* list, LONG n, DMRec* element, bool addUser, bool destroyOld,
                  Repeats repeats = Repeats::Possible);

// Puts a new child in the place of an entry, or at the end for a position outside the list. Null on failure.
DMRec* PlaceChild(DMRec* list, LONG position, OwnedRecord child, DMERR_LOCATION notReplaced,
                  DMERR_LOCATION notAppended);

// The two halves of answering a query with a new list. The second takes a null answer, and objects that are distinct
// unless the list allows repeats.
OwnedRecord CreateAnswerList(int elementClass, WORD listFlags, DM_HANDLE heap, DMERR_LOCATION location);
DM_HANDLE FillAnswerList(OwnedRecord answer, std::span<DMRec* const> objects, DMERR_LOCATION location);

} // namespace core
