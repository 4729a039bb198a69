// The macro of the page drop-downs: shows the page the user picked, after the questions that protect edits. Beside
// it, the page change of the macro API, which asks nothing.
#include "include/sheet_texts.h"
#include "sheet/base/excel/cells.h"
#include "sheet/base/excel/dialogs.h"
#include "sheet/base/excel/excel_session.h"
#include "sheet/commands/command_steps.h"
#include "sheet/commands/commands.h"
#include "sheet/commands/workbook_scan.h"
#include "sheet/query/query_doc.h"
#include "sheet/query/query_manager.h"
#include "sheet/render/copy_values.h"
#include "sheet/render/page_controls.h"
#include "sheet/session/session.h"

namespace
{

// Puts the drop-down that called back on the member it showed before.
void RestorePageControl(CQueryDoc& document, std::string_view control)
{
    // The control has to be selected first, because the id request and the list command below name
    // no object and act on the selection.
    if (TellExcel(xlcSelect, control))
    {
        const std::optional<double> id = NumberOf(AskExcel(xlfGetObject, OBJECT_ID));
        for (int d = document.Edges().FirstPageIndex(); id && d < document.Edges().DimensionCount(); ++d)
        {
            // The member list may be shorter than the dimension count, so the index is checked
            // before use. List items count from 1 and members from 0: member 2 is item 3.
            if (d < std::ssize(document.Members()) && document.Members()[d].pageCellRef == *id)
                TellExcel(xlcSelectListItem, document.Members()[d].currentMember + 1);
        }
    }
    // Takes the selection off the control and back to a cell, even when nothing was restored.
    SelectCell(document.Layout().StartRef().firstRow, document.Layout().StartRef().firstColumn);
}

} // namespace

// Asks no question and consults no change guard. The choice is stored first, since the controls
// and values are then written from the query.
void ShowPageMember(CQueryDoc& query, int d, long member)
{
    query.DropPageNames(false);
    query.ChoosePageMember(d, static_cast<short>(member));
    CreatePageControls(query, false);
    CopyValuesToSheet(query, CellFormats::Keep);
}

LPXLOPER WINAPI vnPageChange()
{
    // Excel reads the result through the returned pointer after the function has ended, so it
    // cannot live on the stack.
    static XLOPER result;
    result = {.val = {.xbool = FALSE}, .xltype = xltypeBool};
    const ExcelValue caller = AskExcel(xlfCaller);
    if (!caller.IsText())
        return &result;
    const std::string control = caller.Text();
    EnsureSession();
    CExcelSession excel;
    excel.SetScreenUpdating(false);

    CQueryDoc* const document = QueryManager() ? QueryManager()->FindOrLoadQuery(QueryNameOfControl(control)) : nullptr;
    if (document)
    {
        document->RelinkSheetIds();
        MakeDefinitionCurrent(*document);
        if (!ChangeGuardAllows(*document))
        {
            // The drop-down already shows the new pick when its macro runs, so a refusal has to
            // turn it back.
            RestorePageControl(*document, control);
            return &result;
        }
        if (document->CheckSelectionLengths(SelectionLengths::CompareIfChanged))
        {
            ReadPageSelections(*document);
            CopyValuesToSheet(*document, CellFormats::Keep);
        }
        else if (AskYesNo(TXT_ASK_NEW_SELECTIONS))
            RewriteFromScratch(*document);
        else
            RestorePageControl(*document, control);
    }
    // A query that was not found and a declined question also end in TRUE.
    result.val.xbool = TRUE;
    return &result;
}
