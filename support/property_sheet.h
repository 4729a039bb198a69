// PropertySheetDialog runs a modal property sheet of PropertyPage objects; each page is a Dialog that Windows makes
// from its template when the page is first shown, and hears of activation, Apply and Help as virtual calls.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "support/dialog.h"
#include "support/window.h"

class PropertySheetDialog;

class PropertyPage : public Dialog
{
public:
    PropertyPage(HINSTANCE module, UINT templateId, bool hasHelp = false);

    // The sheet's window while it is open.
    HWND SheetWindow() const { return Handle() ? GetParent(Handle()) : nullptr; }
    // Enables or disables the sheet's Apply button for this page.
    void SetModified(bool modified) const;

protected:
    // Answers whether the page may be left or closed with its values.
    virtual bool OnApply() { return true; }
    virtual void OnSetActive() {}
    virtual void OnHelp() {}
    virtual void OnReset() {}

    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    friend class PropertySheetDialog;
    PROPSHEETPAGEA Describe();
    static INT_PTR CALLBACK PageProcedure(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

    HINSTANCE m_module;
    UINT m_template;
    bool m_hasHelp;
};

class PropertySheetDialog : Pinned
{
public:
    PropertySheetDialog(std::string caption, HWND parent) : m_caption(std::move(caption)), m_parent(parent) {}
    virtual ~PropertySheetDialog() = default;

    void AddPage(PropertyPage& page) { m_pages.push_back(&page); }
    // PSH_HASHELP and the like.
    void SetFlags(DWORD flags) { m_flags = flags; }
    HWND Parent() const { return m_parent; }

    // Above 0 after OK, 0 after Cancel, -1 when the sheet could not be shown.
    INT_PTR DoModal();

protected:
    // Once the sheet's window exists, before it is shown; and as it is destroyed.
    virtual void OnInitialized(HWND) {}
    virtual void OnDestroyed(HWND) {}

private:
    struct Watcher : Window
    {
        explicit Watcher(PropertySheetDialog& sheet) : sheet(sheet) {}
        LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
        PropertySheetDialog& sheet;
    };
    static int CALLBACK Callback(HWND sheet, UINT message, LPARAM);

    std::string m_caption;
    HWND m_parent;
    DWORD m_flags = 0;
    std::vector<PropertyPage*> m_pages;
    Watcher m_watcher{*this};
};
