// Object names. A name is a private text line in one of the two records after its object, and is entered in two
// directories: the task's and the class's.
#pragma once

#include <string>
#include <string_view>

#include "include/vncore_unchecked.h"

namespace core
{

constexpr bool IsNameKind(int kind)
{
    return kind == DMSL_SHORT || kind == DMSL_LONG;
}

constexpr int KindOrObjectList(int kind)
{
    return IsNameKind(kind) ? kind : DMSL_OBJLIST;
}

constexpr DWORD DistanceToName(int kind)
{
    return kind == DMSL_SHORT ? 1 : 2;
}

inline DMRec* NameRecordOf(const DMRec* object, int kind)
{
    return object->After(DistanceToName(kind));
}

inline DMRec* OwnerOfName(const DMRec* nameRecord, int kind)
{
    return nameRecord ? BDM_HndGetPtr(nameRecord->self - DistanceToName(kind)) : nullptr;
}

// A long name's words in sorted order, so that it is the same name however they are arranged.
std::string CanonicalForm(std::string_view longName);

// The default ObjSetName method.
short WINAPI SetNameInNameRecord(DM_HANDLE object, int kind, DWORD nameBlock, int classValue);

} // namespace core
