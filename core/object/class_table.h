// The class table. Objects have no virtual functions: an operation is found by the class number in the record.
#pragma once

#include "include/vncore_unchecked.h"

namespace core
{

// The class's own method, else the base class's. A record that holds no object has only the latter.
template <class Method>
Method MethodOf(int objClass, Method DMClassMethods::*slot)
{
    const DMClassMethods* const table = BDM_GetObjTable();
    const Method own = DM_IsClassValid(objClass) ? table[objClass].*slot : nullptr;
    return own ? own : table[DMCLASS_BASE].*slot;
}

// For a copy that is to be built in a given record: destroys what lives there.
void VacateRecord(DM_HANDLE heap, LONG index);

void RegisterBaseClass();
void RegisterDataListClass();
void RegisterDirectoryClass();
void RegisterHandleListClass();
void RegisterHeapClass();
void RegisterRecordListClass();
void RegisterTextLineClass();

} // namespace core
