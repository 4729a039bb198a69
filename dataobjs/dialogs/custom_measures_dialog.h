// CCustomMeasuresDlg browses and deletes the custom measures of the attached databases. For creating and editing it
// opens the expression builder, which calls back to have the measure defined.
#pragma once

#include "dataobjs/dialogs/function_catalog.h"
#include "dataobjs/dialogs/measure_dialog.h"
#include "include/dataobjs/dictionary.h"
#include "support/handles.h"

// Answers whether a measure was defined, changed or deleted. Starts on the named database, else on the current one.
// Exported as `_ShowCustomMeasures@8`.
extern "C" BOOL WINAPI ShowCustomMeasures(int noDelete, const char* database);

enum class ExpressionMode
{
    Change,
    New,
    NewFromCurrent,
};

class CCustomMeasuresDlg : public CMeasureDialog
{
public:
    struct DatabaseRecord
    {
        std::string name;
        std::string label;
        ComPtr<IDatabase> database;
    };

    struct MeasureRecord
    {
        std::string name;
        std::string description;
        std::string formula;
        std::string dimensions;
        ComPtr<IComponent> object;
    };

    enum class Outcome
    {
        Defined,
        Refused, // the user has been told why
        Failed,  // the reason is on the error stack
    };

    CCustomMeasuresDlg(bool noDelete, std::string database);

    bool HasChanged() const { return m_bChanged; }

    // For the expression builder.
    HFONT Font() const { return m_font.Get(); }
    const DatabaseRecord* CurrentDatabase() const;
    const MeasureRecord& CurrentMeasure() const { return m_CurMeasure; }
    const std::vector<Category>& Categories() const { return m_arrCodes; }
    const std::vector<FunctionItem>& Functions() const { return m_arrFunctions; }

    // Empty unless the current context refers to the selected database.
    std::span<const std::string> RestrictedWords() const;

    // Asks about the first restricted word in the text. False when the user will not go on.
    bool CheckReservedWords(const std::string& text, bool isNew, HWND owner) const;

    // Makes the measure of that name the current one.
    bool SelectMeasure(const std::string& name);
    Outcome DefineNewMeasure(const std::string& name, const std::string& description, const std::string& formula);
    Outcome RedefineMeasure(const std::string& description, const std::string& formula);

private:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnDestroy() override;
    bool IsGreyField(int id) const override;
    bool OnButton(int id);
    void OnDatabaseChange();
    void OnMeasureSelChange();
    void OnDeleteMeasure();

    bool GetDictionary();
    void SetSmallFont();
    bool FillDatabaseCombo();
    bool FillMeasureList();
    bool RefillMeasureList(const std::string& name);
    int FindMeasure(const std::string& name) const;
    bool LoadMeasure();
    void ShowMeasure();
    bool DeleteMeasure();
    void OpenExpressionBuilder(ExpressionMode mode);
    Outcome Define(const std::string& name, const std::string& description, const std::string& formula, bool replace);

    IHostApplication* m_pHostApp = nullptr;
    ComPtr<IDataDictionary> m_pDictionary;
    int m_nCurDatabase = -1;
    std::vector<DatabaseRecord> m_arrDatabases;
    int m_nCurMeasure = -1;
    MeasureRecord m_CurMeasure;
    std::vector<FunctionItem> m_arrFunctions;
    std::vector<Category> m_arrCodes;
    OwnedFont m_font;
    bool m_bChanged = false;
    std::string m_strDatabase;
    bool m_nNoDelete;
    bool m_bContextDb = false;
    std::vector<std::string> m_arrReserved;
};
