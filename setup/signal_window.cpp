#include "setup/signal_window.h"

namespace
{
constexpr char SIGNAL_CLASS[] = "PlatformWClass";
constexpr UINT_PTR CLOSE_TIMER = 1;
constexpr UINT LIFETIME_MILLISECONDS = 1000;

ATOM RegisterSignalClass(HINSTANCE instance)
{
    WNDCLASSA windowClass{.lpfnWndProc = MAINWNDPROC, .hInstance = instance, .lpszClassName = SIGNAL_CLASS};
    windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    return RegisterClassA(&windowClass);
}

bool CreateSignalWindow(HINSTANCE instance, int showCommand)
{
    const HWND window =
        CreateWindowA(SIGNAL_CLASS, PROGRAM_NAME, WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
    if (!window)
        return false;
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return true;
}
} // namespace

void BroadcastSpawnSignal(SpawnSignal signal)
{
    PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("WM_TARVIC_SPAWN"), 0, static_cast<LPARAM>(signal));
}

void RunSignalWindow(HINSTANCE instance, int showCommand)
{
    if (!RegisterSignalClass(instance) || !CreateSignalWindow(instance, showCommand))
        return;
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
}

LRESULT CALLBACK MAINWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CREATE:
        SetTimer(window, CLOSE_TIMER, LIFETIME_MILLISECONDS, nullptr);
        return 0;
    case WM_TIMER:
        KillTimer(window, CLOSE_TIMER);
        PostMessageA(window, WM_CLOSE, 0, 0);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        BroadcastSpawnSignal(SpawnSignal::WindowClosed);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
