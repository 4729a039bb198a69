#include "core/task/input_capture.h"

#include "core/checks.h"
#include "core/task/task_slots.h"

namespace core
{
namespace
{

// A nonzero answer makes the system drop the event.
LRESULT CALLBACK KeyboardHook(int code, WPARAM wParam, LPARAM lParam)
{
    CallNextHookEx(nullptr, code, wParam, lParam);
    const TASK_REC_struct* const task = TaskOfThisProcess();
    return task ? task->captureActive : 0;
}

LRESULT CALLBACK MouseHook(int code, WPARAM wParam, LPARAM lParam)
{
    const TASK_REC_struct* const task = TaskOfThisProcess();
    if (task && task->captureActive)
        SetCursor(task->waitCursor);
    CallNextHookEx(nullptr, code, wParam, lParam);
    return task ? task->captureActive : 0;
}

void InstallInputHooks(TASK_REC_struct& task)
{
    if (!task.mouseHook)
        task.mouseHook = SetWindowsHookExA(WH_MOUSE, MouseHook, BDM_GetBDMInstance(), GetCurrentThreadId());
    if (!task.keyboardHook)
        task.keyboardHook = SetWindowsHookExA(WH_KEYBOARD, KeyboardHook, BDM_GetBDMInstance(), GetCurrentThreadId());
}

} // namespace

void RemoveInputHooks(TASK_REC_struct& task)
{
    const OwnedHook mouse(std::exchange(task.mouseHook, nullptr));
    const OwnedHook keyboard(std::exchange(task.keyboardHook, nullptr));
}

} // namespace core

using namespace core;

int WINAPI DM_TaskCaptureInput(DM_HANDLE task, int mode)
{
    TASK_REC_struct* const record = RequireTask(task, 14500);
    if (!record || Refuse(mode < DMCAPTURE_OFF || mode > DMCAPTURE_WHILE_WAITING, DMMSG_BAD_CAPTURE_MODE, 14501))
        return 0;

    InstallInputHooks(*record);
    const bool follows = mode == DMCAPTURE_WHILE_WAITING;
    const bool waiting = record->waitCount > 0;
    if (mode == DMCAPTURE_ON || (follows && waiting && record->captureMode == DMCAPTURE_OFF))
    {
        BDM_TaskCaptureActivate(dm::SlotOf(task), TRUE);
    }
    else if (mode == DMCAPTURE_OFF || (follows && !waiting && record->captureMode == DMCAPTURE_ON))
    {
        RemoveInputHooks(*record);
        BDM_TaskCaptureActivate(dm::SlotOf(task), FALSE);
    }
    return std::exchange(record->captureMode, mode);
}

void WINAPI BDM_TaskCaptureActivate(int slot, BOOL on)
{
    TASK_REC_struct& task = TaskInSlot(slot);
    task.captureActive = on != FALSE;
    if (!on)
    {
        SetCursor(std::exchange(task.savedCursor, nullptr));
        return;
    }
    const HCURSOR shown = SetCursor(task.waitCursor);
    if (!task.savedCursor)
        task.savedCursor = shown;
}

HCURSOR WINAPI DM_TaskSetCursor(DM_HANDLE task, HCURSOR cursor)
{
    TASK_REC_struct* const record = RequireTask(task, 14600);
    if (!record || Refuse(!cursor, DMMSG_NO_CURSOR, 14601))
        return nullptr;
    if (record->captureActive)
        SetCursor(cursor);
    return std::exchange(record->waitCursor, cursor);
}
