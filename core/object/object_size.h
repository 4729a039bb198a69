// The pieces from which the classes add up an object's size.
#pragma once

#include "include/vncore_sibling.h"

namespace core
{

// Sizes count a pool allocation with 16 bits.
inline DWORD SizeOfBlock(DWORD blockOrSet)
{
    return blockOrSet != 0 ? LOWORD(Heap_AllocSize(blockOrSet)) : 0;
}

inline DWORD SizeOfUsersList(const DMRec* object)
{
    return BDM_IsObjXrefable(object) && object->Users() ? BDM_ObjGetSize(object->Users(), FALSE) : 0;
}

// The ObjGetSize method of a class whose only part is its users list.
inline DWORD WINAPI SizeOfPlainObject(const DMRec* object, BOOL withParts)
{
    return sizeof(DMRec) + SizeOfBlock(object->dataBlock) + (withParts ? SizeOfUsersList(object) : 0);
}

} // namespace core
