// The commands that work on workbooks, on whole sheets and on Excel's settings.
#include "standins/spreadsheet/api/call.h"

namespace spreadsheet
{
namespace
{
constexpr int NEW_WORKSHEET = 1;
constexpr int STYLE_A1 = 1;
constexpr int STYLE_R1C1 = 2;

Answer InsertSheet(Call& call)
{
    if (call.Whole(0, NEW_WORKSHEET) != NEW_WORKSHEET)
        UnknownSelector(call.Whole(0));
    call.app.Book().InsertSheet();
    return Value(true);
}

Answer RenameSheet(Call& call)
{
    call.app.Book().Rename(call.SheetNamed(0), call.Text(1));
    return Value(true);
}

template <void (Workbook::*operation)(Sheet&)>
Answer OnNamedSheet(Call& call)
{
    (call.app.Book().*operation)(call.SheetNamed(0));
    return Value(true);
}

Answer UnhideSheet(Call& call)
{
    call.SheetNamed(0).hidden = false;
    return Value(true);
}

Answer OnDoubleClick(Call& call)
{
    call.SheetNamed(0).doubleClickMacro = call.Text(1, "");
    return Value(true);
}

Answer NewBook(Call& call)
{
    call.app.NewBook();
    return Value(true);
}

Answer CloseBook(Call& call)
{
    if (call.Flag(0, true))
        throw NotModelled("a workbook can only be closed without saving");
    call.app.CloseBook();
    return Value(true);
}

Answer SetCalculation(Call& call)
{
    const int mode = call.Whole(0, call.app.settings.calculation);
    if (mode < CALCULATION_AUTOMATIC || mode > CALCULATION_MANUAL)
        throw Refusal("not a calculation mode");
    call.app.settings.calculation = mode;
    return Value(true);
}

Answer SetReferenceStyle(Call& call)
{
    const int style = call.Whole(0);
    if (style != STYLE_A1 && style != STYLE_R1C1)
        throw Refusal("not a reference style");
    call.app.settings.r1c1 = style == STYLE_R1C1;
    return Value(true);
}

Answer Echo(Call& call)
{
    bool& updating = call.app.settings.screenUpdating;
    updating = call.Flag(0, !updating);
    return Value(true);
}

Answer SetErrorHandling(Call& call)
{
    call.app.settings.errorHandling = call.Flag(0, true);
    return Value(true);
}

Answer ShowMessage(Call& call)
{
    call.app.settings.statusText = call.Flag(0, false) ? call.Text(1, "") : "";
    return Value(true);
}

template <bool enabled>
Answer SetMessages(Call& call)
{
    call.app.settings.messagesEnabled = enabled;
    return Value();
}

Answer GetWindowHandle(Call& call)
{
    return Integer{static_cast<short>(LOWORD(call.app.window))};
}

constexpr Function FUNCTIONS[] = {
    {xlcWorkbookInsert, 0, 1, InsertSheet},
    {xlcWorkbookName, 2, 2, RenameSheet},
    {xlcWorkbookSelect, 1, 3, OnNamedSheet<&Workbook::Activate>},
    {xlcActivate, 0, 2, OnNamedSheet<&Workbook::Activate>},
    {xlcWorkbookHide, 0, 2, OnNamedSheet<&Workbook::Hide>},
    {xlcWorkbookDelete, 0, 1, OnNamedSheet<&Workbook::Delete>},
    {xlcWorkbookUnhide, 1, 1, UnhideSheet},
    {xlcOnDoubleclick, 1, 2, OnDoubleClick},
    {xlcNew, 0, 3, NewBook},
    {xlcClose, 0, 2, CloseBook},
    {xlcOptionsCalculation, 0, 11, SetCalculation},
    {xlcOptionsGeneral, 1, 14, SetReferenceStyle},
    {xlfEcho, 0, 1, Echo},
    {xlcEcho, 0, 1, Echo},
    {xlcError, 1, 2, SetErrorHandling},
    {xlcMessage, 1, 2, ShowMessage},
    {xlEnableXLMsgs, 0, 0, SetMessages<true>},
    {xlDisableXLMsgs, 0, 0, SetMessages<false>},
    {xlGetHwnd, 0, 0, GetWindowHandle},
};
} // namespace

const std::span<const Function> WORKBOOK_COMMANDS = FUNCTIONS;
} // namespace spreadsheet
