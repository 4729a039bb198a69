/*
 * Works windows through the system's input queue, the way a person would with mouse and keyboard.
 * WorkByHand runs the moves on a second thread while the calling thread goes on handling messages;
 * the moves need that, since they wait for windows to appear and react. Positions are in screen
 * coordinates, and keys go to whichever window has the focus, so the target has to be in front
 * first. After its input each move calls Settle, so that the next one meets a window that has
 * caught up.
 */
#include "tests/sheet/wizard/real_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "support/window.h"
#include "tests/harness/dialogs.h"

namespace
{
constexpr DWORD PAUSE = 60;

// SendInput queues the whole batch without other input getting in between, and returns a smaller
// number when it is blocked. That is recorded as a failure, but the hand carries on.
void Send(std::vector<INPUT> inputs)
{
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    EXPECT_EQ(sent, inputs.size()) << "input refused, error " << GetLastError();
}

INPUT MouseInput(DWORD flags, POINT at = {})
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_ABSOLUTE)
    {
        // Absolute positions run from 0 to 65535 across the screen.
        input.mi.dx = MulDiv(at.x, 65536, GetSystemMetrics(SM_CXSCREEN)) + 1;
        // The added one makup for rounding. On a screen 1080 high, y 2 becomes 121, which scales
        // back to 1.99 and would be cut to 1; 122 gives 2.01 and lands on 2.
        input.mi.dy = MulDiv(at.y, 65536, GetSystemMetrics(SM_CYSCREEN)) + 1;
    }
    return input;
}

// With a character given, the key must be 0 and the character travels in wScan, so the text does
// not depend on the keyboard layout.
INPUT KeyInput(WORD key, bool up, WCHAR character = 0)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = character;
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (character ? KEYEVENTF_UNICODE : 0);
    return input;
}

HWND FindTopWindow(const std::function<bool(HWND)>& fits)
{
    struct Search
    {
        const std::function<bool(HWND)>& fits;
        HWND found = nullptr;
    } search{fits};
    EnumWindows(
        [](HWND window, LPARAM data) WINAPI -> BOOL {
            auto& search = *reinterpret_cast<Search*>(data);
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            // Windows of other programs and hidden ones are passed over before the caller's test
            // is asked. The first window that fits ends the search.
            if (process != GetCurrentProcessId() || !IsWindowVisible(window) || !search.fits(window))
                return TRUE;
            search.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// For a window already destroyed the thread is 0, and GetGUIThreadInfo then reports on the
// foreground thread. The result is the window that became active after the closing, or the old
// handle when there is none.
HWND Owner(HWND window)
{
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(window, &process);
    GUITHREADINFO info{sizeof info};
    GetGUIThreadInfo(thread, &info);
    return info.hwndActive ? info.hwndActive : window;
}
} // namespace

void WorkByHand(const std::function<void()>& moves, DWORD milliseconds)
{
    std::atomic<bool> done = false;
    std::thread hand([&] {
        moves();
        done = true;
    });
    // The windows belong to this thread, so it has to keep handling messages until the hand sets
    // done, or the hand's messages to them would never be answered.
    const bool finished = PumpUntil([&] { return done.load(); }, milliseconds);
    EXPECT_TRUE(finished) << "the hand did not finish";
    // A hand that is stuck waits for a window that never came; it gives up by itself.
    if (!finished)
        PumpUntil([&] { return done.load(); }, 60000);
    // The thread uses done and moves by reference, and destroying an unjoined thread ends the
    // program, so this is needed after a failure too.
    hand.join();
}

// Sleeps between checks without handling messages, so it belongs on the hand's thread and not on
// the one that owns the windows. The condition is checked before the time, so it is asked at least
// once.
bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds)
{
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    while (!condition())
    {
        if (GetTickCount64() > deadline)
            return false;
        Sleep(20);
    }
    return true;
}

// With `other` a window that is already open under the same caption can be left out. A timeout is
// recorded as a failure and returns null, which the caller has to expect.
HWND WaitForWindow(const std::string& caption, HWND other)
{
    HWND found = nullptr;
    WaitUntil([&] {
        found = FindTopWindow([&](HWND window) { return window != other && WindowText(window) == caption; });
        return found != nullptr;
    });
    EXPECT_NE(found, nullptr) << "no window \"" << caption << "\"";
    if (found)
        Settle(found);
    return found;
}

// Finds a dialog by what it is not: "#32770" is the system's class for dialogs, and the captions
// are those of dialogs already known.
HWND WaitForOtherDialog(const std::vector<std::string>& captions)
{
    HWND found = nullptr;
    WaitUntil([&] {
        found = FindTopWindow([&](HWND window) {
            return WindowClassName(window) == "#32770" &&
                   std::ranges::find(captions, WindowText(window)) == captions.end();
        });
        return found != nullptr;
    });
    EXPECT_NE(found, nullptr) << "no other dialog came";
    if (found)
        Settle(found);
    return found;
}

bool WaitUntilClosed(HWND window)
{
    // A window that is only hidden counts as closed.
    const bool closed = WaitUntil([window] { return !IsWindow(window) || !IsWindowVisible(window); });
    EXPECT_TRUE(closed) << WindowText(window) << " is still open";
    return closed;
}

void Settle(HWND window)
{
    // A message sent to the window comes back once its thread looks for messages again; by then it has taken the
    // input that was queued before, and what that input posted.
    for (int round = 0; round < 3; ++round)
    {
        DWORD_PTR ignored = 0;
        // The time limit keeps the hand from hanging on a thread that no longer answers. For a
        // window that is gone the call fails at once and only the pause remains.
        SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
        Sleep(PAUSE);
    }
}

void BringForward(HWND window)
{
    // Only a top-level window can be in the foreground, so a control is traced up to its root.
    const HWND top = GetAncestor(window, GA_ROOT);
    if (GetForegroundWindow() != top)
    {
        SetForegroundWindow(top);
        WaitUntil([top] { return GetForegroundWindow() == top; }, 2000);
    }
    Settle(top);
}

HWND FocusOf(HWND window)
{
    GUITHREADINFO info{sizeof info};
    // Asks about the window's own thread, as GetFocus would only know the focus of the calling
    // one.
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

POINT Centre(const RECT& screen)
{
    return {(screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2};
}

RECT ScreenRect(HWND window)
{
    RECT area{};
    GetWindowRect(window, &area);
    return area;
}

void MoveTo(POINT screen)
{
    // Wine's display driver follows the cursor that is set, not only the one that moved.
    SetCursorPos(screen.x, screen.y);
    Send({MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen)});
}

// Acts wherever the pointer is, so MoveTo has to come first.
void PressButton(HWND window, bool down)
{
    Send({MouseInput(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP)});
    Settle(window);
}

// Clicks whichever window lies uppermost at the point; of `keys`, only MK_CONTROL is looked at.
// Ctrl goes down before the button and up after it in the same batch, so it is held during the
// click and not left pressed.
void Click(POINT screen, DWORD keys)
{
    const HWND window = WindowFromPoint(screen);
    EXPECT_NE(window, nullptr) << "nothing at " << screen.x << "," << screen.y;
    if (!window)
        return;
    BringForward(window);
    MoveTo(screen);
    Settle(window);
    std::vector<INPUT> inputs;
    if (keys & MK_CONTROL)
        inputs.push_back(KeyInput(VK_CONTROL, false));
    inputs.push_back(MouseInput(MOUSEEVENTF_LEFTDOWN));
    inputs.push_back(MouseInput(MOUSEEVENTF_LEFTUP));
    if (keys & MK_CONTROL)
        inputs.push_back(KeyInput(VK_CONTROL, true));
    Send(inputs);
    // The click may have closed the window; its owner takes what follows.
    Settle(IsWindow(window) ? window : Owner(window));
}

void ChooseFromMenuBar(HWND frame, const std::string& menu, const std::string& item)
{
    const HMENU bar = GetMenu(frame);
    // Compares the full menu text, so the caller has to include any "&" and any shortcut after a
    // tab.
    const auto find = [](HMENU in, const std::string& text) {
        for (int index = 0; index < GetMenuItemCount(in); ++index)
        {
            char found[128] = {};
            GetMenuStringA(in, index, found, sizeof found, MF_BYPOSITION);
            if (text == found)
                return index;
        }
        return -1;
    };
    const int position = find(bar, menu);
    // A failed ASSERT leaves only this function; the caller's remaining moves still run.
    ASSERT_GE(position, 0) << menu << " is not on the menu bar";
    RECT title{};
    ASSERT_TRUE(GetMenuItemRect(frame, bar, position, &title));
    Click(Centre(title));

    const HMENU popup = GetSubMenu(bar, position);
    const int entry = find(popup, item);
    ASSERT_GE(entry, 0) << item << " is not in " << menu;
    ASSERT_TRUE(WaitUntil([] {
        const HWND shown = FindWindowA("#32768", nullptr);
        return shown && IsWindowVisible(shown);
    })) << "the menu did not open";
    RECT line{};
    // A popup's lines have no area until it is laid out, so an empty rectangle means waiting on.
    ASSERT_TRUE(WaitUntil([&] { return GetMenuItemRect(nullptr, popup, entry, &line) && line.bottom > line.top; }));
    MoveTo(Centre(line));
    Settle(frame);
    // Sent directly, because Click would try to bring the menu's own window to the foreground
    // while it is open.
    Send({MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)});
    Settle(frame);
}

void ClickItem(HWND dialog, int id)
{
    const HWND item = GetDlgItem(dialog, id);
    ASSERT_NE(item, nullptr) << "no control " << id;
    EXPECT_TRUE(IsWindowEnabled(item)) << WindowText(item) << " is disabled";
    Click(Centre(ScreenRect(item)));
}

void ClickListItems(HWND list, const std::vector<std::string>& items)
{
    // A list of several selections turns an item over at each click; one of extended selection wants Ctrl held.
    const bool extended = (GetWindowLongA(list, GWL_STYLE) & LBS_EXTENDEDSEL) != 0;
    // The first click goes without Ctrl and so clears an earlier extended selection; the later
    // ones add to it.
    DWORD keys = 0;
    for (const std::string& text : items)
    {
        const LRESULT index = SendMessageA(list, LB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(text.c_str()));
        ASSERT_GE(index, 0) << text << " is not in the list";
        // Scrolling comes before the rectangle is read, so that the item is in view and its
        // position is the one clicked.
        SendMessageA(list, LB_SETTOPINDEX, index, 0);
        RECT line{};
        SendMessageA(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&line));
        // A RECT is converted as two points, from the list's client area to the screen.
        MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&line), 2);
        Click(Centre(line), keys);
        if (extended)
            keys = MK_CONTROL;
    }
}

void Drag(HWND window, POINT to)
{
    const POINT from = Centre(ScreenRect(window));
    BringForward(window);
    MoveTo(from);
    Settle(window);
    PressButton(window, true);
    constexpr int STEPS = 8;
    for (int step = 1; step <= STEPS; ++step)
    {
        // Moves in steps, so that the window sees the pointer travel. Multiplying before dividing
        // lets the last step hit the target exactly: a distance of 20 gives 2, 5, 7, 10 and so on
        // up to 20.
        MoveTo({from.x + (to.x - from.x) * step / STEPS, from.y + (to.y - from.y) * step / STEPS});
        Settle(window);
    }
    PressButton(window, false);
}

void PressKey(WORD key, WORD modifier)
{
    std::vector<INPUT> inputs;
    if (modifier)
        inputs.push_back(KeyInput(modifier, false));
    inputs.push_back(KeyInput(key, false));
    inputs.push_back(KeyInput(key, true));
    if (modifier)
        inputs.push_back(KeyInput(modifier, true));
    Send(inputs);
    // Asked after the keys were sent, since they may have opened or closed a window.
    const HWND focus = GetForegroundWindow();
    if (focus)
        Settle(focus);
}

void TypeText(const std::string& text)
{
    std::vector<INPUT> inputs;
    for (const char character : text)
    {
        // Without the cast a char above 127 could turn negative and widen wrongly: 0xE9 would
        // become 0xFFE9 instead of 0x00E9.
        inputs.push_back(KeyInput(0, false, static_cast<unsigned char>(character)));
        inputs.push_back(KeyInput(0, true, static_cast<unsigned char>(character)));
    }
    Send(inputs);
    const HWND focus = GetForegroundWindow();
    if (focus)
        Settle(focus);
}
