// The three-dimensional control look. Windows has long drawn it by itself, so these calls have nothing left to do.
#pragma once

#include <windows.h>

inline BOOL Ctl3dSubclassDlg(HWND, WORD /*controlMask*/)
{
    return TRUE;
}

inline HBRUSH Ctl3dCtlColorEx(UINT, WPARAM, LPARAM)
{
    return nullptr;
}

inline LRESULT Ctl3dDlgFramePaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

inline BOOL Ctl3dRegister(HINSTANCE)
{
    return TRUE;
}

inline BOOL Ctl3dUnregister(HINSTANCE)
{
    return TRUE;
}

inline BOOL Ctl3dSubclassCtl(HWND)
{
    return TRUE;
}
