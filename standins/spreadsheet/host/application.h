// Everything that one running spreadsheet holds: workbooks, settings, menus and the add-in.
// The C interface, the window, automation and the driver all work on it. While it lives, it answers XLCALL32.DLL.
#pragma once

#include <climits>

#include "standins/spreadsheet/api/oper.h"
#include "standins/spreadsheet/host/add_in.h"
#include "standins/spreadsheet/host/menu_bar.h"
#include "standins/spreadsheet/host/stopwatch.h"
#include "standins/spreadsheet/model/calculation.h"

namespace spreadsheet
{
constexpr int CALCULATION_AUTOMATIC = 1;
constexpr int CALCULATION_MANUAL = 3;

struct Options
{
    std::string version = "7.0";
    Notation notation;      // its style is the one to start in
    bool automation = true; // registers the application as the active object of "Excel.Application"
};

// What an add-in can switch, and has to put back. Only the style has any effect beyond being reported.
struct Settings
{
    bool r1c1 = false;
    int calculation = CALCULATION_AUTOMATIC;
    bool screenUpdating = true;
    bool errorHandling = true;
    bool messagesEnabled = false;
    std::string statusText;

    bool operator==(const Settings&) const = default;
};

// What tests watch and steer.
struct Probe
{
    // Calls that this program does not model, or that would harm Excel. A test expects none.
    std::vector<std::string> complaints;

    // Calls that failed as they would in Excel, with the reason. Add-ins make such calls on purpose.
    std::vector<std::string> refusals;

    // Sees the number of every call; true makes the call fail.
    std::function<bool(int function)> refuses;

    // Stands for the number format dialog: from the preset format to the chosen one, or nothing for Cancel.
    std::function<std::optional<std::string>(const std::string& preset)> formatDialog;

    // xlCoerce refuses ranges of more cells.
    int largestRange = INT_MAX;

    // The time inside the C interface, without the add-in's functions that it calls. Restart it first.
    Stopwatch insideCalls;
};

// A calculating cell, a control, or neither.
struct Caller
{
    Sheet* sheet = nullptr;
    Position cell;
    std::string control;
};

class Application : Pinned
{
public:
    explicit Application(Options startOptions);
    ~Application();

    const std::vector<std::shared_ptr<Workbook>>& Books() const { return m_books; }
    Workbook& Book() const { return *m_books.back(); }
    Workbook& BookOf(const Sheet& sheet) const;
    void NewBook();
    void CloseBook();
    void SaveBook(const std::string& path);
    void OpenBook(const std::string& path); // in place of the active one

    Sheet& ActiveSheet() const { return Book().Active(); }
    Sheet& SheetWithId(IDSHEET id) const;

    // Where a reference without a sheet points: the calculating sheet, or else the active one.
    Sheet& CurrentSheet() const { return caller.sheet ? *caller.sheet : ActiveSheet(); }

    Notation CurrentNotation() const { return options.notation.InR1C1(settings.r1c1); }

    FunctionCaller Functions();
    void Calculate(const Workbook::SheetList& sheets);

    // Runs a registered function or command.
    Value Run(std::string_view name, std::span<const Value> arguments = {}, Caller from = {});

    // What the user does on the active sheet. Each answers the macro's result, and is empty where none ran.
    Value Pick(int controlId, int item);
    Value DoubleClick(Position cell);

    void RedrawLater();

    const Options options;
    Settings settings;
    Probe probe;
    Caller caller;
    OperPool pool;
    MenuBar menus;
    AddIn addIn{*this};
    HWND window = nullptr;
    bool redrawPending = false; // the window clears it when it paints

private:
    std::vector<std::shared_ptr<Workbook>> m_books; // the last one is active
    int m_lastBookNumber = 0;
};
} // namespace spreadsheet
