// Finding the query that owns a cell named by row, column and sheet, for the cell-addressed functions of the macro
// API. The named sheet and cell stay selected while the object lives, so that a menu command run meanwhile finds the
// query again; then the named sheet's active cell and the active sheet are put back. When no query owns the cell they
// are put back at once.
#pragma once

#include <optional>
#include <string>

#include "sheet/base/excel/cell_reference.h"
#include "sheet/commands/workbook_scan.h"
#include "support/scope.h"

class CQueryDoc;

// The result-order index of page dimension `page`, which counts in node order on the page edge; -1 when the query
// has no such entry.
int PageDimensionIndex(const CQueryDoc& query, short page);

class QueryAtCell : Pinned
{
public:
    // Rows count from 1 to 16384 and columns from 1 to 256.
    QueryAtCell(short row, short column, const char* sheet);
    ~QueryAtCell();

    CQueryDoc* Query() const { return m_query; }
    const CellHit& Hit() const { return m_hit; }

private:
    void Restore();

    CQueryDoc* m_query = nullptr;
    CellHit m_hit;
    std::string m_namedSheet;
    std::optional<std::string> m_activeSheet;
    bool m_sheetSelected = false;
    std::optional<CellPosition> m_savedCell;
    bool m_cellSelected = false;
};
