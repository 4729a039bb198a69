// The logins that a connection may ask for: that of the server, then those of its SQL source and of its gateway.

#include "cube/session/messages.h"
#include "cube/session/session.h"
#include "cube/session/stored_logins.h"
#include "framework/properties.h"

namespace
{
constexpr DWORD HELP_LOGIN = 13003;
constexpr int MAX_SQL_PASSWORD = 52;

INT_PTR RunSqlLoginDialog(const std::string& proposal, Login& login)
{
    CLoginDlg dialog;
    dialog.SetCaption(CubeText(IDS_SQL_LOGIN_TITLE).c_str());
    dialog.SetControlText(proposal.c_str(), IDC_LOGIN_USER);
    dialog.LimitPassword(MAX_SQL_PASSWORD);
    const INT_PTR answer = dialog.DoModalEx(HELP_LOGIN);
    login = dialog.Entered();
    return answer;
}

INT_PTR RunPasswordDialog(Login& login)
{
    CPasswordDlg dialog;
    const INT_PTR answer = dialog.DoModalEx(HELP_LOGIN);
    login.password = dialog.Password();
    return answer;
}
} // namespace

void CDatabaseSession::ReadLoginSettings()
{
    const short serverType = CompShort(this, SESSPROP_SERVER_TYPE);
    const short useBinding = CompShort(this, SESSPROP_USE_BINDING);
    if (serverType == SERVER_TYPE_PERSONAL)
        m_connectionKind = VDMCONNECT_PERSONAL;
    else if (serverType == SERVER_TYPE_REMOTE && (useBinding == 0 || useBinding == 1))
        m_connectionKind = useBinding ? VDMCONNECT_BINDING : VDMCONNECT_REMOTE;

    short security = CompShort(this, SESSPROP_SECURITY);
    if (security < LOGIN_DOMAIN || security > LOGIN_HIGHEST_LEVEL)
    {
        security = LOGIN_NONE;
        CompWriteShort(this, SESSPROP_SECURITY, security);
    }

    m_securityLevel = security > 0 ? security : 0;
    if (security == LOGIN_NONE)
    {
        m_loginDialog = LoginDialog::None;
        m_identityKind = 0;
    }
    else if (security == LOGIN_USER)
    {
        m_loginDialog = LoginDialog::User;
        if (m_connectionKind == VDMCONNECT_REMOTE)
            m_identityKind = VDMIDENTITY_KEEP;
        else if (m_connectionKind == VDMCONNECT_BINDING)
            m_identityKind = VDMIDENTITY_KIND2;
    }
    else
    {
        m_loginDialog = LoginDialog::Domain;
        m_identityKind = security == LOGIN_DOMAIN ? VDMIDENTITY_KIND2 : VDMIDENTITY_USER;
    }
    LoadConnectionLogin(this, m_connectionName);
}

// The dialog's result, or 0 when the connection needs no login.
INT_PTR CDatabaseSession::RunLoginDialog(Login& login)
{
    ReadLoginSettings();
    if (m_loginDialog == LoginDialog::None)
        return 0;

    const bool withDomain = m_loginDialog == LoginDialog::Domain;
    const std::unique_ptr<CLoginDlg> dialog =
        withDomain ? std::make_unique<CDomainLoginDlg>() : std::make_unique<CLoginDlg>();
    const std::string prompt = CubeText(IDS_LOGIN_LABEL) + CompString(this, SESSPROP_DESCRIPTION);
    dialog->SetCaption(CubeText(IDS_LOGIN_TITLE).c_str());
    dialog->SetControlText(prompt.c_str(), IDC_LOGIN_PROMPT);
    dialog->SetControlText(CompString(this, SESSPROP_USER_ID).c_str(), IDC_LOGIN_USER);
    if (withDomain)
        dialog->SetControlText(CompString(this, SESSPROP_DOMAIN_NAME).c_str(), IDC_LOGIN_DOMAIN);

    const INT_PTR answer = dialog->DoModalEx(HELP_LOGIN);
    if (answer != IDOK)
        return answer;
    login = dialog->Entered();
    if (withDomain)
        CompSetString(this, SESSPROP_DOMAIN_NAME, login.domain);
    CompSetString(this, SESSPROP_USER_ID, login.user);
    SaveConnectionLogin(this, m_connectionName);
    return answer;
}

BOOL CDatabaseSession::SqlLogin(bool& cancelled)
{
    Login login;
    cancelled = RunSqlLoginDialog(CompString(this, SESSPROP_SQL_USER_ID), login) != IDOK;
    if (cancelled)
        return FALSE;
    CompSetString(this, SESSPROP_SQL_USER_ID, login.user);
    return CompSetString(this, SESSPROP_SQL_PASSWORD, login.password);
}

BOOL CDatabaseSession::GatewayLogin(bool& cancelled)
{
    long ask = 0;
    if (const BOOL read = CompReadLong(this, SESSPROP_GATEWAY_PASSWORD_ASK, &ask); !ask)
        return read;
    Login login;
    cancelled = RunPasswordDialog(login) != IDOK;
    return !cancelled && CompSetString(this, SESSPROP_GATEWAY_PASSWORD, login.password);
}
