// What the library does when a process loads and unloads it.
#include "core/object/class_table.h"
#include "core/records/record_table.h"
#include "core/task/snoop_window.h"
#include "core/task/task_slots.h"
#include "standins/vnfault/vnfault.h"

namespace core
{
namespace
{

// The slots are chained and the error handling is started before any class is registered. A false
// from EH_Initialize or RegisterSnoopClass becomes the result of DllMain.
bool AttachToProcess()
{
    ChainFreeSlots();
    if (EH_Initialize() != EH_OK)
        return false;
    MeasureGrowthStep();
    RegisterBaseClass();
    RegisterDataListClass();
    RegisterDirectoryClass();
    RegisterHandleListClass();
    RegisterHeapClass();
    RegisterRecordListClass();
    RegisterTextLineClass();
    return RegisterSnoopClass();
}

} // namespace
} // namespace core

// Windows abandons the load when this returns FALSE for a process attach. Thread notifications
// need no work and just get TRUE.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH)
        return core::AttachToProcess();
    if (reason == DLL_PROCESS_DETACH)
        core::UnregisterSnoopClass();
    return TRUE;
}

void* WINAPI BDM_GetDM0Addr()
{
    return nullptr;
}

void* WINAPI BDM_GetTimeAddr()
{
    return nullptr;
}

void* WINAPI BDM_GetTimeBuf()
{
    return nullptr;
}
