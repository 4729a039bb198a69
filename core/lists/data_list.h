// Data lists: ordered 8-byte values, of which some may carry objects.
#pragma once

#include <vector>

#include "core/lists/members.h"
#include "core/lists/record_set.h"

namespace core
{

inline std::span<DM_DATA> ValuesOf(const DMRec* list)
{
    return ItemsOf<DM_DATA>(list);
}

// The live object that a value carries, else null.
inline DMRec* ObjectIn(DM_DATA value)
{
    return BDM_IsObj(DM_DataToHandle(value));
}

// The handles that the values of a range carry.
std::vector<DM_HANDLE> MembersOfDataList(const DMRec* list, LONG start = 0, LONG count = -1);

// Reports its failure and then leaves the list as it was.
bool ReplaceValue(DMRec* list, LONG n, DM_DATA value, bool addUser, bool destroyOld, Repeats repeats);

} // namespace core
