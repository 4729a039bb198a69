/*
 * Ties the grid's objects to the data manager and to the life of a task. Loading the DLL registers
 * the task callback and the method tables; unloading runs the same registration with null and
 * empty tables, so no pointer into the DLL stays registered. View classes are kept apart from the
 * object stores, in a map by task and name.
 */
#include "standins/vngrid/grid.h"
#include "support/text.h"

using namespace grid;

namespace
{

// A view class is no more than its name here.
std::map<std::pair<DM_HANDLE, std::string>, DM_HANDLE> viewClasses;

BOOL WINAPI OnTaskEvent(DM_HANDLE task, BOOL query)
{
    if (!query)
    {
        // Frames go first, so that destroying a selection finds none of this task's frames left to
        // update.
        frames.DestroyAllOf(task);
        selections.DestroyAllOf(task);
        std::erase_if(viewClasses, [task](const auto& entry) { return entry.first.first == task; });
    }
    return TRUE;
}

void Register(HINSTANCE instance)
{
    constexpr DMClassMethods none;
    BDM_RegisterDDM(instance, 0, nullptr, instance ? OnTaskEvent : nullptr);
    BDM_ClassInit(DMCLASS_SELECTION, instance ? &SELECTION_METHODS : &none);
    BDM_ClassInit(DMCLASS_EDGE, instance ? &FRAME_AND_EDGE_METHODS : &none);
    BDM_ClassInit(DMCLASS_SEGMENT, instance ? &SEGMENT_METHODS : &none);
    BDM_ClassInit(DMCLASS_CURSOR, instance ? &CURSOR_METHODS : &none);
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH || reason == DLL_PROCESS_DETACH)
        Register(reason == DLL_PROCESS_ATTACH ? instance : nullptr);
    return TRUE;
}

DM_HANDLE WINAPI DM_ViewClassRegister(DM_HANDLE task, const char* name, int, int)
{
    if (!DM_IsTask(task) || TextOrEmpty(name).empty())
    {
        report.Argument(DM_IsTask(task) ? DMMSG_MISSING_STRING : DMMSG_NOT_TASK, 300);
        return 0;
    }
    DM_HANDLE& handle = viewClasses[{task, ToUpper(name)}];
    // The key is upper case, so "Sales" and "SALES" share one handle.
    if (handle == 0)
        handle = dm::HandleOf(BDM_TextLineCreate(name, 0, BDM_ObjDecodeHeap(task), 0, DMOBJ_PRIVATE, 0));
    return handle;
}
