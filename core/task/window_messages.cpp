// Messages to the windows of client tasks.
#include "core/checks.h"
#include "core/lists/handle_list.h"
#include "core/task/task_slots.h"

using namespace core;

namespace
{

constexpr short POST_TRIES = 20;

void ServeOneMessage()
{
    MSG message;
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        return;
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

bool HasAll(WORD mode, WORD bits)
{
    return (mode & bits) == bits;
}

// Null for an object without a short name.
DMRec* CopyShortName(const DMRec* object, DM_HANDLE heap, const DMRec* parent)
{
    return object && object->IsNamed() ? BDM_ObjCopy(object->After(), heap, TRUE, 0, 0, 0, parent) : nullptr;
}

// A handle means little to another task, so it is told names: one line for an object, a list of lines for a list.
OwnedRecord NamesOf(const DMRec* object)
{
    if (object->Class() != DMCLASS_HANDLELIST)
        return OwnedRecord(CopyShortName(object, object->heap, nullptr));

    OwnedRecord names(BDM_HandleListCreate(DMCLASS_TEXTLINE, 0, DMOBJ_PRIVATE, object->heap, 0, 0));
    if (!names)
        return nullptr;
    for (const DM_HANDLE member : MembersOfHandleList(object))
    {
        OwnedRecord name(CopyShortName(BDM_IsObj(member), object->heap, names.get()));
        if (name && BDM_HandleListInsert(names.get(), -1, name.get(), FALSE) == 0)
            name.release();
    }
    return names;
}

bool IsTextAlready(const DMRec* object)
{
    return object->Class() == DMCLASS_TEXTLINE ||
           (object->Class() == DMCLASS_HANDLELIST && BDM_HandleListGetRestrict(object) == DMCLASS_TEXTLINE);
}

// False when a window that was asked took the message.
bool SendToOtherTasks(WORD message, WPARAM wParam, const DMRec* object, bool ask)
{
    const OwnedRecord names = IsTextAlready(object) ? nullptr : NamesOf(object);
    const DM_HANDLE sent = IsTextAlready(object) ? object->self : HandleOf(names.get());
    const int ownSlot = object->Slot();
    for (int slot = 1; slot < DM_SLOT_COUNT; ++slot)
    {
        if (slot == ownSlot || !BDM_IsNTaskValid(slot))
            continue;
        if (SendMessageA(TaskInSlot(slot).hostWindow, message, wParam, sent) != 0 && ask)
            return false;
    }
    return true;
}

} // namespace

BOOL WINAPI BDM_ObjTaskMsg(DM_HANDLE task, WORD message, WPARAM wParam, DM_HANDLE object, WORD mode)
{
    const HWND ownWindow = DM_IsTask(task) ? DM_TaskGetHostWin(task) : nullptr;
    if (mode == 0)
    {
        BDM_PostAndPeek(ownWindow, message, wParam, object, POST_TRIES);
        return TRUE;
    }
    if (ownWindow && (mode & (DMTASKMSG_SEND | DMTASKMSG_OWN_TASK)))
    {
        const bool taken = SendMessageA(ownWindow, message, wParam, object) != 0;
        if (taken && HasAll(mode, DMTASKMSG_ASK | DMTASKMSG_SEND | DMTASKMSG_OWN_TASK))
            return FALSE;
    }
    const DMRec* const record = BDM_IsObj(object);
    if (!record || !HasAll(mode, DMTASKMSG_SEND | DMTASKMSG_OTHER_TASKS))
        return TRUE;
    return SendToOtherTasks(message, wParam, record, HasAll(mode, DMTASKMSG_ASK));
}

BOOL WINAPI BDM_PostAndPeek(HWND window, WORD message, WPARAM wParam, LPARAM lParam, short tries)
{
    if (!window)
        return FALSE;
    const dm::TaskWait wait(DM_TaskLookup());
    for (short attempt = 0; attempt < tries; ++attempt)
    {
        if (PostMessageA(window, message, wParam, lParam))
            return TRUE;
        ServeOneMessage();
    }
    return FALSE;
}

BOOL WINAPI BDM_SpySetLink(UINT_PTR, HWND window)
{
    TASK_REC_struct* const task = TaskOfThisProcess();
    if (task)
        task->spyWindow = window;
    return task != nullptr;
}

HWND WINAPI BDM_SpyGetLink(int slot)
{
    return BDM_IsNTaskValid(slot) ? TaskInSlot(slot).spyWindow : nullptr;
}

LRESULT WINAPI BDM_SpyMsg(DM_HANDLE handle, WORD wParam, LPARAM lParam)
{
    const HWND spy = BDM_SpyGetLink(dm::SlotOf(handle));
    return spy ? SendMessageA(spy, WM_DM_SPY, wParam, lParam) : 0;
}
