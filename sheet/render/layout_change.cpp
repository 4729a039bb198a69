// Reshaping the area after a drill, by whole rows or columns on the user's sheet and on the mirror sheet alike.
#include "sheet/render/layout_change.h"

#include <algorithm>
#include <cstdlib>

#include "sheet/base/excel/cells.h"
#include "sheet/base/excel/excel_session.h"
#include "sheet/base/excel/label_references.h"
#include "sheet/base/excel/sheets.h"
#include "sheet/query/query_doc.h"

namespace
{

// The product of the member counts of the edge's dimensions in [from, to) of result order.
int MemberProduct(const CQueryDoc& document, int from, int to)
{
    // An empty range gives 1, so a dimension at either end of its edge gets a neutral factor.
    // Indexes past the member list add nothing.
    int product = 1;
    for (int i = from; i < to && i < static_cast<int>(document.Members().size()); ++i)
        product *= document.Members()[i].memberCount;
    return product;
}

// Lines of the area, on the mirror sheet; `across` changes columns.
class Reshaper
{
public:
    Reshaper(const CQueryDoc& document, const CLayoutChange& old);

    int FirstData() const { return m_firstData; }

    // The user's line that mirror lines from `line` on track first.
    std::optional<int> TrackedFrom(int line, int lastLine) const;
    // Both calls expect the mirror sheet to be selected and leave it selected, so that one place
    // can follow another.
    void InsertAfter(int place, int count) const;
    void Delete(int firstLine, int count) const;
    void SelectMirror() const { SelectSheetById(m_document.Sheets().mirrorId); }

private:
    void Insert(int first, int count) const;
    void DeleteLines(int first, int last) const;

    const CQueryDoc& m_document;
    bool m_across;
    int m_firstData;
    // Keeps the last line from before the drill even while lines are being inserted; InsertAfter
    // limits its search with it.
    int m_oldLast;
    int m_otherFirst = 0;
    int m_otherLast = 0;
};

Reshaper::Reshaper(const CQueryDoc& document, const CLayoutChange& old)
    : m_document(document), m_across(old.edge == EDGE_ACROSS),
      m_firstData(m_across ? document.Geometry().FirstDataColumn() : document.Geometry().FirstDataRow()),
      m_oldLast(old.lastPosition)
{
    // The other direction, over the data block as it was.
    const int firstOther = m_across ? document.Geometry().FirstDataRow() : document.Geometry().FirstDataColumn();
    m_otherFirst = firstOther;
    // The sizes come from the old record because the document already holds the new ones. Both
    // ends are inclusive, hence the - 1.
    m_otherLast = firstOther + (m_across ? old.dataRows : old.dataColumns) - 1;
}

std::optional<int> Reshaper::TrackedFrom(int line, int lastLine) const
{
    // The block spans the asked lines in the direction being reshaped and the old data block in
    // the other. The search runs down the columns when columns change and along the rows
    // otherwise, and it reads the mirror sheet, which must be selected.
    const CellArea block = m_across ? CellArea{m_otherFirst, m_otherLast, line, lastLine}
                                    : CellArea{line, lastLine, m_otherFirst, m_otherLast};
    CellPosition found;
    if (!FindLabelReference(block, !m_across, found))
        return std::nullopt;
    return m_across ? found.column : found.row;
}

void Reshaper::InsertAfter(int place, int count) const
{
    // A place past the old end has no line to look up, so the search starts from the last old line
    // instead.
    const int from = place > m_oldLast ? m_oldLast : place;
    const std::optional<int> tracked = TrackedFrom(from, m_oldLast);
    // The user's line is found before anything is inserted. If no mirror cell tracks one, the
    // user's sheet stays as it is, but the mirror sheet still gets its lines.
    if (tracked && SelectSheetById(m_document.Layout().StartRef().sheetId))
        Insert(*tracked + 1, count);
    SelectMirror();
    Insert(place + 1, count);
    const int areaEnd = m_across ? m_document.Layout().AreaHeight() : m_document.Layout().AreaWidth();
    for (int target = place + 1; target <= place + count; ++target)
    {
        if (m_across)
            RewriteLabelRowFormulas(target - 1, 0, std::max(areaEnd, m_otherLast + 1) - 1, target);
        else
            RewriteLabelColumnFormulas(target - 1, 0, std::max(areaEnd, m_otherLast + 1) - 1, target);
    }
}

void Reshaper::Delete(int firstLine, int count) const
{
    // All the user's lines are collected before the first deletion, while the mirror sheet is
    // still selected and complete. A mirror line that tracks nothing is left out here but is still
    // deleted from the mirror sheet below.
    std::vector<int> tracked;
    for (int line = firstLine; line < firstLine + count; ++line)
    {
        if (const std::optional<int> user = TrackedFrom(line, line))
            tracked.push_back(*user);
    }
    // Runs of neighbouring lines go at once, the last run first, so that the others keep their numbers.
    std::ranges::sort(tracked, std::greater());
    if (!tracked.empty() && SelectSheetById(m_document.Layout().StartRef().sheetId))
    {
        for (size_t start = 0; start < tracked.size();)
        {
            // The list is in descending order, so tracked[end] is the lowest line of the run. For
            // 9, 8, 5 the first pass deletes 8 to 9 and the second deletes 5.
            size_t end = start;
            while (end + 1 < tracked.size() && tracked[end + 1] == tracked[end] - 1)
                ++end;
            DeleteLines(tracked[end], tracked[start]);
            start = end + 1;
        }
    }
    SelectMirror();
    DeleteLines(firstLine, firstLine + count - 1);
}

void Reshaper::Insert(int first, int count) const
{
    if (m_across)
        InsertColumns(first, count);
    else
        InsertRows(first, count);
}

void Reshaper::DeleteLines(int first, int last) const
{
    if (m_across)
        DeleteColumns(first, last);
    else
        DeleteRows(first, last);
}

} // namespace

CLayoutChange::CLayoutChange(int edge_, int dimension_, const CQueryDoc& document, int member_, bool drilledMember_)
    : edge(edge_), dimension(dimension_), member(member_), drilledMember(drilledMember_)
{
    // With a dimension outside the member list, memberCount stays 0.
    if (dimension >= 0 && dimension < static_cast<int>(document.Members().size()))
        memberCount = document.Members()[dimension].memberCount;
    dataColumns = static_cast<int>(document.Layout().DataColumns());
    dataRows = static_cast<int>(document.Layout().DataRows());
    const AreaGeometry geometry = document.Geometry();
    lastPosition = (edge == EDGE_ACROSS ? geometry.Width() : geometry.Height()) - 1;
}

// Only the drill's description comes from the old record; the sizes are read again. The document
// must therefore have its new layout by now, while the old record must have been made before the
// drill.
CLayoutChange::CLayoutChange(const CLayoutChange& old, const CQueryDoc& document)
    : CLayoutChange(old.edge, old.dimension, document, old.member, old.drilledMember)
{
}

BOOL ReshapeArea(const CLayoutChange& changed, CQueryDoc& document, const CLayoutChange& old)
{
    if (&changed == &old || changed.edge != old.edge || (old.edge != EDGE_ACROSS && old.edge != EDGE_DOWN))
        return FALSE;
    const int delta = std::abs(old.memberCount - changed.memberCount);
    if (delta == 0)
        return TRUE;

    CExcelSession session;
    // Excel cannot select a hidden sheet, so the mirror sheet has to be shown before SelectMirror
    // is called.
    const ShownSheet shown(document.Sheets().MirrorSheetName());
    const Reshaper reshaper(document, old);
    reshaper.SelectMirror();

    const QueryEdges::Span span = document.Edges().SpanOf(old.edge);
    const int edgeFirst = span.first;
    const int edgeEnd = span.End();
    // Earlier dimensions of the edge vary fastest, so their product is the span of one member, and
    // the product of the later ones is the number of repeats. With 3, 4 and 2 members, when the
    // middle dimension grows from 4 to 6, the span is 3, the repeats are 2 and count is 2 * 3 = 6,
    // so the edge grows from 24 lines to 36.
    const ReshapeGeometry geometry{reshaper.FirstData(),
                                   MemberProduct(document, edgeFirst, old.dimension),
                                   MemberProduct(document, old.dimension + 1, edgeEnd),
                                   old.memberCount,
                                   old.member,
                                   old.drilledMember,
                                   delta * MemberProduct(document, edgeFirst, old.dimension)};
    const int count = geometry.count;
    const bool grow = changed.lastPosition > old.lastPosition;
    for (const int place : ReshapePlaces(geometry, grow))
    {
        if (grow)
            reshaper.InsertAfter(place, count);
        else
            reshaper.Delete(place, count);
    }
    reshaper.SelectMirror();
    return TRUE;
}
