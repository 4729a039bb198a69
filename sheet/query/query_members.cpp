// Which members belong to a data row, a data column or the page.
#include "sheet/query/query_doc.h"

BOOL CQueryDoc::MembersAtPosition(int edge, long position, std::vector<std::string>& names,
                                  std::vector<std::string>& members, int& measureIndex) const
{
    names.clear();
    members.clear();
    measureIndex = -1;
    if (position < 0 || edge < 0 || edge >= EDGE_COUNT)
        return FALSE;
    const auto noteMeasure = [&](int at) {
        const int entry = FindDimByName(names.back());
        if (entry >= 0 && dimensions[entry].isMeasure)
            measureIndex = at;
    };

    if (edge == EDGE_PAGE)
    {
        for (int j = 0; j < pageCount; ++j)
        {
            const int i = acrossCount + downCount + j;
            if (i >= static_cast<int>(dimMembers.size()))
                return FALSE;
            const CDimMembers& entry = dimMembers[i];
            if (entry.currentMember < 0 || entry.currentMember >= static_cast<int>(entry.memberNames.size()))
                return FALSE;
            names.push_back(DimNameByResultIndex(i));
            noteMeasure(j);
            members.push_back(entry.memberNames[entry.currentMember]);
        }
        return TRUE;
    }

    const int start = edge == EDGE_ACROSS ? 0 : acrossCount;
    const int end = start + (edge == EDGE_ACROSS ? acrossCount : downCount);
    long stride = 1;
    for (int i = start; i < end; ++i)
    {
        if (i >= static_cast<int>(dimMembers.size()))
            return FALSE;
        const CDimMembers& entry = dimMembers[i];
        const long n = static_cast<long>(entry.memberNames.size());
        // The outermost dimension takes what is left of the position; the others cycle.
        const long member = i < end - 1 ? (n > 0 ? position / stride % n : -1) : position / stride;
        if (member < 0 || member >= n)
            return FALSE;
        names.push_back(DimNameByResultIndex(i));
        noteMeasure(i - start);
        members.push_back(entry.memberNames[member]);
        stride *= n;
    }
    return TRUE;
}

BOOL CQueryDoc::BuildEdgeLabelTuples(int edge, std::vector<CLabelTracker>& list) const
{
    list.clear();
    // Every page tuple holds the current page members, so one stands for them all.
    const long positions = edge == EDGE_ACROSS ? dataColumns : edge == EDGE_DOWN ? dataRows : (pageCount > 0 ? 1 : 0);
    for (long j = 0; j < positions; ++j)
    {
        std::vector<std::string> names, members;
        int measureIndex = -1;
        if (!MembersAtPosition(edge, j, names, members, measureIndex))
            return FALSE;
        list.emplace_back(std::move(names), std::move(members));
    }
    return TRUE;
}
