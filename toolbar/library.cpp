#include "toolbar/library.h"

#include <algorithm>

#include "include/vnbars.h"
#include "support/text.h"
#include "support/window.h"
#include "toolbar/bar/tooltips.h"

namespace
{
struct WindowClass
{
    const char* name;
    UINT style;
    WNDPROC procedure;
};

constexpr UINT COMMON_STYLE = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
constexpr WindowClass WINDOW_CLASSES[] = {
    {SB_STATUS_CLASS, COMMON_STYLE | CS_GLOBALCLASS, bars::StatusBarProcedure},
    {TB_TOOLBAR_CLASS, COMMON_STYLE | CS_GLOBALCLASS, bars::ToolbarProcedure},
    {TB_FRAME_CLASS, COMMON_STYLE | CS_BYTEALIGNCLIENT, bars::ToolbarProcedure},
};

bool Register(HINSTANCE library, const WindowClass& entry)
{
    const WNDCLASSA windowClass{.style = entry.style,
                                .lpfnWndProc = entry.procedure,
                                .cbWndExtra = sizeof(void*),
                                .hInstance = library,
                                .hCursor = LoadCursorA(nullptr, IDC_ARROW),
                                .lpszClassName = entry.name};
    return RegisterClassA(&windowClass) != 0;
}
} // namespace

void* bars::WindowObject(HWND window, const char* className)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() || !EqualsNoCase(WindowClassName(window), className))
        return nullptr;
    return reinterpret_cast<void*>(GetWindowLongPtrA(window, 0));
}

extern "C" BOOL WINAPI DllMain(HINSTANCE library, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH)
        return std::ranges::all_of(WINDOW_CLASSES, [library](const auto& entry) { return Register(library, entry); });
    if (reason == DLL_PROCESS_DETACH)
    {
        for (const WindowClass& entry : WINDOW_CLASSES)
            UnregisterClassA(entry.name, library);
        UnregisterClassA(bars::TOOLTIP_CLASS, library);
    }
    return TRUE;
}
