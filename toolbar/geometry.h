// Rectangles and points as values.
#pragma once

#include <windows.h>

namespace bars
{
inline LONG Width(const RECT& rect)
{
    return rect.right - rect.left;
}

inline LONG Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

inline POINT TopLeft(const RECT& rect)
{
    return {rect.left, rect.top};
}

inline SIZE SizeOf(const RECT& rect)
{
    return {Width(rect), Height(rect)};
}

inline RECT RectAt(POINT corner, SIZE size)
{
    return {corner.x, corner.y, corner.x + size.cx, corner.y + size.cy};
}

inline RECT Inset(const RECT& rect, LONG x, LONG y)
{
    return {rect.left + x, rect.top + y, rect.right - x, rect.bottom - y};
}

inline RECT Shifted(const RECT& rect, LONG x, LONG y)
{
    return {rect.left + x, rect.top + y, rect.right + x, rect.bottom + y};
}

inline bool Contains(const RECT& rect, POINT point)
{
    return PtInRect(&rect, point);
}

// Work on a vertical bar is done "as a row", with x and y exchanged. Exchanging again leads back.
inline RECT Turned(const RECT& rect, bool vertical)
{
    return vertical ? RECT{rect.top, rect.left, rect.bottom, rect.right} : rect;
}

inline POINT Turned(POINT point, bool vertical)
{
    return vertical ? POINT{point.y, point.x} : point;
}

inline short SignedLow(LPARAM pair)
{
    return static_cast<short>(LOWORD(pair));
}

inline short SignedHigh(LPARAM pair)
{
    return static_cast<short>(HIWORD(pair));
}

inline POINT UnpackPoint(LPARAM xAndY)
{
    return {SignedLow(xAndY), SignedHigh(xAndY)};
}

inline RECT ClientRect(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

inline RECT WindowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

inline POINT ToScreen(HWND window, POINT point)
{
    ClientToScreen(window, &point);
    return point;
}

inline RECT ToScreen(HWND window, const RECT& rect)
{
    return RectAt(ToScreen(window, TopLeft(rect)), SizeOf(rect));
}

inline POINT ToClient(HWND window, POINT point)
{
    ScreenToClient(window, &point);
    return point;
}

inline SIZE ScreenSize()
{
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

inline void PlaceWindow(HWND window, const RECT& rect)
{
    SetWindowPos(window, nullptr, rect.left, rect.top, Width(rect), Height(rect), SWP_NOZORDER | SWP_NOACTIVATE);
}
} // namespace bars
