// The dimensions of a query by edge and by result index.
#include "sheet/query/query_edges.h"

#include "sheet/query/dimensions.h"

void QueryEdges::Reset(int dimensionCount)
{
    m_dimensionCount = dimensionCount;
    m_acrossNames.clear();
    m_downNames.clear();
    m_pageNames.clear();
    m_acrossCount = m_downCount = m_pageCount = 0;
}

void QueryEdges::Place(int edge, std::string_view name)
{
    std::string* const names[] = {&m_acrossNames, &m_downNames, &m_pageNames};
    int* const counts[] = {&m_acrossCount, &m_downCount, &m_pageCount};
    if (edge < 0 || edge >= EDGE_COUNT)
        return;
    (*names[edge] += name) += NAME_SEPARATOR;
    ++*counts[edge];
}

std::string QueryEdges::DimNameByResultIndex(int i) const
{
    if (i < 0 || i >= m_dimensionCount)
        return {};
    if (i < m_acrossCount)
        return ListItem(m_acrossNames, m_acrossCount - i - 1);
    if (i < FirstPageIndex())
        return ListItem(m_downNames, FirstPageIndex() - i - 1);
    return ListItem(m_pageNames, m_pageCount + m_downCount + m_acrossCount - i - 1);
}

int QueryEdges::EdgeOfResultIndex(int i) const
{
    if (i < 0 || i >= m_dimensionCount)
        return -1;
    if (i < m_acrossCount)
        return EDGE_ACROSS;
    return i < FirstPageIndex() ? EDGE_DOWN : EDGE_PAGE;
}

QueryEdges::Span QueryEdges::SpanOf(int edge) const
{
    const Span spans[] = {{0, m_acrossCount}, {m_acrossCount, m_downCount}, {FirstPageIndex(), m_pageCount}};
    return edge < 0 || edge >= EDGE_COUNT ? Span{} : spans[edge];
}

std::vector<std::string> QueryEdges::GetEdgeDimNames(int edge) const
{
    const Span span = SpanOf(edge);
    std::vector<std::string> names;
    for (int i = span.first; i < span.End(); ++i)
        names.push_back(DimNameByResultIndex(i));
    return names;
}
