// CQueryDoc: one query placed on a worksheet. It owns the query's cube and Selector (through its CCubeQuery), its
// layout on the sheet, the member names and labels of every dimension, the data fetched from the server (the data
// block), the cell map of the area and the list of cells the user changed. The query manager owns the documents.
//
// The definition lives on three hidden sheets named after the query: the definition sheet queryName, the mirror
// sheet queryName + "-2", whose relative references follow the user's cells, and the image sheet queryName + "-3",
// which holds the label and data formulas. Positions relative to the area count from its top-left cell.
//
// The operations are declared here together; each group names the folder that implements it.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/base/excel/cell_reference.h"
#include "sheet/query/area_geometry.h"
#include "sheet/query/changed_cell.h"
#include "sheet/query/cube_query.h"
#include "sheet/query/data_reference.h"
#include "sheet/query/dimensions.h"
#include "sheet/query/label_tracker.h"
#include "sheet/query/measure_list.h"
#include "sheet/session/data_cell.h"
#include "sheet/session/server_result.h"

class CLayoutChange;

inline constexpr char QUERY_NAME_STEM[] = "VNQUERYDOC";
inline constexpr char MIRROR_SHEET_SUFFIX[] = "-2";
inline constexpr char IMAGE_SHEET_SUFFIX[] = "-3";

// Limits of a query.
inline constexpr int MAX_ACROSS_DIMENSIONS = 3;
inline constexpr int MAX_DOWN_DIMENSIONS = 3;
inline constexpr int MAX_PAGE_DIMENSIONS = 6;

// Whether copying the values into the user's cells also sets their number formats and widens the page columns, as
// for a new area, or leaves the formats as they are.
enum class CellFormats
{
    Keep,
    Apply,
};

// What a scan of the changed cells is for. Only a write collects: it asks before it passes over cells of formula
// measures, and records the NA writes of cells emptied or set to the NA spelling. A custom write command takes the
// references inside a quoted argument.
enum class ChangeScan
{
    Detect,
    CollectForAssignments,
    CollectForCustomCommand,
};

class CQueryDoc : Pinned
{
public:
    // kind is QUERY_NEW or QUERY_READ_BACK; it is not kept. The start cell is the active cell.
    explicit CQueryDoc(int kind);
    ~CQueryDoc();

    // ---- sheet/query: the query model ------------------------------------------------------------------------------

    // Runs the query's command on the server; the result stays open in Result().
    BOOL RunQuery();
    // Reads the whole open result into the data block and releases it; sizes the cell map from the layout.
    BOOL FetchDataBlock();
    // Releases the result, the data block and its texts, and the cell map. cellCount stays.
    void FreeDataBlock();
    // Counts, strides and sheet positions from the open result and the cube query.
    void ComputeLayout();
    // Of the layout as it is now; areaWidth and areaHeight keep the size last written.
    AreaGeometry Geometry() const { return {pageCount, acrossCount, downCount, dataRows, dataColumns}; }
    // Member names and labels of every dimension from the open result. keepState keeps the page state.
    void RefreshMemberLists(bool keepState);
    // Clears the named ranges of the page controls.
    void DropPageNames(bool clearFlags);
    // Clears the user's cells of the area, wherever the mirror says they are now.
    void ClearArea();
    // Clears the area and deletes the hidden sheets; a query never laid out is left alone and succeeds.
    BOOL DeleteFromWorkbook(bool keepSheets);

    // Dimensions by result index: "" or -1 out of range.
    std::string DimNameByResultIndex(int i) const;
    int EdgeOfResultIndex(int i) const;
    long GetDimSelectedCount(int edge, int position) const;
    std::vector<std::string> GetEdgeDimNames(int edge) const;
    // By node-order entry; -1 when none.
    int FindDimByName(std::string_view name) const;
    int FindDimByDescription(std::string_view description) const;

    // The dimensions and members that belong to a data column (edge 0), a data row (edge 1) or the current page
    // (edge 2). measureIndex is the measure dimension's place among the names, -1 when it is on another edge.
    BOOL MembersAtPosition(int edge, long position, std::vector<std::string>& names, std::vector<std::string>& members,
                           int& measureIndex) const;
    BOOL BuildEdgeLabelTuples(int edge, std::vector<CLabelTracker>& list) const;

    // The copy of the cube's dimensions: names, counts and entries.
    void RefreshDimensions();
    void RefreshDimensionsAndMeasures();
    // Selection and sort scripts of every node: the first part of the query command.
    std::string BuildSelectionPart() const;
    // "using < A B>", every dimension in result order but the measure dimension.
    std::string UsingClause() const;
    // measureDimIndex: the first result index whose dimension is the measure dimension. Unchanged when none is.
    void FindMeasureDimension();

    // Distinct databases of the measure list, in first-seen order.
    std::vector<std::string> CollectDatabases() const;
    std::string MirrorSheetName() const; // "" without a name
    std::string ImageSheetName() const;

    BOOL HasDataBlock() const { return cellCount > 0; }
    // The data block is in memory (not only laid out).
    bool IsFetched() const { return !dataBlock.empty(); }
    BOOL HasDeletedLabels() const { return !deletedLabels.empty(); }
    void ClearDeletedLabels() { deletedLabels.clear(); }

    // Row-major over the area, areaWidth entries per row; out-of-range entries are ignored or null.
    void SetCellMapEntry(int row, int column, int valueKind, long dataIndex);
    const CellMapEntry* CellMapEntryAt(long index) const;
    // The data-block index of a cell of the area (relative row and column), by the layout alone; -1 outside the
    // data. Unlike the cell map, this needs no calculation of the image sheet.
    long DataIndexOfCell(int row, int column) const;
    // The data cell of a data-block index; null outside the block or before a fetch.
    const DataCell* DataCellAt(long index) const;

    // A linear data-block index as result row and value column.
    long ResultRowOfCell(long q) const;
    long ValueColumnOfCell(long q) const;

    // An NA write for the write-back of a cell the user emptied or set to the NA spelling `text`: the server gets its
    // own NA, and the old value is the one fetched at dataIndex.
    void RecordChangedValue(std::string_view qualifier, long dataIndex, std::string_view text);

    // The start cell: the active cell's address, and "A1" (in the user's style) as the default.
    void SetDefaultStartCell();

    // ---- sheet/query: the definition sheets ------------------------------------------------------------------------

    // With null, the first free query name of the workbook (also among the documents not yet placed).
    void SetQueryName(const char* name);
    // The definition, mirror (unless keepMirror) and image sheets; answers the image sheet's id, NO_SHEET on failure.
    IDSHEET CreateQuerySheets(std::string& resultSheetName, bool keepMirror);
    IDSHEET InsertQuerySheet(std::string_view name);
    void SaveQueryDefinition();
    BOOL LoadQueryDefinition();
    BOOL IsDefinitionCurrent();
    // After a workbook is opened again, or before the ids are used.
    void RelinkSheetIds();
    void UpdatePageMemberCell(int d);

    // ---- sheet/render: validation, the start cell and rendering ----------------------------------------------------

    BOOL CheckDimensionCount();
    BOOL CheckNoEmptyDimension();
    BOOL CheckSelectionTotal();
    BOOL CheckEdgePlacement();
    // A drill leaves out the overlap test: it inserts whole rows or columns, which move the queries beyond it.
    BOOL SetStartCell(std::string_view text, bool checkOverlap = true);
    // With store, the server's selection lengths become the dimensions' selectedCount; without, a difference fails.
    BOOL CheckSelectionLengths(bool store);
    long ExpectedAreaWidth() const;
    long ExpectedAreaHeight() const;
    long GetEdgeDimensionTotal() const;

    // The whole render of a query just run; keepMirror reshapes the existing area from previousLayout.
    BOOL WriteFormulas(bool keepMirror, const CLayoutChange* previousLayout);
    // The label and data formulas of the image sheet, for the layout as it is.
    void WriteImageFormulas(IDSHEET image);
    // The user's cells in keep are left as they are.
    int CopyValuesToSheet(CellFormats formats, const std::vector<CellPosition>& keep = {});
    void CreatePageControls(bool resetPageState);
    void WidenPageColumns();
    void ResetPageStride(int dimension, bool keepCurrent);
    void ReadPageSelections();
    BOOL GetFirstDataCell(std::string& sheetName, int& row, int& column);
    void ComputePageOffset();

    // ---- sheet/commands: labels, the changed-cell scan ------------------------------------------------------------

    BOOL RepairLabelAfterDelete(int index, bool isRow);
    void ApplyDeletedLabels();
    // changedOut: some data cell holds a new value or was emptied.
    BOOL CollectChangedCells(std::vector<std::string>& databases, bool& changedOut, ChangeScan scan);
    BOOL VerifyChanges();
    BOOL WriteChanges(bool useCustomCommand, const std::vector<std::string>& databaseNames);

    // ---- the state -------------------------------------------------------------------------------------------------

    // What the server answered to the last text run for this query, open until it is read and released.
    ServerResult& Result() { return m_result; }
    const ServerResult& Result() const { return m_result; }

    // The NA spelling, read at each fetch; NA data cells point at it.
    CountedText naText;
    bool definitionChanged = false; // read back and run again: the definition must be written back
    int saveCount = 0;
    bool loadedFromSheet = false;
    std::string targetText;    // the start cell as the user gave it
    std::string startCellText; // the default start cell
    SheetRange startRef;       // on the result sheet
    // Null until the first render.
    std::unique_ptr<ChangedCellList> changedCells;
    // The user's cells where the last scan that collected found typed texts longer than a counted text holds: named
    // to the user and not written.
    std::vector<CellPosition> cutTexts;
    IDSHEET mirrorSheetId = 0;
    IDSHEET imageSheetId = 0;
    std::string queryName;
    std::unique_ptr<CCubeQuery> cubeQuery;
    int dimensionCount = 0;
    std::unique_ptr<CMeasureList> measureList;
    std::vector<CDimEntry> dimensions; // node order
    std::string acrossNames;
    std::string downNames;
    std::string pageNames;
    int acrossCount = 0;
    int downCount = 0;
    int pageCount = 0;
    int areaWidth = 0;  // the geometry's width, as last written
    int areaHeight = 0; // the geometry's height, as last written
    int measureDimIndex = 0;
    std::vector<CDimMembers> dimMembers; // result order
    int firstDataColumn = 0;             // on the sheet
    long dataColumns = 0;                // shown: cut at the sheet's last column
    long dataRows = 0;
    long dataColumnsFull = 0;        // before the cut: the row stride of the data block
    int firstDataRow = 0;            // on the sheet
    int firstLabelRow = 0;           // on the sheet
    int valueColumns = 0;            // values per result row: one per measure
    long cellCount = 0;              // 0 until the first layout; freeing the block keeps it
    std::vector<DataCell> dataBlock; // cellCount + 1 records once fetched, empty otherwise
    CountedTextStore dataTexts;      // the texts of the data block
    bool overlapFree = true;
    bool areaHit = false;
    long measureStride = 1;
    long pageOffset = 0;
    std::vector<CellMapEntry> cellMap; // one per cell of the area, plus one
    std::vector<CLabelTracker> deletedLabels;
    // The wizard's step on this query, and the window of its layout step while that is open.
    int wizardStep = 0;
    HWND layoutStepWindow = nullptr;

private:
    ServerResult m_result;
};
