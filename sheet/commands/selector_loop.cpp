#include "sheet/commands/selector_loop.h"

#include "framework/module_app.h"
#include "framework/properties.h"
#include "sheet/query/query_doc.h"

bool RunSelectorForCommand(CQueryDoc& query, std::string_view dimension)
{
    IComponent* const selector = query.cubeQuery ? query.cubeQuery->Selector() : nullptr;
    if (!selector || !query.cubeQuery->HasCube())
        return false;
    if (!dimension.empty())
        CompSetString(selector, SELECTORPROP_DIMENSION, dimension);
    do
    {
        const BOOL ran = selector->Execute(SELECTOR_EXECUTE);
        if (IRarizaDervices* const services = HostServices())
            services->ShowErrors();
        if (!ran)
            return false;
        query.CheckSelectionLengths(true);
    } while (!query.CheckSelectionTotal());
    long changed = 0;
    return CompReadLong(selector, SELECTORPROP_CHANGED, &changed) && changed != 0;
}
