// The dimensions of a query by edge and by result index.
#include "sheet/query/query_edges.h"

#include "sheet/query/dimensions.h"

std::string QueryEdges::DimNameByResultIndex(int i) const
{
    if (i < 0 || i >= dimensionCount)
        return {};
    if (i < acrossCount)
        return ListItem(acrossNames, acrossCount - i - 1);
    if (i < acrossCount + downCount)
        return ListItem(downNames, acrossCount + downCount - i - 1);
    return ListItem(pageNames, pageCount + downCount + acrossCount - i - 1);
}

int QueryEdges::EdgeOfResultIndex(int i) const
{
    if (i < 0 || i >= dimensionCount)
        return -1;
    if (i < acrossCount)
        return EDGE_ACROSS;
    return i < acrossCount + downCount ? EDGE_DOWN : EDGE_PAGE;
}

std::vector<std::string> QueryEdges::GetEdgeDimNames(int edge) const
{
    const int counts[] = {acrossCount, downCount, pageCount};
    const int firsts[] = {0, acrossCount, acrossCount + downCount};
    std::vector<std::string> names;
    if (edge < 0 || edge >= EDGE_COUNT)
        return names;
    for (int j = 0; j < counts[edge]; ++j)
        names.push_back(DimNameByResultIndex(firsts[edge] + j));
    return names;
}
