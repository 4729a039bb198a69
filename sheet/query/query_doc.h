// CQueryDoc: one query placed on a worksheet. The query manager owns the documents. A document owns the query's cube
// and Selector (through its CCubeQuery) and its measures, the dimensions and their members, and its parts, each a type
// of its own that callers ask the document for: where the dimensions stand (Edges), where the area stands and how large
// its data is (Layout), the data fetched from the server with the area's cell map (Data), the query's name and hidden
// sheets (Sheets), what it knows of its definition sheet (Definition), the cells the user changed (Changes), the
// wizard's step on it (Wizard) and the server's answer to its last run (Result).
//
// The definition lives on three hidden sheets named after the query: the definition sheet, named as the query, the
// mirror sheet name + "-2", whose relative references follow the user's cells, and the image sheet name + "-3", which
// holds the label and data formulas. Positions relative to the area count from its top-left cell.
//
// The operations declared here are the query folder's own; each group names its part of it. What the folders above do
// with a document (the render, the page controls, the changed-cell scan) they declare in their own headers.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sheet/base/excel/cell_reference.h"
#include "sheet/query/area_geometry.h"
#include "sheet/query/changed_cell.h"
#include "sheet/query/cube_query.h"
#include "sheet/query/data_block.h"
#include "sheet/query/data_reference.h"
#include "sheet/query/dimensions.h"
#include "sheet/query/label_tracker.h"
#include "sheet/query/measure_list.h"
#include "sheet/query/query_edges.h"
#include "sheet/query/query_layout.h"
#include "sheet/query/query_names.h"
#include "sheet/session/data_cell.h"
#include "sheet/session/server_result.h"

// Limits of a query.
inline constexpr int MAX_ACROSS_DIMENSIONS = 3;
inline constexpr int MAX_DOWN_DIMENSIONS = 3;
inline constexpr int MAX_PAGE_DIMENSIONS = 6;

// What CheckSelectionLengths does with the server's selection lengths: they become the dimensions' selectedCount, or
// they are compared with those counts, only while the definition is marked changed, and a length that differs fails.
enum class SelectionLengths
{
    Store,
    CompareIfChanged,
};

// Whether a query taken off its sheet and written again keeps its mirror sheet, and with it the places of its cells and
// the names of its page controls: a drill does, for it writes the area anew over the cells that the mirror follows.
enum class KeepMirror
{
    No,
    Yes,
};

// Whether each page dimension keeps its page state (whether a page control shows it, the control's id, its stride and
// the member it shows) or starts anew, as for a new area, where each page shows its first member.
enum class PageState
{
    Keep,
    Reset,
};

// Whether a start cell is refused when the area would overlap another query's. A drill allows it: it inserts whole
// rows or columns, which move the queries beyond it.
enum class Overlap
{
    Refuse,
    Allow,
};

// What the document knows of its definition sheet: whether it was read back from it, and the count of saves that the
// sheet held when the document last wrote or read it, by which a sheet saved since from elsewhere is told.
class DefinitionState
{
public:
    // Read back from its sheet, which had been saved saveCount times.
    void Loaded(int saveCount)
    {
        m_saveCount = saveCount;
        m_loadedFromSheet = true;
    }
    // The count that the save about to be written stores.
    int NextSaveCount() { return ++m_saveCount; }
    // Read back and run again: the definition must be written back, and the selection lengths checked once.
    void MarkChanged() { m_changed = true; }
    // Whether it was marked changed since it was last asked; it is no longer.
    bool TakeChanged() { return std::exchange(m_changed, false); }

    bool LoadedFromSheet() const { return m_loadedFromSheet; }
    int SaveCount() const { return m_saveCount; }

private:
    bool m_changed = false;
    int m_saveCount = 0;
    bool m_loadedFromSheet = false;
};

// The data cells the user changed, as the last scan found them, and the cells whose typed text was too long to write.
class QueryChanges
{
public:
    // An empty list, as after a render; the cut texts stay until the next scan.
    void ClearCells() { m_cells = std::make_unique<ChangedCellList>(); }
    // Before a scan: no changed cell and no cut text.
    void StartScan()
    {
        m_cutTexts.clear();
        ClearCells();
    }
    void Add(std::unique_ptr<CChangedCell> cell)
    {
        if (!m_cells)
            ClearCells();
        m_cells->push_back(std::move(cell));
    }
    // A user's cell where a scan that collects found a typed text longer than a counted text holds: named to the
    // user and not written.
    void NoteCutText(CellPosition cell) { m_cutTexts.push_back(cell); }

    // Null until the first render or scan.
    ChangedCellList* Cells() { return m_cells.get(); }
    const ChangedCellList* Cells() const { return m_cells.get(); }
    const std::vector<CellPosition>& CutTexts() const { return m_cutTexts; }

private:
    std::unique_ptr<ChangedCellList> m_cells;
    std::vector<CellPosition> m_cutTexts;
};

// The wizard's step on this query, and the window of its layout step while that is open.
struct WizardPlace
{
    int step = 0;
    HWND layoutStepWindow = nullptr;
};

class CQueryDoc : Pinned
{
public:
    // kind is QUERY_NEW or QUERY_READ_BACK; it is not kept. The start cell is the active cell.
    explicit CQueryDoc(int kind);
    ~CQueryDoc();

    // ---- sheet/query: the query model ------------------------------------------------------------------------------

    // Runs the query's command on the server; the result stays open in Result().
    bool RunQuery();
    // Reads the whole open result into the data block and releases it; sizes the cell map from the layout.
    bool FetchDataBlock();
    // Releases the result, the data block and its texts, and the cell map. The cell count stays.
    void FreeDataBlock();
    // Counts, strides and sheet positions from the open result and the cube query.
    void ComputeLayout();
    // Of the layout as it is now; the layout's AreaWidth and AreaHeight keep the size last written.
    AreaGeometry Geometry() const
    {
        return {m_edges.PageCount(), m_edges.AcrossCount(), m_edges.DownCount(), m_layout.DataRows(),
                m_layout.DataColumns()};
    }
    // Member names and labels of every dimension from the open result.
    void RefreshMemberLists(PageState pageState);
    // Node-order entry k, as the cube describes it; both arrays grow to hold it.
    void PlaceDimension(int k, CDimEntry entry);
    // Of result-order dimension d in the last result: its member count, then the names and labels of its members, as a
    // run reads them. Both arrays grow to hold it.
    void SetMemberCount(int d, int count);
    void SetMemberList(int d, std::vector<std::string> names, std::vector<std::string> labels);
    // Page dimension d shows its member `member`: the definition sheet's cell of it and the page offset follow.
    void ChoosePageMember(int d, int member);
    // Excel's id of the page control of dimension d, by which its choice is read back.
    void SetPageControlId(int d, double id);
    // The layout's page offset from the current member of each page dimension: the page shown.
    void ComputePageOffset();
    // A page dimension's stride in the data block, the product of the member counts before it; it is marked as shown by
    // a page control, and with its page state reset it shows its first member.
    void ResetPageStride(int dimension, PageState pageState);
    // Clears the named ranges of the page controls; with the page state reset, no dimension is marked as shown by one.
    void DropPageNames(PageState pageState);
    // Clears the user's cells of the area, wherever the mirror says they are now.
    void ClearArea();
    // Clears the area and deletes the hidden sheets; a mirror kept stays, with the names of the page controls and of
    // the query. A query never laid out is left alone and succeeds.
    bool DeleteFromWorkbook(KeepMirror mirror);

    // The selected count of a dimension by edge and position on it; -1 out of range.
    long GetDimSelectedCount(int edge, int position) const;
    // By node-order entry; -1 when none.
    int FindDimByName(std::string_view name) const;
    int FindDimByDescription(std::string_view description) const;

    // The dimensions and members that belong to a data column (edge 0), a data row (edge 1) or the current page
    // (edge 2). measureIndex is the measure dimension's place among the names, -1 when it is on another edge.
    bool MembersAtPosition(int edge, long position, std::vector<std::string>& names, std::vector<std::string>& members,
                           int& measureIndex) const;
    bool BuildEdgeLabelTuples(int edge, std::vector<CLabelTracker>& list) const;

    // The copy of the cube's dimensions: names, counts and entries.
    void RefreshDimensions();
    void RefreshDimensionsAndMeasures();
    // Selection and sort scripts of every node: the first part of the query command.
    std::string BuildSelectionPart() const;
    // "using < A B>", every dimension in result order but the measure dimension.
    std::string UsingClause() const;
    // The edges' measure dimension: the first result index whose dimension is the measure dimension. Unchanged when
    // none is.
    void FindMeasureDimension();

    // Distinct databases of the measure list, in first-seen order.
    std::vector<std::string> CollectDatabases() const;

    // Laid out at least once.
    bool HasDataBlock() const { return m_data.CellCount() > 0; }

    // Of a cell of the area, row-major, the geometry's width a row.
    void SetCellMapEntry(int row, int column, int valueKind, long dataIndex)
    {
        m_data.SetMapEntry(row, column, Geometry().Width(), valueKind, dataIndex);
    }
    // The data-block index of a cell of the area (relative row and column), by the layout alone; -1 outside the
    // data. Unlike the cell map, this needs no calculation of the image sheet.
    long DataIndexOfCell(int row, int column) const;

    // An NA write for the write-back of a cell the user emptied or set to the NA spelling `text`: the server gets its
    // own NA, and the old value is the one fetched at dataIndex.
    void RecordChangedValue(std::string_view qualifier, long dataIndex, std::string_view text);

    // ---- sheet/query: the definition sheets ------------------------------------------------------------------------

    // With null, the first free query name of the workbook (also among the documents not yet placed).
    void SetQueryName(const char* name);
    // The definition, mirror (unless kept) and image sheets; answers the image sheet's id, NO_SHEET on failure.
    IDSHEET CreateQuerySheets(std::string& resultSheetName, KeepMirror mirror);
    IDSHEET InsertQuerySheet(std::string_view name);
    void SaveQueryDefinition();
    bool IsDefinitionCurrent();
    // After a workbook is opened again, or before the ids are used.
    void RelinkSheetIds();

    // ---- sheet/query: the checks before a query is placed, and its start cell --------------------------------------

    bool CheckDimensionCount();
    bool CheckNoEmptyDimension();
    bool CheckSelectionTotal();
    bool CheckEdgePlacement();
    bool SetStartCell(std::string_view text, Overlap overlap = Overlap::Refuse);
    bool CheckSelectionLengths(SelectionLengths lengths);
    long ExpectedAreaWidth() const;
    long ExpectedAreaHeight() const;
    long GetEdgeDimensionTotal() const;

    // ---- the parts -------------------------------------------------------------------------------------------------

    // The query's cube and Selector, and its measures, which the document always has. NewCube puts an empty cube query
    // in place of the old one: references to the old one go with it.
    CCubeQuery& Cube() { return *m_cube; }
    const CCubeQuery& Cube() const { return *m_cube; }
    CCubeQuery& NewCube();
    CMeasureList& Measures() { return *m_measures; }
    const CMeasureList& Measures() const { return *m_measures; }
    // The copy of the cube's dimensions, in node order, and their members in the last result, in result order. Each
    // holds DEFAULT_DIMENSION_SLOTS entries at least; a refresh grows both to the query's dimensions.
    const std::vector<CDimEntry>& Dimensions() const { return m_dimensions; }
    const std::vector<CDimMembers>& Members() const { return m_members; }
    // A record of each data row or column the user deleted, by the names of its dimensions and members; the definition
    // sheet keeps them.
    const std::vector<CLabelTracker>& DeletedLabels() const { return m_deletedLabels; }
    void AddDeletedLabel(std::vector<std::string> names, std::vector<std::string> members)
    {
        m_deletedLabels.emplace_back(std::move(names), std::move(members));
    }

    QueryEdges& Edges() { return m_edges; }
    const QueryEdges& Edges() const { return m_edges; }
    QueryLayout& Layout() { return m_layout; }
    const QueryLayout& Layout() const { return m_layout; }
    DataBlock& Data() { return m_data; }
    const DataBlock& Data() const { return m_data; }
    QuerySheets& Sheets() { return m_sheets; }
    const QuerySheets& Sheets() const { return m_sheets; }
    DefinitionState& Definition() { return m_definition; }
    const DefinitionState& Definition() const { return m_definition; }
    QueryChanges& Changes() { return m_changes; }
    const QueryChanges& Changes() const { return m_changes; }
    WizardPlace& Wizard() { return m_wizard; }
    const WizardPlace& Wizard() const { return m_wizard; }
    // What the server answered to the last text run for this query, open until it is read and released.
    ServerResult& Result() { return m_result; }
    const ServerResult& Result() const { return m_result; }

    // The last overlap test of another query's area found this one in the way.
    bool AreaHit() const { return m_areaHit; }
    void MarkAreaHit(bool hit) { m_areaHit = hit; }

private:
    // The definition sheet's cell of page dimension d's current member, rewritten when another member is chosen.
    void UpdatePageMemberCell(int d);

    // The definition sheet's walks write the dimensions, their members and the records as they read them, and read
    // them as they write.
    template <class Walk, class Document>
    friend void WalkDimensions(Walk& walk, Document& document);
    template <class Walk, class Document>
    friend void WalkMembers(Walk& walk, Document& document);
    template <class Walk, class Document>
    friend void WalkDeletedLabels(Walk& walk, Document& document);

    // Never null.
    std::unique_ptr<CCubeQuery> m_cube;
    std::unique_ptr<CMeasureList> m_measures;
    std::vector<CDimEntry> m_dimensions;
    std::vector<CDimMembers> m_members;
    std::vector<CLabelTracker> m_deletedLabels;
    QueryEdges m_edges;
    QueryLayout m_layout;
    DataBlock m_data;
    QuerySheets m_sheets;
    DefinitionState m_definition;
    QueryChanges m_changes;
    WizardPlace m_wizard;
    bool m_areaHit = false;
    // Last, so that the remote query goes first.
    ServerResult m_result;
};
