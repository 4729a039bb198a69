// The task table, and the entries that read or set a field of a task.
#include "core/task/task_slots.h"

#include <array>

#include "core/checks.h"
#include "core/lists/handle_list.h"

namespace core
{
namespace
{

constexpr WORD USAGE_EDGE_NODE = 2;
constexpr WORD USAGE_KIND_MASK = 3;
constexpr WORD USAGE_OBJECT_USED = 0x8000;

std::array<TASK_REC_struct, DM_SLOT_COUNT> tasks{};

} // namespace

void ChainFreeSlots()
{
    for (int slot = DM_SLOT_COUNT - 1; slot > 0; --slot)
        ReturnSlot(slot);
}

int TakeFreeSlot()
{
    const int slot = -tasks[0].taskHeap;
    if (slot != 0)
        tasks[0].taskHeap = std::exchange(tasks[slot].taskHeap, 0);
    return slot;
}

void ReturnSlot(int slot)
{
    tasks[slot].taskHeap = std::exchange(tasks[0].taskHeap, -slot);
}

TASK_REC_struct& TaskInSlot(int slot)
{
    return tasks[slot];
}

TASK_REC_struct* TaskOfThisProcess()
{
    const DM_HANDLE task = DM_TaskLookup();
    return task != 0 ? BDM_TaskGetTaskTable(task) : nullptr;
}

} // namespace core

using namespace core;

DM_HANDLE WINAPI DM_TaskLookup()
{
    for (int slot = 1; slot < DM_SLOT_COUNT; ++slot)
    {
        if (tasks[slot].hostTask == THIS_PROCESS)
            return dm::MakeHandle(slot);
    }
    return 0;
}

BOOL WINAPI DM_IsTask(DM_HANDLE handle)
{
    return dm::IndexOf(handle) == 0 && BDM_IsNTaskValid(dm::SlotOf(handle));
}

BOOL WINAPI DM_IsTaskWaiting(DM_HANDLE task)
{
    const TASK_REC_struct* const record = RequireTask(task, 1400);
    return record && record->waitCount > 0;
}

HWND WINAPI DM_TaskGetHostChild(DM_HANDLE task)
{
    const TASK_REC_struct* const record = RequireTask(task, 1700);
    return record ? record->hostChild : nullptr;
}

DWORD WINAPI DM_TaskGetHostTask(DM_HANDLE task)
{
    const TASK_REC_struct* const record = RequireTask(task, 1800);
    return record ? record->hostTask : 0;
}

HWND WINAPI DM_TaskGetHostWin(DM_HANDLE task)
{
    const TASK_REC_struct* const record = RequireTask(task, 1900);
    return record ? record->hostWindow : nullptr;
}

TASK_REC_struct* WINAPI BDM_TaskGetTaskTable(DM_HANDLE task)
{
    return &tasks[dm::SlotOf(task)];
}

DMRec* WINAPI BDM_TaskGetWalkList(DM_HANDLE task)
{
    return BDM_TaskGetTaskTable(task)->walkList;
}

short WINAPI BDM_TaskCleanWalkList(DM_HANDLE task)
{
    DMRec* const list = BDM_TaskGetWalkList(task);
    for (DMRec* const object : EntriesOf(list))
    {
        if (object)
            object->classFlags &= ~DWORD{DMOBJ_WALKED};
    }
    return BDM_HandleListDelete(list, 0, -1, FALSE, FALSE);
}

WORD WINAPI BDM_TaskGetSeqNum(DM_HANDLE task)
{
    return BDM_TaskGetTaskTable(task)->seqNum;
}

WORD WINAPI BDM_TaskIncSeqNum(DM_HANDLE task)
{
    WORD& number = BDM_TaskGetTaskTable(task)->seqNum;
    if (++number == 0)
        number = 1;
    return number;
}

BOOL WINAPI BDM_TaskSetEdgeNode(DM_HANDLE object)
{
    WORD& usage = BDM_TaskGetTaskTable(object)->usage;
    if (!(usage & USAGE_OBJECT_USED))
        usage = USAGE_EDGE_NODE;
    return (usage & USAGE_KIND_MASK) == USAGE_EDGE_NODE;
}

void WINAPI BDM_TaskSetObjUsed(DM_HANDLE object)
{
    BDM_TaskGetTaskTable(object)->usage |= USAGE_OBJECT_USED;
}
