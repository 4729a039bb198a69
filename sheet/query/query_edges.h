// Where a query's dimensions stand: how many lie on each edge and their names, each followed by NAME_SEPARATOR, in
// node order. A result index counts the across dimensions first, then the down and the page ones, each edge from its
// last node to its first, as the member lists of a result come.
#pragma once

#include <string>
#include <vector>

struct QueryEdges
{
    // "" or -1 out of range.
    std::string DimNameByResultIndex(int i) const;
    int EdgeOfResultIndex(int i) const;
    // In result order; none for an edge out of range.
    std::vector<std::string> GetEdgeDimNames(int edge) const;

    int dimensionCount = 0;
    std::string acrossNames;
    std::string downNames;
    std::string pageNames;
    int acrossCount = 0;
    int downCount = 0;
    int pageCount = 0;
    int measureDimIndex = 0; // the result index of the measure dimension
};
