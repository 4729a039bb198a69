/*
 * Answers the dialogs of the current thread from a queue of button names. A thread hook sees a
 * dialog finish its initialisation and sets a timer on it; the timer's callback hands the box to
 * the newest instance, which posts a click or closes the box and keeps its text. Instances nest
 * through g_answers and m_outer, so they must be destroyed in the reverse order of their
 * construction. A box without an answer raises nothing inside the callback; the owner learns of it
 * by calling CheckAllAnswered afterwards.
 */
#include "standins/spreadsheet/host/box_answers.h"

#include <ostream>

#include "standins/spreadsheet/model/value.h"
#include "support/text.h"
#include "support/window.h"

namespace spreadsheet
{
namespace
{
constexpr UINT_PTR READY_TIMER = 0x5B0C;

BoxAnswers* g_answers = nullptr;

int ButtonId(std::string_view button)
{
    constexpr std::pair<const char*, int> BUTTONS[] = {
        {"ok", IDOK},       {"cancel", IDCANCEL}, {"yes", IDYES},       {"no", IDNO},
        {"abort", IDABORT}, {"retry", IDRETRY},   {"ignore", IDIGNORE},
    };
    for (const auto& [name, id] : BUTTONS)
        if (button == name)
            return id;
    throw Refusal("no message box has a button " + std::string(button));
}

std::string Describe(HWND box)
{
    std::string text = WindowText(box) + ':';
    for (HWND child = nullptr; (child = FindWindowExA(box, child, "Static", nullptr));)
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON)
            text += ' ' + WindowText(child);
    return text;
}

// Windows gives the only button of a plain message box the id of Cancel.
HWND FindButton(HWND box, int id)
{
    const HWND first = FindWindowExA(box, nullptr, "Button", nullptr);
    if (id == IDOK && !FindWindowExA(box, first, "Button", nullptr))
        return first;
    // A missing button gives null, for which IsWindowVisible is false, so missing and hidden
    // buttons both count as not found.
    const HWND button = GetDlgItem(box, id);
    return IsWindowVisible(button) ? button : nullptr;
}
} // namespace

BoxAnswers::BoxAnswers(std::ostream& out)
    : m_out(out), m_outer(std::exchange(g_answers, this)),
      m_hook(SetWindowsHookExA(WH_CALLWNDPROCRET, Watch, nullptr, GetCurrentThreadId()))
{
}

BoxAnswers::~BoxAnswers()
{
    g_answers = m_outer;
}

void BoxAnswers::Queue(const std::string& button)
{
    // Called only for its Refusal: a bad name fails here, and not later inside the timer callback.
    ButtonId(button);
    m_buttons.push_back(button);
}

void BoxAnswers::CheckAllAnswered() const
{
    if (m_unanswered)
        throw Refusal("nobody answers the message " + *m_unanswered);
}

void BoxAnswers::CheckAllUsed() const
{
    if (!m_buttons.empty())
        throw Refusal("no message box came for the answer " + m_buttons.front());
}

LRESULT CALLBACK BoxAnswers::Watch(int code, WPARAM wParam, LPARAM lParam)
{
    // A box cannot be answered before its own message loop runs.
    const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    // The root check passes over dialogs nested as children in another window. Nested instances
    // each have a hook, but setting the same timer id on the same window only restarts it, so the
    // box is answered once.
    if (code == HC_ACTION && sent->message == WM_INITDIALOG && GetAncestor(sent->hwnd, GA_ROOT) == sent->hwnd)
        SetTimer(sent->hwnd, READY_TIMER, USER_TIMER_MINIMUM, OnReady);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK BoxAnswers::OnReady(HWND box, UINT, UINT_PTR timer, DWORD)
{
    // A window timer repeats until it is killed.
    KillTimer(box, timer);
    if (g_answers && FindWindowExA(box, nullptr, "Button", nullptr))
        g_answers->Answer(box);
}

void BoxAnswers::Answer(HWND box)
{
    const HWND button = m_buttons.empty() ? nullptr : FindButton(box, ButtonId(m_buttons.front()));
    if (!button)
    {
        m_out << Describe(box) << " [no answer]" << std::endl;
        // Keeps the first unanswered box; later ones are only printed.
        m_unanswered = m_unanswered.value_or(Describe(box));
        EndDialog(box, IDCANCEL);
        return;
    }

    m_out << Describe(box) << " [" << m_buttons.front() << "]\n";
    m_buttons.pop_front();
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}
} // namespace spreadsheet
