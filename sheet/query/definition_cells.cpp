/*
 * Moves values between the cells of a definition sheet and the program. Each basic Cursor call
 * takes one cell and then steps down a row, whatever the cell held, so reads must follow the order
 * of the writes. CellReader builds on the cursor and shares one flag among its calls: once it
 * falls, later calls read no cell.
 */
#include "sheet/query/definition_cells.h"

#include <cmath>

namespace
{

constexpr size_t PIECE_LENGTH = xlMaxTextLength;
// More than any sheet could hold.
constexpr double LONGEST_LONG_TEXT = double{xlSheetRows} * PIECE_LENGTH;

// Counts and lengths are written as whole numbers: any other number was put in the cell by hand.
bool IsCount(double number, double most)
{
    // A NaN fails the comparisons and is refused along with negatives and fractions: 3 passes, 2.5
    // does not.
    return number >= 0 && number <= most && number == std::floor(number);
}

} // namespace

void Cursor::Put(const XLOPER& value)
{
    TellExcel(xlSet, SheetArea(m_sheet, Here()), value);
    ++m_row;
}

void Cursor::PutInteger(int number)
{
    // An Excel integer has 16 bits, so callers must keep number within -32768 to 32767.
    Put({.val = {.w = static_cast<short>(number)}, .xltype = xltypeInt});
}

void Cursor::PutNumber(double number)
{
    Put({.val = {.num = number}, .xltype = xltypeNum});
}

void Cursor::PutBool(bool flag)
{
    Put({.val = {.xbool = flag}, .xltype = xltypeBool});
}

// The length is written as a number, so that texts of more than 32767 characters can be read back.
void Cursor::PutLongText(std::string_view text)
{
    PutNumber(static_cast<double>(text.size()));
    Skip();
    // With pieces of 255, a text of 600 characters is cut into 255, 255 and 90, and the cursor
    // ends 8 rows down: two for the length and two for each piece.
    for (size_t at = 0; at < text.size(); at += PIECE_LENGTH)
    {
        Put(text.substr(at, PIECE_LENGTH));
        Skip();
    }
}

ExcelValue Cursor::Get()
{
    ExcelValue value = AskExcel(xlCoerce, SheetArea(m_sheet, Here()));
    ++m_row;
    return value;
}

std::optional<std::string> Cursor::Text()
{
    const ExcelValue value = Get();
    return value.IsText() ? std::optional(value.Text()) : std::nullopt;
}

std::optional<std::string> Cursor::LongText()
{
    const std::optional<double> length = Number();
    Skip();
    if (!length || !IsCount(*length, LONGEST_LONG_TEXT))
        return std::nullopt;
    std::string text;
    const auto wanted = static_cast<size_t>(*length);
    while (text.size() < wanted)
    {
        const std::optional<std::string> piece = Text();
        Skip();
        // An empty piece would add nothing, and the loop would run on down the sheet.
        if (!piece || piece->empty())
            return std::nullopt;
        text += *piece;
    }
    // A last piece longer than what was still wanted overshoots the length.
    if (text.size() != wanted)
        return std::nullopt;
    return text;
}

void CellReader::Count(int& count, double most, Stored)
{
    const std::optional<double> read = m_ok ? m_cursor.Number() : std::nullopt;
    m_ok = read && IsCount(*read, most);
    if (m_ok)
        count = static_cast<int>(*read);
}

void CellReader::List(std::vector<std::string>& list, double most)
{
    int count = 0;
    Count(count, most, Stored::Integer);
    for (int n = 0; m_ok && n < count; ++n)
    {
        std::string text;
        Text(text);
        if (m_ok)
            list.push_back(std::move(text));
    }
}

void CellReader::Position(Stored, int& field, int limit, std::string& startText)
{
    if (!m_ok)
        return;
    // A refused position does not end the reading: the cursor has passed its cell and m_ok stays
    // true.
    if (!TakeNumber(field) || field < 0 || field >= limit)
    {
        field = 0;
        startText.clear();
    }
}

void CellReader::StartText(std::string& text, std::string& target)
{
    if (!m_ok)
        return;
    const std::optional<std::string> read = m_cursor.Text();
    text = read.value_or("");
    if (read)
        target = *read;
}
