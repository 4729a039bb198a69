// Which query owns a cell. Users insert and delete rows and columns, so positions are not trusted: the queries'
// mirror sheets are searched for the formula that names the cell, and the image sheet's formula at the same place
// names the query and the cell's indexes.
#pragma once

#include <string>
#include <string_view>

class CQueryDoc;

inline constexpr char KIND_DATA_CELL[] = "vnGetDataCell";
inline constexpr char KIND_LABEL_CELL[] = "vnGetDimLabel";
inline constexpr char KIND_PAGE_CONTROL[] = "DropDown";

// What was hit: the kind above (or ""), for a label its dimension (result order) and member, for a data cell its
// data index as member; column and row of the hit within the area. Unset outputs are "" and -1.
struct CellHit
{
    std::string kind;
    int dimension = -1;
    long member = -1;
    int column = -1;
    int row = -1;
};

// The query under the active cell, or null (also for the empty corner and label spans without a formula).
CQueryDoc* FindQueryAtCell(CellHit& hit);
// For a whole selected row or column (0-based sheet index): selects its first cell of a query and looks there.
CQueryDoc* FindQueryAtRowOrColumn(int index, bool isRow, CellHit& hit);

// The name of a page control up to its last "_".
std::string QueryNameOfControl(std::string_view control);
// The decimal digits up to the first list separator; other characters are skipped.
long ParseArgumentNumber(std::string_view text);
