// The dialogs in which the user gives what the server asks for while a database is attached. Run them with DoModalEx;
// the entries can be read after IDOK, and are overwritten in memory when the dialog object ends.
#pragma once

#include <initializer_list>
#include <map>

#include "framework/dialogs.h"

// Edit controls that must all be filled before OK can be pressed.
class CEntryDialog : public CComponentDialog
{
public:
    ~CEntryDialog() override;

protected:
    CEntryDialog(UINT templateId, std::initializer_list<int> editIds, HWND parent);

    const std::string& Entry(int editId) const { return m_entries.at(editId); }

    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnOK() override;
    bool ReadEntries(); // true when none is empty

private:
    void WipeEntries();

    std::map<int, std::string> m_entries;
};

class CAddDatabaseDlg : public CEntryDialog
{
public:
    explicit CAddDatabaseDlg(HWND parent = nullptr);

    BOOL SetPrompt(const char* text);
    void SetCaptionId(UINT id) { m_nCaptionId = id; }
    const std::string& GetFirstEntry() const;
    const std::string& GetSecondEntry() const;

private:
    bool OnInitDialog() override;

    UINT m_nCaptionId = 0;
    std::string m_prompt;
};

class CAddDatabaseExDlg : public CEntryDialog
{
public:
    explicit CAddDatabaseExDlg(HWND parent = nullptr);

    BOOL SetCaption(const char* text);

    // For the prompt or one of the entries. The third entry always starts empty.
    BOOL SetControlText(const char* text, int controlId);
    const std::string& GetFirstEntry() const;
    const std::string& GetSecondEntry() const;
    const std::string& GetThirdEntry() const;

private:
    bool OnInitDialog() override;

    std::string m_caption;
    std::map<int, std::string> m_initialTexts;
};

// One object may be run several times; the entry starts empty each time.
class CUpgradeDatabaseDlg : public CEntryDialog
{
public:
    explicit CUpgradeDatabaseDlg(std::string database, HWND parent = nullptr);

    const std::string& GetEntry() const;

private:
    bool OnInitDialog() override;
    void OnOK() override;

    std::string m_database;
};
