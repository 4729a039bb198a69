// The calculated image sheet, copied into the user's cells wherever the mirror says they now are.
#include <algorithm>

#include "sheet/definition/sheet_names.h"
#include "sheet/excel/excel_session.h"
#include "sheet/query/query_doc.h"
#include "sheet/query/range_snapshot.h"
#include "sheet/render/calculation.h"
#include "sheet/settings/settings.h"

namespace
{

constexpr char GENERAL_FORMAT[] = "General";

// Process-wide, reloaded when the settings change.
struct NumberFormats
{
    std::string date;
    std::string decimal;
};

NumberFormats& Formats()
{
    static NumberFormats formats;
    return formats;
}

std::string_view FormatOfKind(int valueKind)
{
    switch (valueKind)
    {
    case VALUEKIND_DATE:
        return Formats().date;
    case VALUEKIND_FLOAT:
    case VALUEKIND_DOUBLE:
        return Formats().decimal;
    default:
        return GENERAL_FORMAT;
    }
}

// The user's cell that a mirror formula such as "=Sheet1!D5" names.
std::optional<CellPosition> TargetOf(std::string_view formula)
{
    const size_t bang = formula.rfind('!');
    if (bang == std::string_view::npos)
        return std::nullopt;
    return CExcelSession::ParseCellReference(formula.substr(bang + 1));
}

std::optional<CellPosition> MirrorTarget(IDSHEET mirror, int row, int column)
{
    return TargetOf(AskExcel(xlfGetCell, CELL_FORMULA, SheetArea(mirror, {row, row, column, column})).Text());
}

} // namespace

int CQueryDoc::CopyValuesToSheet(int, bool withFormats, const std::vector<CellPosition>& keep)
{
    // Without data the image sheet would only say "NA", over whatever the cells hold.
    if (!IsFetched())
        return 0;
    CExcelSession excel;
    excel.UseA1Style();
    const ManualCalculation manual;

    const std::string image = ImageSheetName();
    CExcelSession::HideSheet(image, false);
    CExcelSession::SelectSheet(image);
    CExcelSession::CalculateActiveSheet();
    CExcelSession::HideSheet(image, true);

    if (withFormats && CSettings::HaveFormatsChanged())
    {
        CSettings::MarkFormatsApplied();
        Formats() = {CSettings::GetDateFormat(), CSettings::GetDecimalFormat()};
    }

    const AreaGeometry geometry = Geometry();
    areaWidth = std::min(geometry.Width(), static_cast<int>(xlSheetColumns));
    areaHeight = geometry.Height();
    const CRangeSnapshot values(imageSheetId, {0, std::min(areaHeight, xlSheetRows) - 1, 0, areaWidth - 1});
    CExcelSession::SelectSheetById(startRef.sheetId);

    for (int row = 0; row < areaHeight; ++row)
    {
        for (int column = 0; column < areaWidth; ++column)
        {
            const std::optional<CellPosition> target = MirrorTarget(mirrorSheetId, row, column);
            if (!target || std::ranges::find(keep, *target) != keep.end())
                continue;
            const XLOPER* const value = values.CellAt(row, column);
            if (value && XlTypeOf(*value) != xltypeNil && XlTypeOf(*value) != xltypeMissing)
                TellExcel(xlSet,
                          SheetArea(startRef.sheetId, {target->row, target->row, target->column, target->column}),
                          *value);
            if (withFormats && CExcelSession::SelectCell(target->row, target->column))
            {
                if (const CellMapEntry* const entry = CellMapEntryAt(static_cast<long>(row) * areaWidth + column))
                    TellExcel(xlcFormatNumber, FormatOfKind(entry->valueKind));
            }
        }
    }

    CExcelSession::AutoFitColumns();
    if (withFormats)
        WidenPageColumns();
    else
        CExcelSession::SelectCell(firstDataRow, firstDataColumn);
    return 1;
}

BOOL CQueryDoc::GetFirstDataCell(std::string& sheetName, int& row, int& column)
{
    sheetName.clear();
    row = column = 0;
    CExcelSession excel;
    excel.UseA1Style();
    const ExcelValue active = AskExcel(xlfGetWorkbook, WORKBOOK_ACTIVE_SHEET);

    BOOL found = FALSE;
    const std::string mirror = MirrorSheetName();
    if (CExcelSession::HideSheet(mirror, false) && CExcelSession::SelectSheet(mirror))
    {
        const CellPosition first = Geometry().FirstDataCell();
        const ExcelValue formula = AskExcel(xlfGetCell, CELL_FORMULA, TempActiveCell(first.row, first.column));
        if (formula.IsText())
        {
            sheetName = SheetNameOfFormula(TextOf(formula)).value_or("");
            if (const std::optional<CellPosition> cell = TargetOf(TextOf(formula)))
            {
                row = cell->row;
                column = cell->column;
            }
            found = TRUE;
        }
    }
    CExcelSession::HideSheet(mirror, true);
    if (active.IsText())
        CExcelSession::SelectSheet(TextOf(active));
    return found;
}
