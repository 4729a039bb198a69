/*
 * Converts between window pixels and cells, and draws the sheet with the same geometry, so that a
 * click lands on what is seen there. From top to bottom come the bar, the column headings and the
 * cells, with the row headings at the left. Positions are measured from the origin cell, and
 * CellBounds is the base for cells, headings and controls alike. A grid keeps a reference to its
 * sheet and a copy of the origin and client area, so it is meant for short use.
 */
#include "standins/spreadsheet/window/grid.h"

namespace spreadsheet
{
namespace
{
constexpr int BAR_HEIGHT = 24;
constexpr int ROW_HEIGHT = 19;
constexpr int HEADING_WIDTH = 42;
constexpr int CELLS_TOP = BAR_HEIGHT + ROW_HEIGHT;
constexpr int TEXT_MARGIN = 2;
constexpr COLORREF SELECTED_COLOR = RGB(210, 225, 245);
constexpr COLORREF LINE_COLOR = RGB(215, 215, 215);

HBRUSH Brush(HDC context, COLORREF color)
{
    // The stock brush is shared and takes its colour from the context, so nothing has to be
    // deleted, but the next call changes the colour and the brush must be used at once.
    SetDCBrushColor(context, color);
    return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
}

void PaintText(HDC context, RECT bounds, const std::string& text, UINT alignment)
{
    InflateRect(&bounds, -TEXT_MARGIN, 0);
    DrawTextA(context, text.c_str(), -1, &bounds, alignment | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void PaintHeading(HDC context, RECT bounds, const std::string& text)
{
    // BF_MIDDLE also fills the inside, which hides whatever was drawn under the heading before.
    DrawEdge(context, &bounds, BDR_RAISEDINNER, BF_RECT | BF_MIDDLE);
    PaintText(context, bounds, text, DT_CENTER);
}
} // namespace

Area Grid::Visible() const
{
    // A window too small to show a cell gives nothing or -1 for the corner. Both fall back to the
    // origin, so the area is never empty.
    const Position last = CellAt({m_client.right, m_client.bottom}).value_or(m_origin);
    return {m_origin, {std::max(last.row, m_origin.row), std::max(last.column, m_origin.column)}};
}

std::optional<Position> Grid::CellAt(POINT point) const
{
    if (point.y < BAR_HEIGHT)
        return std::nullopt;

    Position cell{-1, -1};
    // With y = 100, (100 - 43) / 19 is 3, so the cell is three rows below the origin. Points under
    // the last row count as the last row.
    if (point.y >= CELLS_TOP)
        cell.row = std::min<int>(m_origin.row + (point.y - CELLS_TOP) / ROW_HEIGHT, xlSheetRows - 1);
    // Widths differ, so the columns are walked until one begins to the right of the point. An x
    // below 42 leaves the column at -1.
    for (int column = m_origin.column, left = HEADING_WIDTH; column < xlSheetColumns && left <= point.x; ++column)
    {
        cell.column = column;
        left += m_sheet.ColumnPixels(column);
    }
    return cell;
}

const Control* Grid::ControlAt(POINT point) const
{
    // The test against CELLS_TOP leaves out the part of a control that is scrolled up beneath the
    // headings.
    for (const Control& control : m_sheet.controls)
        if (const RECT bounds = ControlBounds(control); point.y >= CELLS_TOP && PtInRect(&bounds, point))
            return &control;
    return nullptr;
}

RECT Grid::CellBounds(Position cell) const
{
    // Cells before the origin get coordinates under the headings or outside the window; nothing is
    // clipped here.
    const int left = HEADING_WIDTH + m_sheet.LeftPixels(cell.column) - m_sheet.LeftPixels(m_origin.column);
    const int top = CELLS_TOP + (cell.row - m_origin.row) * ROW_HEIGHT;
    return {left, top, left + m_sheet.ColumnPixels(cell.column), top + ROW_HEIGHT};
}

RECT Grid::ControlBounds(const Control& control) const
{
    // The offsets within the corner cells are in points and become whole pixels. As both corners
    // hang on cells, a control moves and stretches with its columns.
    const auto place = [this](const Control::Corner& corner) {
        const RECT cell = CellBounds(corner.cell);
        return POINT{cell.left + static_cast<int>(corner.x / POINTS_PER_PIXEL),
                     cell.top + static_cast<int>(corner.y / POINTS_PER_PIXEL)};
    };
    const POINT first = place(control.topLeft);
    const POINT last = place(control.bottomRight);
    return {first.x, first.y, last.x, last.y};
}

void Grid::Paint(HDC context, const Notation& notation) const
{
    FillRect(context, &m_client, GetSysColorBrush(COLOR_WINDOW));
    Visible().ForEach([&](Position position) { PaintCell(context, position); });
    if (!m_sheet.selection.control)
    {
        const RECT active = CellBounds(m_sheet.selection.active);
        FrameRect(context, &active, GetSysColorBrush(COLOR_WINDOWTEXT));
    }
    for (const Control& control : m_sheet.controls)
        PaintControl(context, control);
    // The headings come last because cells and controls that are partly scrolled away would
    // otherwise cover them.
    PaintHeadings(context, notation);
}

void Grid::PaintBar(HDC context, const std::string& left, const std::string& right) const
{
    const RECT bar{0, 0, m_client.right, BAR_HEIGHT};
    FillRect(context, &bar, GetSysColorBrush(COLOR_BTNFACE));
    PaintText(context, bar, left, DT_LEFT);
    PaintText(context, bar, right, DT_RIGHT);
}

void Grid::PaintCell(HDC context, Position position) const
{
    const RECT bounds = CellBounds(position);
    if (std::ranges::any_of(m_sheet.selection.areas, [&](const Area& area) { return area.Contains(position); }))
        FillRect(context, &bounds, Brush(context, SELECTED_COLOR));
    // One pixel more at the left and top lets neighbouring cells share a single line.
    const RECT lines{bounds.left - 1, bounds.top - 1, bounds.right, bounds.bottom};
    FrameRect(context, &lines, Brush(context, LINE_COLOR));

    const Cell& cell = m_sheet.At(position);
    const bool isNumber = std::holds_alternative<double>(cell.value);
    std::string text = cell.Display();
    SIZE size{};
    GetTextExtentPoint32A(context, text.c_str(), static_cast<int>(text.size()), &size);
    // A number that is cut off would read as another number.
    if (isNumber && size.cx > bounds.right - bounds.left - 2 * TEXT_MARGIN)
        text = "####";
    PaintText(context, bounds, text, isNumber ? DT_RIGHT : DT_LEFT);
}

void Grid::PaintHeadings(HDC context, const Notation& notation) const
{
    const Area visible = Visible();
    PaintHeading(context, {0, BAR_HEIGHT, HEADING_WIDTH, CELLS_TOP}, "");
    for (int column = visible.first.column; column <= visible.last.column; ++column)
    {
        // Only the left and right edges are used, so it does not matter that row 0 may be scrolled
        // away.
        const RECT cell = CellBounds({0, column});
        PaintHeading(context, {cell.left, BAR_HEIGHT, cell.right, CELLS_TOP},
                     notation.r1c1 ? std::to_string(column + 1) : ColumnLetters(column));
    }
    for (int row = visible.first.row; row <= visible.last.row; ++row)
    {
        const RECT cell = CellBounds({row, 0});
        PaintHeading(context, {0, cell.top, HEADING_WIDTH, cell.bottom}, std::to_string(row + 1));
    }
}

void Grid::PaintControl(HDC context, const Control& control) const
{
    RECT bounds = ControlBounds(control);
    FillRect(context, &bounds, GetSysColorBrush(COLOR_WINDOW));
    if (control.type == Control::Type::DropDown)
    {
        // BF_ADJUST shrinks the bounds to the inside of the edge, so the button and the text stay
        // within it.
        DrawEdge(context, &bounds, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        RECT button{bounds.right - ROW_HEIGHT, bounds.top, bounds.right, bounds.bottom};
        DrawFrameControl(context, &button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
        bounds.right = button.left;
    }
    PaintText(context, bounds, control.ShownText(), DT_LEFT);
}
} // namespace spreadsheet
