// Adding, changing, selecting and deleting tabs, and keeping their pages in step.
#include "tabctl/vnfolder.h"

#include "standins/vnlocale/vnlocale.h"
#include "support/module.h"
#include "support/text.h"

namespace
{
constexpr int NEW_PAGE_SIZE = 20;

// The mask is compared as a whole and not bit by bit: it names one field or all of them, and a
// combination of two fields names neither.
bool Names(const TABDESC& description, WORD field)
{
    return description.mask == TABMASK_ALL || description.mask == field;
}

// Rows count from 1, so a description with row 0 means the first row.
WORD RowOf(const TABDESC& description)
{
    return std::max<WORD>(description.row, 1);
}

void ShowPage(HWND page, bool shown)
{
    // SW_SHOWNA shows the page without activating it, which leaves the keyboard focus where it is.
    if (page)
        ShowWindow(page, shown ? SW_SHOWNA : SW_HIDE);
}
} // namespace

CVNTabControl::CVNTabControl(HWND window) : m_window(window)
{
    LOGFONTA font{};
    // If no font is found for the tabs, the face name keeps its default.
    if (INTGetLogFont(INTFONT_TAB, &font))
        m_appearance.faceName = font.lfFaceName;
}

// Id 0 asks for a free one, and the id used is the answer. A page created here is also written
// back to the description, so that the caller learns its handle.
WORD CVNTabControl::AddTab(WORD id, TABDESC& description)
{
    if (id == 0)
        id = m_tabs.FreeId();
    if (!description.window)
        description.window = CreateEmptyPage();

    const int rowsBefore = m_tabs.Rows();
    CTabInfo& tab = m_tabs.Insert({.id = id,
                                   .text = std::string(TextOrEmpty(description.text)),
                                   .row = RowOf(description),
                                   .position = description.position,
                                   .value = description.value,
                                   .longValue = description.longValue,
                                   .enabled = description.enabled != 0});
    AttachPage(tab, description.window);
    Measure(tab);
    // If no full layout follows below, OnPaint sees this flag and arranges the tabs then. Many
    // tabs can so be added with one arrangement at the end.
    m_layoutDirty = true;
    if (m_layout.MakeRoomFor(tab))
    {
        m_layout.PlaceStripAndPage(m_tabs.Rows());
        MoveSelectedPage();
        InvalidateRect(m_window, nullptr, TRUE);
    }

    if (m_selectedTab)
        m_tabs.RotateToRow(m_selectedTab->row);
    else if (tab.enabled)
        Select(tab);

    // Another row shifts the page, so this case takes the full layout whatever the update-now flag
    // says. The first tab of an empty control comes here too.
    if (m_tabs.Rows() != rowsBefore)
    {
        Layout(Repaint::All);
    }
    else if (description.updateNow)
    {
        Layout(Repaint::Strip);
    }
    else
    {
        m_layout.PlaceTabs(m_tabs);
        InvalidateStrip();
    }
    return id;
}

void CVNTabControl::GetTabInfo(const CTabInfo& tab, TABDESC& description)
{
    if (Names(description, TABMASK_TEXT) && description.text)
    {
        // textSize does not count the terminator, so the caller's buffer has to hold textSize + 1
        // characters. With a size of 10 and a text of 5, the size is set to 5 and 6 is passed as
        // the room for the copy.
        description.textSize = static_cast<WORD>(std::min<size_t>(description.textSize, tab.text.size()));
        CopyText(tab.text, description.text, description.textSize + 1);
    }
    if (Names(description, TABMASK_VALUE))
        description.value = tab.value;
    if (Names(description, TABMASK_LONG))
        description.longValue = tab.longValue;
    if (Names(description, TABMASK_POSITION))
        description.position = tab.position;
    if (Names(description, TABMASK_WINDOW))
        description.window = tab.window.Get();
    if (Names(description, TABMASK_ENABLED))
        description.enabled = tab.enabled;
    // The row has no mask of its own and is reported, as it is set, only with TABMASK_ALL.
    if (description.mask == TABMASK_ALL)
        description.row = tab.row;
}

void CVNTabControl::SetTabInfo(CTabInfo& tab, const TABDESC& description)
{
    // Taken before MoveToRow, which can add a row or empty one.
    const int rowsBefore = m_tabs.Rows();
    if (Names(description, TABMASK_TEXT))
    {
        tab.text = TextOrEmpty(description.text);
        Measure(tab);
    }
    if (Names(description, TABMASK_VALUE))
        tab.value = description.value;
    if (Names(description, TABMASK_LONG))
        tab.longValue = description.longValue;
    if (Names(description, TABMASK_POSITION))
        tab.position = description.position;
    if (Names(description, TABMASK_ENABLED) && tab.enabled != (description.enabled != 0))
    {
        tab.enabled = !tab.enabled;
        m_lastTab = tab.id;
    }
    if (description.mask == TABMASK_ALL)
        m_tabs.MoveToRow(tab, RowOf(description));
    if (Names(description, TABMASK_WINDOW))
        AttachPage(tab, description.window);

    // MakeRoomFor also changes the layout, so it has to stay on the left of the || where it is
    // always called.
    const bool pageMoves = m_layout.MakeRoomFor(tab) || m_tabs.Rows() != rowsBefore;
    Layout(pageMoves ? Repaint::All : Repaint::Strip);
}

// The successor is chosen after the notification, in which the parent may change the list, and
// before the removal, after which the tab has no neighbours. The nearest enabled tab before it is
// preferred to the one after.
void CVNTabControl::DeleteTab(CTabInfo& tab)
{
    if (!AnnounceDeletion(tab))
        return;
    CTabInfo* successor = nullptr;
    if (&tab == m_selectedTab)
    {
        successor = m_tabs.EnabledNeighbour(tab, Direction::Backwards);
        if (!successor)
            successor = m_tabs.EnabledNeighbour(tab, Direction::Forwards);
    }

    const int rowsBefore = m_tabs.Rows();
    Remove(tab);
    Layout(m_tabs.Rows() != rowsBefore ? Repaint::All : Repaint::Strip);
    // Destroying the page may have called back and deleted the successor too. Holds is also false
    // for null, which is the case when the deleted tab was not selected.
    if (m_tabs.Holds(successor))
        SelectAndRepaint(*successor);
}

void CVNTabControl::DeleteAllTabs()
{
    // The counter bounds the loop by the number of tabs at the start, so a parent that adds tabs
    // during the notifications cannot keep it going for ever. The second test covers a parent that
    // deletes further tabs itself.
    for (int left = m_tabs.Count(); left > 0 && m_tabs.Count() > 0; --left)
    {
        CTabInfo& tab = *m_tabs.begin();
        if (AnnounceDeletion(tab))
            Remove(tab);
    }
    m_lastTab = 0;
    Layout(Repaint::All);
}

// False when the parent has done away with the tab inside the notification.
bool CVNTabControl::AnnounceDeletion(CTabInfo& tab)
{
    // TABN_DELETE does not carry the tab's id. It is stored before the notification so that the
    // parent can ask for it with TABMSG_GETLASTTAB.
    m_lastTab = tab.id;
    if (&tab == m_selectedTab)
        ShowPage(SelectedPage(), false);
    Notify(TABN_DELETE);
    return m_tabs.Holds(&tab);
}

// The selection is cleared first, so that m_selectedTab does not point to a tab that is gone when
// the page is destroyed.
void CVNTabControl::Remove(CTabInfo& tab)
{
    if (&tab == m_selectedTab)
        m_selectedTab = nullptr;
    // The page goes only after the tab has left the list, as it may call back while it is destroyed.
    m_tabs.Extract(tab);
}

void CVNTabControl::Select(CTabInfo& tab)
{
    // Read before m_selectedTab changes, as SelectedPage answers for the current selection.
    const HWND previousPage = SelectedPage();
    m_tabs.RotateToRow(tab.row);
    m_selectedTab = &tab;
    m_lastTab = tab.id;
    m_layoutDirty = true;
    m_layout.PlaceTabs(m_tabs);

    // The old page is hidden first and the new one moved while still hidden, so that it appears in
    // its final place.
    ShowPage(previousPage, false);
    MoveSelectedPage();
    ShowPage(SelectedPage(), true);
    InvalidateStrip();
}

// UpdateWindow paints at once, so the new selection is on the screen before the caller goes on to
// notify the parent.
void CVNTabControl::SelectAndRepaint(CTabInfo& tab)
{
    Select(tab);
    UpdateWindow(m_window);
}

HWND CVNTabControl::CreateEmptyPage() const
{
    static WORD lastPageId = 0;
    // The page is created without WS_VISIBLE and with a provisional size. MoveSelectedPage gives
    // it the real one once its tab is selected.
    return CreateWindowExA(0, TAB_PAGE_CLASS, "", WS_CHILD | WS_CLIPCHILDREN, 0, 0, NEW_PAGE_SIZE, NEW_PAGE_SIZE,
                           m_window, reinterpret_cast<HMENU>(UINT_PTR{++lastPageId}), ThisModule(), nullptr);
}

// A page that is replaced is only hidden: the caller may still want it.
void CVNTabControl::AttachPage(CTabInfo& tab, HWND page)
{
    if (page == tab.window.Get())
        return;
    // Detach gives up the old window without destroying it, which has to happen before Reset takes
    // the new one.
    const HWND replaced = tab.window.Detach();
    tab.window.Reset(page);
    // By now SelectedPage already gives the new page if this tab is selected, so the old one is
    // hidden. It stays visible only if the selected tab uses the same window.
    if (replaced != SelectedPage())
        ShowPage(replaced, false);
    if (page && GetParent(page) != m_window)
        SetParent(page, m_window);
    ShowPage(page, page == SelectedPage());
}

// Hidden pages keep their old size and place until their tab is selected, when Select calls this
// again.
void CVNTabControl::MoveSelectedPage() const
{
    const RECT area = m_layout.PageWindowRect();
    if (const HWND page = SelectedPage())
        MoveWindow(page, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

void CVNTabControl::Measure(CTabInfo& tab) const
{
    MeasureTab(ClientDC(m_window).Get(), m_appearance, tab);
}

void CVNTabControl::Layout(Repaint repaint)
{
    m_layout.Arrange(m_tabs);
    // The tabs have just been arranged, so the next paint need not do it again.
    m_layoutDirty = false;
    MoveSelectedPage();
    if (repaint == Repaint::All)
    {
        InvalidateRect(m_window, nullptr, TRUE);
    }
    else
    {
        InvalidateStrip();
        const int width = m_layout.clientWidth;
        // A band at the right edge, ROW_DEPTH wide for each row: with a width of 300 and 3 rows it
        // covers 270 to 300.
        const RECT rowsBehind{width - ROW_DEPTH * m_tabs.Rows(), 0, width, m_layout.clientHeight};
        if (m_tabs.Rows() > 1)
            InvalidateRect(m_window, &rowsBehind, TRUE);
    }
    UpdateWindow(m_window);
}

// With the top of the page's frame, which opens under the selected tab, and a squeezed row's last outline.
void CVNTabControl::InvalidateStrip() const
{
    RECT area = m_layout.stripRect;
    area.bottom += CONTROL_MARGIN;
    area.right += CONTROL_MARGIN;
    InvalidateRect(m_window, &area, TRUE);
}

// SendMessageA returns only when the parent has handled the notification. The parent may have
// deleted tabs by then, so a caller must check with Holds before it uses a tab again.
void CVNTabControl::Notify(WORD code) const
{
    if (const HWND parent = GetParent(m_window))
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(m_window), code), reinterpret_cast<LPARAM>(m_window));
}
