#include "framework/common_dialogs.h"

#include "framework/module_app.h"
#include "support/text.h"

namespace
{
constexpr size_t CUSTOM_COLOR_COUNT = 16;

// Windows wants a terminator after each piece, and one more at the end, which the string supplies.
std::string ToWindowsFilter(std::string_view filter)
{
    std::string result;
    for (const std::string_view piece : Split(filter, '|'))
    {
        if (Trim(piece).empty())
            break;
        result += Trim(piece);
        result += '\0';
    }
    return result;
}

const char* NullIfEmpty(const std::string& text)
{
    return text.empty() ? nullptr : text.c_str();
}
} // namespace

bool CCommonDialog::OnInitDialog()
{
    // The dialog may have become active before the hook learnt whose it is.
    OnActivate(WA_ACTIVE);
    return CComponentDialog::OnInitDialog();
}

bool CCommonDialog::OnCommand(int id, int code)
{
    HostHelpCommand(id, code);
    return id == ID_HELP_BUTTON;
}

CComponentFileDialog::CComponentFileDialog(BOOL open, const char* defaultExtension, const char* fileName, DWORD flags,
                                           const char* filter, HWND parent, const char* title)
    : CCommonDialog(parent), m_open(open), m_defaultExtension(TextOrEmpty(defaultExtension)),
      m_filter(ToWindowsFilter(TextOrEmpty(filter))), m_title(TextOrEmpty(title))
{
    CopyText(TextOrEmpty(fileName), m_path, sizeof m_path);
    m_settings.lpstrFile = m_path;
    m_settings.nMaxFile = sizeof m_path;
    m_settings.lpstrDefExt = NullIfEmpty(m_defaultExtension);
    m_settings.lpstrFilter = NullIfEmpty(m_filter);
    m_settings.lpstrTitle = NullIfEmpty(m_title);
    m_settings.Flags = flags | OFN_EXPLORER | OFN_ENABLEHOOK;
    m_settings.lpfnHook = Hook<OPENFILENAMEA>;
}

void CComponentFileDialog::SetInitialFolder(std::string folder)
{
    m_initialFolder = std::move(folder);
    m_settings.lpstrInitialDir = NullIfEmpty(m_initialFolder);
}

INT_PTR CComponentFileDialog::DoModal()
{
    return Run(m_open ? GetOpenFileNameA : GetSaveFileNameA, m_settings);
}

bool CComponentFileDialog::OnInitDialog()
{
    // The hooked window is only a child of what the user sees, and is never activated. Its frame is centred once laid
    // out.
    OnActivate(WA_ACTIVE);
    return true;
}

bool CComponentFileDialog::OnNotify(const NMHDR& notification)
{
    if (notification.code == static_cast<UINT>(CDN_INITDONE))
        CenterOnDesktop(GetParent(Handle()));
    if (notification.code != static_cast<UINT>(CDN_HELP))
        return false;

    if (IHostApplication* host = HostApplication())
    {
        host->SetHelpContext(HelpContext());
        host->ShowHelp();
    }
    return true;
}

std::optional<LRESULT> CComponentFileDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && OnNotify(*reinterpret_cast<const NMHDR*>(lParam)))
        return TRUE;
    return CCommonDialog::OnMessage(message, wParam, lParam);
}

CComponentFontDialog::CComponentFontDialog(const LOGFONTA* initial, DWORD flags, HWND parent) : CCommonDialog(parent)
{
    if (initial)
        m_font = *initial;
    m_settings.lpLogFont = &m_font;
    m_settings.Flags = flags | CF_ENABLEHOOK | (initial ? CF_INITTOLOGFONTSTRUCT : 0);
    m_settings.lpfnHook = Hook<CHOOSEFONTA>;
}

INT_PTR CComponentFontDialog::DoModal()
{
    return Run(ChooseFontA, m_settings);
}

CComponentColorDialog::CComponentColorDialog(COLORREF initial, DWORD flags, HWND parent) : CCommonDialog(parent)
{
    // The colours that the user mixed are offered again the next time.
    static COLORREF customColors[CUSTOM_COLOR_COUNT];
    m_settings.lpCustColors = customColors;
    m_settings.rgbResult = initial;
    m_settings.Flags = flags | CC_ENABLEHOOK | CC_RGBINIT;
    m_settings.lpfnHook = Hook<CHOOSECOLORA>;
}

INT_PTR CComponentColorDialog::DoModal()
{
    return Run(ChooseColorA, m_settings);
}

CComponentPrintDialog::CComponentPrintDialog(DWORD flags, HWND parent) : CCommonDialog(parent)
{
    m_settings.nCopies = 1;
    m_settings.Flags = flags | PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
    m_settings.lpfnPrintHook = Hook<PRINTDLGA>;
    m_settings.lpfnSetupHook = Hook<PRINTDLGA>;
}

CComponentPrintDialog::~CComponentPrintDialog()
{
    // Windows keeps and replaces these in the record itself, so they cannot sit in owners.
    GlobalFree(m_settings.hDevMode);
    GlobalFree(m_settings.hDevNames);
    DeleteDC(m_settings.hDC);
}

INT_PTR CComponentPrintDialog::DoModal()
{
    return Run(PrintDlgA, m_settings);
}
