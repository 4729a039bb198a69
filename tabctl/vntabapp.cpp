// The library's start and end: its window classes exist for as long as it is loaded.
#include "tabctl/vnfolder.h"

namespace
{
// Both window classes go through one helper, with their own name, style and window procedure;
// process attach registers them in turn and process detach removes them.
bool Register(HINSTANCE library, const char* name, UINT style, WNDPROC procedure)
{
    WNDCLASSA windowClass{.style = style, .lpfnWndProc = procedure, .hInstance = library, .lpszClassName = name};
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    return RegisterClassA(&windowClass) != 0;
}
} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE library, DWORD reason, void*)
{
    constexpr UINT CONTROL_STYLE = CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    if (reason == DLL_PROCESS_ATTACH)
    {
        // A failed registration makes the attach return FALSE, so the load fails; the page class
        // is tried only once the control's class exists.
        return Register(library, TAB_CONTROL_CLASS, CONTROL_STYLE, CVNTabControl::WndProcHook) &&
               Register(library, TAB_PAGE_CLASS, 0, DefWindowProcA);
    }
    if (reason == DLL_PROCESS_DETACH)
    {
        UnregisterClassA(TAB_CONTROL_CLASS, library);
        UnregisterClassA(TAB_PAGE_CLASS, library);
    }
    return TRUE;
}
