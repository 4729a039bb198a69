/*
 * Runs the Selector component of a query's cube, repeats it while the selection total fails its
 * check, and reports whether the component says that something changed.
 */
#include "sheet/commands/selector_loop.h"

#include "framework/module_app.h"
#include "framework/properties.h"
#include "include/selector.h"
#include "sheet/query/query_doc.h"
#include "sheet/session/session.h"

bool RunSelectorForCommand(CQueryDoc& query, std::string_view dimension)
{
    IComponent* const selector = query.Cube().Selector();
    if (!selector || !query.Cube().HasCube())
        return false;
    if (!dimension.empty())
        CompSetString(selector, SELECTOR_DIMENSION, dimension);
    do
    {
        const BOOL ran = selector->Execute(SELECTOR_RUN);
        ShowPendingErrors();
        if (!ran)
        {
            if (CAddInSession* const session = Session())
                session->SetHostReady(1);
            return false;
        }
        // Lengths are stored on each pass, before the total is checked.
        query.CheckSelectionLengths(SelectionLengths::Store);
    } while (!query.CheckSelectionTotal());
    long changed = 0;
    // A property that cannot be read counts as no change.
    return CompReadLong(selector, SELECTOR_CHANGED, &changed) && changed != 0;
}
