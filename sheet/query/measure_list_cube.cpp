// A query's measure list from its cube, as the session knows the measures.
#include "sheet/app/globals.h"
#include "sheet/query/cube_query.h"
#include "sheet/query/measure_list.h"
#include "sheet/session/session.h"

void CMeasureList::RebuildFromCube(const CCubeQuery& cube)
{
    RemoveAll();
    const long count = cube.GetMeasureCount();
    for (int i = 0; i < count; ++i)
    {
        std::string name, label, database;
        cube.GetMeasureName(i, name);
        int flag = 0;
        if (CAddInSession* const session = Session(); !session || !session->FindMeasure(name, label, database, flag))
        {
            label.clear();
            database.clear();
            flag = 0;
        }
        SetEntry(i, label, name, database, static_cast<BYTE>(flag));
    }
}
