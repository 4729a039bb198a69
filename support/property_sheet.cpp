#include "support/property_sheet.h"

namespace
{
// The sheet that is being made; Windows' callback carries no data of its own.
thread_local PropertySheetDialog* t_opening = nullptr;
} // namespace

PropertyPage::PropertyPage(HINSTANCE module, UINT templateId, bool hasHelp)
    : m_module(module), m_template(templateId), m_hasHelp(hasHelp)
{
}

void PropertyPage::SetModified(bool modified) const
{
    if (const HWND sheet = SheetWindow())
        SendMessageA(sheet, modified ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(Handle()), 0);
}

PROPSHEETPAGEA PropertyPage::Describe()
{
    PROPSHEETPAGEA page{};
    page.dwSize = sizeof page;
    page.dwFlags = m_hasHelp ? PSP_HASHELP : 0;
    page.hInstance = m_module;
    page.pszTemplate = MAKEINTRESOURCEA(m_template);
    page.pfnDlgProc = PageProcedure;
    page.lParam = reinterpret_cast<LPARAM>(this);
    return page;
}

INT_PTR CALLBACK PropertyPage::PageProcedure(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        reinterpret_cast<PropertyPage*>(reinterpret_cast<const PROPSHEETPAGEA*>(lParam)->lParam)->Attach(page);
    return Dispatch(page, message, wParam, lParam);
}

std::optional<LRESULT> PropertyPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_NOTIFY)
        return Dialog::OnMessage(message, wParam, lParam);
    switch (reinterpret_cast<const NMHDR*>(lParam)->code)
    {
    case PSN_SETACTIVE:
        OnSetActive();
        return 0;
    case PSN_APPLY:
        return OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
    case PSN_KILLACTIVE:
        return FALSE;
    case PSN_HELP:
        OnHelp();
        return 0;
    case PSN_RESET:
        OnReset();
        return 0;
    default:
        return std::nullopt;
    }
}

INT_PTR PropertySheetDialog::DoModal()
{
    if (m_pages.empty())
        return -1;
    std::vector<PROPSHEETPAGEA> pages;
    for (PropertyPage* page : m_pages)
        pages.push_back(page->Describe());
    PROPSHEETHEADERA header{};
    header.dwSize = sizeof header;
    header.dwFlags = m_flags | PSH_PROPSHEETPAGE | PSH_USECALLBACK;
    header.hwndParent = m_parent;
    header.pszCaption = m_caption.c_str();
    header.nPages = static_cast<UINT>(pages.size());
    header.ppsp = pages.data();
    header.pfnCallback = Callback;
    t_opening = this;
    const INT_PTR result = PropertySheetA(&header);
    t_opening = nullptr;
    return result;
}

int CALLBACK PropertySheetDialog::Callback(HWND sheet, UINT message, LPARAM)
{
    if (message == PSCB_INITIALIZED && t_opening)
    {
        PropertySheetDialog& opening = *std::exchange(t_opening, nullptr);
        opening.m_watcher.Subclass(sheet);
        opening.OnInitialized(sheet);
    }
    return 0;
}

LRESULT PropertySheetDialog::Watcher::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        sheet.OnDestroyed(Handle());
    return Window::OnMessage(message, wParam, lParam);
}
