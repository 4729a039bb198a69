// The functions that tell an add-in about the workspace, cells, names and its caller.
#include "standins/spreadsheet/api/call.h"

#include "support/text.h"

namespace spreadsheet
{
namespace
{
constexpr int WORKSPACE_VERSION = 2;
constexpr int WORKSPACE_R1C1 = 4;
constexpr int WORKSPACE_INTERNATIONAL = 37;
constexpr int WORKSPACE_SCREEN_UPDATING = 40;
constexpr int CELL_FORMULA = 6;
constexpr int CELL_NUMBER_FORMAT = 7;
constexpr int CELL_LEFT_EDGE = 42;
constexpr int CELL_RIGHT_EDGE = 44;
constexpr int DOCUMENT_CALCULATION = 14;
constexpr int WORKBOOK_ACTIVE_SHEET = 38;
constexpr int WINDOW_NAME = 1;
constexpr int NAMES_VISIBLE = 1;
constexpr int NAMES_HIDDEN = 2;

// Answers one row of seven values: the country twice, then five texts of one character. The first
// two characters are fixed; the other three follow the notation.
Array InternationalSettings(const Notation& notation)
{
    constexpr double COUNTRY = 1;
    Array array{1, 0, {COUNTRY, COUNTRY}};
    for (const char character : {'.', ',', notation.listSeparator, notation.rowLetter, notation.columnLetter})
        array.values.emplace_back(std::string(1, character));
    // Counted from the values, because OperPool::Make copies as many elements as there are values
    // but reports `rows` and `columns` as they stand here.
    array.columns = static_cast<int>(array.values.size());
    return array;
}

Answer GetWorkspace(Call& call)
{
    switch (const int selector = call.Whole(0))
    {
    case WORKSPACE_VERSION:
        return Value(call.app.options.version);
    case WORKSPACE_R1C1:
        return Value(call.app.settings.r1c1);
    case WORKSPACE_INTERNATIONAL:
        return InternationalSettings(call.app.CurrentNotation());
    case WORKSPACE_SCREEN_UPDATING:
        return Value(call.app.settings.screenUpdating);
    default:
        // UnknownSelector never returns, which is why the function can end without an answer after
        // the switch.
        UnknownSelector(selector);
    }
}

Answer GetCell(Call& call)
{
    // Without a second argument this is the active cell. Only the first cell of a larger area is
    // looked at.
    const auto [sheet, area] = call.RangeOf(1);
    switch (const int selector = call.Whole(0))
    {
    case CELL_FORMULA:
        // The reference may lead to a sheet of another workbook, so the content comes from the
        // book that owns the sheet.
        return Value(call.app.BookOf(sheet).Content(sheet, area.first, call.app.CurrentNotation()));
    case CELL_NUMBER_FORMAT:
        return Value(std::string(sheet.At(area.first).format.Pattern()));
    case CELL_LEFT_EDGE:
        return Value(sheet.LeftPixels(area.first.column) * POINTS_PER_PIXEL);
    case CELL_RIGHT_EDGE:
        // The right edge of a column is the left edge of the next one, converted from pixels to
        // points.
        return Value(sheet.LeftPixels(area.first.column + 1) * POINTS_PER_PIXEL);
    default:
        UnknownSelector(selector);
    }
}

Answer GetFormula(Call& call)
{
    const auto [sheet, area] = call.RangeOf(0);
    // In R1C1 style whatever the current setting, unlike CELL_FORMULA, which follows it. Enter in
    // the sheet commands reads the same style, so a formula read here can be entered again.
    return Value(call.app.BookOf(sheet).Content(sheet, area.first, call.app.CurrentNotation().InR1C1()));
}

// For functions of which a single selector is supported; any other number ends in NotModelled.
void RequireSelector(const Call& call, int known)
{
    if (call.Whole(0) != known)
        UnknownSelector(call.Whole(0));
}

Answer GetDocument(Call& call)
{
    RequireSelector(call, DOCUMENT_CALCULATION);
    return Value(static_cast<double>(call.app.settings.calculation));
}

Answer GetWorkbook(Call& call)
{
    RequireSelector(call, WORKBOOK_ACTIVE_SHEET);
    return Value(call.app.ActiveSheet().name);
}

Answer GetWindow(Call& call)
{
    RequireSelector(call, WINDOW_NAME);
    return Value(call.app.Book().Prefix() + call.app.ActiveSheet().name);
}

Answer ActiveCell(Call& call)
{
    const Selection& selection = call.app.ActiveSheet().selection;
    // While a control is selected there is no active cell to report, although the selection may
    // still hold a position.
    return selection.control ? Answer(Value(Error{xlerrNA})) : Answer(Area::Of(selection.active));
}

Answer GetSelection(Call& call)
{
    Sheet& sheet = call.app.ActiveSheet();
    // A control goes first, since the areas can remain in the selection while a control is
    // selected.
    if (const Control* control = sheet.FindControl(sheet.selection.control))
        return Value(control->name);
    // One area goes out as a plain Area, which needs no memory from the pool. Several need the
    // list form, which also names the sheet.
    if (sheet.selection.areas.size() == 1)
        return sheet.selection.areas.front();
    return SheetAreas{sheet.Id(), sheet.selection.areas};
}

Answer ReferenceText(Call& call)
{
    const auto [sheet, area] = call.RangeOf(0);
    // The flag asks for A1 style, hence the negation; without it the text is in R1C1 style.
    const Notation notation = call.app.CurrentNotation().InR1C1(!call.Flag(1, false));
    std::string text = QuoteSheetName(sheet.name, call.app.BookOf(sheet).Prefix()) + '!';
    text += AddressText({area.first, false, false}, notation, {});
    // A single cell gets one address; a larger area gets its first and last cell with a colon
    // between them.
    if (!area.IsCell())
        text += ':' + AddressText({area.last, false, false}, notation, {});
    return Value(text);
}

Answer GetCaller(Call& call)
{
    const Caller& caller = call.app.caller;
    // A calling cell wins over a control. With neither, the answer is #REF!.
    if (caller.sheet)
        return Area::Of(caller.cell);
    return caller.control.empty() ? Value(Error{xlerrRef}) : Value(caller.control);
}

// With the wildcards * and ?.
bool Matches(std::string_view text, std::string_view pattern)
{
    // A star either stands for nothing or swallows one character and stays in force. With "a*c"
    // and "abc", the star first tries "bc" against "c", which fails, then swallows "b" and matches
    // "c". Without a star, text and pattern must run out together.
    if (pattern.starts_with('*'))
        return Matches(text, pattern.substr(1)) || (!text.empty() && Matches(text.substr(1), pattern));
    if (text.empty() || pattern.empty())
        return text.empty() && pattern.empty();
    return (pattern.front() == '?' || pattern.front() == text.front()) && Matches(text.substr(1), pattern.substr(1));
}

Answer Names(Call& call)
{
    // The kinds are bits: 1 finds visible names, 2 hidden ones and 3 both.
    const int kinds = call.Whole(1, NAMES_VISIBLE);
    // Pattern and names are both put in upper case, so case does not matter; the answer keeps the
    // names as they were written.
    const std::string pattern = ToUpper(call.Text(2, "*"));
    std::vector<Value> found;
    for (const DefinedName& name : call.SheetNamed(0).names)
        if ((kinds & (name.hidden ? NAMES_HIDDEN : NAMES_VISIBLE)) && Matches(ToUpper(name.text), pattern))
            found.emplace_back(name.text);
    if (found.empty())
        return Value(Error{xlerrNA});
    // Values in braces are evaluated from left to right, so the size is read before the vector is
    // moved away.
    return Array{1, static_cast<int>(found.size()), std::move(found)};
}

Answer EvaluateText(Call& call)
{
    const std::string text = call.Text(0);
    Sheet& sheet = call.app.ActiveSheet();
    // R1C1 is tried first, so a text that works in both styles has its R1C1 meaning. The
    // evaluation lies inside the `try` too: a Refusal there also leads on to A1, and #VALUE! is
    // the answer once both have failed.
    for (const bool r1c1 : {true, false})
    {
        try
        {
            const Notation notation = call.app.CurrentNotation().InR1C1(r1c1);
            const Position cell = sheet.selection.active;
            const Formula formula = ParseFormula(text, call.app.Book(), notation, sheet.Id(), cell);
            return Evaluate(formula, call.app.Book(), sheet, cell, call.app.Functions());
        }
        catch (const Refusal&)
        {
            // Not a formula in this style.
        }
    }
    return Value(Error{xlerrValue});
}

constexpr Function FUNCTIONS[] = {
    {xlfGetWorkspace, 1, 1, GetWorkspace},
    {xlfGetCell, 1, 2, GetCell},
    {xlfGetFormula, 1, 1, GetFormula},
    {xlfGetDocument, 1, 2, GetDocument},
    {xlfGetWorkbook, 1, 2, GetWorkbook},
    {xlfGetWindow, 1, 2, GetWindow},
    {xlfActiveCell, 0, 0, ActiveCell},
    {xlfSelection, 0, 0, GetSelection},
    {xlfReftext, 1, 2, ReferenceText},
    {xlfCaller, 0, 0, GetCaller},
    {xlfNames, 0, 3, Names},
    {xlfEvaluate, 1, 1, EvaluateText},
};
} // namespace

const std::span<const Function> INFORMATION_FUNCTIONS = FUNCTIONS;
} // namespace spreadsheet
