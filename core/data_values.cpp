// Data values that carry an object.
#include "core/checks.h"
#include "standins/vnvalue/vnvalue.h"

using namespace core;

namespace
{

// Adding a class number to this base gives the tag for that class: DMCLASS_TASK itself lands on
// DM_TAG_FIRST_OBJECT, and a class numbered two higher lands on DM_TAG_FIRST_OBJECT + 2. The tags
// must therefore run in the same order as the class numbers.
constexpr WORD OBJECT_TAG_BASE = DM_TAG_FIRST_OBJECT - DMCLASS_TASK;

// The tag comes from the class in the object's record, so a handle that RequireObject turns down
// yields the NA value instead of an object value.
DM_DATA ValueOf(DM_HANDLE handle, DMERR_LOCATION location)
{
    const DMRec* const object = RequireObject(handle, location);
    if (!object)
        return DM_DataFromNan(DM_NAN_NA);
    return DM_DATA::Tagged(static_cast<WORD>(OBJECT_TAG_BASE + object->Class()), handle);
}

// A value without an object comes back unchanged and the heap is not used. A failed copy gives the
// NA value.
DM_DATA CopyOf(DM_DATA value, DM_HANDLE heap, DMERR_LOCATION location)
{
    if (DM_PDataGetDataClass(&value) != DM_DATACLASS_OBJECT)
        return value;
    const DM_HANDLE copy = DM_ObjCopy(value.Payload(), heap);
    return Failed(copy == 0, DMOP_OBJ_COPY, location) ? DM_DataFromNan(DM_NAN_NA) : DM_DataFromHandle(copy);
}

} // namespace

DM_DATA WINAPI DM_DataFromHandle(DM_HANDLE object)
{
    return ValueOf(object, 8500);
}

DM_DATA* WINAPI DM_PDataFromHandle(DM_HANDLE object, DM_DATA* value)
{
    *value = ValueOf(object, 14200);
    return value;
}

DM_HANDLE WINAPI DM_DataToHandle(DM_DATA value)
{
    return DM_PDataToHandle(&value);
}

// The handle is returned as stored, without a test that its object still exists; 0 means that the
// value carries none.
DM_HANDLE WINAPI DM_PDataToHandle(const DM_DATA* value)
{
    return DM_PDataGetDataClass(value) == DM_DATACLASS_OBJECT ? value->Payload() : 0;
}

BOOL WINAPI DM_IsDataText(DM_DATA value)
{
    return DM_PIsDataText(&value);
}

BOOL WINAPI DM_PIsDataText(const DM_DATA* value)
{
    return DM_IsText(DM_PDataToHandle(value));
}

DM_DATA WINAPI DM_DataCopy(DM_DATA value, DM_HANDLE heap)
{
    return CopyOf(value, heap, 8400);
}

// The source is read in full before the destination is written, so both may be the same address.
DM_DATA* WINAPI DM_PDataCopy(const DM_DATA* source, DM_DATA* destination, DM_HANDLE heap)
{
    *destination = CopyOf(*source, heap, 14100);
    return destination;
}
