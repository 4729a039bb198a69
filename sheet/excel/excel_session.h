// CExcelSession stands on the stack of every command and function of the add-in. It puts Excel into the state that the
// work needs, and puts back exactly what it changed. It is also the toolbox for worksheets and message boxes.
// Rows and columns count from 0. A helper that fails answers false or nothing, and reports nothing.
#pragma once

#include <initializer_list>
#include <vector>

#include "sheet/excel/calls.h"
#include "sheet/excel/cell_reference.h"

class CExcelSession : Pinned
{
public:
    CExcelSession() = default;
    ~CExcelSession();

    // Without `restore`, screen updating stays as it is set here.
    bool SetScreenUpdating(bool on, bool restore = true);
    bool SetErrorHandling(bool on);
    bool UseA1Style(); // false when this object has switched already
    void ShowStatus(UINT textId);

    static bool IsScreenUpdating();
    static bool IsA1Style();
    static bool ResetStatusBar();
    static bool RemoveSubtotals();
    static bool CalculateActiveSheet();
    static bool IsCalculating(); // inside CalculateActiveSheet

    // Message boxes. A text of the language library takes the arguments in the place of its %s and %d.
    static void ReportText(const std::string& text);
    static void ReportError(UINT textId);
    static void ReportErrorStr(UINT textId, std::string_view text);
    static void ReportErrorNum(UINT textId, int number);
    static void ReportErrorNum2(UINT textId, int first, int second);
    static bool AskYesNo(UINT textId, std::string_view text = {});

    // On the active sheet, unless given a sheet or a reference.
    static bool SelectCell(int row, int column);
    static bool SelectArea(IDSHEET sheet, const CellArea& area);
    static bool SelectAll();
    static bool ClearRange(const XLOPER& reference);
    static bool InsertColumns(int first, int count);
    static bool InsertRows(int first, int count);
    static bool DeleteColumns(int first, int last);
    static bool DeleteRows(int first, int last);
    static bool AutoFitColumns();
    static bool StandardColumnWidths();
    static std::optional<CellPosition> GetActiveCell();
    static std::string GetCellAddress(int row, int column); // in the current style, without sheet and '$'

    static std::string GetAddInPath();
    static std::string GetAddInFolder(); // with its last separator; "" while the path is unknown
    static bool SelectSheetById(IDSHEET sheet);
    static bool SelectSheet(std::string_view name);
    static bool HideSheet(std::string_view name, bool hide);

    // Hidden names of the active sheet.
    static bool DefineName(std::string_view name);
    static std::vector<std::string> GetNames(std::string_view pattern);
    static bool DeleteName(std::string_view name);

    // Copies a number, boolean or text. A text goes into `storage`, and only for a text is the answer true.
    static bool CopyValue(const XLOPER& from, XLOPER& to, CountedText& storage);

    // Asked of Excel once.
    static const FormulaLetters& Letters();
    static char RowLetter() { return Letters().row; }
    static char ColumnLetter() { return Letters().column; }
    static char ListSeparator() { return Letters().listSeparator; }
    static std::optional<CellPosition> ParseCellReference(std::string_view text, bool* inR1C1 = nullptr);

    // Shows Excel's own dialog. True when the user chose another format.
    static bool EditNumberFormat(std::string& format);

    // Area by area. Whole columns have no selected rows, and whole rows no selected columns.
    struct Lines
    {
        std::vector<int> rows;
        std::vector<int> columns;
    };
    static std::vector<int> GetSelectedRows();
    static std::vector<int> GetSelectedColumns();
    // Where both lists exist and differ in length, only the preferred one stays.
    static Lines GetSelectedLines(bool preferColumns);

    // The cell that the first reference formula in a block of the active sheet names; without one, false and the
    // place just past the block.
    static bool FindLabelReference(const CellArea& block, bool acrossRows, CellPosition& found);

    // Gives each target cell a relative formula that names the neighbour of what the nearest formula before it names.
    static void RewriteLabelRowFormulas(int startColumn, int firstRow, int lastRow, int targetColumn);
    static void RewriteLabelColumnFormulas(int startRow, int firstColumn, int lastColumn, int targetRow);

private:
    static int ShowMessage(std::string body, std::initializer_list<std::string_view> arguments, UINT type);

    bool m_screenUpdatingOff = false;
    bool m_restoreScreenUpdating = true;
    bool m_errorHandlingOff = false;
    bool m_statusShown = false;
    bool m_switchedToA1 = false;
};
