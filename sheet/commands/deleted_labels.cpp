// Delete Data Row and Delete Data Column. The query remembers a deleted line by its labels, not by its position, and
// deletes it again whenever it is written anew.
#include <map>
#include <set>

#include "sheet/app/globals.h"
#include "sheet/commands/command_steps.h"
#include "sheet/commands/commands.h"
#include "sheet/excel/excel_session.h"
#include "sheet/query/query_doc.h"

namespace
{

// The positions deleted from each query, within its data block.
using Deletions = std::map<CQueryDoc*, std::set<int>>;

CQueryDoc* QueryOfLine(int line, std::optional<int> cell, bool rows, CellHit& hit)
{
    if (!cell)
        return FindQueryAtRowOrColumn(line, rows, hit);
    if (!(rows ? CExcelSession::SelectCell(line, *cell) : CExcelSession::SelectCell(*cell, line)))
        return nullptr;
    return FindQueryAtCell(hit);
}

bool DeleteLine(int line, std::optional<int> cell, bool rows, Deletions& deletions)
{
    CellHit hit;
    CQueryDoc* const query = QueryOfLine(line, cell, rows, hit);
    if (!query || hit.row < 0 || hit.column < 0)
        return false;
    MakeDefinitionCurrent(*query);
    const int position =
        rows ? hit.row - query->acrossCount - (query->pageCount > 0 ? PAGE_ROWS : 0) : hit.column - query->downCount;
    std::vector<std::string> names, members;
    int measureIndex = -1;
    if (!query->MembersAtPosition(rows ? EDGE_DOWN : EDGE_ACROSS, position, names, members, measureIndex))
        return false;
    if (!CExcelSession::SelectSheetById(query->startRef.sheetId) ||
        !(rows ? CExcelSession::DeleteRows(line, line) : CExcelSession::DeleteColumns(line, line)))
        return false;
    query->deletedLabels.emplace_back(std::move(names), std::move(members));
    deletions[query].insert(position);
    return true;
}

// Each label that stood in a deleted position moves on, the lowest position first, so that a label survives the
// deletion of several positions of its span. The definition keeps the deletions for the next time it is read.
void RepairLabels(const Deletions& deletions, bool rows)
{
    for (const auto& [query, positions] : deletions)
    {
        bool moved = false;
        for (const int position : positions)
            moved |= query->RepairLabelAfterDelete(position, rows) != FALSE;
        if (moved)
            query->CopyValuesToSheet(0, false);
        query->SaveQueryDefinition();
        CExcelSession::SelectSheetById(query->startRef.sheetId);
    }
}

int DeleteDataLines(bool rows)
{
    EnsureSession();
    CExcelSession guard;
    guard.SetScreenUpdating(false);
    const CExcelSession::Lines selected = CExcelSession::GetSelectedLines(!rows);
    const std::vector<int>& lines = rows ? selected.rows : selected.columns;
    const std::vector<int>& cells = rows ? selected.columns : selected.rows;

    Deletions deletions;
    bool any = false;
    for (size_t i = lines.size(); i-- > 0;)
    {
        const std::optional<int> cell = i < cells.size() ? std::optional(cells[i]) : std::nullopt;
        any |= DeleteLine(lines[i], cell, rows, deletions);
    }
    if (!any)
    {
        MessageBeep(static_cast<UINT>(-1));
        return 0;
    }
    RepairLabels(deletions, rows);
    return 1;
}

} // namespace

int WINAPI fDeleteDataRow()
{
    return DeleteDataLines(true);
}

int WINAPI fDeleteDataCol()
{
    return DeleteDataLines(false);
}
