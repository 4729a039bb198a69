/*
 * Implements the fixture and the helpers that the toolbar tests use to play both user and owner.
 * The constructor opens the owner's window and MakeBar puts a bar in it; from then on Hear records
 * each notification and passes it to the test's answer, if there is one. Mouse input is sent
 * straight to a window, and positions are found by asking the bar what lies under a point.
 */
#include "tests/toolbar/owner.h"

#include "support/window.h"

namespace
{
constexpr char OWNER_CLASS[] = "BarOwner";

// Lets the static Hear find the running test. The constructor sets it, so one Owner at a time can
// listen.
Owner* g_owner = nullptr;
} // namespace

Box BoxOf(const RECT& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

void Mouse(HWND window, UINT message, POINT point, WPARAM keys)
{
    SendMessageA(window, message, keys, MAKELPARAM(point.x, point.y));
}

void Click(HWND window, POINT point)
{
    // The path holds the starting point itself, so a click is a press, a move on the spot and a
    // release.
    Drag(window, point, {point});
}

void Drag(HWND window, POINT from, std::initializer_list<POINT> path)
{
    Mouse(window, WM_LBUTTONDOWN, from, MK_LBUTTON);
    for (const POINT point : path)
        Mouse(window, WM_MOUSEMOVE, point, MK_LBUTTON);
    // Releases at the last point of the path, which therefore must not be empty.
    Mouse(window, WM_LBUTTONUP, path.end()[-1]);
}

COLORREF PixelAt(HWND window, POINT point)
{
    UpdateWindow(window);
    return GetPixel(ClientDC(window).Get(), point.x, point.y);
}

std::vector<HWND> WindowsOfClass(const char* className)
{
    std::vector<HWND> found;
    for (HWND next = nullptr; (next = FindWindowExA(nullptr, next, className, nullptr));)
    {
        if (GetWindowThreadProcessId(next, nullptr) == GetCurrentThreadId())
            found.push_back(next);
    }
    return found;
}

Owner::Owner()
{
    g_owner = this;
    // Moves the real pointer off the owner's window, which covers 100 to 700 by 50 to 350, so that
    // it sends no mouse messages of its own.
    SetCursorPos(1200, 900);
    const WNDCLASSA windowClass{
        .lpfnWndProc = DefWindowProcA, .hbrBackground = GetSysColorBrush(COLOR_WINDOW), .lpszClassName = OWNER_CLASS};
    // From the second test on this fails because the class exists already, and the existing one
    // serves.
    RegisterClassA(&windowClass);
    window.Reset(CreateWindowA(OWNER_CLASS, "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 50, 600, 300, nullptr,
                               nullptr, nullptr, nullptr));
    bar = MakeBar(0);
}

Owner::~Owner()
{
    // The answer may refer to local variables of a test body that has ended, so it goes before the
    // window whose destruction could still call it.
    answer = nullptr;
    window.Reset();
    PumpMessages();
}

HWND Owner::MakeBar(WORD placement, POINT position, int width)
{
    DestroyWindow(bar);
    TBCREATEPARAM parameter{nullptr, placement};
    bar = CreateWindowA(TB_TOOLBAR_CLASS, "Tools", WS_CHILD | WS_VISIBLE, position.x, position.y, width, 0,
                        window.Get(), nullptr, nullptr, &parameter);
    TBSETCALLBACK(bar, Hear, 77);
    PumpMessages();
    events.clear();
    return bar;
}

LRESULT WINAPI Owner::Hear(UINT code, void* record)
{
    const TBEVENT event = code == TBEV_ICONDROPPED
                              ? TBEVENT{.id = static_cast<TBPICON*>(record)->userValue, .code = TBEV_ICONDROPPED}
                              : *static_cast<TBEVENT*>(record);
    // The record is copied first: the answer may destroy the bar, or cause further events that
    // make this vector grow.
    g_owner->events.push_back(event);
    return g_owner->answer ? g_owner->answer(event) : 0;
}

void Owner::AddButtons(std::initializer_list<DWORD> ids, WORD group)
{
    for (const DWORD id : ids)
        ASSERT_TRUE(TBADDSTOCKBUTTON(bar, id, MAKELONG(TBCS_UP, (id - 1) % TBSTOCK_COUNT), group));
}

Box Owner::BarBox() const
{
    const RECT rect = WindowRect(Current());
    return BoxOf(RectAt(ToClient(window.Get(), TopLeft(rect)), SizeOf(rect)));
}

Box Owner::Place(DWORD id) const
{
    const RECT client = ClientRect(Current());
    const POINT origin = ToScreen(Current(), POINT{});
    const auto holds = [&](LONG x, LONG y) { return TBGETCTLUNDERPT(bar, MAKELONG(origin.x + x, origin.y + y)) == id; };
    // The coarse grid finds controls at least 11 pixels wide and high; smaller ones can slip
    // through.
    constexpr LONG STEP = 11;
    for (LONG y = 0; y < client.bottom; y += STEP)
    {
        for (LONG x = 0; x < client.right; x += STEP)
        {
            if (!holds(x, y))
                continue;
            // Grows from the first hit along its row and column. A button at {3, 3, 27, 25} is hit
            // at (11, 11); left and top stop at 3, while right and bottom stop at the first pixel
            // outside, 27 and 25.
            Box box{x, y, x, y};
            while (holds(box[0] - 1, y))
                --box[0];
            while (holds(x, box[1] - 1))
                --box[1];
            while (holds(box[2], y))
                ++box[2];
            while (holds(x, box[3]))
                ++box[3];
            return box;
        }
    }
    return {};
}

POINT Owner::Middle(DWORD id) const
{
    const auto [left, top, right, bottom] = Place(id);
    return {(left + right) / 2, (top + bottom) / 2};
}

std::vector<DWORD> Owner::Order() const
{
    std::vector<DWORD> ids;
    // An id of 0 marks the end of the list.
    while (const DWORD id = TBGETCTLFROMINDEX(bar, static_cast<int>(ids.size())))
        ids.push_back(id);
    return ids;
}

Codes Owner::TakeCodes()
{
    Codes codes;
    for (const TBEVENT& event : std::exchange(events, {}))
        codes.push_back(event.code);
    return codes;
}
