// The layout of a query from its result, the copy of the cube's dimensions, and the default start cell.
#include <algorithm>

#include "sheet/query/query_doc.h"

#include "sheet/base/excel/cells.h"
#include "sheet/base/excel/workspace.h"

namespace
{

// Both arrays hold at least `count` entries; what they hold stays.
void GrowTo(std::vector<CDimEntry>& m_dimensions, std::vector<CDimMembers>& members, int count)
{
    if (static_cast<int>(m_dimensions.size()) < count)
        m_dimensions.resize(count);
    if (static_cast<int>(members.size()) < count)
        members.resize(count);
}

long ProductOfCounts(const std::vector<CDimMembers>& members, int first, int end)
{
    long product = 1;
    for (int i = first; i < end; ++i)
        product = CountProduct(product, members[i].memberCount);
    return product;
}

} // namespace

void CQueryDoc::ComputeLayout()
{
    m_layout.valueColumns = m_result.ValueCount();
    m_data.SetCellCount(CountProduct(m_result.CellCount(), m_layout.valueColumns));

    const int columns = m_result.ColumnCount();
    if (columns + 1 != m_edges.dimensionCount)
    {
        // The member lists describe another layout; the node-order entries still describe the cube.
        m_edges.dimensionCount = columns + 1;
        m_members.assign(std::max(m_edges.dimensionCount, DEFAULT_DIMENSION_SLOTS), CDimMembers{});
    }
    GrowTo(m_dimensions, m_members, m_edges.dimensionCount);

    for (int i = 0, column = 0; i < m_edges.dimensionCount; ++i)
        m_members[i].memberCount =
            i == m_edges.measureDimIndex ? std::max(0L, m_cube->GetMeasureCount()) : m_result.MemberCount(column++);

    m_layout.measureStride = ProductOfCounts(m_members, 0, std::min(m_edges.measureDimIndex, m_edges.dimensionCount));
    m_layout.pageOffset = 0;
    m_layout.dataColumns = ProductOfCounts(m_members, 0, std::min(m_edges.acrossCount, m_edges.dimensionCount));
    m_layout.dataRows = ProductOfCounts(m_members, m_edges.acrossCount,
                                        std::min(m_edges.acrossCount + m_edges.downCount, m_edges.dimensionCount));

    const AreaGeometry geometry = Geometry();
    m_layout.firstDataColumn = m_layout.startRef.firstColumn + geometry.FirstDataColumn();
    m_layout.firstLabelRow = m_layout.startRef.firstRow + geometry.PageRows();
    m_layout.dataColumnsFull = m_layout.dataColumns;
    if (m_layout.firstDataColumn + m_layout.dataColumns > xlSheetColumns)
        m_layout.dataColumns = std::max(0, xlSheetColumns - m_layout.firstDataColumn);
    m_layout.firstDataRow = m_layout.startRef.firstRow + geometry.FirstDataRow();
}

void CQueryDoc::RefreshMemberLists(bool keepState)
{
    GrowTo(m_dimensions, m_members, m_edges.dimensionCount);
    CountedTextStore labels;
    for (int d = 0; d < m_edges.dimensionCount; ++d)
    {
        CDimMembers& entry = m_members[d];
        if (!keepState)
        {
            entry.pageControl = false;
            entry.pageCellRef = 0;
            entry.stride = 0;
            entry.currentMember = 0;
        }
        const int count = std::max(0, entry.memberCount);
        entry.memberNames.assign(count, {});
        entry.memberLabels.assign(count, {});
        if (!m_result.Rewind(d + 1))
            return;
        for (int i = 0; i < count; ++i)
        {
            if (!m_result.SeekRow(i))
                return;
            m_result.ReadText(1, entry.memberNames[i]);
            DataCell label{};
            m_result.ReadValue(0, label, labels, m_data.NaText());
            entry.memberLabels[i] = XlTypeOf(label.value) == xltypeStr ? TextOf(label.value) : entry.memberNames[i];
        }
    }
}

void CQueryDoc::RefreshDimensions()
{
    m_edges.dimensionCount = std::max(0L, m_cube->GetDimensionCount());
    m_edges.acrossNames.clear();
    m_edges.downNames.clear();
    m_edges.pageNames.clear();
    std::string* const names[] = {&m_edges.acrossNames, &m_edges.downNames, &m_edges.pageNames};
    int* const counts[] = {&m_edges.acrossCount, &m_edges.downCount, &m_edges.pageCount};

    int k = 0;
    for (int edge = 0; edge < EDGE_COUNT; ++edge)
    {
        const long nodes = std::max(0L, m_cube->GetEdgeNodeCount(edge));
        *counts[edge] = nodes;
        for (int position = 0; position < nodes; ++position, ++k)
        {
            CDimEntry entry;
            entry.selectedCount = m_cube->GetNodeSelCount(edge, position);
            m_cube->GetNodeName(edge, position, entry.name);
            m_cube->GetNodeDescription(edge, position, entry.description);
            entry.isMeasure = m_cube->IsMeasureNode(edge, position);
            *names[edge] += entry.name + NAME_SEPARATOR;
            GrowTo(m_dimensions, m_members, k + 1);
            m_dimensions[k] = std::move(entry);
        }
    }
    GrowTo(m_dimensions, m_members, m_edges.dimensionCount);
}

void CQueryDoc::RefreshDimensionsAndMeasures()
{
    RefreshDimensions();
    m_measures->RebuildFromCube(*m_cube);
}

void QueryLayout::SetDefaultStartCell()
{
    const ExcelValue r1c1 = AskExcel(xlfGetWorkspace, WORKSPACE_R1C1);
    if (!r1c1.IsError() && BoolOf(r1c1) == false)
        startCellText = "A1";
    else
        startCellText = std::string(1, RowLetter()) + "1" + ColumnLetter() + "1";

    const std::optional<CellPosition> active = GetActiveCell();
    targetText = active ? GetCellAddress(active->row, active->column) : std::string();
    if (targetText.empty())
        targetText = startCellText;
}

long QueryLayout::ResultRowOfCell(long q) const
{
    if (measureStride <= 0 || valueColumns <= 0)
        return q;
    return q / measureStride / valueColumns * measureStride + q % measureStride;
}

long QueryLayout::ValueColumnOfCell(long q) const
{
    if (measureStride <= 0 || valueColumns <= 0)
        return 0;
    return q / measureStride % valueColumns;
}
