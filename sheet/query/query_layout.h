// Where a query stands on the user's sheet and how large its data is: the start cell the user gave, the sizes of the
// data block that the layout of a result computes (or a definition holds), where the labels and the data then fall on
// the sheet, and the area's size as last written. The layout sets what follows from the start cell and the sizes
// together, so that no caller recomputes it.
#pragma once

#include <string>

#include "sheet/query/data_reference.h"

class QueryEdges;

// Where the user asked the area to start.
struct StartCell
{
    SheetRange ref;     // on the result sheet
    std::string text;   // the start cell the query is placed by; "A1" in the user's style until one is given
    std::string target; // the start cell as the user gave it
};

class QueryLayout
{
public:
    // The start cell: the active cell's address, and "A1" (in the user's style) as the default.
    void SetDefaultStartCell();
    // A start cell that the user gave or that followed the user's cells: both texts are its own.
    void StartAt(const SheetRange& ref, const std::string& text);
    // As taken from Start() before.
    void SetStart(StartCell start) { m_start = std::move(start); }
    // The text typed in the wizard, which places the query when the user gives no other.
    void SetStartCellText(std::string text) { m_start.text = std::move(text); }
    // The area's cell only, the texts as they are: where an area stands while it is taken off its old place.
    void MoveStartTo(const SheetRange& ref) { m_start.ref = ref; }
    // The same cell on a sheet that has another id, as after the workbook was opened again.
    void MoveToSheet(IDSHEET sheet) { m_start.ref.sheetId = sheet; }

    // Of a result: valueColumns values a result row, the measures in strides of measureStride cells, dataRows rows
    // and dataColumns columns of data, the labels of the edges before them from the start cell. The columns shown
    // are cut at the sheet's last column; the block keeps its full rows.
    void Arrange(const QueryEdges& edges, int valueColumns, long measureStride, long dataRows, long dataColumns);
    // As a definition holds them, before its layout is read.
    void SetValueColumns(int valueColumns, long measureStride)
    {
        m_valueColumns = valueColumns;
        m_measureStride = measureStride;
    }
    // The size of the area as it was written; scans and clearing go by it, whatever the layout is since.
    void MarkWritten(int width, int height)
    {
        m_areaWidth = width;
        m_areaHeight = height;
    }
    // The page shown: the first data-block index of its cells.
    void SetPageOffset(long offset) { m_pageOffset = offset; }

    // A linear data-block index as result row and value column.
    long ResultRowOfCell(long q) const;
    long ValueColumnOfCell(long q) const;

    const StartCell& Start() const { return m_start; }
    const SheetRange& StartRef() const { return m_start.ref; }
    const std::string& StartCellText() const { return m_start.text; }
    const std::string& TargetText() const { return m_start.target; }
    int AreaWidth() const { return m_areaWidth; }
    int AreaHeight() const { return m_areaHeight; }
    // On the sheet.
    int FirstDataColumn() const { return m_firstDataColumn; }
    int FirstDataRow() const { return m_firstDataRow; }
    int FirstLabelRow() const { return m_firstLabelRow; }
    // Shown: cut at the sheet's last column.
    long DataColumns() const { return m_dataColumns; }
    long DataRows() const { return m_dataRows; }
    // Before the cut: the row stride of the data block.
    long DataColumnsFull() const { return m_dataColumnsFull; }
    // Values per result row: one per measure.
    int ValueColumns() const { return m_valueColumns; }
    long MeasureStride() const { return m_measureStride; }
    long PageOffset() const { return m_pageOffset; }

private:
    // The definition sheet keeps the start cell, the data's first cell and its size as they are.
    template <class Walk, class Document>
    friend void WalkMembers(Walk& walk, Document& document);
    template <class Walk, class Document>
    friend void WalkStart(Walk& walk, Document& document);

    StartCell m_start;
    int m_areaWidth = 0;
    int m_areaHeight = 0;
    int m_firstDataColumn = 0;
    int m_firstDataRow = 0;
    int m_firstLabelRow = 0;
    long m_dataColumns = 0;
    long m_dataRows = 0;
    long m_dataColumnsFull = 0;
    int m_valueColumns = 0;
    long m_measureStride = 1;
    long m_pageOffset = 0;
};
