/*
 * Turns sheet names into ids and back through Excel, and converts names to and from the form they
 * take in references. Excel and formulas may put a workbook in brackets before the name, which is
 * cut off where only the sheet is wanted.
 */
#include "sheet/query/sheet_names.h"

#include <algorithm>
#include <cctype>

namespace
{

bool IsPlainCharacter(char character)
{
    return std::isalnum(static_cast<unsigned char>(character)) || character == '_' || character == '.';
}

std::string_view WithoutBook(std::string_view name)
{
    const size_t close = name.rfind(']');
    return close == std::string_view::npos ? name : name.substr(close + 1);
}

} // namespace

std::optional<IDSHEET> SheetIdByName(std::string_view name)
{
    // RelinkSheetIds passes an empty name for a query without one; that finds no sheet.
    if (name.empty())
        return std::nullopt;
    const ExcelValue sheet = AskExcel(xlSheetId, name);
    if (XlTypeOf(sheet) != xltypeRef)
        return std::nullopt;
    return sheet.val.mref.idSheet;
}

std::string SheetNameById(IDSHEET sheet)
{
    return std::string(WithoutBook(AskExcel(xlSheetNm, SheetArea(sheet, {0, 0, 0, 0})).Text()));
}

std::string QuotedSheetName(std::string_view name)
{
    const bool plain = !name.empty() && !std::isdigit(static_cast<unsigned char>(name.front())) &&
                       std::ranges::all_of(name, IsPlainCharacter);
    if (plain)
        return std::string(name);
    std::string quoted = "'";
    for (const char character : name)
    {
        quoted += character;
        if (character == '\'')
            quoted += '\'';
    }
    return quoted + '\'';
}

std::string UnquotedSheetName(std::string_view name)
{
    // The length test keeps a lone apostrophe from counting as both the opening and the closing
    // one.
    if (name.size() < 2 || name.front() != '\'' || name.back() != '\'')
        return std::string(name);
    std::string unquoted;
    const std::string_view inner = name.substr(1, name.size() - 2);
    for (size_t index = 0; index < inner.size(); ++index)
    {
        unquoted += inner[index];
        if (inner[index] == '\'' && index + 1 < inner.size() && inner[index + 1] == '\'')
            ++index;
    }
    return unquoted;
}

std::optional<std::string> SheetNameOfFormula(std::string_view formula)
{
    if (formula.starts_with('='))
        formula.remove_prefix(1);
    const size_t bang = formula.rfind('!');
    if (bang == std::string_view::npos || bang == 0)
        return std::nullopt;
    // The apostrophes enclose the workbook too, so they go first: '[Book1]My Sheet' becomes
    // [Book1]My Sheet, then My Sheet.
    return std::string(WithoutBook(UnquotedSheetName(formula.substr(0, bang))));
}
