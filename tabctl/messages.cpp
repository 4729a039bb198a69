// The tab control's window procedure: its own messages, the mouse, the keys and painting.
#include <windowsx.h>

#include <memory>
#include <optional>

#include "support/text.h"
#include "tabctl/vnfolder.h"

namespace
{
constexpr char OBJECT_PROPERTY[] = "VnTabControl";
constexpr int MAX_TEXT_MARGIN = 12;
constexpr LRESULT NO_TAB = -1;

// Runs the action on the record that lParam points to; a null pointer is refused with 0.
template <class Record, class Action>
LRESULT WithRecord(LPARAM lParam, Action action)
{
    // A null record answers FALSE before the action runs, so the actions need no null check of
    // their own.
    if (!lParam)
        return FALSE;
    action(*reinterpret_cast<Record*>(lParam));
    return TRUE;
}

std::optional<LRESULT> AnswerIf(bool handled, LRESULT answer)
{
    return handled ? std::optional(answer) : std::nullopt;
}
} // namespace

// The object is held by a heap-allocated shared_ptr whose address is a window property. The first
// message to arrive creates both, and later messages find them through the property.
LRESULT CALLBACK CVNTabControl::WndProcHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    using Reference = std::shared_ptr<CVNTabControl>;
    auto* attached = static_cast<Reference*>(GetPropA(window, OBJECT_PROPERTY));
    if (!attached)
    {
        auto created = std::make_unique<Reference>(std::make_shared<CVNTabControl>(window));
        // On failure the unique_ptr frees the new object. An answer of -1 to WM_CREATE makes the
        // creation of the window fail.
        if (!SetPropA(window, OBJECT_PROPERTY, created.get()))
            return message == WM_CREATE ? -1 : DefWindowProcA(window, message, wParam, lParam);
        attached = created.release();
    }

    // The parent may destroy the window inside a notification: the object has to outlive the call.
    const Reference control = *attached;
    // WM_NCDESTROY is the last message a window receives, so the property's reference is given up
    // here. The local copy still keeps the object alive for the OnMessage call below.
    if (message == WM_NCDESTROY)
        delete static_cast<Reference*>(RemovePropA(window, OBJECT_PROPERTY));
    return control->OnMessage(message, wParam, lParam);
}

// Messages below WM_USER fall back to DefWindowProcA. The control's own go in turn to the tab,
// list and appearance handlers, where an empty optional passes the message on, while 0 is a real
// answer and ends the search.
LRESULT CVNTabControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    std::optional<LRESULT> answer;
    if (message < WM_USER)
    {
        answer = OnWindowMessage(message, wParam, lParam);
        return answer ? *answer : DefWindowProcA(m_window, message, wParam, lParam);
    }

    // The tab handler runs only if the low word of wParam is the id of a tab in the list. A tab
    // message with an unknown id falls through to the default answer below.
    if (CTabInfo* tab = m_tabs.Find(LOWORD(wParam)))
        answer = OnTabMessage(message, *tab, lParam);
    if (!answer)
        answer = OnListMessage(message, LOWORD(wParam), lParam);
    if (!answer)
        answer = OnAppearanceMessage(message, wParam, lParam);
    // Ids are unsigned words, so -1 cannot be mistaken for the id of a previous selection.
    return answer.value_or(message == TABMSG_SETCURSEL ? NO_TAB : 0);
}

std::optional<LRESULT> CVNTabControl::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_DESTROY:
        // Remove sends no TABN_DELETE, unlike DeleteTab. The first tab is fetched afresh each
        // time, because a page may call back while it is destroyed and change the list.
        while (m_tabs.Count() > 0)
            Remove(*m_tabs.begin());
        return 0;
    case WM_SIZE:
        m_layout.clientWidth = LOWORD(lParam);
        m_layout.clientHeight = HIWORD(lParam);
        Layout(Repaint::All);
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        ToggleFocusMark();
        return 0;
    case WM_KEYDOWN:
        return AnswerIf(OnKeyDown(wParam), 0);
    case WM_LBUTTONDOWN:
        return AnswerIf(OnLButtonDown({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}), 1);
    default:
        return std::nullopt;
    }
}

std::optional<LRESULT> CVNTabControl::OnListMessage(UINT message, WORD id, LPARAM lParam)
{
    switch (message)
    {
    case TABMSG_GETTABCOUNT:
        return m_tabs.Count();
    case TABMSG_ADDTAB:
        return lParam ? AddTab(id, *reinterpret_cast<TABDESC*>(lParam)) : 0;
    case TABMSG_DELETEALLTABS:
        DeleteAllTabs();
        return TRUE;
    case TABMSG_GETCURSEL:
        return m_selectedTab ? SelectedId() : NO_TAB;
    case TABMSG_GETLASTTAB:
        return m_lastTab;
    case TABMSG_ADJUSTRECT:
        return 0;
    case TABMSG_GETPAGEWIDTH:
        return m_layout.PageWindowRect().right - m_layout.PageWindowRect().left;
    default:
        return std::nullopt;
    }
}

std::optional<LRESULT> CVNTabControl::OnTabMessage(UINT message, CTabInfo& tab, LPARAM lParam)
{
    switch (message)
    {
    case TABMSG_GETTABINFO:
        return WithRecord<TABDESC>(lParam, [&](TABDESC& description) { GetTabInfo(tab, description); });
    case TABMSG_SETTABINFO:
        return WithRecord<TABDESC>(lParam, [&](const TABDESC& description) { SetTabInfo(tab, description); });
    case TABMSG_DELETETAB:
        DeleteTab(tab);
        return TRUE;
    case TABMSG_GETTABRECT:
        return WithRecord<RECT>(lParam, [&](RECT& rect) { rect = tab.rect; });
    case TABMSG_SETCURSEL:
    {
        // The answer is the id from before the change, so it has to be read before the new tab is
        // selected.
        const WORD previous = SelectedId();
        SelectAndRepaint(tab);
        return previous;
    }
    case TABMSG_GETTABWIDTH:
        return tab.rect.right - tab.rect.left;
    case TABMSG_GETTABHEIGHT:
        return tab.rect.bottom - tab.rect.top;
    case TABMSG_SETTABHEIGHT:
        // The height is common to all tabs; the one addressed only has to exist. The page moves
        // with it, hence the full repaint.
        m_layout.rowHeight = static_cast<short>(lParam);
        Layout(Repaint::All);
        return TRUE;
    case TABMSG_SETTABID:
        // m_lastTab is an id and not a pointer, so it has to follow the tab to its new id.
        if (m_lastTab == tab.id)
            m_lastTab = LOWORD(lParam);
        tab.id = LOWORD(lParam);
        return TRUE;
    default:
        return std::nullopt;
    }
}

std::optional<LRESULT> CVNTabControl::OnAppearanceMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto color = static_cast<COLORREF>(lParam);
    switch (message)
    {
    case TABMSG_GETBKCOLOR:
        return m_backgroundColor;
    case TABMSG_SETBKCOLOR:
        return StoreNearestColor(m_backgroundColor, color);
    case TABMSG_GETALTCOLOR:
        return m_secondColor;
    case TABMSG_SETALTCOLOR:
        return StoreNearestColor(m_secondColor, color);
    case TABMSG_GETTEXTCOLOR:
        return m_appearance.textColor;
    case TABMSG_SETTEXTCOLOR:
        m_appearance.textColor = color;
        InvalidateStrip();
        return TRUE;
    case TABMSG_GETSELTEXTCOLOR:
        return m_appearance.selTextColor;
    case TABMSG_SETSELTEXTCOLOR:
        m_appearance.selTextColor = color;
        InvalidateStrip();
        return TRUE;
    case TABMSG_GETSTYLE:
        return m_appearance.style;
    case TABMSG_SETSTYLE:
        if (wParam != TRANSPARENT && wParam != OPAQUE)
            return FALSE;
        m_appearance.style = static_cast<int>(wParam);
        return TRUE;
    case TABMSG_GETFONT:
        return WithRecord<TABFONTDESC>(lParam, [this](TABFONTDESC& font) {
            // The name is copied only into a buffer with a positive size. The point size is filled
            // in either way, so a caller can ask for it alone.
            if (font.faceName && font.size > 0)
                CopyText(m_appearance.faceName, font.faceName, font.size);
            font.pointSize = m_appearance.pointSize;
        });
    case TABMSG_SETFONT:
        return WithRecord<TABFONTDESC>(lParam, [this](const TABFONTDESC& font) { SetFont(font); });
    default:
        return std::nullopt;
    }
}

// False hands the click to the default procedure: it lay outside the strip, hit no tab or hit a
// disabled one. A click on an enabled tab also takes the keyboard focus, unless the tab vanished
// during TABN_SELCHANGING.
bool CVNTabControl::OnLButtonDown(POINT point)
{
    CTabInfo* tab = PtInRect(&m_layout.stripRect, point) ? m_tabs.At(point) : nullptr;
    if (!tab || !tab->enabled)
        return false;

    if (tab == m_selectedTab)
    {
        Notify(TABN_RESELECT);
    }
    else
    {
        Notify(TABN_SELCHANGING);
        // The parent may have deleted the tab meanwhile.
        if (!m_tabs.Holds(tab))
            return true;
        // The new page is shown and the strip painted before TABN_SELCHANGE, so the parent handles
        // that notification with the change complete.
        SelectAndRepaint(*tab);
        Notify(TABN_SELCHANGE);
    }
    SetFocus(m_window);
    return true;
}

// Both arrow keys count as handled even if the selection cannot move. Unlike a click, a move by
// key sends the parent no notification.
bool CVNTabControl::OnKeyDown(WPARAM key)
{
    if (key != VK_LEFT && key != VK_RIGHT)
        return false;
    const Direction direction = key == VK_LEFT ? Direction::Backwards : Direction::Forwards;
    CTabInfo* next = m_selectedTab ? m_tabs.Step(*m_selectedTab, direction) : nullptr;
    // Step can come round to the selected tab itself, for instance when it is the only one; then
    // there is nothing to repaint.
    if (next && next != m_selectedTab)
        SelectAndRepaint(*next);
    return true;
}

void CVNTabControl::OnPaint()
{
    // Tabs that were added without the update-now flag have not been squeezed yet.
    if (std::exchange(m_layoutDirty, false))
        m_layout.Arrange(m_tabs);
    const PaintDC context(m_window);
    // The rectangle is kept because ToggleFocusMark must later invert exactly the pixels marked
    // here.
    m_focusRect = PaintTabs(context.Get(), m_tabs, m_selectedTab, m_layout, m_appearance);
    if (GetFocus() == m_window && !IsRectEmpty(&m_focusRect))
        DrawFocusRect(context.Get(), &m_focusRect);
}

// DrawFocusRect inverts pixels, so the same call sets the mark when focus arrives and removes it
// when focus leaves. An empty rectangle means that the last paint found no selected tab.
void CVNTabControl::ToggleFocusMark() const
{
    if (!IsRectEmpty(&m_focusRect))
        DrawFocusRect(ClientDC(m_window).Get(), &m_focusRect);
}

// If the device gives no nearest colour, the stored one stays as it was and the answer is false.
bool CVNTabControl::StoreNearestColor(COLORREF& stored, COLORREF wanted) const
{
    const COLORREF nearest = GetNearestColor(ClientDC(m_window).Get(), wanted);
    if (nearest == CLR_INVALID)
        return false;
    stored = nearest;
    return true;
}

void CVNTabControl::SetFont(const TABFONTDESC& font)
{
    const std::string faceName = font.faceName ? std::string(font.faceName, strnlen(font.faceName, font.size)) : "";
    // An unchanged font returns early, which saves measuring every tab and repainting the whole
    // control.
    if (faceName == m_appearance.faceName && font.pointSize == m_appearance.pointSize)
        return;
    m_appearance.faceName = faceName;
    m_appearance.pointSize = font.pointSize;
    // The margin follows the point size up to a limit: 8 points give 8 pixels, 14 points give 12.
    m_layout.textMargin = std::min<int>(font.pointSize, MAX_TEXT_MARGIN);
    // MakeRoomFor only raises the common size. Without this reset, tabs could not shrink when a
    // smaller font is set.
    m_layout.tabWidth = 0;
    m_layout.rowHeight = 0;
    // The extents must be renewed before Layout, which works from the measured texts and not from
    // the font.
    for (CTabInfo& tab : m_tabs)
        Measure(tab);
    Layout(Repaint::All);
}
