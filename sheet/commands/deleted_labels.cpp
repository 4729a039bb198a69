// Delete Data Row and Delete Data Column. The query remembers a deleted line by its labels, not by its position, and
// deletes it again whenever it is written anew.
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "sheet/base/excel/cells.h"
#include "sheet/base/excel/excel_session.h"
#include "sheet/base/excel/sheets.h"
#include "sheet/commands/command_steps.h"
#include "sheet/commands/commands.h"
#include "sheet/query/query_doc.h"
#include "sheet/render/copy_values.h"
#include "sheet/render/label_formulas.h"
#include "sheet/session/session.h"

namespace
{

// The positions deleted from each query, within its data block.
using Deletions = std::map<CQueryDoc*, std::set<int>>;

// A selected row or column, with the one cell of it that was selected when the selection was of cells.
struct SelectedLine
{
    int line;
    std::optional<int> cell;
};

// Deleting a line moves the lines below it up, so the lines go from the bottom of the sheet up, whatever order the
// areas were selected in. The cells selected in one line come one after the other.
std::vector<SelectedLine> FromTheBottomUp(const std::vector<int>& lines, const std::vector<int>& cells)
{
    std::vector<SelectedLine> ordered;
    for (size_t i = lines.size(); i-- > 0;)
        ordered.push_back({lines[i], i < cells.size() ? std::optional(cells[i]) : std::nullopt});
    std::ranges::stable_sort(ordered, std::ranges::greater{}, &SelectedLine::line);
    return ordered;
}

CQueryDoc* QueryOfLine(const SelectedLine& selected, bool rows, CellHit& hit)
{
    if (!selected.cell)
        return FindQueryAtRowOrColumn(selected.line, rows, hit);
    if (!(rows ? SelectCell(selected.line, *selected.cell) : SelectCell(*selected.cell, selected.line)))
        return nullptr;
    return FindQueryAtCell(hit);
}

// Answers the query that the line lies in, null when none. When it is a data line of that query, it is deleted, the
// query remembers it by its labels, and it becomes `deletedLine`.
CQueryDoc* DeleteLine(const SelectedLine& selected, bool rows, Deletions& deletions, std::optional<int>& deletedLine)
{
    CellHit hit;
    CQueryDoc* const query = QueryOfLine(selected, rows, hit);
    if (!query || hit.row < 0 || hit.column < 0)
        return query;
    MakeDefinitionCurrent(*query);
    const AreaGeometry geometry = query->Geometry();
    const int position = rows ? geometry.DataRowOf(hit.row) : geometry.DataColumnOf(hit.column);
    std::vector<std::string> names, members;
    int measureIndex = -1;
    if (!query->MembersAtPosition(rows ? EDGE_DOWN : EDGE_ACROSS, position, names, members, measureIndex))
        return query;
    const int line = selected.line;
    if (!SelectSheetById(query->Layout().StartRef().sheetId) ||
        !(rows ? DeleteRows(line, line) : DeleteColumns(line, line)))
        return query;
    query->AddDeletedLabel(std::move(names), std::move(members));
    deletions[query].insert(position);
    deletedLine = line;
    return query;
}

// Each label that stood in a deleted position moves on, the lowest position first, so that a label survives the
// deletion of several positions of its span. The definition keeps the deletions for the next time it is read.
void RepairLabels(const Deletions& deletions, bool rows)
{
    for (const auto& [query, positions] : deletions)
    {
        bool moved = false;
        for (const int position : positions)
            moved |= RepairLabelAfterDelete(*query, position, rows) != FALSE;
        if (moved)
            CopyValuesToSheet(*query, CellFormats::Keep);
        query->SaveQueryDefinition();
        SelectSheetById(query->Layout().StartRef().sheetId);
    }
}

// What the command deletes.
enum class DataLines
{
    Rows,
    Columns,
};

int DeleteDataLines(DataLines which)
{
    const bool rows = which == DataLines::Rows;
    EnsureSession();
    CExcelSession guard;
    guard.SetScreenUpdating(false);
    const SelectedLines selected = GetSelectedLines(!rows);
    const std::vector<int>& lines = rows ? selected.rows : selected.columns;
    const std::vector<int>& cells = rows ? selected.columns : selected.rows;

    Deletions deletions;
    CQueryDoc* lastFound = nullptr;
    std::optional<int> deletedLine;
    for (const SelectedLine& line : FromTheBottomUp(lines, cells))
    {
        // A line goes once, by the first of its selected cells that lies in a data line of a query.
        if (line.line == deletedLine)
            continue;
        if (CQueryDoc* const query = DeleteLine(line, rows, deletions, deletedLine))
            lastFound = query;
    }
    if (!lastFound)
    {
        MessageBeep(static_cast<UINT>(-1));
        return 0;
    }
    RepairLabels(deletions, rows);
    // A selection that meets a query only where its labels stand deletes nothing, but it is no mistake to beep at.
    if (deletions.empty())
        SelectSheetById(lastFound->Layout().StartRef().sheetId);
    return deletions.empty() ? 0 : 1;
}

} // namespace

int WINAPI fDeleteDataRow()
{
    return DeleteDataLines(DataLines::Rows);
}

int WINAPI fDeleteDataCol()
{
    return DeleteDataLines(DataLines::Columns);
}
