// The controls that choose the member of each page dimension, above the query's labels: drop-downs, or labels when
// the user has switched drop-downs off.
#include "sheet/render/page_controls.h"

#include "sheet/base/excel/cells.h"
#include "sheet/base/excel/excel_session.h"
#include "sheet/base/excel/sheets.h"
#include "sheet/base/settings/settings.h"
#include "sheet/query/query_doc.h"
#include "sheet/query/query_manager.h"
#include "support/text.h"

namespace
{

constexpr int FREE_FLOATING = 3;
// This limit is compared with the distance between a column's edges, whereas WIDENED_COLUMN is
// passed to COLUMN.WIDTH, which counts in characters; the two numbers are not on one scale.
constexpr double NARROWEST_COLUMN = 40;
constexpr double WIDENED_COLUMN = 10;
constexpr size_t LONGEST_ITEM = 40;
constexpr char PAGE_MACRO[] = "=vnPageChange";

std::string ItemText(const CDimMembers& members, int member)
{
    // A member without a label gives an empty text rather than no item, so the positions in the
    // drop-down stay in step with the member numbers.
    if (member < 0 || member >= std::ssize(members.memberLabels))
        return {};
    return members.memberLabels[member].substr(0, LONGEST_ITEM);
}

// One control, selected once it is made.
bool CreatePageControl(CQueryDoc& document, int k, int d, bool dropDown, PageState pageState)
{
    const CDimMembers& members = document.Members()[d];
    // Each control takes two columns, so control k starts 2 * k columns after the start cell. The
    // check below refuses a control whose second column would lie beyond the sheet.
    const int row = document.Layout().StartRef().firstRow, column = document.Layout().StartRef().firstColumn + 2 * k;
    if (column + 1 >= xlSheetColumns)
        return false;
    const std::string label = dropDown ? std::string() : ItemText(members, members.currentMember);
    const ExcelValue created = AskExcel(xlfCreateObject, dropDown ? OBJECT_DROP_DOWN : OBJECT_LABEL,
                                        TempActiveCell(row, column), 5, 5, TempActiveCell(row + 1, column + 1), 45, 5,
                                        dropDown ? MISSING : ExcelArgument(label).Get(), MISSING, false);
    // This command and the ones below name no object and act on the selected one, which is the
    // control just created. Nothing in between may change the selection.
    if (created.IsError() || !TellExcel(xlcObjectProperties, FREE_FLOATING))
        return false;
    const std::optional<double> id = NumberOf(AskExcel(xlfGetObject, OBJECT_ID));
    if (!id)
        return false;
    // The id is stored before the list is filled, so a control that fails halfway is still
    // recorded in the document.
    document.SetPageControlId(d, *id);
    if (dropDown)
    {
        for (int member = 0; member < members.memberCount; ++member)
        {
            if (!TellExcel(xlcAddListItem, ItemText(members, member)))
                return false;
        }
        // Excel counts list items from 1 and members count from 0: member 2 is item 3.
        if (!TellExcel(xlcSelectListItem, members.currentMember + 1))
            return false;
    }
    if (pageState == PageState::Reset)
        document.ResetPageStride(d, PageState::Reset);
    // The name uses the dimension's index d, not the control's place k, so it does not depend on
    // the order on the sheet.
    if (!TellExcel(xlcRenameObject, Format("%s_%d", document.Sheets().name.c_str(), d)))
        return false;
    return !dropDown || TellExcel(xlcAssignToObject, PAGE_MACRO);
}

} // namespace

void CreatePageControls(CQueryDoc& query, PageState pageState)
{
    StandardColumnWidths();
    SelectCell(query.Layout().FirstDataRow(), query.Layout().FirstDataColumn());
    const bool dropDown = CSettings::GetShowDropdown();
    for (int k = 0; k < query.Edges().PageCount(); ++k)
    {
        // The controls run in reverse order of the dimensions. With three page dimensions from
        // index 4 on, k = 0, 1, 2 gives d = 6, 5, 4. The first control that fails ends the loop,
        // and the dimensions after it get none.
        const int d = query.Edges().FirstPageIndex() + (query.Edges().PageCount() - 1 - k);
        if (d >= std::ssize(query.Members()) || !CreatePageControl(query, k, d, dropDown, pageState))
            return;
    }
}

void WidenPageColumns(const CQueryDoc& query)
{
    for (int column = query.Layout().StartRef().firstColumn;
         column < query.Layout().StartRef().firstColumn + 2 * query.Edges().PageCount() && column < xlSheetColumns;
         ++column)
    {
        // The whole column is selected because the edge queries and COLUMN.WIDTH below are given
        // no reference and work on the selection.
        if (!SelectArea(query.Layout().StartRef().sheetId, {0, xlSheetRows - 1, column, column}))
            continue;
        const std::optional<double> right = NumberOf(AskExcel(xlfGetCell, CELL_RIGHT_EDGE));
        const std::optional<double> left = NumberOf(AskExcel(xlfGetCell, CELL_LEFT_EDGE));
        if (right && left && *right - *left < NARROWEST_COLUMN)
            TellExcel(xlcColumnWidth, WIDENED_COLUMN);
    }
    SelectCell(query.Layout().FirstDataRow(), query.Layout().FirstDataColumn());
}

void ReadPageSelections(CQueryDoc& query)
{
    for (int k = 0; k < query.Edges().PageCount(); ++k)
    {
        const int d = query.Edges().FirstPageIndex() + k;
        if (d >= std::ssize(query.Members()))
            break;
        // Controls are looked up by their stored reference, so the order here need not match the
        // one in CreatePageControls.
        const std::optional<double> chosen =
            NumberOf(AskExcel(xlfGetObject, OBJECT_CHOSEN_ITEM, query.Members()[d].pageCellRef));
        // Without a number the dimension keeps its member. Otherwise the item number is passed on
        // as Excel counts it, from 1.
        if (!chosen)
            continue;
        query.ChoosePageMember(d, static_cast<int>(*chosen));
    }
    // The offset depends on all page dimensions together, so it is computed once, after the last
    // choice.
    query.ComputePageOffset();
}

void RedrawPageControls()
{
    CQueryManager* const manager = QueryManager();
    if (!manager)
        return;
    CExcelSession excel;
    excel.SetScreenUpdating(false);
    // Remembered because the loop selects the sheet of each placed query in turn.
    const std::optional<IDSHEET> active = ActiveSheetId();
    for (const std::unique_ptr<CQueryDoc>& document : *manager)
    {
        // Each query's controls are on its own sheet.
        if (!document->HasDataBlock() || !SelectSheetById(document->Layout().StartRef().sheetId))
            continue;
        // The new controls get the same names as the old ones, so the old ones must go first. Keep
        // skips the reset of the page state in CreatePageControl.
        document->DropPageNames(PageState::Keep);
        CreatePageControls(*document, PageState::Keep);
    }
    if (active)
        SelectSheetById(*active);
    AutoFitColumns();
    const CQueryDoc* const first = manager->GetCount() > 0 ? manager->GetAt(0) : nullptr;
    // The cursor goes to the first query's data only if that query is on the sheet the user was
    // on; otherwise it goes to the top left cell.
    if (first && first->Layout().StartRef().sheetId == active.value_or(NO_SHEET))
        SelectCell(first->Layout().FirstDataRow(), first->Layout().FirstDataColumn());
    else
        SelectCell(0, 0);
}
