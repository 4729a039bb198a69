/*
 * Turns text such as "My Sheet!B5:C7" into work on the workbook, and drives the add-in, the window
 * and the macros. A reference goes through TakeSheet, which cuts off the sheet name, and then
 * through ParseArea, which reads the rest. Calls that run a macro by menu, list or double click
 * hand its result to Served, which empties the message queue before returning it. OLE has to be
 * running before the other members are built, and the add-in is closed before they go.
 */
#include "standins/spreadsheet/spreadsheet.h"

#include <ostream>

#include "standins/spreadsheet/host/automation.h"
#include "standins/spreadsheet/model/table.h"
#include "standins/spreadsheet/window/main_window.h"
#include "support/text.h"

namespace spreadsheet
{
Spreadsheet::OleScope::OleScope()
{
    // A thread that already has OLE running gives S_FALSE, which passes here and also needs its
    // OleUninitialize. When this throws, the destructor does not run, so a failed start is not
    // undone.
    if (FAILED(OleInitialize(nullptr)))
        throw Refusal("cannot initialise OLE");
}

Spreadsheet::OleScope::~OleScope()
{
    OleUninitialize();
}

Spreadsheet::Spreadsheet(Options options)
    : m_app(std::move(options)), m_window(std::make_unique<MainWindow>(m_app)),
      m_automation(std::make_unique<Automation>(m_app))
{
}

Spreadsheet::~Spreadsheet()
{
    // This runs before the members are destroyed, so xlAutoClose still finds the application and
    // its window alive.
    CloseAddIn();
}

void Spreadsheet::OpenAddIn(const std::string& path)
{
    if (!m_app.addIn.Load(path))
        throw Refusal(Format("cannot load %s (error %lu)", path.c_str(), GetLastError()));
    const Value opened = CallExport("xlAutoOpen", "J");
    // Set before the result is judged, so that an add-in whose xlAutoOpen answers 0 still gets its
    // xlAutoClose in CloseAddIn.
    m_addInOpen = true;
    if (opened == Value(0.0))
        throw Refusal("xlAutoOpen of " + path + " failed");
    Idle();
}

void Spreadsheet::CloseAddIn()
{
    // Clearing the flag first keeps the destructor from running xlAutoClose again after an
    // explicit CloseAddIn. A library without that export is just unloaded.
    if (std::exchange(m_addInOpen, false) && Export<FARPROC>("xlAutoClose"))
        CallExport("xlAutoClose", "J");
    m_app.addIn.Unload();
}

Value Spreadsheet::ChooseMenuItem(const std::string& menu, const std::string& item)
{
    return Served(m_app.menus.Run(m_app.menus.CommandId(menu, item)));
}

Value Spreadsheet::Pick(std::string_view control, std::string_view item)
{
    const Control& list = ControlNamed(control);
    const auto found = std::ranges::find(list.items, item);
    if (found == list.items.end())
        throw Refusal(list.name + " has no item " + std::string(item));
    // The position counts from 0, and of equal items the first is taken.
    return Served(m_app.Pick(list.id, static_cast<int>(found - list.items.begin())));
}

Value Spreadsheet::DoubleClick(std::string_view cell)
{
    Select(cell);
    return Served(m_app.DoubleClick(ActiveSheet().selection.active));
}

Value Spreadsheet::Served(Value result)
{
    Idle();
    return result;
}

void Spreadsheet::Idle()
{
    m_app.RedrawLater();
    // The null window means the whole thread's queue. Messages posted by a handler during the loop
    // are served too, so it ends only when nothing is waiting.
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);)
    {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void Spreadsheet::Select(std::string_view areas)
{
    // TakeSheet shortens `areas`, so it must come before Split. One sheet name serves the whole
    // list: "My Sheet!B5,C7:D8" selects two areas on My Sheet and makes B5 the active cell.
    Sheet& sheet = TakeSheet(areas);
    std::vector<Area> selected;
    for (const std::string_view area : Split(areas, ','))
        selected.push_back(ParseArea(Trim(area)));
    Book().Activate(sheet);
    sheet.selection = {selected, selected.front().first};
}

void Spreadsheet::SelectControl(std::string_view control)
{
    ActiveSheet().selection.control = ControlNamed(control).id;
}

void Spreadsheet::SetValue(std::string_view area, const Value& value)
{
    Sheet& sheet = TakeSheet(area);
    ParseArea(area).ForEach([&](Position position) { sheet.SetValue(position, value); });
}

void Spreadsheet::Type(std::string_view area, std::string_view text)
{
    Sheet& sheet = TakeSheet(area);
    Book().Enter(sheet, ParseArea(area), text, m_app.CurrentNotation());
}

std::string Spreadsheet::Content(std::string_view cell) const
{
    const Sheet& sheet = TakeSheet(cell);
    return Book().Content(sheet, ParseArea(cell).first, m_app.CurrentNotation());
}

Texts Spreadsheet::Rows(std::string_view area) const
{
    const Sheet& sheet = TakeSheet(area);
    const Area cells = ParseArea(area);
    // B5:C7 gives three texts. C6 lies one row below the first, so it is added to rows[1] with "|"
    // in front.
    Texts rows(cells.Rows());
    cells.ForEach([&](Position position) {
        const char* separator = position.column == cells.first.column ? "" : "|";
        rows[position.row - cells.first.row] += separator + sheet.At(position).Display();
    });
    return rows;
}

std::string Spreadsheet::Table(std::string_view sheet) const
{
    return SheetTable(sheet.empty() ? ActiveSheet() : Book().SheetNamed(sheet));
}

Texts Spreadsheet::SheetNames() const
{
    Texts names;
    for (const auto& sheet : Book().Sheets())
        names.push_back(sheet->hidden ? '(' + sheet->name + ')' : sheet->name);
    return names;
}

std::string Spreadsheet::ActiveCell() const
{
    return ActiveSheet().name + '!' + CellText(ActiveSheet().selection.active);
}

Control& Spreadsheet::ControlNamed(std::string_view name) const
{
    if (Control* control = ActiveSheet().FindControl(name))
        return *control;
    throw Refusal(ActiveSheet().name + " has no control " + std::string(name));
}

Texts Spreadsheet::Problems() const
{
    Texts problems = m_app.probe.complaints;
    for (const int function : m_app.pool.Outstanding())
        problems.push_back(Format("function %d: its result was not freed", function));
    return problems;
}

IDispatch& Spreadsheet::AutomationObject() const
{
    return m_automation->Object();
}

void Spreadsheet::Show()
{
    ShowWindow(WindowHandle(), SW_SHOW);
    Idle();
}

Sheet& Spreadsheet::TakeSheet(std::string_view& reference) const
{
    // The last "!" counts, so a sheet name may contain one itself. "My Sheet!B5" leaves "B5" in
    // the caller's variable; without a mark the text stays whole and the active sheet is meant.
    const size_t mark = reference.rfind('!');
    if (mark == std::string_view::npos)
        return ActiveSheet();
    Sheet& sheet = Book().SheetNamed(reference.substr(0, mark));
    reference.remove_prefix(mark + 1);
    return sheet;
}

const Cell& Spreadsheet::CellAt(std::string_view cell) const
{
    const Sheet& sheet = TakeSheet(cell);
    return sheet.At(ParseArea(cell).first);
}

std::ostream& operator<<(std::ostream& out, const Error& error)
{
    return out << ToText(error);
}

std::ostream& operator<<(std::ostream& out, const Settings& settings)
{
    return out << "R1C1 " << settings.r1c1 << ", calculation " << settings.calculation << ", screen updating "
               << settings.screenUpdating << ", error handling " << settings.errorHandling << ", messages "
               << settings.messagesEnabled << ", status \"" << settings.statusText << '"';
}
} // namespace spreadsheet
