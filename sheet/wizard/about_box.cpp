/*
 * Shows a modal about box whose text gets the caller's version in place of a marker. ShowAboutBox
 * stores the version before DoModal, because OnInitDialog reads it. The dialog disables its parent
 * while open, and each way of closing enables it again.
 */
#include "sheet/base/excel/language.h"
#include "sheet/wizard/dialogs.h"
#include "sheet/wizard/modal_dialogs.h"
#include "sheet/wizard/module.h"
#include "sheet/wizard/resource_ids.h"
#include "support/window.h"

namespace
{
constexpr size_t ABOUT_TEXT_LONGEST = 199;
constexpr char VERSION_PLACE[] = "nn.nn";
} // namespace

std::string AboutText(const std::string& text, const std::string& version)
{
    const size_t at = text.find(VERSION_PLACE);
    if (at == std::string::npos)
        return text;
    // sizeof counts the terminator, so 1 is taken off to skip the five characters of the marker.
    // "Version nn.nn" with version "7.1" becomes "Version 7.1".
    return text.substr(0, at) + version + text.substr(at + sizeof VERSION_PLACE - 1);
}

CAboutDlg::CAboutDlg(HWND parent) : Dialog(WizardModule(), IDD_ABOUT, parent) {}

bool CAboutDlg::OnInitDialog()
{
    if (Parent())
        EnableWindow(Parent(), FALSE);
    SetWindowTextA(Handle(), LoadText(TXT_ABOUT_TITLE, "About Vantrel Spreadsheet Add-In", ABOUT_TEXT_LONGEST).c_str());
    SetItemText(IDC_ABOUT_TEXT,
                AboutText(LoadText(TXT_ABOUT_TEXT, "Vantrel Spreadsheet Add-In\nVersion nn.nn\nCopyright Tarvic.",
                                   ABOUT_TEXT_LONGEST),
                          version));
    SetItemText(IDC_ABOUT_TRADEMARKS,
                LoadText(TXT_ABOUT_TRADEMARKS, "Tarvic and Vantrel are trademarks of Tarvic.", ABOUT_TEXT_LONGEST));
    CenterWindow(Handle(), Parent());
    return true;
}

void CAboutDlg::OnOK()
{
    // The parent is enabled before the dialog closes; Windows would otherwise activate some other
    // window.
    if (Parent())
        EnableWindow(Parent(), TRUE);
    Dialog::OnOK();
}

void CAboutDlg::OnCancel()
{
    if (Parent())
        EnableWindow(Parent(), TRUE);
    Dialog::OnCancel();
}

// Also covers a dialog destroyed without OK or Cancel, which would leave the parent disabled.
void CAboutDlg::OnDestroy()
{
    if (Parent())
        EnableWindow(Parent(), TRUE);
}

void ShowAboutBox(HWND parent, std::string_view version)
{
    CAboutDlg dialog(parent);
    dialog.version = version;
    dialog.DoModal();
}
