/*
 * Works the layout step's boxes and tiles, and the list boxes of a dialog, through messages sent
 * straight to their windows. Boxes are found by caption, tiles by text. Callers give and get
 * points in screen coordinates, which become client coordinates only when a message is made. The
 * messages are sent and not posted, so their effect is there on return.
 */
#include "tests/sheet/wizard/wizard_windows.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/window.h"
#include "tests/sheet/wizard/help_watcher.h"

namespace
{
HWND FindBox(HWND step, const char* box)
{
    return FindWindowExA(step, nullptr, "VnEdgeBox", box);
}

LPARAM ClientPoint(HWND window, POINT screen)
{
    ScreenToClient(window, &screen);
    // Each half holds a signed 16-bit number, so a point left of or above the window stays
    // negative.
    return MAKELPARAM(static_cast<short>(screen.x), static_cast<short>(screen.y));
}
} // namespace

std::vector<std::string> TileTexts(HWND step, const char* box)
{
    std::vector<HWND> tiles = ChildWindows(FindBox(step, box), "VnDimTile");
    // Child windows come in stacking order, so they are sorted by place: top first, then left.
    std::ranges::sort(tiles, [](HWND a, HWND b) {
        RECT first, second;
        GetWindowRect(a, &first);
        GetWindowRect(b, &second);
        return std::pair(first.top, first.left) < std::pair(second.top, second.left);
    });
    std::vector<std::string> texts;
    for (const HWND tile : tiles)
        texts.push_back(WindowText(tile));
    return texts;
}

HWND FindTile(HWND step, const std::string& text)
{
    for (const HWND tile : ChildWindows(step, "VnDimTile"))
        if (WindowText(tile) == text)
            return tile;
    return nullptr;
}

RECT BoxArea(HWND step, const char* box)
{
    const HWND window = FindBox(step, box);
    RECT area{};
    GetClientRect(window, &area);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&area), 2);
    InflateRect(&area, -2, -2);
    return area;
}

void DragTile(HWND tile, POINT to)
{
    RECT area;
    GetClientRect(tile, &area);
    SendMessageA(tile, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(area.right / 2, area.bottom / 2));
    SendMessageA(tile, WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(tile, to));
    SendMessageA(tile, WM_LBUTTONUP, 0, ClientPoint(tile, to));
}

void SelectItems(const OpenDialog& dialog, int listId, const std::vector<std::string>& items)
{
    const HWND list = dialog.Item(listId);
    // Index -1 stands for all items, so nothing selected earlier remains.
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    for (const std::string& item : items)
    {
        const LRESULT index = SendMessageA(list, LB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(item.c_str()));
        EXPECT_GE(index, 0) << item << " is not in the list";
        if (index >= 0)
            SendMessageA(list, LB_SETSEL, TRUE, index);
    }
}
