// Where things stand on a query's definition sheet. Row 1 and column A number the rows and columns for the data
// formulas of the image sheet; the definition proper runs down the columns after them from row 2, one value a cell.
// Rows and columns count from 0 here. What each column holds is described once, in definition_columns.h.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/query/definition_cells.h"

class CQueryDoc;

// Column A is numbered in blocks of this many rows.
inline constexpr int NUMBERING_BLOCK = 256;

// The row of the members' column that holds the current page member of result dimension d; nothing for a dimension
// that the definition does not hold.
std::optional<int> PageMemberRow(const CQueryDoc& document, int d);

// The dimensions, edges, members and page state, the start cell, the deleted labels. False at the first cell of the
// wrong kind.
BOOL ReadDefinitionLayout(CQueryDoc& document, IDSHEET sheet);

// The counts of a layout agree with one another, as the layout of a result makes them: each dimension stands on one
// edge, the block holds a value for every combination of members, and a page shows one of its dimension's members.
bool LayoutHoldsTogether(const CQueryDoc& document);

// A text of any length from a cell down: its length, an empty row, then pieces of 255 characters, each followed by an
// empty row. Writing answers the row after it.
int WriteLongText(IDSHEET sheet, int column, int row, std::string_view text);
std::optional<std::string> ReadLongText(IDSHEET sheet, int column, int row);

// The query's own column: what the components and the session take back, and the measures' stride and count.
struct QuerySources
{
    std::string version;
    std::optional<std::string> name;
    std::optional<std::string> cubeState;     // as hexadecimal text
    std::optional<std::string> selectorState; // likewise
    std::vector<std::string> databases;
    long measureStride = 1;
    int valueColumns = 0;
    // Read to its end. Reading stops at the first cell of the wrong kind, and what follows it stays empty.
    bool complete = false;
};

// Reads a definition back in the order it was written. It only reads: what the values are for (restoring the
// components, attaching the databases) is for its caller to do.
class DefinitionReader
{
public:
    explicit DefinitionReader(IDSHEET sheet);

    QuerySources Sources();
    // After the whole query column: the layout, which must hold together with the measures of the document.
    bool Layout(CQueryDoc& document);
    // 0 when the cell holds no count.
    int SaveCount() const;

private:
    IDSHEET m_sheet;
    CellReader m_cells;
};
