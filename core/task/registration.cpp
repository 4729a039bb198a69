// The start and the end of a task.
#include "core/checks.h"
#include "core/heap.h"
#include "core/object/class_table.h"
#include "core/records/record_table.h"
#include "core/siblings.h"
#include "core/task/input_capture.h"
#include "core/task/snoop_window.h"
#include "core/task/task_slots.h"

using namespace core;

namespace
{

// The sequence number and the spy window stay as the slot's last task left them.
void ResetTaskRecord(TASK_REC_struct& task, DWORD hostTask, HWND hostWindow, bool ownsErrorStack)
{
    task.hostTask = hostTask;
    task.hostWindow = hostWindow;
    task.ownsErrorStack = ownsErrorStack;
    task.waitCount = 0;
    task.usage = USAGE_REGISTERED;
    task.waitCursor = LoadCursorA(nullptr, IDC_WAIT);
    task.savedCursor = nullptr;
    task.captureMode = DMCAPTURE_OFF;
    task.captureActive = FALSE;
}

bool CreateHeaps(int slot)
{
    TASK_REC_struct& task = TaskInSlot(slot);
    task.taskHeap = static_cast<LONG>(HandleOf(BDM_HeapCreate(slot, DEFAULT_HEAP_SIZE, DMCLASS_TASK, 0, 0)));
    if (task.taskHeap == 0)
        return false;
    task.dirHeap = BDM_HeapCreate(slot, DEFAULT_HEAP_SIZE, DMCLASS_TASK, 0, 0);
    return task.dirHeap != nullptr;
}

bool CreateDirectoriesAndWalkList(DM_HANDLE handle)
{
    TASK_REC_struct& task = *BDM_TaskGetTaskTable(handle);
    task.shortNameDir = BDM_DirCreate(handle, DMSL_SHORT);
    task.longNameDir = BDM_DirCreate(handle, DMSL_LONG);
    task.walkList = BDM_HandleListCreate(DMCLASS_BASE, 0, DMOBJ_PRIVATE, task.taskHeap, 0, 0);
    return task.shortNameDir && task.longNameDir && task.walkList;
}

bool StartClasses(DM_HANDLE task)
{
    for (int objClass = DMCLASS_HEAP; objClass < DM_CLASS_COUNT; ++objClass)
    {
        if (MethodOf(objClass, &DMClassMethods::ClassInit)(task, objClass) != 0)
        {
            report.Refused(DMMSG_CLASS_START_FAILED, 2605);
            return false;
        }
    }
    return true;
}

// No destructor runs: the objects go with the pools of their heaps.
void ReleaseSlot(int slot)
{
    for (const DMRec& record : RecordsOfTask(slot))
    {
        if (record.Class() == DMCLASS_HEAP)
            Heap_Destroy(record.dataBlock);
    }
    CloseRecordTable(slot);
    ReturnSlot(slot);
}

void UndoRegistration(int slot)
{
    // The child must find no task when it is destroyed, or it would tear the task down a second time.
    TASK_REC_struct& task = TaskInSlot(slot);
    task.hostTask = 0;
    const OwnedWindow child(std::exchange(task.hostChild, nullptr));
    ReleaseSlot(slot);
}

DM_HANDLE BuildTask(DWORD hostTask, HWND hostWindow, bool ownsErrorStack)
{
    const int slot = TakeFreeSlot();
    if (slot == 0)
    {
        report.Refused(DMMSG_NO_TASK_SLOT, 2602);
        return 0;
    }
    ScopeExit undo([slot] { UndoRegistration(slot); });
    if (!OpenRecordTable(slot))
        return 0;

    const DM_HANDLE handle = dm::MakeHandle(slot);
    TASK_REC_struct& task = TaskInSlot(slot);
    ResetTaskRecord(task, hostTask, hostWindow, ownsErrorStack);
    task.hostChild = CreateSnoopWindow(hostWindow);
    if (!task.hostChild || !CreateHeaps(slot) || !CreateDirectoriesAndWalkList(handle) || !StartClasses(handle))
        return 0;
    if (!SiblingsAcceptTask(handle))
    {
        report.Refused(DMMSG_REGISTRATION_REFUSED, 2606);
        return 0;
    }
    undo.Dismiss();
    return handle;
}

DM_HANDLE RegisterTask(DWORD hostTask, HWND hostWindow)
{
    if (Refuse(!hostWindow, DMMSG_NO_HOST_WINDOW, 2601))
        return 0;
    if (const DM_HANDLE existing = hostTask == THIS_PROCESS ? DM_TaskLookup() : 0)
    {
        BDM_TaskGetTaskTable(existing)->hostWindow = hostWindow;
        return existing;
    }

    const bool ownsErrorStack = EH_GetNumErrors() < 0;
    if (ownsErrorStack && EH_Initialize() != EH_OK)
        return 0;
    const DM_HANDLE task = BuildTask(hostTask, hostWindow, ownsErrorStack);
    if (task == 0 && ownsErrorStack)
        EH_Terminate();
    return task;
}

} // namespace

DM_HANDLE WINAPI DM_TaskRegister(UINT_PTR, HWND hostWindow)
{
    return RegisterTask(THIS_PROCESS, hostWindow);
}

DM_HANDLE WINAPI BDM_TaskRegisterExtra(DWORD hostTask, HWND hostWindow)
{
    return hostTask > THIS_PROCESS ? RegisterTask(hostTask, hostWindow) : 0;
}

short WINAPI DM_TaskDeregister(DM_HANDLE task)
{
    const TASK_REC_struct* const record = RequireTask(task, 1600);
    if (!record || Refuse(record->waitCount > 0, DMMSG_TASK_WAITING, 1601))
        return REFUSED;

    const ErrorCounter errors;
    if (!SiblingsLetTaskGo(task))
    {
        if (errors.Added() == 0)
            SendMessageA(record->hostWindow, WM_DM_DEREGISTER_REFUSED, 0, 0);
        return errors.Added();
    }
    // Counted now, because the error stack may end with the task.
    const short soFar = errors.Added();
    return static_cast<short>(soFar + BDM_TaskDeregister(task, nullptr));
}

short WINAPI BDM_TaskDeregister(DM_HANDLE task, BOOL* refused)
{
    TASK_REC_struct& record = *BDM_TaskGetTaskTable(task);
    if (refused && record.waitCount > 0)
    {
        *refused = TRUE;
        return 0;
    }
    // A sibling may serve messages while it shuts down, and so bring the caller back here.
    if (std::exchange(record.hostTask, 0) == 0)
        return 0;

    const short errors = CountErrors([task] { TellSiblingsTaskIsGoing(task); });
    ReleaseSlot(dm::SlotOf(task));
    record.hostChild = nullptr;
    RemoveInputHooks(record);
    record.captureActive = FALSE;
    if (record.ownsErrorStack)
        EH_Terminate();
    return errors;
}
