// Running a query on the server, and reading its data into the data block.
#include "include/sheet_texts.h"
#include "sheet/base/excel/excel_session.h"
#include "sheet/base/settings/settings.h"
#include "sheet/query/query_doc.h"
#include "sheet/session/session.h"

std::string CQueryDoc::BuildSelectionPart() const
{
    std::string text;
    for (int edge = 0; edge < EDGE_COUNT; ++edge)
    {
        const long nodes = m_cube->GetEdgeNodeCount(edge);
        for (int position = 0; position < nodes; ++position)
        {
            std::string script, sortScript;
            m_cube->GetNodeScripts(edge, position, script, sortScript);
            text += script + ";" + sortScript + ";";
        }
    }
    return text;
}

bool CQueryDoc::RunQuery()
{
    CExcelSession excel;
    excel.ShowStatus(TXT_STATUS_RETRIEVING);
    CAddInSession* const session = Session();
    if (!session)
        return false;

    std::string command;
    {
        // The host is ready again before the command runs.
        const HostNotReady busy(session);
        session->RunBridgeCache();
        FreeDataBlock();
        FindMeasureDimension();

        command = BuildSelectionPart() + "fetch ";
        const long measures = m_cube->GetMeasureCount();
        for (int i = 0; i < measures; ++i)
        {
            std::string name;
            m_cube->GetMeasureName(i, name);
            command += name + " ";
        }
        command += UsingClause() + ";";
        // A cube without a page edge ends the label part early; what it holds is complete.
        m_cube->BuildLabelFetch(command);
    }
    return m_result.Run(command);
}

bool CQueryDoc::FetchDataBlock()
{
    if (!m_result.Rewind(0))
        return false;
    if (!m_data.ReadFrom(m_result, m_layout.ValueColumns(), m_layout.MeasureStride(), CSettings::GetNAText()))
    {
        m_result.Release();
        return false;
    }
    m_result.Release();
    if (!m_data.MapArea(Geometry()))
    {
        FreeDataBlock();
        return false;
    }
    return true;
}
