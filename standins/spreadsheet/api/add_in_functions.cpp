// How an add-in makes itself known: registered functions, menus and menu items.
#include "standins/spreadsheet/api/call.h"

namespace spreadsheet
{
namespace
{
constexpr int WORKSHEET_MENU_BAR = 1;

Answer GetName(Call& call)
{
    // The add-in's path doubles as its name here, the same path that Register and RegisterId
    // compare with their first argument.
    return Value(call.app.addIn.Path());
}

// Id 0 stands for "no function" and becomes #VALUE!, so a real registration must have an id other
// than 0.
Value IdOrError(int id)
{
    return id ? Value(static_cast<double>(id)) : Value(Error{xlerrValue});
}

Answer Register(Call& call)
{
    AddIn& addIn = call.app.addIn;
    // A path that is not the add-in's own gets the error value as an ordinary answer; the call
    // itself still succeeds.
    if (!addIn.IsAt(call.Text(0)))
        return IdOrError(0);
    // With no type text the add-in itself is asked to register the procedure, and its answer is
    // passed on unchanged.
    if (!call.Has(2))
        return addIn.AskToRegister(call.Text(1));
    return IdOrError(addIn.Register(call.Text(1), call.Text(2), call.Text(3, "")));
}

Answer RegisterId(Call& call)
{
    // Id 0 covers both another path and a procedure not registered yet. Both go on to Register,
    // which tests the path again and so turns the first case into #VALUE!.
    const int id = call.app.addIn.IsAt(call.Text(0)) ? call.app.addIn.IdOf(call.Text(1)) : 0;
    return id ? Answer(IdOrError(id)) : Register(call);
}

Answer Unregister(Call& call)
{
    return Value(call.app.addIn.Unregister(call.Whole(0)));
}

Answer SetName(Call& call)
{
    if (call.Has(1))
        throw NotModelled("names can only be deleted");
    call.app.addIn.ForgetName(call.Text(0));
    return Value(true);
}

MenuBar& BarOf(const Call& call)
{
    if (call.Whole(0) != WORKSHEET_MENU_BAR)
        UnknownSelector(call.Whole(0));
    return call.app.menus;
}

// A text, or a position counted from 1.
MenuBar::Key KeyOf(const Call& call, size_t index)
{
    // MenuBar counts from 0, so position 3 becomes key 2, while a text is passed on as it is.
    return call.IsText(index) ? MenuBar::Key(call.Text(index)) : MenuBar::Key(call.Whole(index) - 1);
}

// The columns of a menu table are the text, the macro, a key, the status text and a help topic.
std::vector<MenuItem> ItemsOf(const Call& call, size_t index)
{
    const Array table = ReadArray(call.Oper(index));
    std::vector<MenuItem> items;
    for (int row = 0; row < table.rows; ++row)
    {
        // Columns that the table lacks read as empty text, so a table with texts alone will do. In
        // a table three columns wide, row 2, column 1 is value 2 * 3 + 1 = 7.
        const auto text = [&](int column) {
            return column < table.columns ? ToText(table.values[row * table.columns + column]) : "";
        };
        // The item outlives this call, so it holds its own copy of the macro name and refers to
        // the Application, not to `call`.
        const auto run = [&app = call.app, macro = text(1)] { return app.Run(macro); };
        items.push_back({text(0), run, text(3)});
    }
    return items;
}

Value PositionOrError(std::optional<int> position)
{
    // Positions go out counted from 1: 0 becomes 1, and no position becomes #N/A.
    return position ? Value(*position + 1.0) : Value(Error{xlerrNA});
}

Answer AddMenu(Call& call)
{
    MenuBar& bar = BarOf(call);
    const std::vector<MenuItem> rows = ItemsOf(call, 1);
    const std::optional<int> before = call.Has(2) ? bar.FindMenu(KeyOf(call, 2)) : std::nullopt;
    const int position = bar.AddMenu(rows.front().text, before);
    // Row 0 names the menu and the rest become its items, so four rows give three items. ReadArray
    // refuses an empty table, which is why `front` and `subspan(1)` have a row to work on.
    bar.AddItems(position, std::span(rows).subspan(1));
    return PositionOrError(position);
}

Answer AddCommand(Call& call)
{
    return PositionOrError(BarOf(call).AddItems(KeyOf(call, 1), ItemsOf(call, 2)));
}

Answer DeleteBarMenu(Call& call)
{
    BarOf(call).RemoveBarMenu(KeyOf(call, 1));
    return Value(true);
}

Answer DeleteCommand(Call& call)
{
    BarOf(call).RemoveItem(KeyOf(call, 1), KeyOf(call, 2));
    return Value(true);
}

// The position of a menu, or of one of its items.
Answer FindOnBar(Call& call)
{
    MenuBar& bar = BarOf(call);
    const std::optional<int> menu = bar.FindMenu(KeyOf(call, 1));
    // A third argument that is missing or 0 asks for the menu itself. The test for text comes
    // first, so that an item's name is not read as a number.
    if (!menu || (!call.IsText(2) && call.Whole(2, 0) == 0))
        return PositionOrError(menu);

    // An item that is asked for by position answers with its text.
    const std::optional<int> item = bar.FindItem(*menu, KeyOf(call, 2));
    return item && !call.IsText(2) ? Value(bar.ItemTexts(*menu)[*item]) : PositionOrError(item);
}

// Perform checks the two counts before it runs a handler. Register accepts up to xlMaxArguments
// but reads just the first four.
constexpr Function FUNCTIONS[] = {
    {xlGetName, 0, 0, GetName},           {xlfRegister, 2, xlMaxArguments, Register},
    {xlfRegisterId, 2, 3, RegisterId},    {xlfUnregister, 1, 1, Unregister},
    {xlfSetName, 1, 2, SetName},          {xlfGetBar, 2, 3, FindOnBar},
    {xlfAddMenu, 2, 3, AddMenu},          {xlfAddCommand, 3, 3, AddCommand},
    {xlfDeleteMenu, 2, 2, DeleteBarMenu}, {xlfDeleteCommand, 3, 3, DeleteCommand},
};
} // namespace

const std::span<const Function> ADD_IN_FUNCTIONS = FUNCTIONS;
} // namespace spreadsheet
