/*
 * Runs one choice of values, from reading the request to changing the target's selections. Execute
 * gathers the choices, finds the one to start with, and lets either the test's answers or the
 * person's dialog set what is wanted. Apply then writes the changed ones. A cancelled run succeeds
 * but changes nothing.
 */
#include "standins/vnwatch/classes/selector.h"

#include <algorithm>

#include "include/dataobjs/dimension.h"
#include "include/selector.h"
#include "standins/vnwatch/classes/selector_dialog.h"
#include "standins/vnwatch/run_time.h"

namespace
{
using Choices = std::vector<DimensionChoice>;

Choices::iterator FindDimension(Choices& choices, std::string_view name)
{
    return std::ranges::find_if(choices, [name](const DimensionChoice& choice) { return choice.IsCalled(name); });
}

// These two leave in `choices` what is to be applied.
bool AskPerson(Choices& choices, size_t start)
{
    // The window shows this dimension first, so its values must be there before it opens.
    if (!choices[start].Load())
        return false;
    const INT_PTR answer = SelectorDialog(choices, start).Run();
    // With no choices left, Apply has nothing to do. Cancelling thus still answers true, and
    // SELECTOR_CHANGED stays FALSE.
    if (answer != IDOK)
        choices.clear();
    return answer == IDOK || answer == IDCANCEL || SelectorFails("The Selector's window could not be opened.");
}

bool AskTest(ISelectorAnswers& answers, const SelectorRequest& request, Choices& choices, size_t start)
{
    SelectorAnswer answer;
    if (!answers.Next(request, &answer))
        return false;
    // An answer without values leaves the choices unchanged, so the run succeeds like a cancelled
    // one.
    if (answer.count == 0)
        return true;

    // An empty dimension name means the one that the run starts with.
    const auto choice = *answer.dimension ? FindDimension(choices, answer.dimension) : choices.begin() + start;
    if (choice == choices.end())
        return SelectorFails(std::string(answer.dimension) + " is not among the dimensions to select from.");
    // Want must come after this, because Load sets the wanted values to those that the selection
    // holds.
    if (!choice->Load())
        return false;
    choice->Want({answer.values, answer.values + answer.count});
    return true;
}
} // namespace

Selector::Selector(IUnknown* outer, IUnknown** mapOut, DWORD flags) : HostObject(outer, mapOut, flags)
{
    AddPart<InterfacePart<IUnknown, Selector>>(*this, IID_ISelector);
}

BOOL Selector::Execute(ULONG_PTR action)
{
    if (action != SELECTOR_RUN)
        return FALSE;

    // Clients never take the dimension back, and their next run may be meant for none in particular.
    const std::string dimension = CompString(this, SELECTOR_DIMENSION);
    CompSetString(this, SELECTOR_DIMENSION, "");
    // Cleared before anything can fail, so that a failed run does not show the result of an
    // earlier one.
    CompWriteLong(this, SELECTOR_CHANGED, FALSE);

    Choices choices = ChoicesOf(CompObject(this, SELECTOR_TARGET), CompShort(this, SELECTOR_LABEL_KIND));
    if (choices.empty())
        return SelectorFails("The Selector has no dimension to select from.");
    const auto named = FindDimension(choices, dimension);
    // No name, or one that fits no dimension, starts with the first.
    const size_t start = named == choices.end() ? 0 : named - choices.begin();

    ISelectorAnswers* answers = TheRunTime().settings.selectorAnswers;
    const bool answered = answers
                              ? AskTest(*answers, {dimension.c_str(), CompLong(this, SELECTOR_MODE)}, choices, start)
                              : AskPerson(choices, start);
    return answered && Apply(choices);
}

bool Selector::Apply(Choices& choices)
{
    // Other measures may add dimensions to a cube and take some away, so they come last.
    std::ranges::stable_partition(choices, [](const auto& choice) { return choice.Name() != MEASURE_DIMENSION_NAME; });
    // With the measures on the first edge, measure, time, product are applied as time, product,
    // measure. A failure stops the loop but does not undo what was applied before it;
    // SELECTOR_CHANGED is set after each success, so it is already TRUE in that case.
    for (DimensionChoice& choice : choices)
    {
        if (!choice.IsChanged())
            continue;
        if (!choice.Apply())
            return false;
        CompWriteLong(this, SELECTOR_CHANGED, TRUE);
    }
    return true;
}
