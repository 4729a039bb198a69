// Running a query on the server, and reading its data into the data block.
#include <new>
#include <stdexcept>

#include "include/sheet_texts.h"
#include "sheet/base/excel/excel_session.h"
#include "sheet/base/settings/settings.h"
#include "sheet/query/query_doc.h"
#include "sheet/session/session.h"

namespace
{

constexpr char DEFAULT_NA_TEXT[] = "NA";

// A result can hold more values, and its area more cells, than the process has memory for; that fails the fetch, not
// the process.
template <class Record>
bool Allocate(std::vector<Record>& records, long count)
{
    try
    {
        records.assign(static_cast<size_t>(count), Record{});
        return true;
    }
    catch (const std::bad_alloc&)
    {
    }
    catch (const std::length_error&)
    {
    }
    records = {};
    return false;
}

// A layout made for another result would put its values in the wrong cells.
bool FitsLayout(const ServerResult& result, int valueColumns, long measureStride, long cellCount)
{
    return valueColumns > 0 && measureStride > 0 && cellCount > 0 && result.ValueCount() == valueColumns &&
           CountProduct(result.CellCount(), valueColumns) == cellCount && cellCount / valueColumns % measureStride == 0;
}

// Each result row holds one value per measure; the block keeps the measures apart, in strides.
struct MeasureStrides
{
    int measures;
    long stride;

    long IndexOf(long row, int measure) const { return (row / stride * measures + measure) * stride + row % stride; }
};

bool ReadValues(ServerResult& result, MeasureStrides strides, long rows, std::vector<DataCell>& block,
                CountedTextStore& texts, const XLOPER& missing)
{
    for (long row = 0; row < rows; ++row)
    {
        if (!result.SeekRow(row))
            return false;
        for (int measure = 0; measure < strides.measures; ++measure)
            if (!result.ReadValue(measure, block[strides.IndexOf(row, measure)], texts, missing))
                return false;
    }
    return true;
}

} // namespace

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
    if (!FitsLayout(m_result, m_layout.valueColumns, m_layout.measureStride, m_data.cellCount))
    {
        m_result.Release();
        return false;
    }
    const std::string spelling = CSettings::GetNASpell();
    m_data.naText.Assign(spelling.empty() ? DEFAULT_NA_TEXT : spelling);

    m_data.texts.Clear();
    if (!Allocate(m_data.cells, m_data.cellCount + 1))
    {
        m_result.Release();
        return false;
    }
    if (!ReadValues(m_result, {m_layout.valueColumns, m_layout.measureStride}, m_data.cellCount / m_layout.valueColumns,
                    m_data.cells, m_data.texts, m_data.naText))
    {
        FreeDataBlock();
        return false;
    }
    m_result.Release();

    if (m_data.cellMap.empty())
    {
        const AreaGeometry geometry = Geometry();
        const long height = geometry.Height();
        const long width = geometry.Width();
        if (!Allocate(m_data.cellMap, height * width + 1))
        {
            FreeDataBlock();
            return false;
        }
    }
    return true;
}
