// A query's measure list from its cube, as the session knows the measures.
#include <algorithm>

#include "sheet/query/cube_query.h"
#include "sheet/query/measure_list.h"
#include "sheet/session/session.h"

void CMeasureList::RebuildFromCube(const CCubeQuery& cube)
{
    RemoveAll();
    const long count = cube.GetMeasureCount();
    if (count < 0)
        return;
    for (int i = 0; i < count; ++i)
    {
        std::string name;
        cube.GetMeasureName(i, name);
        SetEntry(i, "", name, "", 0);
    }
    CAddInSession* const session = Session();
    if (!session)
        return;

    // Each attached database is listed once, in order; a measure takes the first that has it.
    std::vector<bool> found(count, false);
    for (const std::string& database : std::vector(session->attachedNames))
    {
        session->SelectDatabase(database);
        for (int i = 0; i < count; ++i)
        {
            const auto at = std::ranges::find(session->measureNames, names[i]);
            if (found[i] || at == session->measureNames.end())
                continue;
            const size_t j = at - session->measureNames.begin();
            SetEntry(i, session->measureLabels[j], names[i], database, session->measureFlags[j]);
            found[i] = true;
        }
        if (std::ranges::all_of(found, [](bool measure) { return measure; }))
            break;
    }
}
