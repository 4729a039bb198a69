/*
 * Collects what the user types into a fixed set of edit controls. CEntryDialog maps each control
 * id to a copy of its text; a change in one of them rereads the copies and enables or disables OK.
 * The derived dialogs name their controls, set captions and prompts before they call the base
 * OnInitDialog, and hand out the copies through getters, which thus work after the window is gone.
 */
#include "dataobjs/dialogs/input_dialogs.h"

#include "dataobjs/dialogs/dialog_ids.h"
#include "dataobjs/module.h"

namespace
{
constexpr UINT IDS_UPGRADE_PROMPT = 5564;
} // namespace

CEntryDialog::CEntryDialog(UINT templateId, std::initializer_list<int> editIds, HWND parent)
    : CComponentDialog(templateId, parent)
{
    SetTemplate(ResourceLibraryHandle(), MAKEINTRESOURCEA(templateId));
    for (const int id : editIds)
        m_entries[id] = {};
}

CEntryDialog::~CEntryDialog()
{
    WipeEntries();
}

void CEntryDialog::WipeEntries()
{
    // The strings keep their length and hold zeros until they are assigned again. SecureZeroMemory
    // is used because a compiler may drop an ordinary fill of memory that is not read afterwards.
    for (auto& [id, text] : m_entries)
        SecureZeroMemory(text.data(), text.size());
}

bool CEntryDialog::ReadEntries()
{
    // This comes first because the assignments below may release the old buffers with the text
    // still in them.
    WipeEntries();
    bool complete = true;
    for (auto& [id, text] : m_entries)
    {
        text = ItemText(id);
        // The loop goes on after an empty entry, so that the later ones are read too.
        complete = complete && !text.empty();
    }
    return complete;
}

bool CEntryDialog::OnInitDialog()
{
    EnableItem(IDOK, false);
    return CComponentDialog::OnInitDialog();
}

bool CEntryDialog::OnCommand(int id, int code)
{
    if (code == EN_CHANGE && m_entries.contains(id))
        EnableItem(IDOK, ReadEntries());
    return CComponentDialog::OnCommand(id, code);
}

void CEntryDialog::OnOK()
{
    // Reads once more while the controls still exist; with an empty entry the dialog stays open.
    if (ReadEntries())
        End(IDOK);
}

CAddDatabaseDlg::CAddDatabaseDlg(HWND parent) : CEntryDialog(IDD_ADD_DATABASE, {IDC_ADD_USER, IDC_ADD_PASSWORD}, parent)
{
}

BOOL CAddDatabaseDlg::SetPrompt(const char* text)
{
    // A null text keeps the earlier prompt and answers FALSE.
    if (text)
        m_prompt = text;
    return text != nullptr;
}

const std::string& CAddDatabaseDlg::GetFirstEntry() const
{
    return Entry(IDC_ADD_USER);
}

const std::string& CAddDatabaseDlg::GetSecondEntry() const
{
    return Entry(IDC_ADD_PASSWORD);
}

bool CAddDatabaseDlg::OnInitDialog()
{
    SetWindowTextA(Handle(), ResourceText(m_nCaptionId).c_str());
    if (!m_prompt.empty())
        SetItemText(IDC_ADD_PROMPT, m_prompt);
    return CEntryDialog::OnInitDialog();
}

CAddDatabaseExDlg::CAddDatabaseExDlg(HWND parent)
    : CEntryDialog(IDD_ADD_DATABASE_EX, {IDC_ADD_SOURCE, IDC_ADD_USER, IDC_ADD_PASSWORD}, parent)
{
}

BOOL CAddDatabaseExDlg::SetCaption(const char* text)
{
    if (text)
        m_caption = text;
    return text != nullptr;
}

BOOL CAddDatabaseExDlg::SetControlText(const char* text, int controlId)
{
    if (!text || controlId < IDC_ADD_SOURCE || controlId > IDC_ADD_PASSWORD)
        return FALSE;
    // A text for the password is answered with TRUE but not kept.
    if (controlId != IDC_ADD_PASSWORD)
        m_initialTexts[controlId] = text;
    return TRUE;
}

const std::string& CAddDatabaseExDlg::GetFirstEntry() const
{
    return Entry(IDC_ADD_SOURCE);
}

const std::string& CAddDatabaseExDlg::GetSecondEntry() const
{
    return Entry(IDC_ADD_USER);
}

const std::string& CAddDatabaseExDlg::GetThirdEntry() const
{
    return Entry(IDC_ADD_PASSWORD);
}

bool CAddDatabaseExDlg::OnInitDialog()
{
    if (!m_caption.empty())
        SetWindowTextA(Handle(), m_caption.c_str());
    for (const auto& [id, text] : m_initialTexts)
    {
        if (!text.empty())
            SetItemText(id, text);
    }
    // This comes after the texts are set, because setting them can send EN_CHANGE and so change
    // the state of OK, which the base class then disables.
    return CEntryDialog::OnInitDialog();
}

CUpgradeDatabaseDlg::CUpgradeDatabaseDlg(std::string database, HWND parent)
    : CEntryDialog(IDD_UPGRADE_DATABASE, {IDC_UPGRADE_ENTRY}, parent), m_database(std::move(database))
{
}

const std::string& CUpgradeDatabaseDlg::GetEntry() const
{
    return Entry(IDC_UPGRADE_ENTRY);
}

bool CUpgradeDatabaseDlg::OnInitDialog()
{
    SetItemText(IDC_UPGRADE_PROMPT, ResourceText(IDS_UPGRADE_PROMPT) + m_database + " :");
    return CEntryDialog::OnInitDialog();
}

void CUpgradeDatabaseDlg::OnOK()
{
    // The answer is ignored, so an empty entry does not keep this dialog open; the call is needed
    // to fetch the text for GetEntry.
    ReadEntries();
    End(IDOK);
}
