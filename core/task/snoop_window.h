// The hidden child that each task has under its host window. When the host is destroyed, it deregisters the task.
#pragma once

#include <windows.h>

namespace core
{

bool RegisterSnoopClass();
void UnregisterSnoopClass();

// The window belongs to its parent.
HWND CreateSnoopWindow(HWND hostWindow);

} // namespace core
