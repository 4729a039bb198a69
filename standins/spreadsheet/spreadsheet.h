// A running spreadsheet in the caller's own process, worked as a user or a macro would. One at a time can exist.
// Link the target `spreadsheet`. What cannot be done throws a spreadsheet::Refusal, which fails a test with its text.
//
//     Spreadsheet excel;
//     excel.OpenAddIn(BinaryPath("VNSHEET.XLL"));
//     EXPECT_EQ(excel.Run("VNDrill", 5, 1, "Sheet1"), Value(true));
//     EXPECT_EQ(excel.Shown("B5"), "12.50");
//     EXPECT_EQ(excel.Problems(), Texts{});
//
// Cells and areas are written "B5", "B5:C7" or "My Sheet!B5"; rows and columns count from 1.
#pragma once

#include <iosfwd>

#include "standins/spreadsheet/host/application.h"
#include "support/module.h"

namespace spreadsheet
{
class Automation;
class MainWindow;

using Texts = std::vector<std::string>;

// Lets whole numbers and plain texts stand for values.
template <class T>
Value MakeValue(const T& value)
{
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
        return static_cast<double>(value);
    else
        return value;
}

class Spreadsheet : Pinned
{
public:
    // Starts with the workbook Book1 and its one sheet, Sheet1.
    explicit Spreadsheet(Options options = {});
    ~Spreadsheet();

    // Loads the library, runs xlAutoOpen and serves what that posted. For loading alone there is App().addIn.Load.
    void OpenAddIn(const std::string& path);

    // Runs xlAutoClose, if OpenAddIn opened it, and unloads the library. The destructor does so too.
    void CloseAddIn();

    // A registered function or command.
    template <class... Arguments>
    Value Run(std::string_view name, const Arguments&... arguments)
    {
        return m_app.Run(name, std::vector<Value>{MakeValue(arguments)...});
    }

    // Any export, by a type text such as "AIIC".
    template <class... Arguments>
    Value CallExport(const std::string& name, std::string_view typeText, const Arguments&... arguments)
    {
        return m_app.addIn.Invoke(m_app.addIn.Exported(name, typeText), std::vector<Value>{MakeValue(arguments)...});
    }

    // For exports whose types have no letter.
    template <class FunctionPointer>
    FunctionPointer Export(const char* name) const
    {
        return FindExport<FunctionPointer>(m_app.addIn.Module(), name);
    }

    // These answer the result of the macro that ran, and then serve what it posted.
    Value ChooseMenuItem(const std::string& menu, const std::string& item);
    Value Pick(std::string_view control, std::string_view item);
    Value DoubleClick(std::string_view cell);

    // Dispatches the messages that are waiting.
    void Idle();

    // Several areas are separated by commas. Their sheet becomes the active one.
    void Select(std::string_view areas);
    void SelectControl(std::string_view control);

    template <class T>
    void Set(std::string_view area, const T& value)
    {
        SetValue(area, MakeValue(value));
    }

    // A constant, or a formula in the current style.
    void Type(std::string_view area, std::string_view text);

    // On the active sheet.
    void InsertRows(int first, int count = 1) { Book().InsertLines(ActiveSheet(), Axis::Rows, first - 1, count); }
    void DeleteRows(int first, int count = 1) { Book().DeleteLines(ActiveSheet(), Axis::Rows, first - 1, count); }
    void InsertColumns(int first, int count = 1) { Book().InsertLines(ActiveSheet(), Axis::Columns, first - 1, count); }
    void DeleteColumns(int first, int count = 1) { Book().DeleteLines(ActiveSheet(), Axis::Columns, first - 1, count); }

    void AddSheet(std::string_view name) { Book().AppendSheet(name); }
    void Activate(std::string_view name) { Book().Activate(Book().SheetNamed(name)); }
    void Calculate() { m_app.Calculate(Book().Sheets()); }
    void Save(const std::string& path) { m_app.SaveBook(path); }
    void Open(const std::string& path) { m_app.OpenBook(path); }

    Value Get(std::string_view cell) const { return CellAt(cell).value; }
    std::string Shown(std::string_view cell) const { return CellAt(cell).Display(); }
    std::string FormatOf(std::string_view cell) const { return std::string(CellAt(cell).format.Pattern()); }

    // The formula in the current style, or else the value.
    std::string Content(std::string_view cell) const;

    // Each row of the area as its cells are shown, joined by "|".
    Texts Rows(std::string_view area) const;

    // The whole sheet as an aligned table; no name is the active sheet.
    std::string Table(std::string_view sheet = {}) const;

    Texts SheetNames() const; // hidden ones in parentheses
    std::string ActiveCell() const;
    Control& ControlNamed(std::string_view name) const; // on the active sheet

    // The complaints, and a line for each value that was handed out and has not been freed.
    Texts Problems() const;

    Application& App() { return m_app; }
    Workbook& Book() const { return m_app.Book(); }
    Sheet& ActiveSheet() const { return m_app.ActiveSheet(); }
    HWND WindowHandle() const { return m_app.window; }
    IDispatch& AutomationObject() const;
    void Show();

private:
    struct OleScope : Pinned
    {
        OleScope();
        ~OleScope();
    };

    Sheet& TakeSheet(std::string_view& reference) const;
    const Cell& CellAt(std::string_view cell) const;
    void SetValue(std::string_view area, const Value& value);
    Value Served(Value result);

    OleScope m_ole;
    Application m_app;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<Automation> m_automation;
    bool m_addInOpen = false;
};

// For the messages of failed tests.
std::ostream& operator<<(std::ostream& out, const Error& error);
std::ostream& operator<<(std::ostream& out, const Settings& settings);
} // namespace spreadsheet
