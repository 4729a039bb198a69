/*
 * Fills the start cell field from the layout's target text when the dialog opens and hands the
 * typed text to the query when the user finishes. Exchange moves the text in both directions, and
 * OnOK ends the dialog only if the query accepts it. Back and Next close with their own result
 * codes without reading the field here.
 */
#include "sheet/base/excel/language.h"
#include "sheet/query/query_doc.h"
#include "sheet/wizard/resource_ids.h"
#include "sheet/wizard/steps.h"

namespace
{
constexpr int START_CELL_LONGEST = 50;

constexpr ControlText TEXTS[] = {
    {0, TXT_STEP_3_TITLE, "Vantrel Wizard - Step 3 of 3"},
    {IDC_START_CELL_PROMPT, TXT_START_CELL_PROMPT, "Enter starting cell for query results:"},
    {IDC_HELP_3, TXT_BUTTON_HELP, "&Help"},
    {IDCANCEL, TXT_BUTTON_CANCEL, "&Cancel"},
    {IDC_BACK_3, TXT_BUTTON_BACK, "< &Back"},
    {IDC_NEXT_3, TXT_BUTTON_NEXT, "&Next >"},
    {IDOK, TXT_BUTTON_FINISH, "&Finish"},
};
} // namespace

CForm4::CForm4() : CWizDlg(IDD_WIZARD_START_CELL) {}

bool CForm4::OnInitDialog()
{
    startCell = Query().Layout().TargetText();
    Exchange(false);
    DisableExcel();
    UpdateWizardButtons(IDC_BACK_3, IDC_NEXT_3);
    SetControlTexts(Handle(), TEXTS);
    CenterOnExcel();
    return true;
}

// With `read` false, startCell goes into the control, so OnInitDialog must set it first. With
// `read` true, a cell the query refuses puts the focus back on the field and answers false.
bool CForm4::Exchange(bool read)
{
    LimitText(IDC_START_CELL, START_CELL_LONGEST);
    if (read)
        startCell = ItemText(IDC_START_CELL).substr(0, START_CELL_LONGEST);
    else
        SetItemText(IDC_START_CELL, startCell);
    Query().CheckSelectionLengths(SelectionLengths::Store);
    if (read && !Query().SetStartCell(startCell))
    {
        FocusItem(IDC_START_CELL);
        return false;
    }
    return true;
}

void CForm4::OnOK()
{
    EnableExcel();
    if (Exchange(true))
        End(IDOK);
}

bool CForm4::OnCommand(int id, int code)
{
    switch (id)
    {
    case IDC_BACK_3:
        Close(WIZARD_BACK);
        return true;
    case IDC_NEXT_3:
        Close(WIZARD_NEXT);
        return true;
    case IDC_HELP_3:
        ShowHelp(HELP_START_CELL_STEP);
        return true;
    default:
        return CWizDlg::OnCommand(id, code);
    }
}
