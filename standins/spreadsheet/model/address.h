// Places on a sheet, counted from 0, and their texts in A1 and R1C1 style.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "standins/spreadsheet/xlcall.h"

namespace spreadsheet
{
enum class Axis
{
    Rows,
    Columns,
};

constexpr int LineCount(Axis axis)
{
    return axis == Axis::Rows ? xlSheetRows : xlSheetColumns;
}

struct Position
{
    int row = 0;
    int column = 0;

    int& On(Axis axis) { return axis == Axis::Rows ? row : column; }
    int On(Axis axis) const { return axis == Axis::Rows ? row : column; }
    auto operator<=>(const Position&) const = default;
};

// Both corners are included.
struct Area
{
    Position first;
    Position last;

    static Area Of(Position cell) { return {cell, cell}; }
    static Area Between(Position one, Position other);
    static Area Lines(Axis axis, int first, int count);

    int Rows() const { return last.row - first.row + 1; }
    int Columns() const { return last.column - first.column + 1; }
    bool IsCell() const { return first == last; }
    bool Contains(Position cell) const;
    bool operator==(const Area&) const = default;

    template <class Visit>
    void ForEach(Visit&& visit) const
    {
        for (int row = first.row; row <= last.row; ++row)
            for (int column = first.column; column <= last.column; ++column)
                visit(Position{row, column});
    }
};

// How references and argument lists are written. The letters and the separator depend on Excel's language.
struct Notation
{
    bool r1c1 = false;
    char rowLetter = 'R';
    char columnLetter = 'C';
    char listSeparator = ',';

    Notation InR1C1(bool on = true) const { return {on, rowLetter, columnLetter, listSeparator}; }
};

// A cell as a formula names it. The flags only decide how it is written, and how it changes when filled.
struct Address
{
    Position cell;
    bool relativeRow = true;
    bool relativeColumn = true;
};

// Takes an address off the front of `text`. Relative R1C1 parts count from `origin`.
std::optional<Address> TakeAddress(std::string_view& text, const Notation& notation, Position origin);
std::string AddressText(const Address& address, const Notation& notation, Position origin);

// Offsets wrap round at the edges of the sheet.
Position Offset(Position cell, int rows, int columns);

std::string ColumnLetters(int column);
int ParseColumn(const std::string& letters);

// "B5", or "R5C2".
std::string CellText(Position cell, const Notation& notation = {});

// "B5" or "B5:C7", and back. Parsing refuses any other text.
std::string AreaText(const Area& area);
Area ParseArea(std::string_view text);
} // namespace spreadsheet
