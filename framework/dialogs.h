// Dialogs and message boxes that run as a modal state of the host: its windows are disabled, its help follows the
// active dialog, and all is put back afterwards. While the library is detached they run without that.
#pragma once

#include "include/host.h"
#include "support/dialog.h"

// The Help button of the common dialogs, and of the components' own.
inline constexpr int ID_HELP_BUTTON = 1038;

// The base of the components' dialogs. An override of a handler calls the base's.
class CComponentDialog : public Dialog
{
public:
    // The template is taken from the application object's ResourceHandle.
    explicit CComponentDialog(const char* templateName, HWND parent = nullptr);
    explicit CComponentDialog(UINT templateId, HWND parent = nullptr);
    CComponentDialog() = default;

    // Runs over the host's main window unless it has a parent. Answers -1 when the dialog cannot be created.
    INT_PTR DoModalEx(DWORD helpContext);
    INT_PTR DoModalFromModule(HINSTANCE module, UINT templateId, DWORD helpContext);

protected:
    DWORD HelpContext() const { return m_helpContext; }

    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    virtual void OnActivate(UINT state);
    void OnDestroy() override;
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    INT_PTR HostRunModal();
    void HostReenableWindows();

    DWORD m_helpContext = 0;
    IHostApplication* m_disabledHost = nullptr; // set while this dialog keeps the host's windows disabled
};

// A dialog whose controls the run time fills from an object, and reads back into it.
class CHostRunDialog : public CComponentDialog
{
public:
    static constexpr int ID_SAVE = 50;
    static constexpr int ID_RELOAD = 51;

    // The object is borrowed.
    CHostRunDialog(UINT templateId, IComponent* object, LONG value, WORD dialogNumber, HWND parent = nullptr);
    CHostRunDialog(IComponent* object, LONG value, WORD dialogNumber);

    // Towards the object with `save`, else towards the controls. A failure shows the error stack.
    BOOL DoDataExchange(BOOL save);

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnOK() override;

private:
    IComponent* m_object;
    LONG m_value;
    WORD m_dialogNumber;
};

// Null when the host has none.
HWND HostGetMainWindow();

// Answers the button pressed. The caption defaults to the host's, the owner to its main window.
short HostMessageBox(TextOrId text, DWORD helpContext = 0, UINT type = MB_OK, TextOrId caption = {},
                     HWND owner = nullptr);

// Shows the host's help when the command is a click of the Help button.
void HostHelpCommand(int id, int code);

// Makes a nonzero context the host's when `state`, as in WM_ACTIVATE, says that a dialog becomes active.
void HostSetDialogHelp(UINT state, DWORD helpContext);

void CenterOnDesktop(HWND dialog);
