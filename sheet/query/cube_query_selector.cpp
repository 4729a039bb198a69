// The Selector on a query, until the selections fit the budget.
#include "framework/framework.h"
#include "sheet/query/cube_query.h"
#include "sheet/query/query_doc.h"
#include "sheet/session/session.h"

// Puts the add-in's mode on the Selector around the loop and hands back the loop's answer.
long CCubeQuery::RunSelector(CQueryDoc& document, std::string_view text)
{
    if (!HasCube() || !HasSelector())
        return 0;
    long savedState = 0;
    CompReadLong(selector.Get(), SELECTOR_MODE, &savedState);
    CompWriteLong(selector.Get(), SELECTOR_MODE, SELECTOR_RUN_BY_ADD_IN);
    // Runs on each way out of the function, so the user's mode comes back after a failed run too.
    ScopeExit restore([&] { CompWriteLong(selector.Get(), SELECTOR_MODE, savedState); });

    return RunSelectorLoop(document, text);
}

// Answers 0 both for a failed run and for one that changed nothing.
long CCubeQuery::RunSelectorLoop(CQueryDoc& document, std::string_view text)
{
    if (!HasCube() || !HasSelector())
        return 0;
    // An empty text writes nothing, so the property keeps what it held.
    if (!text.empty())
        CompSetString(selector.Get(), SELECTOR_DIMENSION, text);
    // Runs at least once. The lengths of each pass are stored before the total is judged, and a
    // total that is refused starts the Selector again.
    do
    {
        if (!selector->Execute(SELECTOR_RUN))
        {
            ShowPendingErrors();
            if (CAddInSession* const session = Session())
                session->SetHostReady(1);
            return 0;
        }
        ShowPendingErrors();
        document.CheckSelectionLengths(SelectionLengths::Store);
    } while (!document.CheckSelectionTotal());
    long changed = 0;
    CompReadLong(selector.Get(), SELECTOR_CHANGED, &changed);
    return changed;
}
