// The calculated image sheet, copied into the user's cells wherever the mirror says they now are.
#include <algorithm>

#include "sheet/definition/mirror_sheet.h"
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

} // namespace

int CQueryDoc::CopyValuesToSheet(CellFormats formats, const std::vector<CellPosition>& keep)
{
    const bool withFormats = formats == CellFormats::Apply;
    // Without data the image sheet would only say "NA", over whatever the cells hold.
    if (!m_data.IsFetched())
        return 0;
    CExcelSession excel;
    excel.UseA1Style();
    const ManualCalculation manual;

    const std::string image = m_sheets.ImageSheetName();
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
    m_layout.areaWidth = std::min(geometry.Width(), static_cast<int>(xlSheetColumns));
    m_layout.areaHeight = geometry.Height();
    const CRangeSnapshot values(m_sheets.imageId,
                                {0, std::min(m_layout.areaHeight, xlSheetRows) - 1, 0, m_layout.areaWidth - 1});
    CExcelSession::SelectSheetById(m_layout.startRef.sheetId);

    for (int row = 0; row < m_layout.areaHeight; ++row)
    {
        for (int column = 0; column < m_layout.areaWidth; ++column)
        {
            const std::optional<CellPosition> target = UserCellOf(m_sheets.mirrorId, {row, column});
            if (!target || std::ranges::find(keep, *target) != keep.end())
                continue;
            const XLOPER* const value = values.CellAt(row, column);
            if (value && XlTypeOf(*value) != xltypeNil && XlTypeOf(*value) != xltypeMissing)
                TellExcel(
                    xlSet,
                    SheetArea(m_layout.startRef.sheetId, {target->row, target->row, target->column, target->column}),
                    *value);
            if (withFormats && CExcelSession::SelectCell(target->row, target->column))
            {
                if (const CellMapEntry* const entry =
                        m_data.MapEntryAt(static_cast<long>(row) * m_layout.areaWidth + column))
                    TellExcel(xlcFormatNumber, FormatOfKind(entry->valueKind));
            }
        }
    }

    CExcelSession::AutoFitColumns();
    if (withFormats)
        WidenPageColumns();
    else
        CExcelSession::SelectCell(m_layout.firstDataRow, m_layout.firstDataColumn);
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
    const std::string mirror = m_sheets.MirrorSheetName();
    if (CExcelSession::HideSheet(mirror, false) && CExcelSession::SelectSheet(mirror))
    {
        const std::optional<IDSHEET> shown = ActiveSheetId();
        if (const std::optional<MirrorReference> named =
                shown ? ReadMirrorCell(*shown, Geometry().FirstDataCell()) : std::nullopt)
        {
            sheetName = named->sheetName.value_or("");
            if (named->cell)
            {
                row = named->cell->row;
                column = named->cell->column;
            }
            found = TRUE;
        }
    }
    CExcelSession::HideSheet(mirror, true);
    if (active.IsText())
        CExcelSession::SelectSheet(TextOf(active));
    return found;
}
