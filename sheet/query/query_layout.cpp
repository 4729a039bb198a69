// The layout of a query from its result, the copy of the cube's dimensions, and the default start cell.
#include <algorithm>

#include "sheet/query/query_doc.h"

#include "sheet/base/excel/cells.h"
#include "sheet/base/excel/workspace.h"

namespace
{

// Both arrays hold at least `count` entries; what they hold stays.
void GrowTo(std::vector<CDimEntry>& dimensions, std::vector<CDimMembers>& members, int count)
{
    if (static_cast<int>(dimensions.size()) < count)
        dimensions.resize(count);
    if (static_cast<int>(members.size()) < count)
        members.resize(count);
}

// The names and labels of dimension d's members from the open result, into lists of their count; false when the
// result ends first, with what was read before.
bool ReadMemberList(ServerResult& result, int d, const CountedText& na, CountedTextStore& texts,
                    std::vector<std::string>& names, std::vector<std::string>& labels)
{
    if (!result.Rewind(d + 1))
        return false;
    for (int i = 0; i < std::ssize(names); ++i)
    {
        if (!result.SeekRow(i))
            return false;
        result.ReadText(1, names[i]);
        DataCell label{};
        result.ReadValue(0, label, texts, na);
        labels[i] = XlTypeOf(label.value) == xltypeStr ? TextOf(label.value) : names[i];
    }
    return true;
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
    const int valueColumns = m_result.ValueCount();
    m_data.SetCellCount(CountProduct(m_result.CellCount(), valueColumns));

    const int columns = m_result.ColumnCount();
    if (columns + 1 != m_edges.DimensionCount())
    {
        // The member lists describe another layout; the node-order entries still describe the cube.
        m_edges.SetDimensionCount(columns + 1);
        m_members.assign(std::max(m_edges.DimensionCount(), DEFAULT_DIMENSION_SLOTS), CDimMembers{});
    }
    GrowTo(m_dimensions, m_members, m_edges.DimensionCount());

    for (int i = 0, column = 0; i < m_edges.DimensionCount(); ++i)
        SetMemberCount(i, i == m_edges.MeasureDimIndex() ? std::max(0L, m_cube->GetMeasureCount())
                                                         : m_result.MemberCount(column++));

    const int dimensions = m_edges.DimensionCount();
    const int across = m_edges.AcrossCount();
    m_layout.Arrange(m_edges, valueColumns,
                     ProductOfCounts(m_members, 0, std::min(m_edges.MeasureDimIndex(), dimensions)),
                     ProductOfCounts(m_members, across, std::min(m_edges.FirstPageIndex(), dimensions)),
                     ProductOfCounts(m_members, 0, std::min(across, dimensions)));
}

void CQueryDoc::ComputePageOffset()
{
    long offset = 0;
    // Slots beyond the query's dimensions may keep the state of an earlier, larger layout.
    for (int d = 0; d < m_edges.DimensionCount() && d < std::ssize(m_members); ++d)
    {
        if (m_members[d].pageControl)
            offset += static_cast<long>(m_members[d].currentMember) * m_members[d].stride;
    }
    m_layout.SetPageOffset(offset);
}

void CQueryDoc::ResetPageStride(int dimension, PageState pageState)
{
    if (dimension < 0 || dimension >= std::ssize(m_members))
        return;
    CDimMembers& members = m_members[dimension];
    members.pageControl = true;
    if (pageState == PageState::Reset)
        members.currentMember = 0;
    long stride = 1;
    for (int i = 0; i < dimension; ++i)
        stride *= m_members[i].memberCount;
    members.stride = static_cast<int>(stride);
}

void CQueryDoc::ChoosePageMember(int d, int member)
{
    if (d < 0 || d >= std::ssize(m_members))
        return;
    m_members[d].currentMember = member;
    UpdatePageMemberCell(d);
    ComputePageOffset();
}

void CQueryDoc::SetPageControlId(int d, double id)
{
    if (d >= 0 && d < std::ssize(m_members))
        m_members[d].pageCellRef = id;
}

void CQueryDoc::RefreshMemberLists(PageState pageState)
{
    GrowTo(m_dimensions, m_members, m_edges.DimensionCount());
    CountedTextStore texts;
    for (int d = 0; d < m_edges.DimensionCount(); ++d)
    {
        CDimMembers& entry = m_members[d];
        if (pageState == PageState::Reset)
        {
            entry.pageControl = false;
            entry.pageCellRef = 0;
            entry.stride = 0;
            entry.currentMember = 0;
        }
        const int count = std::max(0, entry.memberCount);
        std::vector<std::string> names(count), labels(count);
        const bool read = ReadMemberList(m_result, d, m_data.NaText(), texts, names, labels);
        SetMemberList(d, std::move(names), std::move(labels));
        if (!read)
            return;
    }
}

void CQueryDoc::PlaceDimension(int k, CDimEntry entry)
{
    GrowTo(m_dimensions, m_members, k + 1);
    m_dimensions[k] = std::move(entry);
}

void CQueryDoc::SetMemberCount(int d, int count)
{
    GrowTo(m_dimensions, m_members, d + 1);
    m_members[d].memberCount = count;
}

void CQueryDoc::SetMemberList(int d, std::vector<std::string> names, std::vector<std::string> labels)
{
    GrowTo(m_dimensions, m_members, d + 1);
    m_members[d].memberNames = std::move(names);
    m_members[d].memberLabels = std::move(labels);
}

void CQueryDoc::RefreshDimensions()
{
    m_edges.Reset(std::max(0L, m_cube->GetDimensionCount()));

    int k = 0;
    for (int edge = 0; edge < EDGE_COUNT; ++edge)
    {
        const long nodes = std::max(0L, m_cube->GetEdgeNodeCount(edge));
        for (int position = 0; position < nodes; ++position, ++k)
        {
            CDimEntry entry;
            entry.selectedCount = m_cube->GetNodeSelCount(edge, position);
            m_cube->GetNodeName(edge, position, entry.name);
            m_cube->GetNodeDescription(edge, position, entry.description);
            entry.isMeasure = m_cube->IsMeasureNode(edge, position);
            m_edges.Place(edge, entry.name);
            PlaceDimension(k, std::move(entry));
        }
    }
    GrowTo(m_dimensions, m_members, m_edges.DimensionCount());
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
        m_start.text = "A1";
    else
        m_start.text = std::string(1, RowLetter()) + "1" + ColumnLetter() + "1";

    const std::optional<CellPosition> active = GetActiveCell();
    m_start.target = active ? GetCellAddress(active->row, active->column) : std::string();
    if (m_start.target.empty())
        m_start.target = m_start.text;
}

void QueryLayout::StartAt(const SheetRange& ref, const std::string& text)
{
    m_start = {ref, text, text};
}

void QueryLayout::Arrange(const QueryEdges& edges, int valueColumns, long measureStride, long dataRows,
                          long dataColumns)
{
    m_valueColumns = valueColumns;
    m_measureStride = measureStride;
    m_pageOffset = 0;
    m_dataRows = dataRows;
    m_dataColumnsFull = m_dataColumns = dataColumns;

    const AreaGeometry geometry(edges.PageCount(), edges.AcrossCount(), edges.DownCount(), dataRows, dataColumns);
    m_firstDataColumn = m_start.ref.firstColumn + geometry.FirstDataColumn();
    m_firstLabelRow = m_start.ref.firstRow + geometry.PageRows();
    if (m_firstDataColumn + m_dataColumns > xlSheetColumns)
        m_dataColumns = std::max(0, xlSheetColumns - m_firstDataColumn);
    m_firstDataRow = m_start.ref.firstRow + geometry.FirstDataRow();
}

long QueryLayout::ResultRowOfCell(long q) const
{
    if (m_measureStride <= 0 || m_valueColumns <= 0)
        return q;
    return q / m_measureStride / m_valueColumns * m_measureStride + q % m_measureStride;
}

long QueryLayout::ValueColumnOfCell(long q) const
{
    if (m_measureStride <= 0 || m_valueColumns <= 0)
        return 0;
    return q / m_measureStride % m_valueColumns;
}
