// Windows' file, font, colour and print dialogs, run as a modal state of the host. DoModalEx answers IDOK or IDCANCEL.
// Each takes Windows' own flags; its Help button appears with the ..._SHOWHELP one.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include <string>

#include "framework/dialogs.h"

// Windows creates the dialog and handles its buttons; a hook passes its messages to the object.
class CCommonDialog : public CComponentDialog
{
protected:
    explicit CCommonDialog(HWND parent) { SetParentWindow(parent); }

    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

    // Ties one of Windows' four settings records to this object, and has Windows show its dialog.
    template <class Settings>
    INT_PTR Run(BOOL(WINAPI* show)(Settings*), Settings& settings)
    {
        settings.lStructSize = sizeof settings;
        settings.hwndOwner = Parent();
        settings.lCustData = reinterpret_cast<LPARAM>(this);
        return show(&settings) ? IDOK : IDCANCEL;
    }

    template <class Settings>
    static UINT_PTR CALLBACK Hook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_INITDIALOG)
            reinterpret_cast<CCommonDialog*>(reinterpret_cast<Settings*>(lParam)->lCustData)->Attach(dialog);
        return Dispatch(dialog, message, wParam, lParam);
    }
};

class CComponentFileDialog : public CCommonDialog
{
public:
    // The filter is "description | pattern | ...", with or without the blanks. Any text may be null.
    CComponentFileDialog(BOOL open, const char* defaultExtension, const char* fileName, DWORD flags, const char* filter,
                         HWND parent, const char* title);

    INT_PTR DoModal() override;

    // Without one, the system chooses, and may open the folder of a pick made in an earlier run.
    void SetInitialFolder(std::string folder);

    std::string GetPathName() const { return m_path; }
    bool GetReadOnlyPref() const { return m_settings.Flags & OFN_READONLY; }

protected:
    bool OnInitDialog() override;
    virtual bool OnNotify(const NMHDR& notification);
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool m_open;
    std::string m_defaultExtension;
    std::string m_filter;
    std::string m_title;
    std::string m_initialFolder;
    char m_path[MAX_PATH] = "";
    OPENFILENAMEA m_settings{};
};

class CComponentFontDialog : public CCommonDialog
{
public:
    explicit CComponentFontDialog(const LOGFONTA* initial = nullptr, DWORD flags = CF_EFFECTS | CF_SCREENFONTS,
                                  HWND parent = nullptr);

    INT_PTR DoModal() override;

    const LOGFONTA& GetFont() const { return m_font; }
    COLORREF GetColor() const { return m_settings.rgbColors; }

private:
    LOGFONTA m_font{};
    CHOOSEFONTA m_settings{};
};

class CComponentColorDialog : public CCommonDialog
{
public:
    explicit CComponentColorDialog(COLORREF initial = 0, DWORD flags = 0, HWND parent = nullptr);

    INT_PTR DoModal() override;

    COLORREF GetColor() const { return m_settings.rgbResult; }

private:
    CHOOSECOLORA m_settings{};
};

class CComponentPrintDialog : public CCommonDialog
{
public:
    explicit CComponentPrintDialog(DWORD flags = PD_NOPAGENUMS | PD_NOSELECTION, HWND parent = nullptr);
    ~CComponentPrintDialog() override;

    INT_PTR DoModal() override;

    // The choices made. The handles in it belong to this object.
    const PRINTDLGA& GetSettings() const { return m_settings; }

private:
    PRINTDLGA m_settings{};
};
