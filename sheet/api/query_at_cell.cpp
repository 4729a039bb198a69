/*
 * Finds a query by moving Excel's own selection: sheet first, then cell, then the lookup, with a
 * flag set after each selection that succeeds. Restore undoes just the flagged steps and clears
 * the flags, so the destructor may call it again without effect.
 */
#include "sheet/api/query_at_cell.h"

#include "sheet/base/excel/cells.h"
#include "sheet/base/excel/sheets.h"
#include "sheet/query/query_doc.h"

int PageDimensionIndex(const CQueryDoc& query, short page)
{
    if (page < 0 || page >= query.Edges().PageCount())
        return -1;
    // The two orders run opposite ways: with 3 page dimensions starting at index 4, page 0 gives 6
    // and page 2 gives 4.
    const int d = query.Edges().FirstPageIndex() + (query.Edges().PageCount() - 1 - page);
    return d >= 0 && d < static_cast<int>(query.Members().size()) ? d : -1;
}

QueryAtCell::QueryAtCell(short row, short column, const char* sheet)
{
    if (row < 1 || row > xlSheetRows || column < 1 || column > xlSheetColumns || !sheet)
        return;

    const ExcelValue active = AskExcel(xlfGetWorkbook, WORKBOOK_ACTIVE_SHEET);
    if (active.IsText())
        m_activeSheet = active.Text();
    m_namedSheet = sheet;
    if (!SelectSheet(m_namedSheet))
        return;
    m_sheetSelected = true;

    // Read after the sheet change, so this is the named sheet's active cell.
    m_savedCell = GetActiveCell();
    if (!SelectCell(row - 1, column - 1))
    {
        Restore();
        return;
    }
    m_cellSelected = true;

    m_query = FindQueryAtCell(m_hit);
    if (!m_query)
        Restore();
}

QueryAtCell::~QueryAtCell()
{
    Restore();
}

// What ran meanwhile may have left another sheet active.
void QueryAtCell::Restore()
{
    if (m_cellSelected && m_savedCell && SelectSheet(m_namedSheet))
        SelectCell(m_savedCell->row, m_savedCell->column);
    m_cellSelected = false;
    if (m_sheetSelected && m_activeSheet)
        SelectSheet(*m_activeSheet);
    m_sheetSelected = false;
}
