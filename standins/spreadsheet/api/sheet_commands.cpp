// The commands that work on the cells, the selection and the names of a sheet.
#include "standins/spreadsheet/api/call.h"

#include "support/text.h"

namespace spreadsheet
{
namespace
{
constexpr int CLEAR_ALL = 1;
constexpr int CLEAR_CONTENTS = 3;
constexpr int ENTIRE_ROWS = 3;
constexpr int ENTIRE_COLUMNS = 4;
constexpr int WIDTH_BEST_FIT = 3;
constexpr int FIND_IN_FORMULAS = 1;
constexpr int FIND_PART = 2;
constexpr int FIND_BY_ROWS = 1;
constexpr int FIND_NEXT = 1;

Answer Select(Call& call)
{
    Sheet& sheet = call.app.ActiveSheet();
    if (call.IsText(0))
    {
        const Control* control = sheet.FindControl(call.Text(0));
        if (!control)
            throw Refusal("there is no control " + call.Text(0));
        // Only the control changes; the selected areas and the active cell stay as they were.
        sheet.selection.control = control->id;
        return Value(true);
    }

    // Compares the objects, not their names, as sheets in two workbooks may share a name.
    if (&call.SheetOf(0) != &sheet)
        throw Refusal("the sheet " + call.SheetOf(0).name + " is not active");
    std::vector<Area> areas = call.AreasOf(0);
    // AreasOf refuses a reference without cells, so there is a first area. The cell has to be
    // worked out before the areas are moved away below.
    const Position active = call.Has(1) ? call.RangeOf(1).area.first : areas.front().first;
    sheet.selection = {std::move(areas), active};
    return Value(true);
}

Answer Clear(Call& call)
{
    const int what = call.Whole(0, CLEAR_CONTENTS);
    if (what != CLEAR_ALL && what != CLEAR_CONTENTS)
        UnknownSelector(what);

    Sheet& sheet = call.app.ActiveSheet();
    // A selected control is deleted in place of the cells, whichever kind of clearing was asked
    // for. The selection lets go of it first, so it does not keep the id of a deleted control.
    if (const int id = std::exchange(sheet.selection.control, 0))
        std::erase_if(sheet.controls, [id](const Control& control) { return control.id == id; });
    else
        for (const Area& area : sheet.selection.areas)
            sheet.Clear(area, what == CLEAR_ALL);
    return Value(true);
}

// Works on each run of selected lines, the last one first, so that the others keep their numbers.
template <void (Workbook::*change)(Sheet&, Axis, int, int)>
Answer ChangeLines(Call& call)
{
    const int what = call.Whole(0);
    if (what != ENTIRE_ROWS && what != ENTIRE_COLUMNS)
        UnknownSelector(what);
    const Axis axis = what == ENTIRE_ROWS ? Axis::Rows : Axis::Columns;

    // A copy, because it is sorted here and the selection must keep its order.
    std::vector<Area> areas = call.SelectedAreas();
    std::ranges::sort(areas, std::greater(), [axis](const Area& area) { return area.first.On(axis); });
    const auto overlap = [axis](const Area& later, const Area& earlier) {
        return earlier.last.On(axis) >= later.first.On(axis);
    };
    // Sorted from the last to the first, so comparing neighbours is enough. Rows 5 to 6 and rows 2
    // to 5 overlap, as 5 >= 5, and row 5 would be changed twice. Two areas side by side in the
    // same rows are refused too. The test comes before the first change, so a refusal leaves the
    // sheet as it was.
    if (std::ranges::adjacent_find(areas, overlap) != areas.end())
        throw Refusal("the selected areas overlap");

    for (const Area& area : areas)
    {
        const int first = area.first.On(axis);
        (call.app.Book().*change)(call.app.ActiveSheet(), axis, first, area.last.On(axis) - first + 1);
    }
    return Value(true);
}

void Enter(Call& call, Sheet& sheet, const Area& area)
{
    // The text is read in R1C1 style whatever the current setting.
    call.app.BookOf(sheet).Enter(sheet, area, call.Text(0), call.app.CurrentNotation().InR1C1());
}

Answer EnterFormula(Call& call)
{
    const Range range = call.RangeOf(1);
    // Only the first cell of the reference is filled; FillFormula takes the whole area.
    Enter(call, range.sheet, Area::Of(range.area.first));
    return Value(true);
}

Answer FillFormula(Call& call)
{
    // Without a reference only the first of the selected areas is filled, and a selected control
    // is refused.
    const Range range = call.Has(1) ? call.RangeOf(1) : Range{call.app.ActiveSheet(), call.SelectedAreas().front()};
    Enter(call, range.sheet, range.area);
    return Value(true);
}

Answer FindFormula(Call& call)
{
    if (call.Whole(1) != FIND_IN_FORMULAS || call.Whole(2) != FIND_PART || call.Whole(3) != FIND_BY_ROWS ||
        call.Whole(4, FIND_NEXT) != FIND_NEXT)
        throw NotModelled("only part of a formula can be found, forwards and by rows");

    const std::string wanted = ToUpper(call.Text(0));
    const Notation notation = call.app.CurrentNotation();
    Sheet& sheet = call.app.ActiveSheet();
    std::optional<Position> hit;
    // The first pass looks at the cells after the active one, the second at those up to and
    // including it. So the search wraps round, and the active cell comes last.
    for (const bool wrapped : {false, true})
        sheet.ForEachUsed([&](Position position, const Cell& cell) {
            // The walk is not broken off after a hit; testing `hit` keeps the first one and skips
            // the rest.
            if (hit || !cell.HasContent() || (position <= sheet.selection.active) != wrapped)
                return;
            if (ToUpper(call.app.Book().Content(sheet, position, notation)).find(wanted) != std::string::npos)
                hit = position;
        });

    // Without a hit the selection stays where it was and the answer is false.
    if (hit)
        sheet.Select(Area::Of(*hit));
    return Value(hit.has_value());
}

void FormatSelection(Call& call, std::string_view pattern)
{
    // Built once from the pattern and then copied to each selected cell.
    const NumberFormat format(pattern);
    Sheet& sheet = call.app.ActiveSheet();
    for (const Area& area : call.SelectedAreas())
        area.ForEach([&](Position position) { sheet.Edit(position).format = format; });
}

Answer FormatNumber(Call& call)
{
    FormatSelection(call, call.Text(0));
    return Value(true);
}

Answer FormatNumberWithDialog(Call& call)
{
    if (!call.app.probe.formatDialog)
        throw NotModelled("nobody answers the number format dialog");
    // The probe stands in for the user: it gets the proposed pattern and returns the chosen one,
    // or nothing when the dialog is cancelled. Cancelling changes no cell and answers false, but
    // the call still succeeds.
    const std::optional<std::string> chosen = call.app.probe.formatDialog(call.Text(0, ""));
    if (chosen)
        FormatSelection(call, *chosen);
    return Value(chosen.has_value());
}

Answer ColumnWidth(Call& call)
{
    if (call.Has(3) && call.Whole(3) != WIDTH_BEST_FIT)
        UnknownSelector(call.Whole(3));

    Sheet& sheet = call.Has(1) ? call.SheetOf(1) : call.app.ActiveSheet();
    const std::vector<Area> areas = call.Has(1) ? call.AreasOf(1) : call.SelectedAreas();
    for (const Area& area : areas)
    {
        // Best fit wins over a given width. Otherwise the flag for the standard width comes first,
        // and the number is read only without it, so it may then be missing.
        if (call.Has(3))
            sheet.FitColumns(area);
        else
            std::fill_n(sheet.widths.begin() + area.first.column, area.Columns(),
                        call.Flag(2, false) ? STANDARD_WIDTH : call.Number(0));
    }
    return Value(true);
}

bool EraseName(Sheet& sheet, std::string_view text)
{
    // Ignores case, and tells whether anything was removed, which DeleteName needs for its
    // refusal.
    return std::erase_if(sheet.names, [text](const DefinedName& name) { return EqualsNoCase(name.text, text); }) > 0;
}

Answer DefineName(Call& call)
{
    if (call.Has(1) || !call.Flag(6, false))
        throw NotModelled("only local names for the selection can be defined");

    const DefinedName name{call.Text(0), call.Flag(4, false)};
    Sheet& sheet = call.app.ActiveSheet();
    // Removing the old entry first makes a new definition replace it: "TOTAL" after "Total" leaves
    // one name, in the new spelling.
    EraseName(sheet, name.text);
    sheet.names.push_back(name);
    // Names in information.cpp lists them as stored, so this sets the order of its answer.
    std::ranges::sort(sheet.names, {}, &DefinedName::text);
    return Value(true);
}

Answer DeleteName(Call& call)
{
    if (!EraseName(call.app.ActiveSheet(), call.Text(0)))
        throw Refusal("there is no name " + call.Text(0));
    return Value(true);
}

Answer CalculateDocument(Call& call)
{
    call.app.Calculate({call.app.ActiveSheet().shared_from_this()});
    return Value(true);
}

// No sheet here ever has subtotals.
Answer RemoveSubtotals(Call&)
{
    return Value(true);
}

// Perform looks up the whole number, so the format command with xlPrompt added is an entry of its
// own, with its own handler and counts. Insert and delete share one template and differ only in
// the Workbook method.
constexpr Function FUNCTIONS[] = {
    {xlcSelect, 1, 2, Select},
    {xlcClear, 0, 1, Clear},
    {xlcInsert, 1, 1, ChangeLines<&Workbook::InsertLines>},
    {xlcEditDelete, 1, 1, ChangeLines<&Workbook::DeleteLines>},
    {xlcFormula, 1, 2, EnterFormula},
    {xlcFormulaFill, 1, 2, FillFormula},
    {xlcFormulaFind, 4, 5, FindFormula},
    {xlcFormatNumber, 1, 1, FormatNumber},
    {xlcFormatNumber | xlPrompt, 0, 1, FormatNumberWithDialog},
    {xlcColumnWidth, 1, 5, ColumnWidth},
    {xlcDefineName, 1, 7, DefineName},
    {xlcDeleteName, 1, 1, DeleteName},
    {xlcCalculateDocument, 0, 0, CalculateDocument},
    {xlcSubtotalRemove, 0, 0, RemoveSubtotals},
};
} // namespace

const std::span<const Function> SHEET_COMMANDS = FUNCTIONS;
} // namespace spreadsheet
