#include "sheet/commands/reopen_query.h"

#include "include/sheet_texts.h"
#include "sheet/base/addin/posted_commands.h"
#include "sheet/base/excel/dialogs.h"
#include "sheet/base/excel/excel_session.h"
#include "sheet/base/excel/sheets.h"
#include "sheet/base/excel/workspace.h"
#include "sheet/query/definition_layout.h"
#include "sheet/query/query_doc.h"
#include "sheet/query/sheet_names.h"
#include "sheet/session/session.h"

namespace
{

// A definition that cannot be read is said once a command meets it; a recalculation only shows NA.
bool Damaged(const CQueryDoc& query)
{
    if (!IsCalculating())
        ReportErrorStr(TXT_DEFINITION_DAMAGED, query.Sheets().name);
    return false;
}

bool Connect(CAddInSession& session)
{
    return (session.IsInitialized() || session.InitSession()) && (session.IsConnected() || session.ConnectSession());
}

bool RestoreComponents(CQueryDoc& query, const QuerySources& sources)
{
    if (sources.name != query.Sheets().name)
        return Damaged(query);
    if (!sources.cubeState || !query.Cube().LoadCubeStream(*sources.cubeState))
        return Damaged(query);
    if (!sources.selectorState || !query.Cube().LoadSelectorStream(*sources.selectorState))
        return Damaged(query);
    return true;
}

// The databases whose paths could be read are attached before a damaged cell after them is said.
bool AttachDatabases(CQueryDoc& query, CAddInSession& session, const QuerySources& sources)
{
    for (const std::string& path : sources.databases)
        if (!session.IsAttached(path) && !session.AttachDatabase(path, ChangeLogging::NotLogged))
        {
            ReportErrorStr(TXT_DATABASE_UNAVAILABLE, path);
            return false;
        }
    return sources.complete || Damaged(query);
}

bool ReadDefinition(CQueryDoc& query, const QuerySources& sources, DefinitionReader& reader)
{
    query.Layout().SetValueColumns(sources.valueColumns, sources.measureStride);
    if (!reader.Layout(query))
        return Damaged(query);
    // The mirror is found by the layout just read: its first cell is gone when the user deleted the area's first row.
    query.RelinkSheetIds();
    query.Definition().Loaded(reader.SaveCount());
    return true;
}

bool Run(CQueryDoc& query)
{
    if (!query.RunQuery())
        return false;
    // The measures are the cube's own: a definition that counts more or fewer was changed since it was written.
    if (query.Result().ValueCount() != query.Layout().ValueColumns())
    {
        query.Result().Release();
        return Damaged(query);
    }
    return true;
}

// The double-click macro belongs to the query's own sheet, whichever sheet the call came from.
void EnableDoubleClickOnQuerySheet(const CQueryDoc& query)
{
    const std::optional<IDSHEET> active = ActiveSheetId();
    const bool elsewhere = active && *active != query.Layout().StartRef().sheetId;
    if (!elsewhere || SelectSheetById(query.Layout().StartRef().sheetId))
        fEnableDoubleClick();
    if (elsewhere)
        SelectSheetById(*active);
}

void Fetch(CQueryDoc& query)
{
    query.Definition().MarkChanged();
    query.ComputePageOffset();
    query.FetchDataBlock();
    EnableDoubleClickOnQuerySheet(query);
    const AreaGeometry geometry = query.Geometry();
    query.Layout().MarkWritten(geometry.Width(), geometry.Height());
}

void RestoreMeasures(CQueryDoc& query, CAddInSession& session)
{
    const std::string measureDimension = query.Edges().DimNameByResultIndex(query.Edges().MeasureDimIndex());
    if (query.Edges().MeasureDimIndex() < 0 || query.Edges().MeasureDimIndex() >= std::ssize(query.Members()) ||
        measureDimension.empty())
        return;
    query.Measures().RemoveAll();
    for (const std::string& name : query.Members()[query.Edges().MeasureDimIndex()].memberNames)
    {
        std::string label, database;
        int flag = 0;
        session.FindMeasure(name, label, database, flag);
        query.Measures().Add(label, name, database, static_cast<BYTE>(flag));
    }
}

} // namespace

bool ReopenQuery(CQueryDoc& query)
{
    CExcelSession excel;
    // Without a definition sheet there is nothing to connect for.
    const std::optional<IDSHEET> sheet = SheetIdByName(query.Sheets().name);
    if (!sheet)
        return false;
    CAddInSession& session = EnsureSession();
    if (!Connect(session))
        return false;
    DefinitionReader reader(*sheet);
    const QuerySources sources = reader.Sources();
    if (!RestoreComponents(query, sources) || !AttachDatabases(query, session, sources) ||
        !ReadDefinition(query, sources, reader) || !Run(query))
        return false;
    Fetch(query);
    RestoreMeasures(query, session);
    return true;
}
