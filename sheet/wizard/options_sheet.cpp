/*
 * Runs the options sheet with its Database and Format pages. Each page copies the settings into
 * its fields when it opens, and Exchange moves those fields to the controls or back. An edit
 * passes through OnCommand to Changed, which marks the page modified unless the page itself is
 * filling its controls. OnApply reads the controls again and hands the values to CSettings, so no
 * setting changes before that. The sheet keeps its parent window disabled until it is destroyed.
 */
#include "sheet/base/excel/dialogs.h"
#include "sheet/base/excel/language.h"
#include "sheet/base/settings/settings.h"
#include "sheet/wizard/dialogs.h"
#include "sheet/wizard/modal_dialogs.h"
#include "sheet/wizard/module.h"
#include "sheet/wizard/resource_ids.h"

namespace
{
// The property sheet makes its Apply and Help buttons itself, with fixed numbers, so these two are
// not in resource_ids.h.
constexpr int APPLY_BUTTON = 0x3021;
constexpr int SHEET_HELP_BUTTON = 9;
constexpr int FORMAT_LONGEST = 70;
constexpr int NA_TEXT_LONGEST = 20;

constexpr ControlText SHEET_TEXTS[] = {
    {IDOK, TXT_SHEET_OK, "OK"},
    {IDCANCEL, TXT_SHEET_CANCEL, "Cancel"},
    {APPLY_BUTTON, TXT_SHEET_APPLY, "&Apply"},
    {SHEET_HELP_BUTTON, TXT_SHEET_HELP, "Help"},
};

constexpr ControlText FORMAT_TEXTS[] = {
    {IDC_FORMAT_PROMPT, TXT_FORMAT_PROMPT,
     "Type in the desired formats.  The format must be supported by Excel.  (Look at the Cells option from the Format "
     "menu.)"},
    {IDC_DATE_FORMAT_LABEL, TXT_DATE_FORMAT, "&Date Format:"},
    {IDC_DECIMAL_FORMAT_LABEL, TXT_DECIMAL_FORMAT, "D&ecimal Format:"},
    {IDC_EDIT_DATE_FORMAT, TXT_BUTTON_DATE_FORMAT, "&Format..."},
    {IDC_EDIT_DECIMAL_FORMAT, TXT_BUTTON_DECIMAL_FORMAT, "F&ormat..."},
    {IDC_SHOW_PAGE_CONTROLS, TXT_SHOW_PAGE_CONTROLS, "&Show Page Dimension Controls"},
    {IDC_PRESERVE_FORMAT, TXT_PRESERVE_FORMAT, "&Preserve Format on Drill"},
    {IDC_NA_LABEL, TXT_NA_SUBSTITUTE, "Substitute for &NA:"},
};

constexpr ControlText DATABASE_TEXTS[] = {
    {IDC_DRILL_DEFAULT, TXT_SET_DRILL_DEFAULT, "Set &default for drilling and selector"},
    {IDC_SYMMETRIC, TXT_SYMMETRIC, "&Symmetric"},
    {IDC_ASYMMETRIC, TXT_ASYMMETRIC, "&Asymmetric"},
    {IDC_ATTACH_MODE_GROUP, TXT_ATTACH_MODE, "Default Attach Mode"},
    {IDC_READ_ONLY, TXT_READ_ONLY, "&Read only"},
    {IDC_READ_WRITE, TXT_READ_WRITE, "Read &write"},
    {IDC_WRITE_PERMANENTLY, TXT_WRITE_PERMANENTLY, "Write changes to permanently to databases attached read only?"},
};
} // namespace

void COptionSheet::OnInitialized(HWND sheet)
{
    // Disabled here and enabled again in OnDestroyed; the two must stay paired, or the parent
    // would take no input after the sheet closes.
    if (Parent())
        EnableWindow(Parent(), FALSE);
    SetControlTexts(sheet, SHEET_TEXTS);
    SetWindowLongPtrA(sheet, GWL_EXSTYLE, GetWindowLongPtrA(sheet, GWL_EXSTYLE) | WS_EX_CONTEXTHELP);
}

void COptionSheet::OnDestroyed(HWND)
{
    if (Parent())
        EnableWindow(Parent(), TRUE);
}

// ---- the pages' common part --------------------------------------------------------------------------------------

COptionPage::COptionPage(UINT templateId, UINT titleId, const char* title)
    : PropertyPage(WizardModule(), templateId, true), m_titleId(titleId), m_title(title)
{
}

// Puts the loaded title on the selected tab, which is that of the page just shown. The item needs
// a writable text pointer, so the title sits in a local string that lasts until the message has
// been handled.
void COptionPage::OnSetActive()
{
    const HWND tabs = reinterpret_cast<HWND>(SendMessageA(SheetWindow(), PSM_GETTABCONTROL, 0, 0));
    std::string title = LoadText(m_titleId, m_title);
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = title.data();
    SendMessageA(tabs, TCM_SETITEMA, SendMessageA(tabs, TCM_GETCURSEL, 0, 0), reinterpret_cast<LPARAM>(&item));
}

void COptionPage::OnHelp()
{
    ShowHelpContext(Handle(), HELP_OPTIONS);
}

// Setting an edit control's text sends EN_CHANGE at once, so Exchange(false) comes back here
// through OnCommand. Without the filling flag, merely opening the page would mark it as modified.
void COptionPage::Changed()
{
    if (!filling)
        SetModified(true);
}

bool COptionPage::OnCommand(int id, int code)
{
    // Both pages pass on the commands they do not know, so this button opens the options topic
    // from either.
    if (id == IDC_HIDDEN_HELP && code == BN_CLICKED)
    {
        OnHelp();
        return true;
    }
    return PropertyPage::OnCommand(id, code);
}

// ---- Format ------------------------------------------------------------------------------------------------------

CFormatPage::CFormatPage() : COptionPage(IDD_FORMAT_PAGE, TXT_FORMAT_PAGE, "Format") {}

bool CFormatPage::OnInitDialog()
{
    SetControlTexts(Handle(), FORMAT_TEXTS);
    LimitText(IDC_DATE_FORMAT, FORMAT_LONGEST);
    LimitText(IDC_DECIMAL_FORMAT, FORMAT_LONGEST);
    LimitText(IDC_NA_TEXT, NA_TEXT_LONGEST);
    dateFormat = CSettings::GetDateFormat();
    decimalFormat = CSettings::GetDecimalFormat();
    naText = CSettings::GetNASpell();
    preserveFormat = CSettings::GetPreserveFormat();
    showDropdown = CSettings::GetShowDropdown();
    Exchange(false);
    return true;
}

void CFormatPage::Exchange(bool read)
{
    if (read)
    {
        dateFormat = ItemText(IDC_DATE_FORMAT);
        decimalFormat = ItemText(IDC_DECIMAL_FORMAT);
        naText = ItemText(IDC_NA_TEXT);
        preserveFormat = IsChecked(IDC_PRESERVE_FORMAT);
        showDropdown = IsChecked(IDC_SHOW_PAGE_CONTROLS);
        return;
    }
    filling = true;
    SetItemText(IDC_DATE_FORMAT, dateFormat);
    SetItemText(IDC_DECIMAL_FORMAT, decimalFormat);
    SetItemText(IDC_NA_TEXT, naText);
    SetChecked(IDC_PRESERVE_FORMAT, preserveFormat);
    SetChecked(IDC_SHOW_PAGE_CONTROLS, showDropdown);
    filling = false;
}

// The argument is one of the page's own fields, so the first Exchange also refreshes it with what
// the user has typed. Without that, the last Exchange would put old values over unsaved typing in
// every control. The dialog works on a copy, so the field stays as it is when EditNumberFormat
// answers false.
void CFormatPage::EditFormat(std::string& format)
{
    Exchange(true);
    std::string edited = format;
    if (!EditNumberFormat(edited))
        return;
    format = edited;
    SetModified(true);
    Exchange(false);
}

bool CFormatPage::OnCommand(int id, int code)
{
    switch (id)
    {
    case IDC_EDIT_DATE_FORMAT:
        EditFormat(dateFormat);
        return true;
    case IDC_EDIT_DECIMAL_FORMAT:
        EditFormat(decimalFormat);
        return true;
    case IDC_DATE_FORMAT:
    case IDC_DECIMAL_FORMAT:
    case IDC_NA_TEXT:
        if (code == EN_CHANGE)
            Changed();
        return true;
    case IDC_SHOW_PAGE_CONTROLS:
    case IDC_PRESERVE_FORMAT:
        Changed();
        return true;
    default:
        return COptionPage::OnCommand(id, code);
    }
}

bool CFormatPage::OnApply()
{
    Exchange(true);
    // The setters run in this order and stop at the first that fails. Those before it have already
    // succeeded, and the page stays marked as modified.
    if (!CSettings::SetDateFormat(dateFormat) || !CSettings::SetDecimalFormat(decimalFormat) ||
        !CSettings::SetNASpell(naText) || !CSettings::SetPreserveFormat(preserveFormat) ||
        !CSettings::SetShowDropdown(showDropdown))
        return false;
    SetModified(false);
    return true;
}

// ---- Database ----------------------------------------------------------------------------------------------------

CDBPage::CDBPage() : COptionPage(IDD_DATABASE_PAGE, TXT_DATABASE_PAGE, "Database") {}

bool CDBPage::OnInitDialog()
{
    SetControlTexts(Handle(), DATABASE_TEXTS);
    readOnly = CSettings::IsDefaultAttachReadOnly();
    // Only the read-only choice is a setting; the other button shows its opposite.
    readWrite = !readOnly;
    writePermanently = CSettings::GetWritePermanent();
    Exchange(false);
    ShowDrillChoice();
    return true;
}

void CDBPage::Exchange(bool read)
{
    if (read)
    {
        readOnly = IsChecked(IDC_READ_ONLY);
        readWrite = IsChecked(IDC_READ_WRITE);
        drillDefault = IsChecked(IDC_DRILL_DEFAULT);
        writePermanently = IsChecked(IDC_WRITE_PERMANENTLY);
        return;
    }
    filling = true;
    SetChecked(IDC_READ_ONLY, readOnly);
    SetChecked(IDC_READ_WRITE, readWrite);
    SetChecked(IDC_DRILL_DEFAULT, drillDefault);
    SetChecked(IDC_WRITE_PERMANENTLY, writePermanently);
    filling = false;
}

// The drill choice is kept nowhere; its buttons only follow the check box.
void CDBPage::ShowDrillChoice()
{
    SetChecked(IDC_SYMMETRIC, true);
    SetChecked(IDC_ASYMMETRIC, false);
    EnableItem(IDC_SYMMETRIC, drillDefault);
    EnableItem(IDC_ASYMMETRIC, drillDefault);
}

bool CDBPage::OnCommand(int id, int code)
{
    switch (id)
    {
    case IDC_DRILL_DEFAULT:
        Changed();
        // The fields must be read before ShowDrillChoice, which goes by drillDefault and not by
        // the check box itself.
        Exchange(true);
        ShowDrillChoice();
        return true;
    case IDC_ATTACH_MODE_GROUP:
    case IDC_READ_ONLY:
    case IDC_READ_WRITE:
    case IDC_SYMMETRIC:
    case IDC_ASYMMETRIC:
    case IDC_WRITE_PERMANENTLY:
        if (code == BN_CLICKED)
            Changed();
        return true;
    default:
        return COptionPage::OnCommand(id, code);
    }
}

bool CDBPage::OnApply()
{
    Exchange(true);
    // Exchange also reads readWrite and drillDefault, but they are not stored: the first is the
    // opposite of readOnly, the second only enables buttons.
    if (!CSettings::SetDefaultAttachMode(readOnly) || !CSettings::SetWritePermanent(writePermanently))
        return false;
    SetModified(false);
    return true;
}

void ShowOptionsSheet(HWND parent)
{
    COptionSheet sheet(LoadText(TXT_OPTIONS_TITLE, "Options"), parent);
    // The pages live in this function, so they last as long as the modal call that uses them. The
    // Database page is added first and so gets the first tab. The result of DoModal is not needed,
    // since each page stores its own settings in OnApply.
    CDBPage database;
    CFormatPage format;
    sheet.AddPage(database);
    sheet.AddPage(format);
    sheet.SetFlags(PSH_HASHELP);
    sheet.DoModal();
}
