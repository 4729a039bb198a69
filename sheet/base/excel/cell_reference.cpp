/*
 * Turns text into a cell position, and a column number into letters. ParseCellReference drops the
 * sheet, splits off the leading letters and chooses the style by them. Parts that cannot be read
 * become -1, so the one IsOnSheet test at the end rejects them along with cells too far out.
 */
#include "sheet/base/excel/cell_reference.h"

#include <algorithm>
#include <charconv>

#include "sheet/base/excel/calls.h"
#include "support/text.h"

namespace
{

constexpr int ALPHABET = 26;

// The number with which the text begins; 0 for none.
int LeadingNumber(std::string_view text)
{
    int number = 0;
    // Without digits, or on overflow, from_chars leaves the number at 0. Text after the digits is
    // ignored.
    std::from_chars(text.data(), text.data() + text.size(), number);
    return std::max(number, 0);
}

// -1 for what names no column.
int ColumnOfLetters(std::string_view letters)
{
    if (letters.size() > 2 || !std::ranges::all_of(letters, [](char letter) { return letter >= 'A' && letter <= 'Z'; }))
        return -1;
    int column = 0;
    // There is no digit for zero: "AB" gives 1 * 26 + 2 = 28, so column 27.
    for (const char letter : letters)
        column = column * ALPHABET + (letter - 'A' + 1);
    return column - 1;
}

} // namespace

std::optional<CellPosition> ParseCellReference(std::string_view text, const FormulaLetters& letters, bool* inR1C1)
{
    // A sheet's name may hold an exclamation mark too.
    const std::string cell = ToUpper(text.substr(text.rfind('!') + 1));
    const size_t letterCount = std::ranges::find_if_not(cell, IsCharAlphaA) - cell.begin();
    if (letterCount == 0)
        return std::nullopt;

    const std::string_view rest = std::string_view(cell).substr(letterCount);
    // "R5C3" leaves "5C3", whose C marks row 4, column 2. "R5" has no such mark and is column 17
    // in the A1 style.
    const size_t columnMark = cell.front() == letters.row ? rest.find(letters.column) : std::string_view::npos;
    const bool numbered = columnMark != std::string_view::npos;
    if (inR1C1)
        *inR1C1 = numbered;

    const int row = LeadingNumber(rest) - 1;
    const int column =
        numbered ? LeadingNumber(rest.substr(columnMark + 1)) - 1 : ColumnOfLetters(cell.substr(0, letterCount));
    if (!CellArea{row, row, column, column}.IsOnSheet())
        return std::nullopt;
    return CellPosition{row, column};
}

std::string ColumnLetters(int column, char first)
{
    std::string letters(1, static_cast<char>(first + column % ALPHABET));
    // Column 27 gives 'B' from the remainder 1 and 'A' from the quotient 1. Two letters reach up
    // to column 701.
    if (column >= ALPHABET)
        letters.insert(letters.begin(), static_cast<char>(first + column / ALPHABET - 1));
    return letters;
}
