// Queries built by a program rather than by the wizard: create one, give it measures, build its cube, lay it out,
// set its start cell and run it onto the worksheet. All the state lives in the query document, found again by its
// identifier.
#include "sheet/api/macro_api.h"
#include "sheet/api/text_results.h"
#include "sheet/base/excel/cells.h"
#include "sheet/base/excel/excel_session.h"
#include "sheet/commands/command_steps.h"
#include "sheet/query/query_doc.h"
#include "sheet/query/query_manager.h"
#include "sheet/session/session.h"
#include "support/text.h"

namespace
{

CQueryDoc* QueryNamed(const char* identifier)
{
    CQueryManager* const manager = QueryManager();
    return manager && identifier ? manager->FindOrLoadQuery(identifier) : nullptr;
}

// A placed query's ids change when its workbook is opened again.
CQueryDoc* RelinkedQuery(const char* identifier)
{
    CQueryDoc* const document = QueryNamed(identifier);
    if (document)
        document->RelinkSheetIds();
    return document;
}

// The query's cube, with the dimension's edge and position in it.
CCubeQuery* LocatedDimension(CQueryDoc* document, const char* dimension, int& edge, int& position)
{
    if (!document)
        return nullptr;
    return document->Cube().LocateDimension(TextOrEmpty(dimension), edge, position) ? &document->Cube() : nullptr;
}

// Named by the query manager's rule; "" when no query could be made.
std::string NewQuery()
{
    CQueryManager* const manager = QueryManager();
    const CQueryDoc* const document = manager ? manager->CreateQuery(QUERY_NEW, nullptr) : nullptr;
    return document ? document->Sheets().name : std::string();
}

} // namespace

BSTR WINAPI VNCreateQuery()
{
    return AsBstr<NewQuery>();
}

const char* WINAPI VNMCreateQuery()
{
    return AsTwin<NewQuery>();
}

int WINAPI VNAddMeasure(const char* query, const char* measure, const char* database)
{
    const std::string_view databaseName = TextOrEmpty(database), measureName = TextOrEmpty(measure);
    CQueryDoc* const document = databaseName.empty() ? nullptr : QueryNamed(query);
    CAddInSession* const session = Session();
    if (!document || !session || session->SelectDatabase(databaseName) <= 0)
        return FALSE;
    const auto found = std::ranges::find(session->measureNames, measureName);
    if (found == session->measureNames.end())
        return FALSE;
    const size_t index = found - session->measureNames.begin();
    document->Measures().Add(index < session->measureLabels.size() ? session->measureLabels[index] : "", measureName,
                             databaseName, index < session->measureFlags.size() ? session->measureFlags[index] : 0);
    return TRUE;
}

int WINAPI VNRemoveMeasure(const char* query, const char* measure)
{
    CQueryDoc* const document = QueryNamed(query);
    if (!document)
        return FALSE;
    return document->Measures().RemoveAt(document->Measures().IndexOfName(TextOrEmpty(measure)));
}

int WINAPI VNCreateCube(const char* query)
{
    CQueryDoc* const document = QueryNamed(query);
    if (!document)
        return FALSE;
    // A failed call leaves the query with an empty cube.
    document->NewCube();
    if (!Session() || document->Measures().IsEmpty())
        return FALSE;
    // By the names the entries were added with: labels need not be unique.
    std::string measures;
    for (const std::string& name : document->Measures().names)
        measures += name + '\n';
    measures.pop_back();
    if (!document->Cube().CreateCube(measures))
        return FALSE;
    document->RefreshDimensions();
    return TRUE;
}

int WINAPI VNSetDimensionEdge(const char* query, const char* dimension, short edge, short position, int swap)
{
    CQueryDoc* const document = RelinkedQuery(query);
    int fromEdge = 0, fromPosition = 0;
    CCubeQuery* const cube = LocatedDimension(document, dimension, fromEdge, fromPosition);
    if (!cube || !cube->MoveNode(edge, position, fromEdge, fromPosition, swap != 0))
        return FALSE;
    document->RefreshDimensions();
    return TRUE;
}

int WINAPI VNSetScript(const char* query, const char* dimension, const char* script, const char* sortScript)
{
    int edge = 0, position = 0;
    CCubeQuery* const cube = LocatedDimension(QueryNamed(query), dimension, edge, position);
    return cube && cube->SetNodeScripts(edge, position, TextOrEmpty(script), TextOrEmpty(sortScript));
}

int WINAPI VNSetStartingCell(const char* query, short row, short column, const char* sheet)
{
    CQueryDoc* const document = RelinkedQuery(query);
    if (!document)
        return FALSE;
    const CExcelSession excel;
    const std::string address = GetCellAddress(row, column);
    if (address.empty())
        return FALSE;
    document->CheckSelectionLengths(SelectionLengths::Store);
    return document->SetStartCell(std::string(TextOrEmpty(sheet)) + '!' + address);
}

int WINAPI VNRunQuery(const char* query)
{
    const CExcelSession excel;
    CQueryDoc* const document = RelinkedQuery(query);
    if (!document)
        return FALSE;
    // Where the query stands now, which a new start cell may leave for another sheet.
    const SheetRange placedAt = document->Layout().StartRef();
    if (!document->CheckSelectionLengths(SelectionLengths::Store) || !document->CheckDimensionCount() ||
        !document->CheckNoEmptyDimension() || !document->CheckSelectionTotal() || !document->CheckEdgePlacement() ||
        !document->SetStartCell(std::string(document->Layout().StartCellText())))
        return FALSE;
    const NewArea placed = PlaceQuery(*document, placedAt);
    if (placed == NewArea::NotRun)
        return FALSE;
    if (CAddInSession* const session = Session())
        session->ClearDatabaseChanges();
    return placed == NewArea::Written;
}
