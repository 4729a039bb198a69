// The calculated image sheet, copied into the user's cells wherever the mirror says they now are.
#include "sheet/render/copy_values.h"

#include <algorithm>

#include "sheet/base/excel/cells.h"
#include "sheet/base/excel/excel_session.h"
#include "sheet/base/excel/sheets.h"
#include "sheet/base/excel/workspace.h"
#include "sheet/base/settings/settings.h"
#include "sheet/query/mirror_sheet.h"
#include "sheet/query/query_doc.h"
#include "sheet/query/range_snapshot.h"
#include "sheet/render/page_controls.h"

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
    // Both formats are empty until CopyValuesToSheet first loads them. FormatOfKind returns views
    // into these strings, so a view must not be kept across a reload.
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

void CalculateImageSheet(const std::string& image)
{
    // Excel cannot select a hidden sheet, so the image is shown for as long as this function runs.
    // It must be the active sheet, because that is the one calculated.
    const ShownSheet shown(image);
    SelectSheet(image);
    CalculateActiveSheet();
}

// One value of the image into the user's cell that the mirror names; with `withFormats`, also the number format of its
// kind of value.
void CopyCell(const CQueryDoc& query, const CRangeSnapshot& values, CellPosition image, CellPosition target,
              bool withFormats)
{
    // Null means that the snapshot could not read the cell. In that case, and for an empty value,
    // the user's cell keeps its content.
    const XLOPER* const value = values.CellAt(image.row, image.column);
    if (value && XlTypeOf(*value) != xltypeNil && XlTypeOf(*value) != xltypeMissing)
        TellExcel(xlSet,
                  SheetArea(query.Layout().StartRef().sheetId, {target.row, target.row, target.column, target.column}),
                  *value);
    // The number format command works on the selection, so the cell is selected first and left
    // alone if that fails.
    if (withFormats && SelectCell(target.row, target.column))
    {
        // Map entries are numbered row after row over the whole area, labels included: in an area
        // 6 wide, row 2, column 3 is entry 15.
        if (const CellMapEntry* const entry =
                query.Data().MapEntryAt(static_cast<long>(image.row) * query.Layout().AreaWidth() + image.column))
            TellExcel(xlcFormatNumber, FormatOfKind(entry->valueKind));
    }
}

} // namespace

bool CopyValuesToSheet(CQueryDoc& query, CellFormats formats, const std::vector<CellPosition>& keep)
{
    const bool withFormats = formats == CellFormats::Apply;
    // Without data the image sheet would only say "NA", over whatever the cells hold.
    if (!query.Data().IsFetched())
        return false;
    CExcelSession excel;
    excel.UseA1Style();
    const ManualCalculation manual;

    CalculateImageSheet(query.Sheets().ImageSheetName());

    // A copy that keeps formats does not clear the changed mark, so the next one that applies them
    // still reloads.
    if (withFormats && CSettings::HaveFormatsChanged())
    {
        CSettings::MarkFormatsApplied();
        Formats() = {CSettings::GetDateFormat(), CSettings::GetDecimalFormat()};
    }

    const AreaGeometry geometry = query.Geometry();
    const int width = std::min(geometry.Width(), static_cast<int>(xlSheetColumns)), height = geometry.Height();
    query.Layout().MarkWritten(width, height);
    // Taken after the calculation, so that it holds the new results.
    const CRangeSnapshot values(query.Sheets().imageId, {0, std::min(height, xlSheetRows) - 1, 0, width - 1});
    // CalculateImageSheet selected the image sheet, while SelectCell below is meant for the user's
    // sheet.
    SelectSheetById(query.Layout().StartRef().sheetId);

    for (int row = 0; row < height; ++row)
    {
        for (int column = 0; column < width; ++column)
        {
            // For a start at row 4, column 1, image cell {3, 2} belongs to row 7, column 3; once
            // the user inserts a row above, the mirror names row 8. A cell without a target is
            // skipped.
            const std::optional<CellPosition> target = UserCellOf(query.Sheets().mirrorId, {row, column});
            if (target && std::ranges::find(keep, *target) == keep.end())
                CopyCell(query, values, {row, column}, *target, withFormats);
        }
    }

    // The page columns are widened after the autofit, so that their extra width is what remains.
    AutoFitColumns();
    if (withFormats)
        WidenPageColumns(query);
    else
        SelectCell(query.Layout().FirstDataRow(), query.Layout().FirstDataColumn());
    return true;
}
