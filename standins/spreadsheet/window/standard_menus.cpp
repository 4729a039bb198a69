/*
 * Fills the menu bar from one table of commands and carries those commands out. AddStandardMenus
 * wraps each table entry in an action that calls its function with the application. The commands
 * work on the active sheet and its selection at the time they run, or ask for a file first.
 * ClearSelection is also used by the main window for the Delete key.
 */
#include "standins/spreadsheet/window/standard_menus.h"

#include <commdlg.h>

namespace spreadsheet
{
namespace
{
std::optional<std::string> AskForFile(const Application& app, decltype(&GetOpenFileNameA) dialog, DWORD flags)
{
    char path[MAX_PATH] = "";
    OPENFILENAMEA request{.lStructSize = sizeof request, .hwndOwner = app.window};
    // The filter is a list of name and pattern pairs that ends with two null characters: the
    // written one and the literal's own.
    request.lpstrFilter = "Workbooks (*.book)\0*.book\0";
    request.lpstrDefExt = "book";
    request.lpstrFile = path;
    request.nMaxFile = sizeof path;
    request.Flags = flags | OFN_NOCHANGEDIR;
    // The dialog answers 0 when it is cancelled or fails, and the callers then do nothing.
    return dialog(&request) ? std::optional<std::string>(path) : std::nullopt;
}

void Open(Application& app)
{
    if (const auto path = AskForFile(app, GetOpenFileNameA, OFN_FILEMUSTEXIST))
        app.OpenBook(*path);
}

void SaveAs(Application& app)
{
    if (const auto path = AskForFile(app, GetSaveFileNameA, OFN_OVERWRITEPROMPT))
        app.SaveBook(*path);
}

// The change and the axis are template arguments, so that each use is a plain function that fits
// StandardCommand::run.
template <void (Workbook::*change)(Sheet&, Axis, int, int), Axis axis>
void ChangeLines(Application& app)
{
    Sheet& sheet = app.ActiveSheet();
    // Only the first selected area counts. Both ends belong to it, so rows 4 to 6 give 6 - 4 + 1 =
    // 3 lines.
    const Area area = sheet.selection.areas.front();
    (app.Book().*change)(sheet, axis, area.first.On(axis), area.last.On(axis) - area.first.On(axis) + 1);
}

void FitColumns(Application& app)
{
    const Area area = app.ActiveSheet().selection.areas.front();
    app.ActiveSheet().FitColumns(Area::Lines(Axis::Columns, area.first.column, area.Columns()));
}

void NextSheet(Application& app)
{
    // This is a copy, so the rotation leaves the workbook's own order alone. With sheets A, B, C
    // and B active it becomes C, A, B, and the first sheet not hidden is activated. The active
    // sheet comes last and is found again when the others are hidden. One sheet must be visible.
    Workbook::SheetList sheets = app.Book().Sheets();
    std::rotate(sheets.begin(), std::ranges::find(sheets, app.ActiveSheet().shared_from_this()) + 1, sheets.end());
    app.Book().Activate(**std::ranges::find(sheets, false, &Sheet::hidden));
}

void About(Application& app)
{
    MessageBoxA(app.window, "A stand-in for Excel, with just enough of it to run an add-in.", "Spreadsheet", MB_OK);
}

struct StandardCommand
{
    const char* menu;
    const char* item;
    void (*run)(Application&);
};

// The order here is the order in the menus. The text after a tab is only a label;
// MainWindow::OnKey handles the keys themselves.
constexpr StandardCommand COMMANDS[] = {
    {"&File", "&Open...", Open},
    {"&File", "Save &As...", SaveAs},
    {"&File", "E&xit", [](Application& app) { PostMessageA(app.window, WM_CLOSE, 0, 0); }},
    {"&Edit", "Cle&ar\tDel", ClearSelection},
    {"&Edit", "Delete &Rows", ChangeLines<&Workbook::DeleteLines, Axis::Rows>},
    {"&Edit", "Delete &Columns", ChangeLines<&Workbook::DeleteLines, Axis::Columns>},
    {"&View", "&Switch Reference Style", [](Application& app) { app.settings.r1c1 = !app.settings.r1c1; }},
    {"&Insert", "&Rows", ChangeLines<&Workbook::InsertLines, Axis::Rows>},
    {"&Insert", "&Columns", ChangeLines<&Workbook::InsertLines, Axis::Columns>},
    {"&Insert", "&Worksheet", [](Application& app) { app.Book().InsertSheet(); }},
    {"F&ormat", "&Fit Columns", FitColumns},
    {"&Tools", "Calculate &Now\tF9", [](Application& app) { app.Calculate(app.Book().Sheets()); }},
    {"&Data", "Calculate &Sheet", [](Application& app) { app.Calculate({app.ActiveSheet().shared_from_this()}); }},
    {"&Window", "&Next Sheet", NextSheet},
    {"&Help", "A&bout Spreadsheet...", About},
};
} // namespace

void AddStandardMenus(Application& app)
{
    for (const StandardCommand& command : COMMANDS)
    {
        // Several entries name the same menu, which is added for the first of them only.
        if (!app.menus.FindMenu(command.menu))
            app.menus.AddMenu(command.menu);
        // The action refers to the application, which must therefore outlive its use, and returns
        // an empty value because these commands have no result.
        const auto action = [&app, run = command.run] {
            run(app);
            return Value();
        };
        const MenuItem item{command.item, action};
        app.menus.AddItems(command.menu, {&item, 1});
    }
}

void ClearSelection(Application& app)
{
    Sheet& sheet = app.ActiveSheet();
    // All selected areas are cleared, unlike the row and column commands, which take the first.
    for (const Area& area : sheet.selection.areas)
        sheet.Clear(area, false);
}
} // namespace spreadsheet
