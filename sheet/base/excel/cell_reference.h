// References to one cell as text, in either of Excel's styles.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Counted from 0.
struct CellPosition
{
    int row = 0;
    int column = 0;

    bool operator==(const CellPosition&) const = default;
};

// What the user's language calls R, C and the comma.
struct FormulaLetters
{
    char row = 'R';
    char column = 'C';
    char listSeparator = ',';
};

// Reads "C5", "sheet1!ab12" or "R5C3", but not "$C$5". Nothing for a cell that is not on the sheet.
std::optional<CellPosition> ParseCellReference(std::string_view text, const FormulaLetters& letters,
                                               bool* inR1C1 = nullptr);

// `first` is 'A' or 'a'.
std::string ColumnLetters(int column, char first = 'A');
