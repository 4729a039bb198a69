#include "support/window.h"

#include <algorithm>

#include "support/module.h"

namespace
{
constexpr char OBJECT_PROPERTY[] = "VnWindowObject";
}

Window::~Window()
{
    Destroy();
}

bool Window::RegisterWindowClass(const char* name, UINT style, HBRUSH background)
{
    // A library that was unloaded and loaded again finds its old class, with a procedure that is gone.
    UnregisterClassA(name, ThisModule());

    WNDCLASSA windowClass{};
    windowClass.style = style;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = ThisModule();
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    return RegisterClassA(&windowClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool Window::Create(const char* className, const Placement& placement)
{
    const RECT& bounds = placement.bounds;
    return !m_window &&
           CreateWindowExA(placement.extendedStyle, className, placement.title, placement.style, bounds.left,
                           bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, placement.parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(placement.id)), ThisModule(), this);
}

bool Window::Subclass(HWND window)
{
    if (m_window || !IsWindow(window) || GetPropA(window, OBJECT_PROPERTY))
        return false;
    Bind(window);
    m_subclassed =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure)));
    return true;
}

void Window::Destroy()
{
    if (m_window && !m_subclassed)
        DestroyWindow(m_window);
    Unbind();
}

LRESULT Window::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return m_subclassed ? CallWindowProcA(m_subclassed, m_window, message, wParam, lParam)
                        : DefWindowProcA(m_window, message, wParam, lParam);
}

LRESULT CALLBACK Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = static_cast<Window*>(GetPropA(window, OBJECT_PROPERTY));
    if (!self && message == WM_NCCREATE)
    {
        self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        if (self)
            self->Bind(window);
    }
    if (!self)
        return DefWindowProcA(window, message, wParam, lParam);

    const LRESULT result = self->OnMessage(message, wParam, lParam);
    // The handler may have deleted the object, which then has unbound itself.
    if (message == WM_NCDESTROY && GetPropA(window, OBJECT_PROPERTY))
        self->Unbind();
    return result;
}

void Window::Bind(HWND window)
{
    m_window = window;
    SetPropA(window, OBJECT_PROPERTY, this);
}

void Window::Unbind()
{
    if (!m_window)
        return;
    if (m_subclassed)
        SetWindowLongPtrA(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_subclassed));
    RemovePropA(m_window, OBJECT_PROPERTY);
    m_window = nullptr;
    m_subclassed = nullptr;
}

std::string WindowText(HWND window)
{
    std::string text(GetWindowTextLengthA(window), '\0');
    text.resize(GetWindowTextA(window, text.data(), static_cast<int>(text.size()) + 1));
    return text;
}

std::string WindowClassName(HWND window)
{
    char name[256];
    return std::string(name, GetClassNameA(window, name, sizeof name));
}

void CenterWindow(HWND window, HWND over)
{
    RECT screen{}, own{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &screen, 0);
    GetWindowRect(window, &own);
    RECT area = screen;
    if (over && IsWindowVisible(over) && !IsIconic(over))
    {
        GetWindowRect(over, &area);
        MONITORINFO monitor{sizeof monitor};
        if (GetMonitorInfoA(MonitorFromWindow(over, MONITOR_DEFAULTTONEAREST), &monitor))
            screen = monitor.rcWork;
    }

    const LONG width = own.right - own.left;
    const LONG height = own.bottom - own.top;
    const LONG x = std::max(screen.left, std::min((area.left + area.right - width) / 2, screen.right - width));
    const LONG y = std::max(screen.top, std::min((area.top + area.bottom - height) / 2, screen.bottom - height));
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
