// What the toolbars and the status bars have in common: window objects, shared resources, and the way to the owner.
#pragma once

#include <windows.h>

#include <exception>
#include <memory>
#include <utility>

namespace bars
{
// The system draws three-dimensional controls itself, as every 32-bit Windows does.
inline bool g_systemHas3dLook = true;

LRESULT CALLBACK ToolbarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StatusBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Window long 0, when the window is of that class and of this process. Any other window's is no object of ours.
void* WindowObject(HWND window, const char* className);

// The one T of the process: made for its first holder, and gone with its last.
template <class T>
std::shared_ptr<T> Share()
{
    static std::weak_ptr<T> instance;
    std::shared_ptr<T> held = instance.lock();
    if (!held)
        instance = held = std::make_shared<T>();
    return held;
}

// At the library's boundary, a failed allocation becomes the answer 0.
template <class Action>
auto Guarded(Action action) -> decltype(action())
{
    try
    {
        return action();
    }
    catch (const std::exception&)
    {
        return decltype(action())();
    }
}

// Notifications go to the callback or, without one, as a message to the bar's parent.
template <class Record>
struct OwnerLink
{
    LRESULT(WINAPI* callback)(UINT, Record*) = nullptr;
    LPARAM userValue = 0;
    UINT message = 0;

    UINT SetMessage(UINT number) { return number >= WM_USER ? std::exchange(message, number) : message; }

    LRESULT Deliver(HWND bar, UINT code, Record* record) const
    {
        if (callback)
            return callback(code, record);
        return message ? SendMessageA(GetParent(bar), message, code, reinterpret_cast<LPARAM>(record)) : 0;
    }
};

inline void ReleaseCaptureOf(HWND window)
{
    if (GetCapture() == window)
        ReleaseCapture();
}
} // namespace bars
