// CWizDlg: the base of the wizard's steps and of the databases dialog. Each is modal over Excel's window, which it
// disables while it is open, and a step ends with Back, Next, Finish (IDOK) or Cancel (IDCANCEL).
#pragma once

#include <windows.h>

#include <span>

#include "sheet/wizard/modal_dialogs.h"
#include "support/dialog.h"

class CQueryDoc;

// Help contexts of the dialogs.
inline constexpr DWORD HELP_MEASURES_STEP = 4096;
inline constexpr DWORD HELP_LAYOUT_STEP = 4097;
inline constexpr DWORD HELP_START_CELL_STEP = 4098;
inline constexpr DWORD HELP_DATABASES = 4099;
inline constexpr DWORD HELP_OPTIONS = 4100;

// A control's text from the language library; control 0 is the caption.
struct ControlText
{
    int control;
    UINT textId;
    const char* builtIn;
};

// Puts the language library's texts on a dialog's controls.
void SetControlTexts(HWND dialog, std::span<const ControlText> texts);

class CWizDlg : public Dialog
{
public:
    explicit CWizDlg(UINT templateId);

    // Back is disabled on the first step, Next on the last.
    void UpdateWizardButtons(int backId, int nextId);
    void ShowHelp(DWORD context) const;

    CQueryDoc* queryDoc = nullptr; // borrowed
    HWND excelWindow = nullptr;

protected:
    void DisableExcel() const;
    void EnableExcel() const;
    // Gives Excel's window back, then closes with the result.
    void Close(INT_PTR result);
    void OnCancel() override { Close(IDCANCEL); }
    // However the dialog goes, Excel's window comes back.
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void CenterOnExcel() const;

    CQueryDoc& Query() const { return *queryDoc; }
};
