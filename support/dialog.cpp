#include "support/dialog.h"

#include "support/text.h"
#include "support/window.h"

namespace
{
constexpr char OBJECT_PROPERTY[] = "VnDialogObject";

// The results of these messages are returned by a dialog procedure; all others go through DWLP_MSGRESULT.
bool IsAnsweredDirectly(UINT message)
{
    return message == WM_INITDIALOG || message == WM_CHARTOITEM || message == WM_VKEYTOITEM ||
           message == WM_COMPAREITEM || message == WM_QUERYDRAGICON ||
           (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
}
} // namespace

ListControl::ListControl(HWND control) : m_control(control), m_combo(EqualsNoCase(WindowClassName(control), "ComboBox"))
{
}

LRESULT ListControl::Send(UINT listMessage, UINT comboMessage, WPARAM wParam, LPARAM lParam) const
{
    return SendMessageA(m_control, m_combo ? comboMessage : listMessage, wParam, lParam);
}

int ListControl::Count() const
{
    return static_cast<int>(Send(LB_GETCOUNT, CB_GETCOUNT));
}

void ListControl::Clear() const
{
    Send(LB_RESETCONTENT, CB_RESETCONTENT);
}

int ListControl::Add(const std::string& text, LPARAM data) const
{
    const LRESULT index = Send(LB_ADDSTRING, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (index >= 0)
        Send(LB_SETITEMDATA, CB_SETITEMDATA, index, data);
    return static_cast<int>(index);
}

void ListControl::Remove(int index) const
{
    Send(LB_DELETESTRING, CB_DELETESTRING, index);
}

std::string ListControl::Text(int index) const
{
    const LRESULT length = Send(LB_GETTEXTLEN, CB_GETLBTEXTLEN, index);
    if (length <= 0)
        return {};
    std::string text(length, '\0');
    text.resize(Send(LB_GETTEXT, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data())));
    return text;
}

LPARAM ListControl::Data(int index) const
{
    return Send(LB_GETITEMDATA, CB_GETITEMDATA, index);
}

int ListControl::Find(const std::string& text) const
{
    return static_cast<int>(
        Send(LB_FINDSTRINGEXACT, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())));
}

int ListControl::Selection() const
{
    return static_cast<int>(Send(LB_GETCURSEL, CB_GETCURSEL));
}

void ListControl::Select(int index) const
{
    Send(LB_SETCURSEL, CB_SETCURSEL, index);
}

std::string DialogControls::ItemText(int id) const
{
    return WindowText(Item(id));
}

Dialog::Dialog(HINSTANCE module, const char* templateName, HWND parent)
    : m_module(module), m_template(templateName), m_parent(parent)
{
}

Dialog::~Dialog()
{
    if (m_dialog && m_modeless)
        DestroyWindow(m_dialog);
    Detach();
}

void Dialog::SetTemplate(HINSTANCE module, const char* name)
{
    m_module = module;
    m_template = name;
}

INT_PTR Dialog::DoModal()
{
    // For a parent that is gone Windows would answer 0, which a caller could take for a result.
    if (m_dialog || !m_template || (m_parent && !IsWindow(m_parent)))
        return -1;
    m_modeless = false;
    return DialogBoxParamA(m_module, m_template, m_parent, Procedure, reinterpret_cast<LPARAM>(this));
}

bool Dialog::CreateModeless()
{
    if (m_dialog || !m_template)
        return false;
    m_modeless = true;
    return CreateDialogParamA(m_module, m_template, m_parent, Procedure, reinterpret_cast<LPARAM>(this));
}

void Dialog::End(INT_PTR result)
{
    if (m_modeless)
        DestroyWindow(m_dialog);
    else
        EndDialog(m_dialog, result);
}

bool Dialog::OnCommand(int id, int)
{
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
    return id == IDOK || id == IDCANCEL;
}

std::optional<LRESULT> Dialog::OnMessage(UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    if (message == WM_COMMAND && OnCommand(LOWORD(wParam), HIWORD(wParam)))
        return 0;
    if (message == WM_DESTROY)
        OnDestroy();
    return std::nullopt;
}

void Dialog::Attach(HWND dialog)
{
    m_dialog = dialog;
    SetPropA(dialog, OBJECT_PROPERTY, this);
}

void Dialog::Detach()
{
    if (m_dialog)
        RemovePropA(m_dialog, OBJECT_PROPERTY);
    m_dialog = nullptr;
}

INT_PTR Dialog::Dispatch(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = static_cast<Dialog*>(GetPropA(dialog, OBJECT_PROPERTY));
    if (!self)
        return FALSE;
    if (message == WM_NCDESTROY)
    {
        self->Detach();
        return FALSE;
    }

    const std::optional<LRESULT> result = self->OnMessage(message, wParam, lParam);
    if (!result)
        return FALSE;
    if (IsAnsweredDirectly(message))
        return *result;
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, *result);
    return TRUE;
}

INT_PTR CALLBACK Dialog::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        reinterpret_cast<Dialog*>(lParam)->Attach(dialog);
    return Dispatch(dialog, message, wParam, lParam);
}
