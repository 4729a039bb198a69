// Stands in for the help viewer: WinHelp hands its requests to the window of this class, when there is one.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "support/window.h"

struct HelpRequest
{
    std::string file;
    UINT command = 0;
    ULONG_PTR data = 0;

    bool operator==(const HelpRequest&) const = default;
};

class HelpWatcher : public Window
{
public:
    HelpWatcher();

    std::vector<HelpRequest> requests;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The descendants of a window of one class, in the order of their windows.
std::vector<HWND> ChildWindows(HWND parent, const char* className);
