#include "sheet/query/data_reference.h"

#include "sheet/app/globals.h"
#include "sheet/excel/excel_session.h"
#include "sheet/query/query_doc.h"
#include "sheet/session/session.h"
#include "support/server_text.h"

namespace
{

struct Pair
{
    std::string dimension;
    std::string member;
};

} // namespace

BOOL BuildCellQDR(CQueryDoc& document, int dataRow, int dataColumn, std::string& text, std::string& database,
                  int& measureFlag, BOOL escaped)
{
    text.clear();
    database.clear();
    measureFlag = 0;
    CAddInSession* const session = Session();
    if (!session)
        return FALSE;

    std::string measure;
    std::vector<Pair> pairs;
    const long positions[] = {dataColumn, dataRow, 0};
    for (int edge = 0; edge < EDGE_COUNT; ++edge)
    {
        std::vector<std::string> names, members;
        int measureIndex = -1;
        if (!document.MembersAtPosition(edge, positions[edge], names, members, measureIndex))
            return FALSE;
        for (int i = 0; i < static_cast<int>(names.size()); ++i)
        {
            if (i != measureIndex)
            {
                pairs.push_back({names[i], members[i]});
                continue;
            }
            measure = members[i];
            if (document.measureList)
            {
                document.measureList->GetDatabaseOfName(measure, database);
                measureFlag = document.measureList->GetFlagOfName(measure);
            }
        }
    }
    if (measure.empty())
        return FALSE;

    // Inside a quoted argument the server reads the reference's own literals only after undoing one level.
    text = measure + "(";
    for (const Pair& pair : pairs)
    {
        if (!session->IsDimensionValue(measure, pair.dimension))
            continue;
        if (escaped)
            text += pair.dimension + " \\'" + EscapeForServer(EscapeForServer(pair.member)) + "\\' ";
        else
            text += pair.dimension + " '" + EscapeForServer(pair.member) + "' ";
    }
    text += ")";
    return TRUE;
}
