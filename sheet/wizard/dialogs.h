// The add-in's dialogs outside the wizard's steps: the about box, the databases dialog and the options sheet.
#pragma once

#include <string>

#include "sheet/wizard/wiz_dlg.h"
#include "support/property_sheet.h"

class CAboutDlg : public Dialog
{
public:
    explicit CAboutDlg(HWND parent);

    std::string version;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnDestroy() override;
};

// The about text with the version in the place of the first "nn.nn".
std::string AboutText(const std::string& text, const std::string& version);

class CDatabaseDlg : public CWizDlg
{
public:
    CDatabaseDlg();

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void FillList();
};

class COptionSheet : public PropertySheetDialog
{
public:
    COptionSheet(std::string caption, HWND parent) : PropertySheetDialog(std::move(caption), parent) {}

protected:
    void OnInitialized(HWND sheet) override;
    void OnDestroyed(HWND sheet) override;
};

// A page that marks itself modified when the user changes a control, and shows the options' help.
class COptionPage : public PropertyPage
{
public:
    COptionPage(UINT templateId, UINT titleId, const char* title);

protected:
    void OnSetActive() override;
    void OnHelp() override;
    bool OnCommand(int id, int code) override;
    void Changed();
    // While set, the controls are being filled and their notifications mean nothing.
    bool filling = false;

private:
    UINT m_titleId;
    const char* m_title;
};

class CFormatPage : public COptionPage
{
public:
    CFormatPage();

    std::string dateFormat;
    std::string decimalFormat;
    std::string naText;
    bool preserveFormat = false;
    bool showDropdown = false;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    bool OnApply() override;

private:
    void Exchange(bool read);
    void EditFormat(std::string& format);
};

class CDBPage : public COptionPage
{
public:
    CDBPage();

    bool readOnly = true;
    bool readWrite = false;
    bool drillDefault = false;
    bool writePermanently = true;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    bool OnApply() override;

private:
    void Exchange(bool read);
    void ShowDrillChoice();
};
