#include "framework/dialogs.h"

#include "framework/module_app.h"
#include "framework/objects.h"
#include "support/module.h"
#include "support/window.h"

namespace
{
// Gives the host back its help context at the end of the scope.
class [[nodiscard]] SavedHelpContext : Pinned
{
public:
    explicit SavedHelpContext(IHostApplication& host) : m_host(host) { host.GetHelpContext(&m_helpContext); }
    ~SavedHelpContext() { m_host.SetHelpContext(m_helpContext); }

private:
    IHostApplication& m_host;
    DWORD m_helpContext = 0;
};

// Keeps the host modal for the length of the scope. A host that was modal stays so.
class [[nodiscard]] HostModal : Pinned
{
public:
    explicit HostModal(IHostApplication& host) : m_host(host), m_wasModal(host.IsModal())
    {
        if (!m_wasModal)
            host.SetModal(TRUE);
    }

    ~HostModal()
    {
        if (!m_wasModal)
            m_host.SetModal(FALSE);
    }

private:
    IHostApplication& m_host;
    bool m_wasModal;
};

void DisableWindows(IHostApplication& host)
{
    host.EnableWindows(FALSE);
    host.EnableModeless(FALSE);
}

void EnableWindows(IHostApplication& host)
{
    host.EnableModeless(TRUE);
    host.EnableWindows(TRUE);
}

HINSTANCE DialogResources()
{
    const CModuleApp* application = CModuleApp::Current();
    return application ? application->ResourceHandle() : ThisModule();
}

short ShowMessageBox(TextOrId text, UINT type, TextOrId caption, HWND owner)
{
    const char* title = HostLoadText(caption ? caption : HOSTTEXT_CAPTION);
    return static_cast<short>(MessageBoxA(owner ? owner : HostGetMainWindow(), HostLoadText(text), title, type));
}
} // namespace

CComponentDialog::CComponentDialog(const char* templateName, HWND parent)
    : Dialog(DialogResources(), templateName, parent)
{
}

CComponentDialog::CComponentDialog(UINT templateId, HWND parent) : Dialog(DialogResources(), templateId, parent) {}

INT_PTR CComponentDialog::DoModalEx(DWORD helpContext)
{
    m_helpContext = helpContext;
    if (!Parent())
        SetParentWindow(HostGetMainWindow());
    return HostRunModal();
}

INT_PTR CComponentDialog::DoModalFromModule(HINSTANCE module, UINT templateId, DWORD helpContext)
{
    if (!FindResourceA(module, MAKEINTRESOURCEA(templateId), RT_DIALOG))
        return -1;
    SetTemplate(module, MAKEINTRESOURCEA(templateId));
    return DoModalEx(helpContext);
}

INT_PTR CComponentDialog::HostRunModal()
{
    IHostApplication* host = HostApplication();
    if (!host)
        return DoModal();

    const SavedHelpContext help(*host);
    const HostModal modal(*host);
    DisableWindows(*host);
    m_disabledHost = host;
    // OnDestroy sees to this for a dialog that ran. One that never came up need not say so: a common dialog that
    // fails answers IDCANCEL.
    const ScopeExit reenable([this] { HostReenableWindows(); });
    return DoModal();
}

void CComponentDialog::HostReenableWindows()
{
    if (IHostApplication* host = std::exchange(m_disabledHost, nullptr))
        EnableWindows(*host);
}

bool CComponentDialog::OnInitDialog()
{
    CenterOnDesktop(Handle());
    return true;
}

bool CComponentDialog::OnCommand(int id, int code)
{
    HostHelpCommand(id, code);
    return Dialog::OnCommand(id, code);
}

void CComponentDialog::OnActivate(UINT state)
{
    HostSetDialogHelp(state, m_helpContext);
}

void CComponentDialog::OnDestroy()
{
    // Before the dialog goes, so that Windows finds a window of the host to activate.
    HostReenableWindows();
}

std::optional<LRESULT> CComponentDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ACTIVATE)
        OnActivate(LOWORD(wParam));
    return Dialog::OnMessage(message, wParam, lParam);
}

CHostRunDialog::CHostRunDialog(UINT templateId, IComponent* object, LONG value, WORD dialogNumber, HWND parent)
    : CComponentDialog(templateId, parent), m_object(object), m_value(value), m_dialogNumber(dialogNumber)
{
}

CHostRunDialog::CHostRunDialog(IComponent* object, LONG value, WORD dialogNumber)
    : m_object(object), m_value(value), m_dialogNumber(dialogNumber)
{
}

BOOL CHostRunDialog::DoDataExchange(BOOL save)
{
    IRarizaDervices* services = HostServices();
    if (!services)
        return FALSE;
    const BOOL exchanged = services->RunDialog(m_object, Handle(), m_value, m_dialogNumber, save);
    if (!exchanged)
        services->ShowErrors();
    return exchanged;
}

bool CHostRunDialog::OnInitDialog()
{
    DoDataExchange(FALSE);
    return CComponentDialog::OnInitDialog();
}

bool CHostRunDialog::OnCommand(int id, int code)
{
    if (id == ID_SAVE || id == ID_RELOAD)
        DoDataExchange(id == ID_SAVE);
    return CComponentDialog::OnCommand(id, code);
}

void CHostRunDialog::OnOK()
{
    if (DoDataExchange(TRUE))
        End(IDOK);
}

HWND HostGetMainWindow()
{
    IHostApplication* host = HostApplication();
    HWND window = nullptr;
    return host && host->GetMainWindow(&window) ? window : nullptr;
}

short HostMessageBox(TextOrId text, DWORD helpContext, UINT type, TextOrId caption, HWND owner)
{
    IHostApplication* host = HostApplication();
    if (!host)
        return ShowMessageBox(text, type, caption, owner);

    // The host hears of the box's help before it is disabled, and gets its own back before it is enabled again.
    const HWND focus = GetFocus();
    const ScopeExit restore([&] {
        EnableWindows(*host);
        if (IsWindow(focus))
            SetFocus(focus);
    });
    const SavedHelpContext help(*host);
    host->SetHelpContext(helpContext);
    DisableWindows(*host);
    const HostModal modal(*host);
    return ShowMessageBox(text, type, caption, owner);
}

void HostHelpCommand(int id, int code)
{
    if (id != ID_HELP_BUTTON || code != BN_CLICKED)
        return;
    if (IHostApplication* host = HostApplication())
        host->ShowHelp();
}

void HostSetDialogHelp(UINT state, DWORD helpContext)
{
    if (state == WA_INACTIVE || helpContext == 0)
        return;
    if (IHostApplication* host = HostApplication())
        host->SetHelpContext(helpContext);
}

void CenterOnDesktop(HWND dialog)
{
    CenterWindow(dialog, nullptr);
}
