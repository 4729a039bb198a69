// The steps that the commands share: finding their query, guarding the user's edits, and writing a query again.
#pragma once

#include <vector>

#include "sheet/base/excel/cell_reference.h"
#include "sheet/commands/workbook_scan.h"
#include "sheet/query/data_reference.h"

class CQueryDoc;

// The query under the active cell, its definition made current. Null, after a beep, when there is none.
CQueryDoc* QueryForCommand(CellHit& hit);
void MakeDefinitionCurrent(CQueryDoc& query);

// Whether the user's edits of the query's data cells may be lost: true when there are none, or the user agrees.
bool ChangeGuardAllows(CQueryDoc& query);

// Rows and columns that the user inserted or deleted before the area have moved it: the start cell follows, as the
// mirror sheet tells, so that the area is written again where it now stands.
void FollowMovedStart(CQueryDoc& query);

// What became of writing a query's area anew.
enum class NewArea
{
    Written,
    NotRun,   // the old area could not be cleared, or the query did not run: nothing new is on the sheet
    NotShown, // run, but its data could not be shown
};
// Clears the area and deletes the hidden sheets, runs the query again and writes its area anew.
NewArea WriteNewArea(CQueryDoc& query);

// Takes a query off the place where it stood, which a new start cell may have left for another sheet, runs it and
// writes its area at its start cell. A query that does not run is removed.
NewArea PlaceQuery(CQueryDoc& query, const SheetRange& placedAt);

// Throws the area away and writes the query again from scratch, where the area now stands and with the selection
// lengths of now. True when every step worked.
bool RewriteFromScratch(CQueryDoc& query);

// Runs the query again and copies the new values into the existing area, whose formats stay.
enum class Refresh
{
    Done,
    Failed,        // the area keeps its values
    CountsChanged, // the members no longer fit the area
};
// The user's cells in keep are left as they are.
Refresh RefreshInPlace(CQueryDoc& query, const std::vector<CellPosition>& keep = {});

// RefreshInPlace, and for changed member counts the user's choice of writing the query again (text 199).
bool RefreshOrRewrite(CQueryDoc& query, const std::vector<CellPosition>& keep = {});
