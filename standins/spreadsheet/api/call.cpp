/*
 * Carries a call from the add-in to its handler and the answer back. Dispatch takes the host
 * pointer as the Application, and Perform looks up the function, checks the argument count, wraps
 * the arguments in a Call and runs the handler; the pool then turns the Answer into the result.
 * Handlers convert arguments through Call only when they ask for them, and a conversion that fails
 * throws a Refusal. That unwinds to Dispatch, which logs it and answers with a failure code and
 * #VALUE!. Changes a handler made before it threw are not undone.
 */
#include "standins/spreadsheet/api/call.h"

#include "support/text.h"

namespace spreadsheet
{
namespace
{
// Turns an empty conversion result into a Refusal, so that the getters below can chain optionals
// and check once at the end.
template <class T>
T Required(const std::optional<T>& converted)
{
    if (!converted)
        throw Refusal("an argument is missing or of the wrong type");
    return *converted;
}

const Function* FindFunction(int number)
{
    // Built at the first lookup and kept. The pointers lead into the arrays behind the spans, not
    // into the loop's copy of a span. If a number occurred twice, `emplace` would keep the first
    // entry.
    static const auto functions = [] {
        std::unordered_map<int, const Function*> all;
        for (const auto table : {VALUE_FUNCTIONS, INFORMATION_FUNCTIONS, SHEET_COMMANDS, WORKBOOK_COMMANDS,
                                 CONTROL_FUNCTIONS, ADD_IN_FUNCTIONS})
            for (const Function& function : table)
                all.emplace(function.number, &function);
        return all;
    }();
    const auto found = functions.find(number);
    return found == functions.end() ? nullptr : found->second;
}

int Perform(Application& app, int number, LPXLOPER result, std::span<LPXLOPER> arguments)
{
    const Function* function = FindFunction(number);
    if (!function)
        throw NotModelled("unknown function");
    // A wrong count is returned, not thrown, so it has its own code; Dispatch still fills the
    // result with #VALUE!.
    if (arguments.size() < function->leastArguments || arguments.size() > function->mostArguments)
    {
        app.probe.complaints.push_back(Format("function %d: %zu arguments", number, arguments.size()));
        return xlretInvCount;
    }
    // Comes before the handler, so a call refused here has changed nothing in the workbook.
    if (app.probe.refuses && app.probe.refuses(number))
        throw Refusal("refused by the test");

    Call call(app, arguments);
    const Answer answer = function->handler(call);
    // Without a place for the result nothing is taken from the pool, so no block is left that the
    // caller could not free.
    if (result)
        *result = app.pool.HandOut(answer, number);
    return xlretSuccess;
}
} // namespace

const XLOPER& Call::Oper(size_t index) const
{
    // Static, because a reference to it is returned. An index past the end and a null pointer both
    // read as missing, so handlers may ask for optional arguments without checking the count.
    static constexpr XLOPER MISSING{{}, xltypeMissing};
    return index < m_arguments.size() && m_arguments[index] ? *m_arguments[index] : MISSING;
}

bool Call::Has(size_t index) const
{
    // An empty value counts as absent too, so it also gets the fallback.
    const WORD type = TypeOf(Oper(index));
    return type != xltypeMissing && type != xltypeNil;
}

Value Call::ValueAt(size_t index) const
{
    if (!IsReference(Oper(index)))
        return ReadValue(Oper(index));
    const Range range = RangeOf(index);
    return range.sheet.At(range.area.first).value;
}

std::string Call::Text(size_t index) const
{
    const Value value = ValueAt(index);
    // An error value has no text, even when it comes from a referenced cell. A reference to an
    // empty cell passes, since Has looks at the argument and not at the cell.
    if (!Has(index) || std::holds_alternative<Error>(value))
        throw Refusal("a text is missing");
    return ToText(value);
}

std::string Call::Text(size_t index, std::string_view fallback) const
{
    return Has(index) ? Text(index) : std::string(fallback);
}

double Call::Number(size_t index) const
{
    return Required(Has(index) ? ToNumber(ValueAt(index)) : std::nullopt);
}

int Call::Whole(size_t index, std::optional<int> fallback) const
{
    // The fallback stands in for an absent argument only; one that is present but does not convert
    // is refused.
    return Required(Has(index) ? ToInteger<int>(ValueAt(index)) : fallback);
}

bool Call::Flag(size_t index, bool fallback) const
{
    return Has(index) ? Required(ToBoolean(ValueAt(index))) : fallback;
}

Sheet& Call::SheetOf(size_t index) const
{
    const XLOPER& oper = Oper(index);
    if (!IsReference(oper))
        throw Refusal("not a reference");
    // An SRef carries no sheet, and sheet id 0 names none; both mean the current sheet.
    const bool namesSheet = TypeOf(oper) == xltypeRef && oper.val.mref.idSheet != 0;
    return namesSheet ? app.SheetWithId(oper.val.mref.idSheet) : app.CurrentSheet();
}

std::vector<Area> Call::AreasOf(size_t index) const
{
    const XLOPER& oper = Oper(index);
    if (TypeOf(oper) == xltypeSRef)
        return {ReadArea(oper.val.sref.ref)};
    if (TypeOf(oper) != xltypeRef || !oper.val.mref.lpmref || oper.val.mref.lpmref->count == 0)
        throw Refusal("not a reference to cells");

    std::vector<Area> areas;
    // `reftbl` is declared with one element, but `count` of them lie in memory one after another.
    for (const XLREF& reference : std::span(&oper.val.mref.lpmref->reftbl[0], oper.val.mref.lpmref->count))
        areas.push_back(ReadArea(reference));
    return areas;
}

Range Call::RangeOf(size_t index) const
{
    if (!Has(index))
        return {app.ActiveSheet(), Area::Of(app.ActiveSheet().selection.active)};

    // SheetOf refuses anything but a reference, so below here the argument is either an SRef or a
    // Ref.
    Sheet& sheet = SheetOf(index);
    const XLOPER& oper = Oper(index);
    if (TypeOf(oper) == xltypeSRef)
        return {sheet, ReadArea(oper.val.sref.ref)};
    if (!oper.val.mref.lpmref || oper.val.mref.lpmref->count != 1)
        throw Refusal("not a reference to one area");
    return {sheet, ReadArea(oper.val.mref.lpmref->reftbl[0])};
}

Sheet& Call::SheetNamed(size_t index) const
{
    return Has(index) ? app.Book().SheetNamed(Text(index)) : app.ActiveSheet();
}

const std::vector<Area>& Call::SelectedAreas() const
{
    const Selection& selection = app.ActiveSheet().selection;
    if (selection.control)
        throw Refusal("a control is selected");
    return selection.areas;
}

void UnknownSelector(int selector)
{
    throw NotModelled(Format("unknown selector %d", selector));
}

int Dispatch(void* host, int function, LPXLOPER result, int count, LPXLOPER arguments[])
{
    Application& app = *static_cast<Application*>(host);
    const Stopwatch::Scope timed(app.probe.insideCalls, true);
    app.RedrawLater();

    // Stays at failure unless Perform returns, so each catch block only has to log.
    int code = xlretFailed;
    try
    {
        code = Perform(app, function, result, std::span(arguments, count));
    }
    catch (const Refusal& refusal)
    {
        // NotModelled is caught as a Refusal as well; the cast sorts it into the complaints, apart
        // from the refusals.
        auto& log = dynamic_cast<const NotModelled*>(&refusal) ? app.probe.complaints : app.probe.refusals;
        log.push_back(Format("function %d: %s", function, refusal.what()));
    }
    catch (const std::bad_alloc&)
    {
        app.probe.refusals.push_back(Format("function %d: out of memory", function));
    }

    // An error value needs no text storage, hence the null, and leaves the add-in nothing to free.
    if (code != xlretSuccess && result)
        *result = MakeOper(Error{xlerrValue}, nullptr);
    return code;
}
} // namespace spreadsheet
