// What the query at a cell holds, for the macro API. Dimensions are named by edge (0 across, 1 down, 2 page) and
// position on it; the cube query answers for them, and a query without one answers as no query does.
#include "sheet/api/macro_api.h"
#include "sheet/api/query_at_cell.h"
#include "sheet/api/text_results.h"
#include "sheet/base/excel/excel_session.h"
#include "sheet/commands/changed_cell_scan.h"
#include "sheet/query/query_doc.h"
#include "sheet/session/session.h"

namespace
{

// Common path of the cell getters: find the query, let `read` take what it needs, and return that
// by value before the locals put the selection back and the session ends. `none` is the answer
// when no query owns the cell, and its type fixes the result type, which is why callers write
// short{-1} or -1L. `read` must handle its own failures, such as an index out of range.
template <class Answer, class Read>
Answer ReadAtCell(short row, short column, const char* sheet, Answer none, Read read)
{
    CExcelSession guard;
    const QueryAtCell located(row, column, sheet);
    return located.Query() ? read(*located.Query(), located.Hit()) : none;
}

// The cube query, when the position names one of its dimensions.
const CCubeQuery* CubeWithNode(const CQueryDoc& query, short edge, short index)
{
    const CCubeQuery& cube = query.Cube();
    // The edge is checked before it is used to ask for a node count. An index must lie below that
    // count: on an edge with 2 dimensions, 0 and 1 pass and 2 gives null.
    if (edge < EDGE_ACROSS || edge > EDGE_PAGE || index < 0)
        return nullptr;
    return index < cube.GetEdgeNodeCount(edge) ? &cube : nullptr;
}

// Adds the position check to ReadAtCell for texts that belong to one dimension. `read` fills the
// text and reports success; on failure whatever it had written is dropped, so the caller gets an
// empty text rather than part of one.
template <class Read>
std::string NodeText(short row, short column, const char* sheet, short edge, short index, Read read)
{
    return ReadAtCell(row, column, sheet, std::string(), [&](CQueryDoc& query, const CellHit&) {
        std::string text;
        const CCubeQuery* const cube = CubeWithNode(query, edge, index);
        return cube && read(*cube, text) ? text : std::string();
    });
}

// The same name that VNCreateQuery hands out, so the result can be passed to the functions that
// take a query identifier.
std::string QueryId(short row, short column, const char* sheet)
{
    return ReadAtCell(row, column, sheet, std::string(),
                      [](CQueryDoc& query, const CellHit&) { return query.Sheets().name; });
}

std::string CellQdr(short row, short column, const char* sheet)
{
    return ReadAtCell(row, column, sheet, std::string(), [](CQueryDoc& query, const CellHit& hit) {
        const AreaGeometry geometry = query.Geometry();
        // Both positions are worked out for whatever kind of cell was hit; they are trusted only
        // once the test below has confirmed a data cell and two non-negative values. The database
        // and the measure flag are outputs the builder requires, and they are not part of the
        // answer.
        const int dataRow = geometry.DataRowOf(hit.row);
        const int dataColumn = geometry.DataColumnOf(hit.column);
        std::string text;
        std::string database;
        int measureFlag = 0;
        // Anything but a data cell has no reference, and a half-built one must not get out.
        if (hit.kind != KIND_DATA_CELL || dataRow < 0 || dataColumn < 0 ||
            !BuildCellQDR(query, dataRow, dataColumn, text, database, measureFlag, Quoting::Plain))
            return std::string();
        return text;
    });
}

// The changes are collected anew on each call before entry n is read, so n counts among the
// changes as they stand at that moment. A caller stepping through n should leave the cells alone
// in between, or the numbering may shift.
std::string ChangeScript(short row, short column, const char* sheet, short n)
{
    return ReadAtCell(row, column, sheet, std::string(), [n](CQueryDoc& query, const CellHit&) {
        std::vector<std::string> databases;
        bool changed = false;
        // The cell list is tested after the scan and not before, since the scan may be what
        // creates it. The database list and the `changed` flag are required outputs that this
        // getter ignores.
        if (!CollectChangedCells(query, databases, changed, ChangeScan::Detect) || !query.Changes().Cells())
            return std::string();
        return AssignmentAt(*query.Changes().Cells(), n);
    });
}

std::string DimensionName(short row, short column, const char* sheet, short edge, short index)
{
    return NodeText(row, column, sheet, edge, index,
                    [&](const CCubeQuery& cube, std::string& text) { return cube.GetNodeName(edge, index, text); });
}

std::string DimensionDesc(short row, short column, const char* sheet, short edge, short index)
{
    return NodeText(row, column, sheet, edge, index, [&](const CCubeQuery& cube, std::string& text) {
        return cube.GetNodeDescription(edge, index, text);
    });
}

// GetNodeScripts delivers the selection script and the sort script together; this reader keeps the
// first and drops the second, and SelectionSortScript does the reverse by passing `text` in the
// other place.
std::string SelectionScript(short row, short column, const char* sheet, short edge, short index)
{
    return NodeText(row, column, sheet, edge, index, [&](const CCubeQuery& cube, std::string& text) {
        std::string sortScript;
        return cube.GetNodeScripts(edge, index, text, sortScript);
    });
}

std::string SelectionSortScript(short row, short column, const char* sheet, short edge, short index)
{
    return NodeText(row, column, sheet, edge, index, [&](const CCubeQuery& cube, std::string& text) {
        std::string script;
        return cube.GetNodeScripts(edge, index, script, text);
    });
}

// The name of measure n, "" when there is none.
std::string MeasureNameOf(const CQueryDoc& query, short n)
{
    std::string name;
    const CCubeQuery& cube = query.Cube();
    if (n < 0 || n >= cube.GetMeasureCount() || !cube.GetMeasureName(n, name))
        return std::string();
    return name;
}

// n counts measures in the cube's order, from 0 to one less than VNGetMeasureCount.
std::string MeasureName(short row, short column, const char* sheet, short n)
{
    return ReadAtCell(row, column, sheet, std::string(),
                      [n](CQueryDoc& query, const CellHit&) { return MeasureNameOf(query, n); });
}

std::string MeasureDatabase(short row, short column, const char* sheet, short n, short path)
{
    return ReadAtCell(row, column, sheet, std::string(), [n, path](CQueryDoc& query, const CellHit&) {
        // The number is turned into a name first, and the database is then looked up by that name.
        // This way n follows the cube's order, as in MeasureName, and need not match the order of
        // the query's own measure list.
        const std::string name = MeasureNameOf(query, n);
        std::string database;
        if (name.empty() || !query.Measures().GetDatabaseOfName(name, database))
            return std::string();
        std::string fullPath;
        // Any nonzero `path` asks for the full path. Without a session, or when the session cannot
        // tell the path, the plain database name is returned instead, so a caller that asked for a
        // path must be ready for a name.
        if (path && Session() && Session()->GetDatabasePath(database, fullPath))
            return fullPath;
        return database;
    });
}

} // namespace

// The reader function is a template argument here and in the VNM* twin below, so both forms share
// one body and differ only in how the text is handed over. The other pairs work alike: change the
// reader, not the exports.
extern "C" BSTR WINAPI VNGetQueryID(short row, short column, const char* sheet)
{
    return AsBstr<QueryId>(row, column, sheet);
}

extern "C" const char* WINAPI VNMGetQueryID(short row, short column, const char* sheet)
{
    return AsTwin<QueryId>(row, column, sheet);
}

extern "C" BSTR WINAPI VNGetCellQDR(short row, short column, const char* sheet)
{
    return AsBstr<CellQdr>(row, column, sheet);
}

extern "C" const char* WINAPI VNMGetCellQDR(short row, short column, const char* sheet)
{
    return AsTwin<CellQdr>(row, column, sheet);
}

extern "C" BSTR WINAPI VNGetChangeScript(short row, short column, const char* sheet, short n)
{
    return AsBstr<ChangeScript>(row, column, sheet, n);
}

extern "C" const char* WINAPI VNMGetChangeScript(short row, short column, const char* sheet, short n)
{
    return AsTwin<ChangeScript>(row, column, sheet, n);
}

// No query gives -1, which a caller can tell from a count of 0; VNGetDimEdgeCount and
// VNGetMeasureCount answer 0 in that case.
extern "C" short WINAPI VNGetDimCount(short row, short column, const char* sheet)
{
    return ReadAtCell(row, column, sheet, short{-1}, [](CQueryDoc& query, const CellHit&) {
        return static_cast<short>(query.GetEdgeDimensionTotal());
    });
}

// 0 means either an edge without dimensions or no query at the cell.
extern "C" short WINAPI VNGetDimEdgeCount(short row, short column, const char* sheet, short edge)
{
    return ReadAtCell(row, column, sheet, short{0}, [edge](CQueryDoc& query, const CellHit&) -> short {
        return static_cast<short>(query.Cube().GetEdgeNodeCount(edge));
    });
}

extern "C" BSTR WINAPI VNGetDimensionName(short row, short column, const char* sheet, short edge, short index)
{
    return AsBstr<DimensionName>(row, column, sheet, edge, index);
}

extern "C" const char* WINAPI VNMGetDimensionName(short row, short column, const char* sheet, short edge, short index)
{
    return AsTwin<DimensionName>(row, column, sheet, edge, index);
}

extern "C" BSTR WINAPI VNGetDimensionDesc(short row, short column, const char* sheet, short edge, short index)
{
    return AsBstr<DimensionDesc>(row, column, sheet, edge, index);
}

extern "C" const char* WINAPI VNMGetDimensionDesc(short row, short column, const char* sheet, short edge, short index)
{
    return AsTwin<DimensionDesc>(row, column, sheet, edge, index);
}

// The number of selected members, or -1 when there is no query or the position names no dimension,
// so 0 remains a real count.
extern "C" long WINAPI VNGetDimStatus(short row, short column, const char* sheet, short edge, short index)
{
    return ReadAtCell(row, column, sheet, -1L, [edge, index](CQueryDoc& query, const CellHit&) {
        return CubeWithNode(query, edge, index) ? query.GetDimSelectedCount(edge, index) : -1L;
    });
}

// 0 covers three cases: an ordinary dimension, a position that does not exist, and no query at the
// cell.
extern "C" int WINAPI VNIsMeasureDimension(short row, short column, const char* sheet, short edge, short index)
{
    return ReadAtCell(row, column, sheet, 0, [edge, index](CQueryDoc& query, const CellHit&) {
        const CCubeQuery* const cube = CubeWithNode(query, edge, index);
        return cube && cube->IsMeasureNode(edge, index) ? 1 : 0;
    });
}

extern "C" BSTR WINAPI VNGetSelectionScript(short row, short column, const char* sheet, short edge, short index)
{
    return AsBstr<SelectionScript>(row, column, sheet, edge, index);
}

extern "C" const char* WINAPI VNMGetSelectionScript(short row, short column, const char* sheet, short edge, short index)
{
    return AsTwin<SelectionScript>(row, column, sheet, edge, index);
}

extern "C" BSTR WINAPI VNGetSelectionSortScript(short row, short column, const char* sheet, short edge, short index)
{
    return AsBstr<SelectionSortScript>(row, column, sheet, edge, index);
}

extern "C" const char* WINAPI VNMGetSelectionSortScript(short row, short column, const char* sheet, short edge,
                                                        short index)
{
    return AsTwin<SelectionSortScript>(row, column, sheet, edge, index);
}

extern "C" short WINAPI VNGetMeasureCount(short row, short column, const char* sheet)
{
    return ReadAtCell(row, column, sheet, short{0}, [](CQueryDoc& query, const CellHit&) -> short {
        return static_cast<short>(query.Cube().GetMeasureCount());
    });
}

extern "C" BSTR WINAPI VNGetMeasureName(short row, short column, const char* sheet, short n)
{
    return AsBstr<MeasureName>(row, column, sheet, n);
}

extern "C" const char* WINAPI VNMGetMeasureName(short row, short column, const char* sheet, short n)
{
    return AsTwin<MeasureName>(row, column, sheet, n);
}

extern "C" BSTR WINAPI VNGetMeasureDatabase(short row, short column, const char* sheet, short n, short path)
{
    return AsBstr<MeasureDatabase>(row, column, sheet, n, path);
}

extern "C" const char* WINAPI VNMGetMeasureDatabase(short row, short column, const char* sheet, short n, short path)
{
    return AsTwin<MeasureDatabase>(row, column, sheet, n, path);
}

// `page` is numbered as in VNChangePage, through the same PageDimensionIndex. The answer is -1
// when there is no query or no such page dimension.
extern "C" long WINAPI VNGetPage(short row, short column, const char* sheet, short page)
{
    return ReadAtCell(row, column, sheet, -1L, [page](CQueryDoc& query, const CellHit&) -> long {
        const int d = PageDimensionIndex(query, page);
        return d < 0 ? -1 : static_cast<short>(query.Members()[d].currentMember);
    });
}
