#include "core/task/snoop_window.h"

#include "core/task/task_slots.h"
#include "include/vncore_unchecked.h"

namespace core
{
namespace
{

constexpr char SNOOP_CLASS[] = "DMSnoop";

// The window outlives a task that was deregistered by hand, and must then leave a later task alone.
DM_HANDLE TaskWatchedBy(HWND window)
{
    for (int slot = 1; slot < DM_SLOT_COUNT; ++slot)
    {
        const TASK_REC_struct& task = TaskInSlot(slot);
        if (task.hostTask != 0 && task.hostChild == window)
            return dm::MakeHandle(slot);
    }
    return 0;
}

LRESULT CALLBACK SnoopProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const DM_HANDLE task = message == WM_DESTROY ? TaskWatchedBy(window) : 0)
    {
        BOOL refused = FALSE;
        BDM_TaskDeregister(task, &refused);
        if (refused)
        {
            SendMessageA(DM_TaskGetHostWin(task), WM_DM_DEREGISTER_REFUSED, 0, 0);
            return 1;
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

bool RegisterSnoopClass()
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = SnoopProc;
    windowClass.hInstance = BDM_GetBDMInstance();
    windowClass.lpszClassName = SNOOP_CLASS;
    return RegisterClassA(&windowClass) != 0;
}

void UnregisterSnoopClass()
{
    UnregisterClassA(SNOOP_CLASS, BDM_GetBDMInstance());
}

HWND CreateSnoopWindow(HWND hostWindow)
{
    return CreateWindowExA(0, SNOOP_CLASS, nullptr, WS_CHILD, 0, 0, 0, 0, hostWindow, nullptr, BDM_GetBDMInstance(),
                           nullptr);
}

} // namespace core
