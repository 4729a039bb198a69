/*
 * Connects index lists, dimensions and variables to the data manager, and the reply handler to the
 * server services, when the DLL loads. Unloading replaces them with null and empty tables.
 */
#include "standins/vnmodel/model.h"

using namespace model;

namespace
{

BOOL WINAPI OnTaskEvent(DM_HANDLE task, BOOL query)
{
    if (!query)
    {
        // Lists go before the variables and dimensions whose handles they hold.
        indexLists.DestroyAllOf(task);
        variables.DestroyAllOf(task);
        dimensions.DestroyAllOf(task);
    }
    return TRUE;
}

void Register(HINSTANCE instance)
{
    constexpr DMClassMethods none;
    BDM_RegisterEDM(instance, 0, nullptr, instance ? OnTaskEvent : nullptr);
    VDM_REGISTEREDM(instance ? TakeReplyValue : nullptr);
    BDM_ClassInit(DMCLASS_INDEXLIST, instance ? &INDEX_LIST_METHODS : &none);
    BDM_ClassInit(DMCLASS_DIM, instance ? &DIMENSION_METHODS : &none);
    BDM_ClassInit(DMCLASS_VAR, instance ? &VARIABLE_METHODS : &none);
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH || reason == DLL_PROCESS_DETACH)
        Register(reason == DLL_PROCESS_ATTACH ? instance : nullptr);
    return TRUE;
}
