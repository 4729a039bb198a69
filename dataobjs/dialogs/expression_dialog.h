// CExpression is the expression builder: the user writes a custom measure's expression, inserts functions and database
// objects from lists, and names the measure. It ends with IDOK once its owner has defined the measure, or when there
// was nothing to change.
#pragma once

#include "dataobjs/dialogs/custom_measures_dialog.h"

class CExpression : public CMeasureDialog
{
public:
    // The same number as DM_SETDEFID, so it must never reach the dialog manager.
    static constexpr UINT WM_EXPRESSION_LOAD_NEXT = 1025;

    CExpression(CCustomMeasuresDlg& owner, ExpressionMode mode);

    // An object's dimensions are fetched a moment after it was selected, so that a double click is not held up.
    // Meanwhile these keep all other input away.
    static LRESULT CALLBACK UserInputMouseProc(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK UserInputKeyboardProc(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK TimerCallback(HWND, UINT, UINT_PTR, DWORD);

private:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnOK() override;
    void OnDestroy() override;
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool IsGreyField(int id) const override;
    void OnCategoryChange();
    void OnItemChange();
    void OnInsert();
    void OnExpressionChange();

    bool SetUpControls();
    void ShowTextsOfMode();
    bool FillCategories();
    bool LoadCategory(int index);
    bool LoadObjects(WORD types);
    bool LoadFunctions();
    void DescribeObject();
    void DescribeFunction();
    void LoadDimensions();
    std::optional<std::string> DimensionsOfSelectedObject();
    IDatabase* Database() const;
    void UpdateOkButton();

    std::string ReadExpression() const;
    bool CheckName(const std::string& name);
    bool Redefine(const std::string& description, const std::string& expression, WORD location);
    bool DefineUnderName(const std::string& name, const std::string& description, const std::string& expression);

    CCustomMeasuresDlg& m_owner;
    ExpressionMode m_mode;
    CategoryKind m_kind = CategoryKind::Separator;
    int m_item = -1;
    InsertText m_insert;
    int m_category = -1;
};
