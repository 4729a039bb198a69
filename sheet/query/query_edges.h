// Where a query's dimensions stand: how many lie on each edge and their names, each followed by NAME_SEPARATOR, in
// node order. A result index counts the across dimensions first, then the down and the page ones, each edge from its
// last node to its first, as the member lists of a result come. A dimension placed on an edge counts on it and is
// named in its list at once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class QueryEdges
{
public:
    // The dimensions of one edge among the result's: the index of the first and how many there are.
    struct Span
    {
        int first = 0;
        int count = 0;

        int End() const { return first + count; }
    };

    // Before the cube's dimensions are placed one by one: no dimension on any edge, `dimensionCount` in all. The
    // measure dimension's index stays until it is found again.
    void Reset(int dimensionCount);
    // After the dimensions already on the edge.
    void Place(int edge, std::string_view name);
    // A result may hold other dimensions than the edges name: its layout counts them.
    void SetDimensionCount(int count) { m_dimensionCount = count; }
    void SetMeasureDimension(int resultIndex) { m_measureDimIndex = resultIndex; }

    int DimensionCount() const { return m_dimensionCount; }
    int AcrossCount() const { return m_acrossCount; }
    int DownCount() const { return m_downCount; }
    int PageCount() const { return m_pageCount; }
    // The result index of the first page dimension, where the down edge ends.
    int FirstPageIndex() const { return m_acrossCount + m_downCount; }
    const std::string& AcrossNames() const { return m_acrossNames; }
    const std::string& DownNames() const { return m_downNames; }
    const std::string& PageNames() const { return m_pageNames; }
    // The result index of the measure dimension.
    int MeasureDimIndex() const { return m_measureDimIndex; }
    // None for an edge out of range.
    Span SpanOf(int edge) const;

    // "" or -1 out of range.
    std::string DimNameByResultIndex(int i) const;
    int EdgeOfResultIndex(int i) const;
    // In result order; none for an edge out of range.
    std::vector<std::string> GetEdgeDimNames(int edge) const;

private:
    // The definition sheet keeps the counts and the names as they are; reading it checks them afterwards.
    template <class Walk, class Document>
    friend void WalkDimensions(Walk& walk, Document& document);
    template <class Walk, class Document>
    friend void WalkEdges(Walk& walk, Document& document);

    int m_dimensionCount = 0;
    std::string m_acrossNames;
    std::string m_downNames;
    std::string m_pageNames;
    int m_acrossCount = 0;
    int m_downCount = 0;
    int m_pageCount = 0;
    int m_measureDimIndex = 0;
};
