/*
 * Translates between cell addresses as text, in A1 or R1C1 notation, and positions that count rows
 * and columns from 0. The Take functions each eat what they recognise from the front of the text
 * and may leave it half eaten when they fail; TakeAddress works on a copy and moves the caller's
 * text only on success. An Address holds the resolved cell, with a flag for each part that was
 * written as relative. The origin matters only for relative parts in R1C1.
 */
#include "standins/spreadsheet/model/address.h"

#include <cctype>
#include <charconv>

#include "standins/spreadsheet/model/value.h"

namespace spreadsheet
{
namespace
{
constexpr int LETTERS = 26;

int UpperFront(std::string_view text)
{
    // The cast is needed because toupper is undefined for negative char values. An empty text
    // gives 0, which is no letter, digit or sign.
    return text.empty() ? 0 : std::toupper(static_cast<unsigned char>(text.front()));
}

bool Take(std::string_view& text, char upper)
{
    if (UpperFront(text) != upper)
        return false;
    text.remove_prefix(1);
    return true;
}

std::optional<int> TakeInteger(std::string_view& text)
{
    int number = 0;
    // Accepts a minus sign but no plus sign or leading space. A number too large for int is an
    // error as well, and the text then stays as it was.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc())
        return std::nullopt;
    text.remove_prefix(end - text.data());
    return number;
}

// A row or column number as the user counts it.
bool TakeLine(std::string_view& text, int count, int& line)
{
    const std::optional<int> number = TakeInteger(text);
    if (!number || *number < 1 || *number > count)
        return false;
    line = *number - 1;
    return true;
}

// "R", "R5" or "R[-2]". `line` comes in as the origin's.
bool TakeR1C1Part(std::string_view& text, char letter, int count, int& line, bool& relative)
{
    if (!Take(text, letter))
        return false;
    // A digit right after the letter makes the part absolute: "R5" is, "R" and "R[-2]" are not.
    relative = !std::isdigit(UpperFront(text));
    if (!relative)
        return TakeLine(text, count, line);
    // Without a bracket the part means the origin's own line, which `line` already holds.
    if (!Take(text, '['))
        return true;

    const std::optional<int> offset = TakeInteger(text);
    if (!offset || *offset <= -count || *offset >= count)
        return false;
    line = (line + *offset + count) % count;
    return Take(text, ']');
}

bool TakeR1C1(std::string_view& text, const Notation& notation, Address& address)
{
    return TakeR1C1Part(text, notation.rowLetter, xlSheetRows, address.cell.row, address.relativeRow) &&
           TakeR1C1Part(text, notation.columnLetter, xlSheetColumns, address.cell.column, address.relativeColumn);
}

bool TakeA1(std::string_view& text, Address& address)
{
    address.relativeColumn = !Take(text, '$');
    int column = 0;
    // Letters count as digits from 1 to 26: "AB" is 1 * 26 + 2 = 28, stored as column 27. The loop
    // ends once the column is past the sheet, so a long word cannot overflow.
    for (; std::isupper(UpperFront(text)) && column <= xlSheetColumns; text.remove_prefix(1))
        column = column * LETTERS + UpperFront(text) - 'A' + 1;
    // This is -1 when there were no letters; the range check in the return statement then refuses
    // the address.
    address.cell.column = column - 1;
    address.relativeRow = !Take(text, '$');
    return column >= 1 && column <= xlSheetColumns && TakeLine(text, xlSheetRows, address.cell.row);
}

std::string R1C1Part(char letter, int line, bool relative, int origin)
{
    if (!relative)
        return letter + std::to_string(line + 1);
    if (line == origin)
        return {letter};
    return std::string{letter, '['} + std::to_string(line - origin) + ']';
}
} // namespace

Area Area::Between(Position one, Position other)
{
    // Takes any two opposite corners: B5 and D2 give B2:D5.
    return {{std::min(one.row, other.row), std::min(one.column, other.column)},
            {std::max(one.row, other.row), std::max(one.column, other.column)}};
}

Area Area::Lines(Axis axis, int first, int count)
{
    // Starts as the whole sheet and is narrowed along one axis: 3 rows from 2 give rows 2 to 4 in
    // all columns. The count must be at least 1, or the last line would come before the first.
    Area area{{0, 0}, {xlSheetRows - 1, xlSheetColumns - 1}};
    area.first.On(axis) = first;
    area.last.On(axis) = first + count - 1;
    return area;
}

bool Area::Contains(Position cell) const
{
    return cell.row >= first.row && cell.row <= last.row && cell.column >= first.column && cell.column <= last.column;
}

std::optional<Address> TakeAddress(std::string_view& text, const Notation& notation, Position origin)
{
    std::string_view rest = text;
    // Starting at the origin supplies the lines that relative R1C1 parts build on. A1 overwrites
    // both.
    Address address{origin};
    if (!(notation.r1c1 ? TakeR1C1(rest, notation, address) : TakeA1(rest, address)))
        return std::nullopt;
    text = rest;
    return address;
}

std::string AddressText(const Address& address, const Notation& notation, Position origin)
{
    const auto [row, column] = address.cell;
    if (notation.r1c1)
        return R1C1Part(notation.rowLetter, row, address.relativeRow, origin.row) +
               R1C1Part(notation.columnLetter, column, address.relativeColumn, origin.column);
    return (address.relativeColumn ? "" : "$") + ColumnLetters(column) + (address.relativeRow ? "" : "$") +
           std::to_string(row + 1);
}

Position Offset(Position cell, int rows, int columns)
{
    // Wraps like a relative R1C1 part: one row up from row 0 is the last row. A shift back may be
    // at most one sheet long, or the remainder could be negative.
    return {(cell.row + rows + xlSheetRows) % xlSheetRows, (cell.column + columns + xlSheetColumns) % xlSheetColumns};
}

std::string ColumnLetters(int column)
{
    const char last = static_cast<char>('A' + column % LETTERS);
    if (column < LETTERS)
        return {last};
    // Column 27 has 27 / 26 - 1 = 0 for "A" and 27 % 26 = 1 for "B", so it is "AB". Two letters
    // reach up to column 701, "ZZ".
    return {static_cast<char>('A' + column / LETTERS - 1), last};
}

int ParseColumn(const std::string& letters)
{
    // The added row makes a full cell address, so "C" is parsed as C1 and gives 2.
    return ParseArea(letters + '1').first.column;
}

std::string CellText(Position cell, const Notation& notation)
{
    // Relative in A1 leaves out the "$" and absolute in R1C1 leaves out the brackets, so neither
    // form depends on the origin: "B5" or "R5C2".
    return AddressText({cell, !notation.r1c1, !notation.r1c1}, notation, {});
}

std::string AreaText(const Area& area)
{
    return area.IsCell() ? CellText(area.first) : CellText(area.first) + ':' + CellText(area.last);
}

Area ParseArea(std::string_view text)
{
    std::string_view rest = text;
    const std::optional<Address> first = TakeAddress(rest, {}, {});
    // Without a colon the area is the single cell. With one, a second address must follow, so
    // "A1:" is refused.
    const std::optional<Address> last = Take(rest, ':') ? TakeAddress(rest, {}, {}) : first;
    if (!first || !last || !rest.empty())
        throw Refusal("not a cell or an area: " + std::string(text));
    return Area::Between(first->cell, last->cell);
}
} // namespace spreadsheet
