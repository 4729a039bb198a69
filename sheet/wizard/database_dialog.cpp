/*
 * Runs the modal dialog that attaches and removes databases. Changes take effect in the session at
 * once and are logged there, so OK only forgets the log while Cancel first plays it back. After
 * each successful change the list is filled again from the session, which also decides whether the
 * remove button is enabled.
 */
#include "sheet/base/excel/language.h"
#include "sheet/session/session.h"
#include "sheet/wizard/attached_databases.h"
#include "sheet/wizard/dialogs.h"
#include "sheet/wizard/modal_dialogs.h"
#include "sheet/wizard/resource_ids.h"

namespace
{
constexpr ControlText TEXTS[] = {
    {0, TXT_DATABASES_TITLE, "Attach / Remove Databases"},
    {IDC_DATABASE_LIST_GROUP, TXT_DATABASE_LIST, "Database List"},
    {IDOK, TXT_OK, "&OK"},
    {IDCANCEL, TXT_CANCEL, "&Cancel"},
    {IDC_ATTACH_DATABASE, TXT_BUTTON_ATTACH, "&Attach Database..."},
    {IDC_REMOVE_DATABASE, TXT_BUTTON_REMOVE, "&Remove Database"},
    {IDC_DATABASES_HELP, TXT_BUTTON_HELP, "&Help"},
};
} // namespace

CDatabaseDlg::CDatabaseDlg() : CWizDlg(IDD_DATABASES) {}

bool CDatabaseDlg::OnInitDialog()
{
    // Cancel undoes what this dialog did, not what macros attached before it opened.
    EnsureSession().ClearDatabaseChanges();
    DisableExcel();
    SetControlTexts(Handle(), TEXTS);
    FillList();
    CenterOnExcel();
    // True leaves the initial focus to Windows. With an empty list FillList has already put the
    // focus on the attach button, and false keeps it there.
    return List(IDC_DATABASE_BOX).Count() > 0;
}

void CDatabaseDlg::FillList()
{
    // Only the list shows the dictionary's order: the session keeps its own.
    const ListControl list = List(IDC_DATABASE_BOX);
    list.Clear();
    for (const std::string& name : AttachedDatabaseNames(EnsureSession()))
        list.Add(name);
    if (list.Count() > 0)
        list.Select(0);
    EnableItem(IDC_REMOVE_DATABASE, list.Count() > 0);
    if (list.Count() == 0)
        FocusItem(IDC_ATTACH_DATABASE);
}

bool CDatabaseDlg::OnCommand(int id, int code)
{
    CAddInSession& session = EnsureSession();
    switch (id)
    {
    case IDC_ATTACH_DATABASE:
        // Logged lets OnCancel undo the change. The list is refilled only if something was
        // attached.
        if (session.AttachDatabase("", ChangeLogging::Logged))
            FillList();
        FocusItem(IDC_ATTACH_DATABASE);
        return true;
    case IDC_REMOVE_DATABASE:
    {
        const ListControl list = List(IDC_DATABASE_BOX);
        const std::string name = list.Text(list.Selection());
        if (!name.empty() && session.DetachDatabase(name, nullptr, ChangeLogging::Logged, 0))
        {
            // The cache may hold values of dimensions from the removed database, which
            // IsDimensionValue would go on confirming.
            session.ClearDimensionValueCache();
            FillList();
        }
        return true;
    }
    case IDC_DATABASES_HELP:
        ShowHelp(HELP_DATABASES);
        return true;
    default:
        return CWizDlg::OnCommand(id, code);
    }
}

void CDatabaseDlg::OnOK()
{
    // With the log emptied the changes stand.
    EnsureSession().ClearDatabaseChanges();
    Close(IDOK);
}

void CDatabaseDlg::OnCancel()
{
    CAddInSession& session = EnsureSession();
    // The undo has to come before the clearing, which throws away the log it works from.
    session.UndoDatabaseChanges();
    session.ClearDatabaseChanges();
    Close(IDCANCEL);
}

void ShowDatabaseDialog(HWND parent)
{
    CDatabaseDlg dialog;
    // Both are set before DoModal, since the dialog is created and initialized inside that call.
    dialog.excelWindow = parent;
    dialog.SetParentWindow(parent);
    dialog.DoModal();
}
