#include "sheet/wizard/wiz_dlg.h"

#include "sheet/base/excel/language.h"
#include "sheet/query/query_doc.h"
#include "sheet/wizard/module.h"
#include "support/window.h"

void SetControlTexts(HWND dialog, std::span<const ControlText> texts)
{
    for (const ControlText& text : texts)
    {
        const std::string shown = LoadText(text.textId, text.builtIn);
        if (text.control == 0)
            SetWindowTextA(dialog, shown.c_str());
        else
            SetDlgItemTextA(dialog, text.control, shown.c_str());
    }
}

CWizDlg::CWizDlg(UINT templateId) : Dialog(WizardModule(), templateId) {}

void CWizDlg::UpdateWizardButtons(int backId, int nextId)
{
    const int step = queryDoc ? queryDoc->Wizard().step : 0;
    if (step == 0)
        EnableItem(backId, false);
    if (step == WIZARD_LAST_STEP - WIZARD_FIRST_STEP)
        EnableItem(nextId, false);
}

void CWizDlg::ShowHelp(DWORD context) const
{
    ShowHelpContext(Handle(), context);
}

void CWizDlg::DisableExcel() const
{
    if (excelWindow)
        EnableWindow(excelWindow, FALSE);
}

void CWizDlg::EnableExcel() const
{
    if (excelWindow)
        EnableWindow(excelWindow, TRUE);
}

void CWizDlg::Close(INT_PTR result)
{
    EnableExcel();
    End(result);
}

std::optional<LRESULT> CWizDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        EnableExcel();
    return Dialog::OnMessage(message, wParam, lParam);
}

void CWizDlg::CenterOnExcel() const
{
    CenterWindow(Handle(), excelWindow);
}
