// Which members belong to a data row, a data column or the page.
#include "sheet/query/query_doc.h"

namespace
{

// The names and members found so far, and where among them the measure stands.
struct MemberList
{
    std::vector<std::string>& names;
    std::vector<std::string>& members;
    int& measureIndex;

    void Add(const CQueryDoc& query, int resultIndex, const std::string& member, int at)
    {
        names.push_back(query.Edges().DimNameByResultIndex(resultIndex));
        const int entry = query.FindDimByName(names.back());
        if (entry >= 0 && query.Dimensions()[entry].isMeasure)
            measureIndex = at;
        members.push_back(member);
    }
};

// The current member of each page dimension.
BOOL PageMembers(const CQueryDoc& query, MemberList& list)
{
    for (int j = 0; j < query.Edges().PageCount(); ++j)
    {
        const int i = query.Edges().FirstPageIndex() + j;
        if (i >= static_cast<int>(query.Members().size()))
            return FALSE;
        const CDimMembers& entry = query.Members()[i];
        if (entry.currentMember < 0 || entry.currentMember >= static_cast<int>(entry.memberNames.size()))
            return FALSE;
        list.Add(query, i, entry.memberNames[entry.currentMember], j);
    }
    return TRUE;
}

// The member of each dimension of the edge at one data row or column.
BOOL RowOrColumnMembers(const CQueryDoc& query, int edge, long position, MemberList& list)
{
    const QueryEdges::Span span = query.Edges().SpanOf(edge);
    const int start = span.first;
    const int end = span.End();
    long stride = 1;
    for (int i = start; i < end; ++i)
    {
        if (i >= static_cast<int>(query.Members().size()))
            return FALSE;
        const CDimMembers& entry = query.Members()[i];
        const long n = static_cast<long>(entry.memberNames.size());
        // The outermost dimension takes what is left of the position; the others cycle.
        const long member = i < end - 1 ? (n > 0 ? position / stride % n : -1) : position / stride;
        if (member < 0 || member >= n)
            return FALSE;
        list.Add(query, i, entry.memberNames[member], i - start);
        stride *= n;
    }
    return TRUE;
}

} // namespace

bool CQueryDoc::MembersAtPosition(int edge, long position, std::vector<std::string>& names,
                                  std::vector<std::string>& members, int& measureIndex) const
{
    names.clear();
    members.clear();
    measureIndex = -1;
    if (position < 0 || edge < 0 || edge >= EDGE_COUNT)
        return false;
    MemberList list{names, members, measureIndex};
    return edge == EDGE_PAGE ? PageMembers(*this, list) : RowOrColumnMembers(*this, edge, position, list);
}

bool CQueryDoc::BuildEdgeLabelTuples(int edge, std::vector<CLabelTracker>& list) const
{
    list.clear();
    // Every page tuple holds the current page members, so one stands for them all.
    const long positions = edge == EDGE_ACROSS ? m_layout.DataColumns()
                           : edge == EDGE_DOWN ? m_layout.DataRows()
                                               : (m_edges.PageCount() > 0 ? 1 : 0);
    for (long j = 0; j < positions; ++j)
    {
        std::vector<std::string> names, members;
        int measureIndex = -1;
        if (!MembersAtPosition(edge, j, names, members, measureIndex))
            return false;
        list.emplace_back(std::move(names), std::move(members));
    }
    return true;
}
