// The geometry of a query from its result, and the copy of the cube's dimensions.
#include <algorithm>

#include "sheet/query/query_doc.h"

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
    valueColumns = m_result.ValueCount();
    cellCount = CountProduct(m_result.CellCount(), valueColumns);

    const int columns = m_result.ColumnCount();
    if (columns + 1 != dimensionCount)
    {
        // The member lists describe another layout; the node-order entries still describe the cube.
        dimensionCount = columns + 1;
        dimMembers.assign(std::max(dimensionCount, DEFAULT_DIMENSION_SLOTS), CDimMembers{});
    }
    GrowTo(dimensions, dimMembers, dimensionCount);

    for (int i = 0, column = 0; i < dimensionCount; ++i)
        dimMembers[i].memberCount = i == measureDimIndex ? std::max(0L, cubeQuery ? cubeQuery->GetMeasureCount() : 0)
                                                         : m_result.MemberCount(column++);

    measureStride = ProductOfCounts(dimMembers, 0, std::min(measureDimIndex, dimensionCount));
    pageOffset = 0;
    dataColumns = ProductOfCounts(dimMembers, 0, std::min(acrossCount, dimensionCount));
    dataRows = ProductOfCounts(dimMembers, acrossCount, std::min(acrossCount + downCount, dimensionCount));

    const AreaGeometry geometry = Geometry();
    firstDataColumn = startRef.firstColumn + geometry.FirstDataColumn();
    firstLabelRow = startRef.firstRow + geometry.PageRows();
    dataColumnsFull = dataColumns;
    if (firstDataColumn + dataColumns > xlSheetColumns)
        dataColumns = std::max(0, xlSheetColumns - firstDataColumn);
    firstDataRow = startRef.firstRow + geometry.FirstDataRow();
}

void CQueryDoc::RefreshMemberLists(bool keepState)
{
    GrowTo(dimensions, dimMembers, dimensionCount);
    CountedTextStore labels;
    for (int d = 0; d < dimensionCount; ++d)
    {
        CDimMembers& entry = dimMembers[d];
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
            m_result.ReadValue(0, label, labels, naText);
            entry.memberLabels[i] = XlTypeOf(label.value) == xltypeStr ? TextOf(label.value) : entry.memberNames[i];
        }
    }
}

void CQueryDoc::RefreshDimensions()
{
    dimensionCount = cubeQuery ? std::max(0L, cubeQuery->GetDimensionCount()) : 0;
    acrossNames.clear();
    downNames.clear();
    pageNames.clear();
    std::string* const names[] = {&acrossNames, &downNames, &pageNames};
    int* const counts[] = {&acrossCount, &downCount, &pageCount};

    int k = 0;
    for (int edge = 0; edge < EDGE_COUNT; ++edge)
    {
        const long nodes = cubeQuery ? std::max(0L, cubeQuery->GetEdgeNodeCount(edge)) : 0;
        *counts[edge] = nodes;
        for (int position = 0; position < nodes; ++position, ++k)
        {
            CDimEntry entry;
            entry.selectedCount = cubeQuery->GetNodeSelCount(edge, position);
            cubeQuery->GetNodeName(edge, position, entry.name);
            cubeQuery->GetNodeDescription(edge, position, entry.description);
            entry.isMeasure = cubeQuery->IsMeasureNode(edge, position);
            *names[edge] += entry.name + NAME_SEPARATOR;
            GrowTo(dimensions, dimMembers, k + 1);
            dimensions[k] = std::move(entry);
        }
    }
    GrowTo(dimensions, dimMembers, dimensionCount);
}

void CQueryDoc::RefreshDimensionsAndMeasures()
{
    RefreshDimensions();
    if (measureList && cubeQuery)
        measureList->RebuildFromCube(*cubeQuery);
}
