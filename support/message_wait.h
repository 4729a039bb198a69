// Waiting for something outside the process while the calling thread's windows stay alive.
#pragma once

#include <windows.h>

#include <optional>

// Dispatches the thread's messages at least once, and for as long as `pending` answers true. A request to quit is held
// back until then, so that the caller's own message loop still gets it.
template <typename Predicate>
void DispatchMessagesWhile(Predicate pending)
{
    constexpr DWORD pollMilliseconds = 10;
    std::optional<int> quitCode;
    for (bool waiting = true; waiting;)
    {
        waiting = pending();
        for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);)
        {
            if (message.message == WM_QUIT)
                quitCode = static_cast<int>(message.wParam);
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (waiting)
            MsgWaitForMultipleObjects(0, nullptr, FALSE, pollMilliseconds, QS_ALLINPUT);
    }
    if (quitCode)
        PostQuitMessage(*quitCode);
}
