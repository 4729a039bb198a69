#include "tests/harness/dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/text.h"
#include "support/window.h"

namespace
{
constexpr UINT_PTR READY_TIMER = 0x7E57;

thread_local DialogScript* t_script = nullptr;

std::vector<HWND> VisibleControls(HWND dialog, std::string_view className)
{
    std::vector<HWND> controls;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        if ((GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) && EqualsNoCase(WindowClassName(child), className))
            controls.push_back(child);
    }
    return controls;
}
} // namespace

std::string OpenDialog::Caption() const
{
    return WindowText(Handle());
}

std::string OpenDialog::Text() const
{
    std::string text;
    for (const HWND label : VisibleControls(Handle(), "Static"))
    {
        const bool isPicture = (GetWindowLongA(label, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
        if (const std::string line = WindowText(label); !isPicture && !line.empty())
            text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

std::vector<std::string> OpenDialog::Items(int listId) const
{
    const ListControl list = List(listId);
    std::vector<std::string> items;
    for (int index = 0; index < list.Count(); ++index)
        items.push_back(list.Text(index));
    return items;
}

bool OpenDialog::IsUsable(int id) const
{
    const bool usable = Item(id) && IsItemEnabled(id) && (GetWindowLongA(Item(id), GWL_STYLE) & WS_VISIBLE);
    EXPECT_TRUE(usable) << "control " << id << " cannot be used in \"" << Caption() << "\": " << Text();
    return usable;
}

void OpenDialog::Notify(int id, int code) const
{
    SendMessageA(Handle(), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(Item(id)));
}

void OpenDialog::Click(int buttonId) const
{
    if (!IsUsable(buttonId))
    {
        EndDialog(Handle(), IDCANCEL);
        return;
    }
    // A real click is lost when another test program takes the mouse capture, so only buttons with a state get one.
    const LONG kind = GetWindowLongA(Item(buttonId), GWL_STYLE) & BS_TYPEMASK;
    if (kind == BS_AUTOCHECKBOX || kind == BS_AUTORADIOBUTTON || kind == BS_AUTO3STATE)
        SendMessageA(Item(buttonId), BM_CLICK, 0, 0);
    else
        Notify(buttonId, BN_CLICKED);
}

void OpenDialog::Type(int editId, const std::string& text) const
{
    if (!IsUsable(editId))
        return;
    // Unlike WM_SETTEXT, this respects the control's length limit.
    SendMessageA(Item(editId), EM_SETSEL, 0, -1);
    SendMessageA(Item(editId), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

void OpenDialog::Choose(int listId, const std::string& item) const
{
    if (!IsUsable(listId))
        return;
    const ListControl list = List(listId);
    const int index = list.Find(item);
    ASSERT_GE(index, 0) << item << " is not among " << testing::PrintToString(Items(listId));
    if (!list.IsCombo() && (GetWindowLongA(list.Handle(), GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)))
        SendMessageA(list.Handle(), LB_SETSEL, TRUE, index);
    else
        list.Select(index);
    Notify(listId, list.IsCombo() ? CBN_SELCHANGE : LBN_SELCHANGE);
}

void OpenDialog::DoubleClick(int listId, const std::string& item) const
{
    Choose(listId, item);
    Notify(listId, LBN_DBLCLK);
}

DialogScript::DialogScript() : m_outer(std::exchange(t_script, this))
{
    if (!m_outer)
        m_hook.Reset(SetWindowsHookExA(WH_CALLWNDPROCRET, AfterMessage, nullptr, GetCurrentThreadId()));
}

DialogScript::~DialogScript()
{
    t_script = m_outer;
    if (!m_actions.empty())
        ADD_FAILURE() << m_actions.size()
                      << " expected dialog(s) never came; shown: " << testing::PrintToString(ShownTexts());
}

DialogScript& DialogScript::Expect(Action action)
{
    m_actions.push_back(std::move(action));
    return *this;
}

DialogScript& DialogScript::Answer(int buttonId)
{
    return Expect([buttonId](const OpenDialog& dialog) { dialog.Click(buttonId); });
}

DialogScript& DialogScript::Ignore(std::string caption)
{
    m_ignored.push_back(std::move(caption));
    return *this;
}

std::vector<std::string> DialogScript::ShownTexts() const
{
    std::vector<std::string> texts;
    for (const ShownDialog& dialog : m_shown)
        texts.push_back(dialog.text);
    return texts;
}

LRESULT CALLBACK DialogScript::AfterMessage(int code, WPARAM wParam, LPARAM lParam)
{
    // The timer fires once the dialog's own loop runs and has nothing else to do.
    const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == WM_INITDIALOG && !(GetWindowLongA(sent->hwnd, GWL_STYLE) & WS_CHILD))
        SetTimer(sent->hwnd, READY_TIMER, USER_TIMER_MINIMUM, OnDialogReady);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

DialogScript& DialogScript::Otherwise(Action action)
{
    m_otherwise = std::move(action);
    return *this;
}

void CALLBACK DialogScript::OnDialogReady(HWND dialog, UINT, UINT_PTR timer, DWORD)
{
    // A dialog that has opened another one on top of itself has to wait its turn.
    if (!IsWindowEnabled(dialog))
        return;
    KillTimer(dialog, timer);
    if (t_script && !VisibleControls(dialog, "Button").empty())
        t_script->Work(OpenDialog(dialog));
}

void DialogScript::Work(const OpenDialog& dialog)
{
    if (std::ranges::count(m_ignored, dialog.Caption()))
        return;
    m_shown.push_back({dialog.Caption(), dialog.Text()});
    if (m_actions.empty() && m_otherwise)
    {
        m_otherwise(dialog);
        return;
    }
    if (m_actions.empty())
    {
        ADD_FAILURE() << "Nobody answers the dialog \"" << dialog.Caption() << "\": " << dialog.Text();
        EndDialog(dialog.Handle(), IDCANCEL);
        return;
    }

    const Action action = std::move(m_actions.front());
    m_actions.pop_front();
    action(dialog);
    if (testing::Test::HasFailure() && IsWindowVisible(dialog.Handle()))
        EndDialog(dialog.Handle(), IDCANCEL);
}

void PumpMessages()
{
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);)
    {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

bool PumpUntil(const std::function<bool()>& condition, DWORD milliseconds)
{
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    for (PumpMessages(); !condition(); PumpMessages())
    {
        if (GetTickCount64() > deadline)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, USER_TIMER_MINIMUM, QS_ALLINPUT);
    }
    return true;
}
