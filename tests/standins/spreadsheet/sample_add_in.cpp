// SAMPLE.XLL: a small add-in that works the way the real one does. It calculates a table on a hidden sheet, copies
// the values to Sheet1, and tracks where they went through formulas on a second hidden sheet.
#include "support/text.h"
#include "tests/standins/spreadsheet/excel_call.h"

namespace
{
constexpr int DROP_DOWN = 20;
constexpr int CHOSEN_ITEM = 62;

struct Registration
{
    const char* name;
    const char* typeText;
};

constexpr Registration FUNCTIONS[] = {
    {"Scale", "JJI!#"},   {"Describe", "DAIJCD"}, {"CallingCell", "R#"}, {"BuildTable", "A"},
    {"AddPageList", "A"}, {"OnPage", "A"},        {"MarkCell", "A"},     {"AskUser", "J"},
};

void AddMenu()
{
    const Oper texts[] = {"Sa&mple", "", "&Build Table...", "BuildTable", "-", "", "&Mark", "MarkCell"};
    XLOPER table[std::size(texts)];
    std::ranges::transform(texts, table, [](const Oper& text) { return *text.Get(); });
    Excel(xlfAddMenu, 1, XLOPER{{.array = {table, 4, 2}}, xltypeMulti}, 9);
}

void FillHiddenSheet(const char* name, const char* formula, const XLOPER& cells)
{
    Excel(xlcWorkbookInsert, 1);
    Excel(xlcWorkbookName, Excel(xlSheetNm, Excel(xlSheetId)), name);
    Excel(xlcFormulaFill, formula, cells);
    Excel(xlcCalculateDocument);
    Excel(xlcWorkbookHide, name, true);
}
} // namespace

extern "C" {
int WINAPI xlAutoOpen()
{
    const ExcelResult path = Excel(xlGetName);
    for (const auto& [name, typeText] : FUNCTIONS)
        Excel(xlfRegister, path, name, typeText, name, "", "1", "Sample", "");
    AddMenu();
    return 1;
}

int WINAPI xlAutoClose()
{
    for (const Registration& function : FUNCTIONS)
        Excel(xlfSetName, function.name);
    Excel(xlfDeleteMenu, 1, "Sample");
    return 1;
}

LPXLOPER WINAPI xlAutoRegister(LPXLOPER name)
{
    static XLOPER id;
    id = Excel(xlfRegister, Excel(xlGetName), *name, "I", *name);
    return &id;
}

int WINAPI Scale(int number, short factor)
{
    return number * factor;
}

const char* WINAPI Describe(short flag, short small, int large, const char* text, const char* counted)
{
    static std::string answer;
    answer = Format(" %d %d %d %s %.*s", flag, small, large, text, counted[0], counted + 1);
    answer[0] = static_cast<char>(answer.size() - 1);
    return answer.data();
}

LPXLOPER WINAPI CallingCell()
{
    static XLOPER text;
    Excel4(xlfReftext, &text, 2, Oper(Excel(xlfCaller)).Get(), Oper(true).Get());
    text.xltype |= xlbitXLFree;
    return &text;
}

// Sheet1!B3:C4 becomes each factor of A3:A4 times each of B2:C2.
short WINAPI BuildTable()
{
    const XLOPER table = Cells(2, 3, 1, 2);
    FillHiddenSheet("Image", "=Scale(Sheet1!RC1, Sheet1!R2C)", table);
    FillHiddenSheet("Mirror", "=Sheet1!R[2]C[1]", Cells(0, 1, 0, 1));
    const ExcelResult values = Excel(xlCoerce, CellsOn("Image", table));
    return Excel(xlSet, table, values).code == xlretSuccess;
}

short WINAPI AddPageList()
{
    Excel(xlfCreateObject, DROP_DOWN, CellAt(0, 4), 5, 5, CellAt(1, 5), 45, 5, MISSING, MISSING, false);
    for (const char* item : {"East", "West"})
        Excel(xlcAddListItem, item);
    Excel(xlcSelectListItem, 1);
    Excel(xlcRenameObject, "Pages");
    Excel(xlcAssignToObject, "=OnPage");
    Excel(xlcOnDoubleclick, "Sheet1", "MarkCell");
    return Excel(xlcSelect, CellAt(0, 0)).code == xlretSuccess;
}

short WINAPI OnPage()
{
    return Excel(xlSet, CellAt(0, 0), Excel(xlfGetObject, CHOSEN_ITEM, Excel(xlfCaller))).code == xlretSuccess;
}

short WINAPI MarkCell()
{
    return Excel(xlSet, Excel(xlfActiveCell), "marked").code == xlretSuccess;
}

int WINAPI AskUser()
{
    return MessageBoxA(nullptr, "Go on?", "Sample", MB_YESNO | MB_ICONQUESTION);
}

// Leaves something in the part of the register that a short result does not use.
int WINAPI Narrow()
{
    return 0x7777FFFE;
}

int WINAPI Leak()
{
    XLOPER path;
    return Excel4(xlGetName, &path, 0);
}
}
