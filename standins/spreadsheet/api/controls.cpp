// Drop-downs and labels on the active sheet. The commands work on the selected one.
#include "standins/spreadsheet/api/call.h"

#include "support/text.h"

namespace spreadsheet
{
namespace
{
constexpr int OBJECT_TYPE = 1;
constexpr int OBJECT_TOP_LEFT = 4;
constexpr int OBJECT_BOTTOM_RIGHT = 7;
constexpr int OBJECT_ID = 49;
constexpr int OBJECT_NAME = 50;
constexpr int OBJECT_CHOSEN_ITEM = 62;
constexpr int PLACEMENT_FREE = 3;

// Lets the lookups below treat "not found" as a failed call instead of passing null pointers on.
Control& Existing(Control* control)
{
    if (!control)
        throw Refusal("there is no such control on the active sheet");
    return *control;
}

Control& Selected(const Call& call)
{
    Sheet& sheet = call.app.ActiveSheet();
    // The selection keeps an id, not a pointer, so the control is looked up afresh for each
    // command, even after the list of controls has changed.
    return Existing(sheet.FindControl(sheet.selection.control));
}

Control& SelectedDropDown(const Call& call)
{
    Control& control = Selected(call);
    if (control.type != Control::Type::DropDown)
        throw Refusal(control.name + " is no drop-down");
    return control;
}

// By name, by id, or the selected one.
Control& ControlOf(const Call& call, size_t index)
{
    if (!call.Has(index))
        return Selected(call);
    Sheet& sheet = call.app.ActiveSheet();
    return Existing(call.IsText(index) ? sheet.FindControl(call.Text(index)) : sheet.FindControl(call.Whole(index)));
}

Control::Corner CornerOf(const Call& call, size_t index)
{
    // A corner takes three arguments in a row: a cell and two numbers. Create reads one at 1 to 3
    // and the other at 4 to 6, which leaves 7 for the label. A missing cell means the active one.
    return {call.RangeOf(index).area.first, call.Number(index + 1), call.Number(index + 2)};
}

Answer Create(Call& call)
{
    Control control{.type = static_cast<Control::Type>(call.Whole(0))};
    // The cast above accepts any number, so this test has to come before the type is used.
    if (control.type != Control::Type::DropDown && control.type != Control::Type::Label)
        UnknownSelector(call.Whole(0));
    control.topLeft = CornerOf(call, 1);
    control.bottomRight = CornerOf(call, 4);
    control.label = call.Text(7, "");
    // Comes after all arguments are read, so a refused call uses up no id. Both types share the
    // workbook's counter: after "Drop Down 3" the next label is "Label 4".
    control.id = ++call.app.Book().lastControlId;
    control.name = Format("%s %d", control.type == Control::Type::Label ? "Label" : "Drop Down", control.id);

    Sheet& sheet = call.app.ActiveSheet();
    sheet.controls.push_back(control);
    // AddItem, Rename and the other commands work on the selected control, so a new one can be
    // filled at once.
    sheet.selection.control = control.id;
    return Value(control.name);
}

Answer SetProperties(Call& call)
{
    // Called only for its refusal when no control is selected; the placement itself is not stored.
    Selected(call);
    if (call.Whole(0) != PLACEMENT_FREE)
        UnknownSelector(call.Whole(0));
    return Value(true);
}

Answer AddItem(Call& call)
{
    SelectedDropDown(call).items.push_back(call.Text(0));
    return Value(true);
}

Answer SelectItem(Call& call)
{
    Control& control = SelectedDropDown(call);
    const int number = call.Whole(0);
    // Item 0 is allowed and means no choice, so three items accept the numbers 0 to 3.
    if (number < 0 || number > std::ssize(control.items))
        throw Refusal(Format("%s has no item %d", control.name.c_str(), number));
    // Stored counted from 0: item 2 becomes 1, and no choice becomes -1.
    control.chosen = number - 1;
    return Value(true);
}

Answer Rename(Call& call)
{
    Selected(call).name = call.Text(0);
    return Value(true);
}

Answer AssignMacro(Call& call)
{
    const std::string macro = call.Text(0, "");
    // A leading equals sign is dropped, so "=Run" is stored as "Run". A missing argument leaves
    // the control without a macro.
    Selected(call).macro = macro.substr(macro.starts_with('=') ? 1 : 0);
    return Value(true);
}

Answer Describe(Call& call)
{
    // The control is looked up before the selector is read, so a missing control is refused
    // whatever was asked.
    const Control& control = ControlOf(call, 1);
    switch (const int selector = call.Whole(0))
    {
    case OBJECT_TYPE:
        return Value(static_cast<double>(control.type));
    case OBJECT_TOP_LEFT:
        return Value(CellText(control.topLeft.cell, call.app.CurrentNotation()));
    case OBJECT_BOTTOM_RIGHT:
        return Value(CellText(control.bottomRight.cell, call.app.CurrentNotation()));
    case OBJECT_ID:
        return Value(static_cast<double>(control.id));
    case OBJECT_NAME:
        return Value(control.name);
    case OBJECT_CHOSEN_ITEM:
        return control.chosen < 0 ? Value(Error{xlerrNA}) : Value(static_cast<double>(control.chosen));
    default:
        UnknownSelector(selector);
    }
}

constexpr Function FUNCTIONS[] = {
    {xlfCreateObject, 7, 11, Create}, {xlcObjectProperties, 1, 2, SetProperties},
    {xlcAddListItem, 1, 1, AddItem},  {xlcSelectListItem, 1, 1, SelectItem},
    {xlcRenameObject, 1, 1, Rename},  {xlcAssignToObject, 0, 1, AssignMacro},
    {xlfGetObject, 1, 5, Describe},
};
} // namespace

const std::span<const Function> CONTROL_FUNCTIONS = FUNCTIONS;
} // namespace spreadsheet
