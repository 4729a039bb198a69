/*
 * Carries a command from finding its query, through guarding the user's edits, to bringing the
 * query's area up to date. RefreshInPlace copies new values into the cells that already stand,
 * while WriteNewArea clears the area, runs the query and writes it all again. RefreshOrRewrite
 * tries the first and turns to the second, through RewriteFromScratch, when the member counts
 * differ and the user agrees. The steps share the state of one CQueryDoc, so their order matters:
 * positions are settled before the old area goes, and old member lists are compared before they
 * are refreshed.
 */
#include "sheet/commands/command_steps.h"

#include "include/sheet_texts.h"
#include "sheet/base/excel/cells.h"
#include "sheet/base/excel/dialogs.h"
#include "sheet/base/excel/sheets.h"
#include "sheet/commands/changed_cell_scan.h"
#include "sheet/commands/reopen_query.h"
#include "sheet/query/mirror_sheet.h"
#include "sheet/query/query_doc.h"
#include "sheet/query/query_manager.h"
#include "sheet/render/copy_values.h"
#include "sheet/render/page_controls.h"
#include "sheet/render/render.h"

namespace
{

// What the open result says of each dimension's member count, in result order.
std::vector<int> ResultMemberCounts(CQueryDoc& query)
{
    std::vector<int> counts;
    int column = 0;
    for (int i = 0; i < query.Edges().DimensionCount(); ++i)
    {
        // The measures take their count from the cube and use up no result column, so `column`
        // falls behind `i` after them. With the measures at index 1, dimension 0 reads column 0
        // and dimension 2 reads column 1.
        if (i == query.Edges().MeasureDimIndex())
            counts.push_back(static_cast<int>(query.Cube().GetMeasureCount()));
        else
            counts.push_back(static_cast<int>(query.Result().MemberCount(column++)));
    }
    return counts;
}

std::vector<int> MemberCounts(const CQueryDoc& query)
{
    std::vector<int> counts;
    // If fewer member lists are stored than there are dimensions, the answer is shorter than that
    // of ResultMemberCounts, and RefreshInPlace takes this as changed counts.
    for (int i = 0; i < query.Edges().DimensionCount() && i < static_cast<int>(query.Members().size()); ++i)
        counts.push_back(query.Members()[i].memberCount);
    return counts;
}

std::vector<std::vector<std::string>> PageMembers(const CQueryDoc& query)
{
    std::vector<std::vector<std::string>> members;
    const int first = query.Edges().FirstPageIndex();
    for (int i = first; i < first + query.Edges().PageCount() && i < static_cast<int>(query.Members().size()); ++i)
        members.push_back(query.Members()[i].memberNames);
    // These are copies of the names, so RefreshInPlace can hold the old ones against those that
    // RefreshMemberLists brings.
    return members;
}

// The page controls show the member labels, so they are made again when the members are others.
void RemakePageControls(CQueryDoc& query)
{
    if (!SelectSheetById(query.Layout().StartRef().sheetId))
        return;
    query.DropPageNames(false);
    CreatePageControls(query, false);
}

// The old area is taken off its own sheet, with its page controls.
bool TakeOffOldPlace(CQueryDoc& query, const SheetRange& placedAt)
{
    // With no data block there is nothing to take off, and PlaceQuery goes on to run the query.
    if (!query.HasDataBlock())
        return true;
    const SheetRange target = query.Layout().StartRef();
    // The layout points to the old place only for the deletion. The new start is put back even
    // when the deletion fails.
    query.Layout().MoveStartTo(placedAt);
    SelectSheetById(placedAt.sheetId);
    const bool removed = query.DeleteFromWorkbook(false);
    query.Layout().MoveStartTo(target);
    return removed;
}

} // namespace

CQueryDoc* QueryForCommand(CellHit& hit)
{
    CQueryDoc* const query = FindQueryAtCell(hit);
    if (!query)
    {
        MessageBeep(static_cast<UINT>(-1));
        return nullptr;
    }
    MakeDefinitionCurrent(*query);
    return query;
}

void MakeDefinitionCurrent(CQueryDoc& query)
{
    if (!query.IsDefinitionCurrent())
        ReopenQuery(query);
}

bool ChangeGuardAllows(CQueryDoc& query)
{
    std::vector<std::string> databases;
    bool changed = false;
    const bool recorded = CollectChangedCells(query, databases, changed, ChangeScan::Detect);
    // Both answers are needed: a detecting scan sets `changed` for an emptied cell or a text that
    // is too long, but adds neither to the query's changes, so `recorded` alone would miss them.
    return !(recorded || changed) || AskYesNo(TXT_ASK_LOSE_CHANGES);
}

void FollowMovedStart(CQueryDoc& query)
{
    // Place {0, 0} is the top left cell of the area. If the layout says row 4 and two rows were
    // inserted above, the mirror answers row 6, and the start moves there on the same sheet. With
    // no answer the start stays.
    const std::optional<CellPosition> start = UserCellOf(query.Sheets().mirrorId, {0, 0});
    if (!start ||
        (start->row == query.Layout().StartRef().firstRow && start->column == query.Layout().StartRef().firstColumn))
        return;
    query.Layout().StartAt({query.Layout().StartRef().sheetId, start->row, start->row, start->column, start->column},
                           GetCellAddress(start->row, start->column));
}

NewArea WriteNewArea(CQueryDoc& query)
{
    // The old area is already gone when the query runs, so a failed run leaves nothing in its
    // place.
    if (!query.DeleteFromWorkbook(false) || !query.RunQuery())
        return NewArea::NotRun;
    return WriteFormulas(query, false, nullptr) ? NewArea::Written : NewArea::NotShown;
}

NewArea PlaceQuery(CQueryDoc& query, const SheetRange& placedAt)
{
    if (!TakeOffOldPlace(query, placedAt))
        return NewArea::NotRun;
    if (!query.RunQuery())
    {
        // NotRun has two outcomes here: the query was removed because it did not run, or it is
        // still there because its old place could not be cleared. A caller must not count on the
        // query after NotRun.
        QueryManager()->RemoveQuery(&query);
        return NewArea::NotRun;
    }
    return WriteFormulas(query, false, nullptr) ? NewArea::Written : NewArea::NotShown;
}

bool RewriteFromScratch(CQueryDoc& query)
{
    // The start must be followed first, because it is read from the mirror sheet and WriteNewArea
    // deletes the hidden sheets.
    FollowMovedStart(query);
    query.CheckSelectionLengths(SelectionLengths::Store);
    return WriteNewArea(query) == NewArea::Written;
}

Refresh RefreshInPlace(CQueryDoc& query, const std::vector<CellPosition>& keep)
{
    if (!query.RunQuery())
        return Refresh::Failed;
    // New members, for a top-N selection say, must come with their own labels and be written back to themselves.
    if (ResultMemberCounts(query) != MemberCounts(query))
    {
        query.Result().Release();
        return Refresh::CountsChanged;
    }
    // Equal counts can still hide other members, so the page names are taken before the refresh
    // and compared after it.
    const auto pageMembers = PageMembers(query);
    query.RefreshMemberLists(true);
    if (PageMembers(query) != pageMembers)
        RemakePageControls(query);
    // A failure here leaves the old values on the sheet, though the member lists and perhaps the
    // page controls are already new.
    if (!query.FetchDataBlock())
        return Refresh::Failed;
    CopyValuesToSheet(query, CellFormats::Keep, keep);
    return Refresh::Done;
}

bool RefreshOrRewrite(CQueryDoc& query, const std::vector<CellPosition>& keep)
{
    switch (RefreshInPlace(query, keep))
    {
    case Refresh::Done:
        return true;
    case Refresh::CountsChanged:
        // The rewrite does not take `keep`, so those cells are spared only by a refresh in place.
        // If the user declines, the area stays as it was and the answer is false.
        return AskYesNo(TXT_ASK_NEW_SELECTIONS) && RewriteFromScratch(query);
    default:
        return false;
    }
}
