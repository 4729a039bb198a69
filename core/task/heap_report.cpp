// A task's use of memory and handles, written to the debugger's output.
#include "core/checks.h"
#include "core/heap.h"
#include "core/lists/handle_list.h"
#include "support/text.h"

using namespace core;

namespace
{

void Write(const std::string& text)
{
    OutputDebugStringA(text.c_str());
}

void WriteHeap(DM_HANDLE heap, const char* kind)
{
    Write(Format("Heap %lx (%s): %lu\n", heap, kind, DM_HeapGetSize(heap)));
    for (int objClass = DMCLASS_TASK; objClass < DM_CLASS_COUNT; ++objClass)
        Write(Format("%ld ", DM_HeapGetCount(heap, objClass, 0, 0)));
}

std::vector<DM_HANDLE> ObjectsOfClass(DM_HANDLE task, int objClass)
{
    const dm::OwnedHandle list(DM_ClassGetObjList(objClass, 0, 0, 0, 0, task));
    return list ? MembersOfHandleList(BDM_HndGetPtr(list.Get())) : std::vector<DM_HANDLE>();
}

} // namespace

void WINAPI BDM_TaskReportHeapUse(DM_HANDLE task)
{
    for (const DM_HANDLE heap : ObjectsOfClass(task, DMCLASS_HEAP))
    {
        WriteHeap(heap, DM_ObjGetInfo(heap) == DMCLASS_TASK ? "Task heap" : "User heap");
        Write("\n");
    }
    for (const DM_HANDLE view : ObjectsOfClass(task, DMCLASS_VIEW))
        WriteHeap(view + VIEW_HEAP_DISTANCE, "View heap");

    Write("\nHandles: ");
    LONG total = 0;
    for (int objClass = DMCLASS_TASK; objClass < DM_CLASS_COUNT; ++objClass)
    {
        const LONG count = DM_ClassGetCount(task, objClass, 0, 0);
        Write(Format("%ld ", count));
        total += count;
    }
    Write(Format("%ld\n", total));
    Write("\n");
}
