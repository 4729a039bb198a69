// The dialogs with which the session asks for a connection and for logins. Each lives for one question.
#pragma once

#include <string>
#include <vector>

#include "cube/session/dialog_ids.h"
#include "framework/dialogs.h"

// In characters, for every text of a login.
inline constexpr int MAX_LOGIN_TEXT = 49;

// What the user has typed. It is overwritten in memory when it goes.
struct Login
{
    Login() = default;
    Login(const Login&) = default;
    Login& operator=(const Login&) = default;
    ~Login();

    std::string domain;
    std::string user;
    std::string password;
};

class CConnectionChooserDlg : public CComponentDialog
{
public:
    explicit CConnectionChooserDlg(HWND parent = nullptr) : CComponentDialog(IDD_CONNECTION_CHOOSER, parent) {}

    std::vector<std::string> connections;
    size_t chosen = 0; // after OK, always a position in `connections`
    std::string defaultConnection;
    bool askEveryTime = false;
    bool remember = false;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnOK() override;
};

// OK is available only while no edit is empty.
class CLoginDlg : public CComponentDialog
{
public:
    explicit CLoginDlg(HWND parent = nullptr) : CLoginDlg(IDD_LOGIN, {IDC_LOGIN_USER, IDC_LOGIN_PASSWORD}, parent) {}

    // Both refuse a null text; the second also a control that the dialog does not have.
    BOOL SetCaption(const char* text);
    BOOL SetControlText(const char* text, int control);

    void LimitPassword(int characters) { m_passwordLimit = characters; }
    const Login& Entered() const { return m_login; }

protected:
    CLoginDlg(UINT templateId, std::vector<int> edits, HWND parent);

    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnOK() override;

private:
    std::string& Field(int edit);
    bool IsComplete() const;

    std::vector<int> m_edits; // in tab order
    std::string m_caption;
    std::string m_prompt;
    Login m_login;
    int m_passwordLimit = MAX_LOGIN_TEXT;
};

class CDomainLoginDlg : public CLoginDlg
{
public:
    explicit CDomainLoginDlg(HWND parent = nullptr)
        : CLoginDlg(IDD_DOMAIN_LOGIN, {IDC_LOGIN_DOMAIN, IDC_LOGIN_USER, IDC_LOGIN_PASSWORD}, parent)
    {
    }
};

class CPasswordDlg : public CComponentDialog
{
public:
    explicit CPasswordDlg(HWND parent = nullptr) : CComponentDialog(IDD_PASSWORD, parent) {}

    const std::string& Password() const { return m_login.password; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnOK() override;

private:
    Login m_login;
};

// Modeless: says what the session is waiting for.
class CStatusMessageDlg : public CComponentDialog
{
public:
    explicit CStatusMessageDlg(HWND parent = nullptr) : CComponentDialog(IDD_STATUS_MESSAGE, parent) {}

    // Creates the window, still hidden.
    bool Show(const std::string& caption, const std::string& message);
};
