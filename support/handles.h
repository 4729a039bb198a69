// Owners of Windows handles. Each frees its handle once, and can be moved but not copied.
#pragma once

#include <windows.h>

#include <utility>

#include "support/scope.h"

// `Free` is the function that gives the handle back; the zero value means "none".
template <class Handle, auto Free>
class Owned
{
public:
    Owned() = default;
    explicit Owned(Handle handle) : m_handle(handle) {}
    Owned(Owned&& other) noexcept : m_handle(other.Detach()) {}
    ~Owned() { Reset(); }

    Owned& operator=(Owned&& other) noexcept
    {
        Reset(other.Detach());
        return *this;
    }

    Handle Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != Handle{}; }

    // For an out parameter that receives a handle.
    Handle* Put()
    {
        Reset();
        return &m_handle;
    }

    // Hands the handle to the caller.
    Handle Detach() { return std::exchange(m_handle, Handle{}); }

    void Reset(Handle handle = {})
    {
        if (const Handle old = std::exchange(m_handle, handle); old != Handle{})
            Free(old);
    }

private:
    Handle m_handle{};
};

// The address of an imported function is no constant, so each goes through a function of ours.
namespace release
{
inline void Library(HMODULE module)
{
    FreeLibrary(module);
}

inline void Kernel(HANDLE handle)
{
    CloseHandle(handle);
}

inline void Search(HANDLE search)
{
    FindClose(search);
}

inline void Key(HKEY key)
{
    RegCloseKey(key);
}

inline void Gdi(HGDIOBJ object)
{
    DeleteObject(object);
}

inline void Context(HDC context)
{
    DeleteDC(context);
}

inline void Window(HWND window)
{
    DestroyWindow(window);
}

inline void Menu(HMENU menu)
{
    DestroyMenu(menu);
}

inline void Hook(HHOOK hook)
{
    UnhookWindowsHookEx(hook);
}
} // namespace release

using OwnedModule = Owned<HMODULE, release::Library>;
using OwnedHandle = Owned<HANDLE, release::Kernel>;
using OwnedSearch = Owned<HANDLE, release::Search>;
using OwnedKey = Owned<HKEY, release::Key>;
using OwnedWindow = Owned<HWND, release::Window>;
using OwnedMenu = Owned<HMENU, release::Menu>;
using OwnedHook = Owned<HHOOK, release::Hook>;
using OwnedDC = Owned<HDC, release::Context>;
using OwnedBitmap = Owned<HBITMAP, release::Gdi>;
using OwnedBrush = Owned<HBRUSH, release::Gdi>;
using OwnedFont = Owned<HFONT, release::Gdi>;
using OwnedPalette = Owned<HPALETTE, release::Gdi>;
using OwnedPen = Owned<HPEN, release::Gdi>;
using OwnedRegion = Owned<HRGN, release::Gdi>;

// For the calls that fail with INVALID_HANDLE_VALUE: `OwnedHandle file(ValidOrNull(CreateFileA(...)))`.
inline HANDLE ValidOrNull(HANDLE handle)
{
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

// The device context of a window's client area, or of the screen for no window.
class ClientDC : Pinned
{
public:
    explicit ClientDC(HWND window) : m_window(window), m_context(GetDC(window)) {}
    ~ClientDC() { ReleaseDC(m_window, m_context); }
    HDC Get() const { return m_context; }

private:
    HWND m_window;
    HDC m_context;
};

// The device context of one WM_PAINT.
class PaintDC : Pinned
{
public:
    explicit PaintDC(HWND window) : m_window(window) { BeginPaint(window, &m_paint); }
    ~PaintDC() { EndPaint(m_window, &m_paint); }
    HDC Get() const { return m_paint.hdc; }
    const RECT& Area() const { return m_paint.rcPaint; }

private:
    HWND m_window;
    PAINTSTRUCT m_paint{};
};

// Keeps a pen, brush, font or bitmap selected for the length of the scope.
class [[nodiscard]] SelectedObject : Pinned
{
public:
    SelectedObject(HDC context, HGDIOBJ object) : m_context(context), m_previous(SelectObject(context, object)) {}
    ~SelectedObject() { SelectObject(m_context, m_previous); }

private:
    HDC m_context;
    HGDIOBJ m_previous;
};

class [[nodiscard]] WaitCursor : Pinned
{
public:
    WaitCursor() : m_previous(SetCursor(LoadCursorA(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(m_previous); }

private:
    HCURSOR m_previous;
};
