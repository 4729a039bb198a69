#include "cube/session/dialogs.h"

#include <algorithm>

namespace
{
constexpr char FIRST_CONNECTION_NAME[] = "CONNECT0";
constexpr size_t MAX_STATUS_MESSAGE = 500;
} // namespace

Login::~Login()
{
    for (std::string* text : {&domain, &user, &password})
        SecureZeroMemory(text->data(), text->size());
}

bool CConnectionChooserDlg::OnInitDialog()
{
    CComponentDialog::OnInitDialog();
    SetChecked(IDC_REMEMBER_CONNECTION, false);
    SetChecked(IDC_ASK_EVERY_TIME, askEveryTime);
    if (defaultConnection.empty())
        defaultConnection = FIRST_CONNECTION_NAME;

    // Descriptions may repeat, so an item is known by its data.
    const ListControl list = List(IDC_CONNECTIONS);
    for (size_t position = 0; position < connections.size(); ++position)
        list.Add(connections[position], static_cast<LPARAM>(position));
    for (int item = 0; item < list.Count(); ++item)
    {
        if (static_cast<size_t>(list.Data(item)) == chosen)
            list.Select(item);
    }
    EnableItem(IDOK, !connections.empty());
    return true;
}

bool CConnectionChooserDlg::OnCommand(int id, int code)
{
    if (id != IDC_CONNECTIONS || code != LBN_DBLCLK)
        return CComponentDialog::OnCommand(id, code);
    OnOK();
    return true;
}

void CConnectionChooserDlg::OnOK()
{
    const ListControl list = List(IDC_CONNECTIONS);
    if (list.Selection() < 0)
        return;
    chosen = static_cast<size_t>(list.Data(list.Selection()));
    remember = IsChecked(IDC_REMEMBER_CONNECTION);
    askEveryTime = IsChecked(IDC_ASK_EVERY_TIME);
    CComponentDialog::OnOK();
}

CLoginDlg::CLoginDlg(UINT templateId, std::vector<int> edits, HWND parent)
    : CComponentDialog(templateId, parent), m_edits(std::move(edits))
{
}

BOOL CLoginDlg::SetCaption(const char* text)
{
    if (text)
        m_caption = text;
    return text != nullptr;
}

BOOL CLoginDlg::SetControlText(const char* text, int control)
{
    if (!text || (control != IDC_LOGIN_PROMPT && std::ranges::count(m_edits, control) == 0))
        return FALSE;
    (control == IDC_LOGIN_PROMPT ? m_prompt : Field(control)) = text;
    return TRUE;
}

std::string& CLoginDlg::Field(int edit)
{
    if (edit == IDC_LOGIN_DOMAIN)
        return m_login.domain;
    return edit == IDC_LOGIN_USER ? m_login.user : m_login.password;
}

bool CLoginDlg::IsComplete() const
{
    return std::ranges::all_of(m_edits, [this](int edit) { return GetWindowTextLengthA(Item(edit)) > 0; });
}

bool CLoginDlg::OnInitDialog()
{
    CComponentDialog::OnInitDialog();
    if (!m_caption.empty())
        SetWindowTextA(Handle(), m_caption.c_str());
    if (!m_prompt.empty())
        SetItemText(IDC_LOGIN_PROMPT, m_prompt);
    for (const int edit : m_edits)
    {
        const bool isPassword = edit == IDC_LOGIN_PASSWORD;
        LimitText(edit, isPassword ? m_passwordLimit : MAX_LOGIN_TEXT);
        SetItemText(edit, isPassword ? "" : Field(edit));
    }
    EnableItem(IDOK, false);
    FocusItem(m_edits.front());
    return false;
}

bool CLoginDlg::OnCommand(int id, int code)
{
    if (code == EN_CHANGE)
        EnableItem(IDOK, IsComplete());
    return CComponentDialog::OnCommand(id, code);
}

void CLoginDlg::OnOK()
{
    if (!IsComplete())
        return;
    for (const int edit : m_edits)
        Field(edit) = ItemText(edit);
    CComponentDialog::OnOK();
}

bool CPasswordDlg::OnInitDialog()
{
    LimitText(IDC_PASSWORD, MAX_LOGIN_TEXT);
    SetItemText(IDC_PASSWORD, "");
    EnableItem(IDOK, false);
    return CComponentDialog::OnInitDialog();
}

bool CPasswordDlg::OnCommand(int id, int code)
{
    if (id == IDC_PASSWORD && code == EN_CHANGE)
        EnableItem(IDOK, GetWindowTextLengthA(Item(IDC_PASSWORD)) > 0);
    return CComponentDialog::OnCommand(id, code);
}

void CPasswordDlg::OnOK()
{
    m_login.password = ItemText(IDC_PASSWORD);
    CComponentDialog::OnOK();
}

bool CStatusMessageDlg::Show(const std::string& caption, const std::string& message)
{
    if (!CreateModeless())
        return false;
    SetItemText(IDC_STATUS_TEXT, message.substr(0, MAX_STATUS_MESSAGE));
    SetWindowTextA(Handle(), caption.c_str());
    return true;
}
