#include "sheet/query/data_reference.h"

#include "sheet/base/excel/calls.h"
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

// What names one data cell: its measure and the members of the other dimensions on every edge.
struct CellMembers
{
    std::string measure;
    std::vector<Pair> pairs;
};

// The measure list knows the measure's database and formula flag.
void NoteMeasure(const CQueryDoc& document, const std::string& measure, std::string& database, int& measureFlag)
{
    document.Measures().GetDatabaseOfName(measure, database);
    measureFlag = document.Measures().GetFlagOfName(measure);
}

bool ReadCellMembers(const CQueryDoc& document, int dataRow, int dataColumn, CellMembers& cell, std::string& database,
                     int& measureFlag)
{
    const long positions[] = {dataColumn, dataRow, 0};
    for (int edge = 0; edge < EDGE_COUNT; ++edge)
    {
        std::vector<std::string> names, members;
        int measureIndex = -1;
        if (!document.MembersAtPosition(edge, positions[edge], names, members, measureIndex))
            return false;
        for (int i = 0; i < static_cast<int>(names.size()); ++i)
        {
            if (i != measureIndex)
            {
                cell.pairs.push_back({names[i], members[i]});
                continue;
            }
            cell.measure = members[i];
            NoteMeasure(document, cell.measure, database, measureFlag);
        }
    }
    return true;
}

// Only the dimensions of the measure take part.
std::string ReferenceText(CAddInSession& session, const CellMembers& cell, Quoting quoting)
{
    // Inside a quoted argument the server reads the reference's own literals only after undoing one level.
    std::string text = cell.measure + "(";
    for (const Pair& pair : cell.pairs)
    {
        if (!session.IsDimensionValue(cell.measure, pair.dimension))
            continue;
        if (quoting == Quoting::InsideQuotedArgument)
            text += pair.dimension + " \\'" + EscapeForServer(EscapeForServer(pair.member)) + "\\' ";
        else
            text += pair.dimension + " '" + EscapeForServer(pair.member) + "' ";
    }
    return text + ")";
}

} // namespace

BOOL BuildCellQDR(CQueryDoc& document, int dataRow, int dataColumn, std::string& text, std::string& database,
                  int& measureFlag, Quoting quoting)
{
    text.clear();
    database.clear();
    measureFlag = 0;
    CAddInSession* const session = Session();
    if (!session)
        return FALSE;
    CellMembers cell;
    if (!ReadCellMembers(document, dataRow, dataColumn, cell, database, measureFlag) || cell.measure.empty())
        return FALSE;
    text = ReferenceText(*session, cell, quoting);
    return TRUE;
}
