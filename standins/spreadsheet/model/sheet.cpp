/*
 * Stores a sheet's cells as rows of unequal length that grow when Edit reaches past their end.
 * Whatever lies beyond the stored part reads as a blank cell, so inserting and deleting lines need
 * only touch what is stored. Column widths are a full array of their own and are shifted
 * separately. References from Edit and At point into the rows, and hold only until rows or cells
 * are added or removed.
 */
#include "standins/spreadsheet/model/sheet.h"

#include <cmath>

#include "support/text.h"

namespace spreadsheet
{
namespace
{
constexpr int CHARACTER_PIXELS = 7;
constexpr int MARGIN_PIXELS = 5;

IDSHEET NewSheetId()
{
    static IDSHEET last = 0;
    // Ids start at 1, so the 0 of a fresh Reference belongs to no sheet.
    return ++last;
}

template <class Item>
void EraseRun(std::vector<Item>& items, size_t first, size_t count)
{
    // A run that reaches past the stored items is cut short, and one that starts beyond them has
    // nothing to erase.
    if (first < items.size())
        items.erase(items.begin() + first, items.begin() + std::min(first + count, items.size()));
}

template <class Item>
void InsertRun(std::vector<Item>& items, size_t first, size_t count, const Item& item, size_t limit)
{
    // Past the stored items all is blank already, so there is nothing to move. A run just at the
    // end is still added, for the sake of its formats.
    if (first > items.size())
        return;
    items.insert(items.begin() + first, count, item);
    items.resize(std::min(items.size(), limit));
}
} // namespace

std::string Control::ShownText() const
{
    // With nothing chosen, or an index that the items no longer reach, the label shows.
    return chosen >= 0 && chosen < std::ssize(items) ? items[chosen] : label;
}

Sheet::Sheet(std::string sheetName) : name(std::move(sheetName)), m_id(NewSheetId())
{
    widths.fill(STANDARD_WIDTH);
}

const Cell& Sheet::At(Position position) const
{
    static const Cell blank;
    if (position.row > LastRow() || position.column >= std::ssize(m_rows[position.row]))
        return blank;
    return m_rows[position.row][position.column];
}

Cell& Sheet::Edit(Position position)
{
    if (position.row > LastRow())
        m_rows.resize(position.row + 1);
    std::vector<Cell>& cells = m_rows[position.row];
    if (position.column >= std::ssize(cells))
    {
        // The rows of a table are equally long.
        if (cells.empty() && position.row > 1 && m_rows[position.row - 1].size() == m_rows[position.row - 2].size())
            cells.reserve(m_rows[position.row - 1].size());
        cells.resize(position.column + 1);
    }
    return cells[position.column];
}

void Sheet::SetValue(Position position, Value value)
{
    Cell& cell = Edit(position);
    cell.value = std::move(value);
    // Otherwise the next calculation would overwrite the value. The cell's format stays.
    cell.formula.reset();
}

std::optional<Area> Sheet::UsedArea()
{
    Position last{-1, -1};
    ForEachUsed([&](Position position, const Cell& cell) {
        // Rows come in rising order, so the latest is the last, but columns need the maximum:
        // content in C2 and A5 gives A1:C5. Cells with only a format do not count.
        if (cell.HasContent())
            last = {position.row, std::max(last.column, position.column)};
    });
    return last.row < 0 ? std::nullopt : std::optional(Area{{}, last});
}

void Sheet::Clear(const Area& area, bool withFormats)
{
    // Cells are emptied in place, not removed, as ForEachUsed requires.
    ForEachUsed(area, [&](Position, Cell& cell) { cell = Cell{.format = withFormats ? NumberFormat() : cell.format}; });
}

void Sheet::InsertLines(Axis axis, int first, int count)
{
    // Checks the lines that would be pushed off the end before anything moves, so a refusal leaves
    // the sheet as it was.
    ForEachUsed(Area::Lines(axis, LineCount(axis) - count, count), [](Position, const Cell& cell) {
        if (cell.HasContent())
            throw Refusal("cannot shift nonblank cells off the sheet");
    });
    if (axis == Axis::Rows)
        InsertRows(first, count);
    else
        InsertColumns(first, count);
}

// As in Excel, new lines are empty and take the formats of the line before them.
void Sheet::InsertRows(int first, int count)
{
    std::vector<Cell> row;
    if (first > 0 && first - 1 <= LastRow())
        for (const Cell& above : m_rows[first - 1])
            row.push_back({.format = above.format});
    InsertRun(m_rows, first, count, row, xlSheetRows);
}

void Sheet::InsertColumns(int first, int count)
{
    for (int row = 0; row <= LastRow(); ++row)
    {
        const Cell cell{.format = first > 0 ? At({row, first - 1}).format : NumberFormat()};
        InsertRun(m_rows[row], first, count, cell, xlSheetColumns);
    }
    // The old widths move first, then the gap takes the width of the column before it. The new
    // columns must fit on the sheet, since fill_n writes `count` widths from `first`.
    std::shift_right(widths.begin() + first, widths.end(), count);
    std::fill_n(widths.begin() + first, count, first > 0 ? widths[first - 1] : STANDARD_WIDTH);
}

void Sheet::DeleteLines(Axis axis, int first, int count)
{
    if (axis == Axis::Rows)
    {
        EraseRun(m_rows, first, count);
        return;
    }
    for (std::vector<Cell>& cells : m_rows)
        EraseRun(cells, first, count);
    // shift_left returns the end of the widths it moved; the columns after that come in fresh at
    // the edge of the sheet.
    std::fill(std::shift_left(widths.begin() + first, widths.end(), count), widths.end(), STANDARD_WIDTH);
}

int Sheet::ColumnPixels(int column) const
{
    // A standard column has 8.43 * 7 = 59.01, rounded to 59, plus 5, which makes 64 pixels.
    return static_cast<int>(std::lround(widths[column] * CHARACTER_PIXELS)) + MARGIN_PIXELS;
}

int Sheet::LeftPixels(int column) const
{
    int pixels = 0;
    // Adds up widths that are already rounded, so that a column's left edge is exactly where the
    // one before it ends.
    for (int before = 0; before < column; ++before)
        pixels += ColumnPixels(before);
    return pixels;
}

void Sheet::FitColumns(const Area& area)
{
    std::array<size_t, xlSheetColumns> longest{};
    ForEachUsed(area, [&](Position position, const Cell& cell) {
        longest[position.column] = std::max(longest[position.column], cell.Display().size());
    });
    // Columns that show nothing in the area keep their width. A longest text of 5 characters gives
    // a width of 6.
    for (int column = area.first.column; column <= area.last.column; ++column)
        if (longest[column] > 0)
            widths[column] = static_cast<double>(longest[column] + 1); // capitals are wider than digits
}

Control* Sheet::FindControl(int id)
{
    // The pointer leads into `controls` and holds only until that vector changes. Null means that
    // no control has the id.
    const auto found = std::ranges::find(controls, id, &Control::id);
    return found == controls.end() ? nullptr : &*found;
}

Control* Sheet::FindControl(std::string_view controlName)
{
    // Case is ignored, and the first of several controls with the same name is taken.
    for (Control& control : controls)
        if (EqualsNoCase(control.name, controlName))
            return &control;
    return nullptr;
}
} // namespace spreadsheet
