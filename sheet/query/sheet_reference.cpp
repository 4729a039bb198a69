// Sheet references as text: an optional sheet name and "!", then a cell or range.
#include "sheet/base/excel/workspace.h"
#include "sheet/query/data_reference.h"
#include "sheet/query/sheet_names.h"

namespace
{

std::optional<IDSHEET> SheetIdOf(std::string_view name)
{
    // Without an argument, xlSheetId answers for the active sheet, so "D5" and "!D5" are both read
    // there.
    const ExcelValue sheet = name.empty() ? AskExcel(xlSheetId) : AskExcel(xlSheetId, UnquotedSheetName(name));
    if (XlTypeOf(sheet) != xltypeRef)
        return std::nullopt;
    return sheet.val.mref.idSheet;
}

} // namespace

BOOL ParseSheetReference(std::string_view text, SheetRange& range)
{
    range = {};
    // The last "!" is the separator, since a sheet name may hold one itself but a cell reference
    // cannot.
    const size_t bang = text.rfind('!');
    const bool named = bang != std::string_view::npos && bang > 0;
    const std::optional<IDSHEET> sheet = SheetIdOf(named ? text.substr(0, bang) : std::string_view());
    if (!sheet)
        return FALSE;

    const std::string_view reference = bang == std::string_view::npos ? text : text.substr(bang + 1);
    const size_t colon = reference.find(':');
    const std::optional<CellPosition> first = ParseCellReference(reference.substr(0, colon), ExcelFormulaLetters());
    const std::optional<CellPosition> last =
        colon == std::string_view::npos ? first
                                        : ParseCellReference(reference.substr(colon + 1), ExcelFormulaLetters());
    if (!first || !last)
        return FALSE;
    // The corners may come in either order: "D5:B2" gives the same range as "B2:D5". Until here
    // the range is still empty, so a failed parse leaves nothing half filled.
    range = {*sheet, std::min(first->row, last->row), std::max(first->row, last->row),
             std::min(first->column, last->column), std::max(first->column, last->column)};
    return TRUE;
}

BOOL SheetExists(std::string_view sheetName, SheetRange& range)
{
    // The name needs no apostrophes here, even with spaces, because UnquotedSheetName passes a
    // bare name through. On success the range is cell A1 of that sheet.
    return ParseSheetReference(std::string(sheetName) + "!A1", range);
}
