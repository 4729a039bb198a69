// Labels stand only in the first cell of their span on the image sheet. When a data row or column is deleted, the
// label formula of the position that went is moved on to the next one, so that the label still shows.
#include "sheet/render/label_formulas.h"

#include "sheet/base/excel/cells.h"
#include "sheet/base/excel/excel_session.h"
#include "sheet/base/excel/label_references.h"
#include "sheet/base/excel/sheets.h"
#include "sheet/query/query_doc.h"

namespace
{

bool IsLabelFormula(std::string_view formula)
{
    return formula.find("vnGetDimLabel") != std::string_view::npos;
}

std::string FormulaAt(CellPosition cell)
{
    return AskExcel(xlfGetFormula, TempActiveCell(cell.row, cell.column)).Text();
}

// The first mirror cell of a line of the data block that still names a user's cell.
std::optional<CellPosition> TrackedCell(const CellArea& line, bool alongRow)
{
    CellPosition found;
    return FindLabelReference(line, alongRow, found) ? std::optional(found) : std::nullopt;
}

// A data row or column that the user deleted, by its place in the data block as it is laid out now.
struct DeletedLine
{
    bool isRow;
    int position;
};

int MatchingTuple(const CLabelTracker& record, const std::vector<CLabelTracker>& tuples)
{
    const auto found =
        std::ranges::find_if(tuples, [&](const CLabelTracker& tuple) { return record.MatchesLabels(tuple); });
    return found == tuples.end() ? -1 : static_cast<int>(found - tuples.begin());
}

// The data column whose labels the record names, or else the data row; none when the labels are gone.
std::optional<DeletedLine> LineOfLabels(const CLabelTracker& record, const std::vector<CLabelTracker>& columns,
                                        const std::vector<CLabelTracker>& rows)
{
    if (const int column = MatchingTuple(record, columns); column >= 0)
        return DeletedLine{false, column};
    if (const int row = MatchingTuple(record, rows); row >= 0)
        return DeletedLine{true, row};
    return std::nullopt;
}

// Deletes the user's row or column that the line's mirror cells track, from the mirror sheet selected.
void DeleteTrackedLine(const CQueryDoc& query, const DeletedLine& line)
{
    const AreaGeometry geometry = query.Geometry();
    const int firstRow = geometry.FirstDataRow();
    const int lastRow = geometry.Height() - 1;
    const int firstColumn = geometry.FirstDataColumn();
    const int lastColumn = std::min<int>(geometry.Width() - 1, xlSheetColumns - 1);
    const int at = line.position;
    const CellArea cells = line.isRow ? CellArea{firstRow + at, firstRow + at, firstColumn, lastColumn}
                                      : CellArea{firstRow, lastRow, firstColumn + at, firstColumn + at};
    const std::optional<CellPosition> tracked = TrackedCell(cells, line.isRow);
    if (!tracked)
        return;
    SelectSheetById(query.Layout().StartRef().sheetId);
    if (line.isRow)
        DeleteRows(tracked->row, tracked->row);
    else
        DeleteColumns(tracked->column, tracked->column);
}

} // namespace

bool RepairLabelAfterDelete(const CQueryDoc& query, int index, bool isRow)
{
    CExcelSession session;
    if (index < 0 || index >= (isRow ? query.Layout().AreaHeight() : query.Layout().AreaWidth()))
        return false;
    const ShownSheet shown(query.Sheets().ImageSheetName());
    SelectSheetById(query.Sheets().imageId);

    const AreaGeometry geometry = query.Geometry();
    const int labels = isRow ? query.Edges().DownCount() : query.Edges().AcrossCount();
    bool moved = false;
    for (int k = 0; k < labels; ++k)
    {
        const CellPosition current = isRow ? CellPosition{geometry.FirstDataRow() + index, k}
                                           : CellPosition{geometry.PageRows() + k, geometry.FirstDataColumn() + index};
        const CellPosition next =
            isRow ? CellPosition{current.row + 1, current.column} : CellPosition{current.row, current.column + 1};
        const std::string formula = FormulaAt(current);
        if (!IsLabelFormula(formula) || IsLabelFormula(FormulaAt(next)))
            continue;
        moved |= TellExcel(xlcFormula, formula, TempActiveCell(next.row, next.column));
    }
    return moved;
}

void ApplyDeletedLabels(const CQueryDoc& query)
{
    CExcelSession session;
    const std::string mirror = query.Sheets().MirrorSheetName();
    const ShownSheet shown(mirror);
    SelectSheetById(query.Sheets().mirrorId);

    std::vector<CLabelTracker> columns, rows;
    if (query.BuildEdgeLabelTuples(EDGE_ACROSS, columns) && query.BuildEdgeLabelTuples(EDGE_DOWN, rows))
    {
        for (const CLabelTracker& record : query.DeletedLabels())
        {
            const std::optional<DeletedLine> line = LineOfLabels(record, columns, rows);
            if (!line)
                continue;
            DeleteTrackedLine(query, *line);
            RepairLabelAfterDelete(query, line->position, line->isRow);
            HideSheet(mirror, false);
            SelectSheetById(query.Sheets().mirrorId);
        }
    }
}
