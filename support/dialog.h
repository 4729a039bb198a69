// Dialog runs a dialog template, modal or modeless, and turns its messages into virtual calls.
// ListControl gives list boxes and combo boxes one interface.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "support/scope.h"

// A borrowed list box or combo box.
class ListControl
{
public:
    explicit ListControl(HWND control);

    int Count() const;
    void Clear() const;
    int Add(const std::string& text, LPARAM data = 0) const; // the new item's index
    void Remove(int index) const;
    std::string Text(int index) const;
    LPARAM Data(int index) const;
    int Find(const std::string& text) const; // the whole text in any case; -1 when absent
    int Selection() const;                   // -1 for none
    void Select(int index) const;

    HWND Handle() const { return m_control; }
    bool IsCombo() const { return m_combo; }

private:
    LRESULT Send(UINT listMessage, UINT comboMessage, WPARAM wParam = 0, LPARAM lParam = 0) const;

    HWND m_control;
    bool m_combo;
};

// The controls of a borrowed dialog window, by id.
class DialogControls
{
public:
    explicit DialogControls(HWND dialog = nullptr) : m_dialog(dialog) {}

    HWND Handle() const { return m_dialog; }
    HWND Item(int id) const { return GetDlgItem(m_dialog, id); }
    ListControl List(int id) const { return ListControl(Item(id)); }

    std::string ItemText(int id) const;
    void SetItemText(int id, const std::string& text) const { SetDlgItemTextA(m_dialog, id, text.c_str()); }
    void LimitText(int id, int characters) const { SendMessageA(Item(id), EM_LIMITTEXT, characters, 0); }
    bool IsChecked(int id) const { return IsDlgButtonChecked(m_dialog, id) == BST_CHECKED; }
    void SetChecked(int id, bool checked) const { CheckDlgButton(m_dialog, id, checked ? BST_CHECKED : BST_UNCHECKED); }
    bool IsItemEnabled(int id) const { return IsWindowEnabled(Item(id)); }
    void EnableItem(int id, bool enabled) const { EnableWindow(Item(id), enabled); }
    void ShowItem(int id, bool shown) const { ShowWindow(Item(id), shown ? SW_SHOW : SW_HIDE); }
    void FocusItem(int id) const { SendMessageA(m_dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(id)), TRUE); }

protected:
    HWND m_dialog;
};

class Dialog : public DialogControls, Pinned
{
public:
    Dialog() = default;
    Dialog(HINSTANCE module, UINT templateId, HWND parent = nullptr)
        : Dialog(module, MAKEINTRESOURCEA(templateId), parent)
    {
    }
    Dialog(HINSTANCE module, const char* templateName, HWND parent = nullptr);
    virtual ~Dialog();

    // `name` is a resource name or MAKEINTRESOURCEA(id), and must outlive the dialog.
    void SetTemplate(HINSTANCE module, const char* name);
    HWND Parent() const { return m_parent; }
    void SetParentWindow(HWND parent) { m_parent = parent; }

    // The value given to End; -1 when the dialog could not be created. OnDestroy has run when this returns.
    virtual INT_PTR DoModal();

    bool CreateModeless();

    // Closes the dialog, modal or modeless.
    void End(INT_PTR result);

protected:
    // True leaves the focus to the dialog manager.
    virtual bool OnInitDialog() { return true; }

    // True when handled. This one turns IDOK and IDCANCEL into OnOK and OnCancel.
    virtual bool OnCommand(int id, int code);
    virtual void OnOK() { End(IDOK); }
    virtual void OnCancel() { End(IDCANCEL); }
    virtual void OnDestroy() {}

    // The message's result, or nothing to leave it to the dialog manager. This one makes the calls above.
    virtual std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // For dialogs that Windows creates itself (property pages, common dialogs): call Attach at WM_INITDIALOG, and
    // Dispatch from the dialog or hook procedure.
    void Attach(HWND dialog);
    static INT_PTR Dispatch(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

private:
    static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void Detach();

    HINSTANCE m_module = nullptr;
    const char* m_template = nullptr;
    HWND m_parent = nullptr;
    bool m_modeless = false;
};
