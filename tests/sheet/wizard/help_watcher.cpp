/*
 * Poses as the help viewer, so that a test can read which help was asked for. WinHelp finds the
 * window by its class name and sends a WM_COPYDATA message, which OnMessage unpacks into an entry
 * of requests. ChildWindows is a separate helper that collects a window's descendants by class.
 */
#include "tests/sheet/wizard/help_watcher.h"

namespace
{
// What WinHelp sends, after which comes the file's name.
struct HelpMessage
{
    WORD size;
    WORD command;
    LONG data;
    LONG reserved;
    WORD fileOffset;
    WORD dataOffset;
};
} // namespace

HelpWatcher::HelpWatcher()
{
    RegisterWindowClass("MS_WINHELP");
    Create("MS_WINHELP", {"Help", WS_POPUP});
}

LRESULT HelpWatcher::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COPYDATA)
        return Window::OnMessage(message, wParam, lParam);
    const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    const auto* help = static_cast<const HelpMessage*>(data.lpData);
    HelpRequest request;
    request.command = help->command;
    // Going through ULONG keeps a value with its top bit set from being sign-extended in the wider
    // field.
    request.data = static_cast<ULONG>(help->data);
    // The offset counts from the start of the block; zero means that no file was named, and the
    // name stays empty.
    if (help->fileOffset)
        request.file = reinterpret_cast<const char*>(help) + help->fileOffset;
    requests.push_back(request);
    return TRUE;
}

std::vector<HWND> ChildWindows(HWND parent, const char* className)
{
    std::pair<const char*, std::vector<HWND>> found{className, {}};
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM context) WINAPI -> BOOL {
            auto& [name, windows] = *reinterpret_cast<std::pair<const char*, std::vector<HWND>>*>(context);
            if (WindowClassName(window) == name)
                windows.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found.second;
}
