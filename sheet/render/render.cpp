// Putting a query that has just been run on its worksheet. The label and data formulas go to the hidden image sheet,
// which Excel calculates once; its values are then copied into the user's cells, through the mirror sheet, which
// knows where each cell of the area now lies. The user's cells never hold the add-in's formulas.
#include "sheet/render/render.h"

#include "include/sheet_texts.h"
#include "sheet/base/addin/posted_commands.h"
#include "sheet/base/excel/dialogs.h"
#include "sheet/base/excel/excel_session.h"
#include "sheet/base/excel/names.h"
#include "sheet/base/excel/sheets.h"
#include "sheet/base/excel/workspace.h"
#include "sheet/query/query_doc.h"
#include "sheet/render/copy_values.h"
#include "sheet/render/image_formulas.h"
#include "sheet/render/label_formulas.h"
#include "sheet/render/layout_change.h"
#include "sheet/render/page_controls.h"
#include "sheet/session/session.h"

namespace
{

// With the mirror kept, the area is reshaped from the previous layout, and its values are copied again.
void RefillKeptArea(CQueryDoc& query, const CLayoutChange* previousLayout)
{
    const int firstPage = query.Edges().FirstPageIndex();
    for (int d = firstPage + query.Edges().PageCount() - 1; d >= firstPage; --d)
        query.ResetPageStride(d, PageState::Keep);
    if (previousLayout)
        ReshapeArea(CLayoutChange(*previousLayout, query), query, *previousLayout);
    query.ComputePageOffset();
    if (!query.DeletedLabels().empty())
        ApplyDeletedLabels(query);
    CopyValuesToSheet(query, CellFormats::Keep);
}

} // namespace

bool WriteFormulas(CQueryDoc& query, KeepMirror mirror, const CLayoutChange* previousLayout)
{
    const HostNotReady busy(Session());
    CExcelSession excel;
    excel.ShowStatus(TXT_STATUS_PREPARING);
    excel.SetErrorHandling(false);
    excel.UseA1Style();

    query.ComputeLayout();
    query.RefreshMemberLists(mirror == KeepMirror::Yes ? PageState::Keep : PageState::Reset);
    if (!query.FetchDataBlock())
    {
        ReportError(TXT_NO_MEMORY_TO_DISPLAY);
        return false;
    }
    query.Changes().ClearCells();

    const ManualCalculation manual;
    std::string resultSheet;
    const IDSHEET image = query.CreateQuerySheets(resultSheet, mirror);
    if (image == NO_SHEET)
        return false;
    WriteImageFormulas(query, image);
    if (mirror == KeepMirror::No && !query.DeletedLabels().empty())
        ApplyDeletedLabels(query);

    SelectSheet(resultSheet);
    // On the query's own sheet, which need not be the one the call came from.
    fEnableDoubleClick();
    DefineName(query.Sheets().name);
    if (mirror == KeepMirror::No)
    {
        CreatePageControls(query, PageState::Reset);
        CopyValuesToSheet(query, CellFormats::Apply);
    }
    else
        RefillKeptArea(query, previousLayout);
    query.SaveQueryDefinition();
    return true;
}
