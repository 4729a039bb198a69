/*
 * Runs the main window: input changes the application's state, and painting reads it back.
 * OnMessage passes messages to OnInput, reports a Refusal and asks for a redraw, so the handlers
 * themselves do not draw. Typed text waits in m_typed until FinishTyping enters it in the active
 * cell, which must happen before the selection moves or a command runs. One list box serves the
 * drop-downs, and m_listControl holds the id of the open one, or 0.
 */
#include "standins/spreadsheet/window/main_window.h"

#include <windowsx.h>

#include "standins/spreadsheet/window/standard_menus.h"
#include "support/dialog.h"
#include "support/module.h"

namespace spreadsheet
{
namespace
{
constexpr char WINDOW_CLASS[] = "XLMAIN";
constexpr char TITLE[] = "Spreadsheet";
constexpr RECT START_BOUNDS{20, 20, 920, 620};
constexpr int FONT_HEIGHT = -11;
constexpr int LIST_HEIGHT = 160;
constexpr int WHEEL_ROWS = 3;

int ScrollBarOf(Axis axis)
{
    return axis == Axis::Rows ? SB_VERT : SB_HORZ;
}
} // namespace

MainWindow::MainWindow(Application& application)
    : m_app(application),
      m_font(CreateFontA(FONT_HEIGHT, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "MS Shell Dlg"))
{
    // WS_CLIPCHILDREN keeps Paint, which copies a whole picture, from drawing over the open list.
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_CLIPCHILDREN;
    // Without CS_DBLCLKS Windows would send no WM_LBUTTONDBLCLK, and double clicks on cells would
    // not arrive.
    if (!RegisterWindowClass(WINDOW_CLASS, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW) ||
        !Create(WINDOW_CLASS, {.title = TITLE, .style = style, .bounds = START_BOUNDS}))
        throw Refusal("cannot create the main window");

    // Without WS_VISIBLE the list stays hidden until OpenList places it. LBS_NOTIFY makes it
    // report a choice through WM_COMMAND.
    m_list = CreateWindowA("ListBox", "", WS_CHILD | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0, 0, 0, 0, Handle(), nullptr,
                           ThisModule(), nullptr);
    SetWindowFont(m_list, m_font.Get(), FALSE);
    // The range runs over line indices, so a bar's position is simply the first visible row or
    // column.
    for (const Axis axis : {Axis::Rows, Axis::Columns})
        SetScrollRange(Handle(), ScrollBarOf(axis), 0, LineCount(axis) - 1, FALSE);

    m_app.window = Handle();
    AddStandardMenus(m_app);
    m_app.menus.ShowOn(Handle());
}

MainWindow::~MainWindow()
{
    // The application outlives this window, so its menus and its handle must let go of it here.
    m_app.menus.ShowOn(nullptr);
    m_app.window = nullptr;
}

LRESULT MainWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Painting is kept apart from the rest because the code below asks for a redraw, and a paint
    // that did so would lead to the next one without end.
    if (message == WM_PAINT)
    {
        Paint();
        return 0;
    }

    try
    {
        if (!OnInput(message, wParam, lParam))
            return Window::OnMessage(message, wParam, lParam);
    }
    catch (const Refusal& refusal)
    {
        // An exception must not leave a window procedure through the system code that called it,
        // so a refusal ends here.
        Report(refusal);
    }
    m_app.RedrawLater();
    return 0;
}

bool MainWindow::OnInput(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_COMMAND:
        // The command should find the typed text already in its cell. If entering it is refused,
        // the command does not run.
        FinishTyping();
        // A notice from a child window carries its handle in lParam; a menu command has 0 there.
        if (lParam)
            OnListNotice(HIWORD(wParam));
        else
            m_app.menus.Run(LOWORD(wParam));
        return true;
    case WM_MENUSELECT:
        // For a submenu the low word is a position, not a command. A closing menu sends the flags
        // 0xFFFF, which contain MF_POPUP too, so the text is cleared.
        m_menuStatus = HIWORD(wParam) & MF_POPUP ? "" : m_app.menus.StatusText(LOWORD(wParam));
        return true;
    case WM_KEYDOWN:
        OnKey(wParam);
        return true;
    case WM_CHAR:
        OnCharacter(static_cast<char>(wParam));
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
        if (wParam & MK_LBUTTON)
            OnMouse(message, wParam, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return wParam & MK_LBUTTON;
    case WM_VSCROLL:
    case WM_HSCROLL:
        OnScroll(message == WM_VSCROLL ? Axis::Rows : Axis::Columns, LOWORD(wParam));
        return true;
    case WM_MOUSEWHEEL:
        // One notch is 120, so 120 * 3 / 120 moves three rows, upwards when positive. Multiplying
        // first lets a finer wheel count: 40 still gives one row.
        Scroll(Axis::Rows, m_origin.row - GET_WHEEL_DELTA_WPARAM(wParam) * WHEEL_ROWS / WHEEL_DELTA);
        return true;
    case WM_CLOSE:
        // The add-in is closed while the window still exists.
        PostQuitMessage(0);
        return true;
    default:
        return false;
    }
}

void MainWindow::Report(const Refusal& refusal)
{
    // A message box of a hidden window would wait for an answer from nobody, so the text joins the
    // complaints that Spreadsheet::Problems returns.
    if (IsWindowVisible(Handle()))
        MessageBoxA(Handle(), refusal.what(), TITLE, MB_OK | MB_ICONEXCLAMATION);
    else
        m_app.probe.complaints.push_back(refusal.what());
}

Grid MainWindow::CurrentGrid() const
{
    RECT client{};
    GetClientRect(Handle(), &client);
    return Grid(m_app.ActiveSheet(), m_origin, client);
}

void MainWindow::Paint()
{
    m_app.redrawPending = false;
    const PaintDC target(Handle());
    const RECT& area = target.Area();
    // The picture is built in memory and copied in one go, which avoids flicker. The bitmap must
    // suit the target, since a new memory context is monochrome. The selections are declared after
    // the bitmap and context, so they end before these are deleted.
    const OwnedDC buffer(CreateCompatibleDC(target.Get()));
    const OwnedBitmap bitmap(CreateCompatibleBitmap(target.Get(), area.right, area.bottom));
    const SelectedObject surface(buffer.Get(), bitmap.Get());
    const SelectedObject font(buffer.Get(), m_font.Get());
    SetBkMode(buffer.Get(), TRANSPARENT);

    const Sheet& sheet = m_app.ActiveSheet();
    const Position active = sheet.selection.active;
    const Notation notation = m_app.CurrentNotation();
    const std::string place = m_app.Book().Prefix() + sheet.name + '!' + CellText(active, notation);
    // The "|" stands for the caret. Empty typed text still counts as typing and shows the caret
    // alone.
    const std::string content = m_typed ? *m_typed + '|' : m_app.Book().Content(sheet, active, notation);
    const std::string status = m_menuStatus.empty() ? m_app.settings.statusText : m_menuStatus;

    const Grid grid = CurrentGrid();
    grid.Paint(buffer.Get(), notation);
    grid.PaintBar(buffer.Get(), place + "     " + content, status.empty() ? "Ready" : status);
    BitBlt(target.Get(), 0, 0, area.right, area.bottom, buffer.Get(), 0, 0, SRCCOPY);
}

void MainWindow::OnKey(WPARAM key)
{
    // One row less than is visible, so that a page step keeps a row in common.
    const int page = CurrentGrid().Visible().Rows() - 1;
    const std::pair<WPARAM, Position> moves[] = {
        {VK_UP, {-1, 0}},   {VK_DOWN, {1, 0}}, {VK_RETURN, {1, 0}},    {VK_LEFT, {0, -1}},
        {VK_RIGHT, {0, 1}}, {VK_TAB, {0, 1}},  {VK_PRIOR, {-page, 0}}, {VK_NEXT, {page, 0}},
    };
    for (const auto& [moveKey, step] : moves)
        if (key == moveKey)
            Move(step.row, step.column);

    // Escape drops the typed text and leaves the cell as it was. Delete does nothing while text is
    // being typed.
    if (key == VK_ESCAPE)
        m_typed.reset();
    else if (key == VK_DELETE && !m_typed)
        ClearSelection(m_app);
    else if (key == VK_F9)
        m_app.Calculate(m_app.Book().Sheets());
}

void MainWindow::OnCharacter(char character)
{
    // Enter, Tab and Escape also arrive as characters below the space and are dropped here, since
    // OnKey deals with them. The cast keeps letters above 127, which a signed char would make
    // negative.
    if (character == '\b' && m_typed && !m_typed->empty())
        m_typed->pop_back();
    else if (static_cast<unsigned char>(character) >= ' ')
        m_typed = (m_typed.value_or("") + character).substr(0, xlMaxTextLength);
}

void MainWindow::FinishTyping()
{
    Sheet& sheet = m_app.ActiveSheet();
    // The text is taken out before Enter is called, so a refusal cannot cause it to be entered a
    // second time.
    if (const std::optional<std::string> text = std::exchange(m_typed, std::nullopt))
        m_app.Book().Enter(sheet, Area::Of(sheet.selection.active), *text, m_app.CurrentNotation());
}

void MainWindow::OnMouse(UINT message, WPARAM buttons, POINT point)
{
    const bool dragging = message == WM_MOUSEMOVE;
    // Taking the focus makes an open list send LBN_KILLFOCUS, which closes it and resets
    // m_listControl before that is tested below.
    if (!dragging)
    {
        FinishTyping();
        SetFocus(Handle());
    }

    const Grid grid = CurrentGrid();
    const std::optional<Position> cell = grid.CellAt(point);
    // A control wins over the cells beneath it. While a list is open, moving with the button still
    // down selects nothing.
    if (const Control* control = grid.ControlAt(point); control && !dragging)
        OpenList(*control);
    else if (!cell || m_listControl)
        return;
    else if (message == WM_LBUTTONDBLCLK && cell->row >= 0 && cell->column >= 0)
        m_app.DoubleClick(*cell);
    else
        SelectTo(*cell, dragging || (buttons & MK_SHIFT));
}

// A coordinate of -1 selects whole rows or columns.
void MainWindow::SelectTo(Position cell, bool extend)
{
    Selection& selection = m_app.ActiveSheet().selection;
    const Position target{std::max(cell.row, 0), std::max(cell.column, 0)};
    const Position active = extend ? selection.active : target;
    Area area = Area::Between(active, target);
    // A click on the heading of column 3 gives {-1, 3}: the active cell is {0, 3} and the area
    // covers all rows of that column. The corner, with -1 twice, selects the whole sheet.
    for (const Axis axis : {Axis::Rows, Axis::Columns})
    {
        if (cell.On(axis) >= 0)
            continue;
        area.first.On(axis) = 0;
        area.last.On(axis) = LineCount(axis) - 1;
    }
    selection = {{area}, active};
}

void MainWindow::Move(int rows, int columns)
{
    FinishTyping();
    const Position from = m_app.ActiveSheet().selection.active;
    const Position to{std::clamp(from.row + rows, 0, xlSheetRows - 1),
                      std::clamp(from.column + columns, 0, xlSheetColumns - 1)};
    SelectTo(to, false);

    // The last visible line is usually cut off.
    const Area visible = CurrentGrid().Visible();
    for (const Axis axis : {Axis::Rows, Axis::Columns})
    {
        // If row 30 is the last visible one, moving there scrolls by one and moving to 29 does
        // not. A target before the origin becomes the new origin through std::min.
        const int beyond = std::max(to.On(axis) - visible.last.On(axis) + 1, 0);
        Scroll(axis, std::min(m_origin.On(axis) + beyond, to.On(axis)));
    }
}

void MainWindow::OnScroll(Axis axis, int request)
{
    // The position comes from the bar itself because the message holds only 16 bits of it.
    SCROLLINFO bar{sizeof bar, SIF_TRACKPOS};
    GetScrollInfo(Handle(), ScrollBarOf(axis), &bar);
    const int line = m_origin.On(axis);
    const int page = CurrentGrid().Visible().last.On(axis) - line;
    const std::pair<int, int> targets[] = {
        {SB_LINEUP, line - 1},      {SB_LINEDOWN, line + 1},        {SB_PAGEUP, line - page},
        {SB_PAGEDOWN, line + page}, {SB_THUMBTRACK, bar.nTrackPos},
    };
    // Requests that are not in the table, such as SB_ENDSCROLL, leave the origin alone.
    for (const auto& [known, target] : targets)
        if (request == known)
            Scroll(axis, target);
}

void MainWindow::Scroll(Axis axis, int line)
{
    // Callers may pass a line outside the sheet, such as -1 from SB_LINEUP at the top; it is held
    // within range here.
    m_origin.On(axis) = std::clamp(line, 0, LineCount(axis) - 1);
    SetScrollPos(Handle(), ScrollBarOf(axis), m_origin.On(axis), TRUE);
}

void MainWindow::OpenList(const Control& control)
{
    if (control.items.empty())
        return;
    const ListControl list(m_list);
    list.Clear();
    for (const std::string& item : control.items)
        list.Add(item);
    list.Select(control.chosen);

    const RECT bounds = CurrentGrid().ControlBounds(control);
    SetWindowPos(m_list, HWND_TOP, bounds.left, bounds.bottom, bounds.right - bounds.left, LIST_HEIGHT, SWP_SHOWWINDOW);
    SetFocus(m_list);
    // Set last, so that notices sent while the list is filled and shown are ignored.
    m_listControl = control.id;
}

void MainWindow::OnListNotice(int code)
{
    if (!m_listControl || (code != LBN_SELCHANGE && code != LBN_KILLFOCUS))
        return;
    // Hiding the list takes its focus and sends LBN_KILLFOCUS back into this method. With the id
    // already 0, that second notice does nothing.
    const int control = std::exchange(m_listControl, 0);
    ShowWindow(m_list, SW_HIDE);
    if (code == LBN_SELCHANGE)
        m_app.Pick(control, ListControl(m_list).Selection());
}
} // namespace spreadsheet
