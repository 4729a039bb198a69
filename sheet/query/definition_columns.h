// What each column of the definition sheet holds, in order: one walk per column, which the writer, the reader and the
// row finder of definition_cells.h take alike, so that what is saved is what is read back. The document is const for
// the writer and the finder. Every loop stops when the walk does, at the first cell of the wrong kind.
#pragma once

#include <algorithm>
#include <iterator>

#include "sheet/query/definition_cells.h"
#include "sheet/query/definition_layout.h"
#include "sheet/query/query_doc.h"

// Workbooks store this text, so the two blanks must stay.
inline constexpr char DEFINITION_VERSION[] = "2.1.0.0  (11)";

template <class Walk, class Sources>
void WalkQueryColumn(Walk& walk, Sources& sources)
{
    walk.Text(sources.version);
    walk.Text(sources.name);
    walk.LongText(sources.cubeState);
    walk.LongText(sources.selectorState);
    walk.List(sources.databases, xlSheetRows);
    walk.Number(sources.measureStride);
    walk.Integer(sources.valueColumns);
}

template <class Walk, class Document>
void WalkDimensions(Walk& walk, Document& document)
{
    auto& count = document.Edges().m_dimensionCount;
    walk.Integer(count, DEFAULT_DIMENSION_SLOTS);
    walk.Grow(document.m_dimensions, count);
    walk.Grow(document.m_members, count);
    for (int i = 0; walk && i < std::min<int>(count, std::ssize(document.m_dimensions)); ++i)
    {
        auto& entry = document.m_dimensions[i];
        walk.Text(entry.name);
        walk.Text(entry.description);
        walk.Integer(entry.selectedCount);
        walk.Bool(entry.isMeasure);
    }
}

template <class Walk, class Document>
void WalkEdges(Walk& walk, Document& document)
{
    auto& edges = document.Edges();
    walk.Text(edges.m_acrossNames);
    walk.Text(edges.m_downNames);
    walk.Text(edges.m_pageNames);
    walk.Integer(edges.m_acrossCount);
    walk.Integer(edges.m_downCount);
    walk.Integer(edges.m_pageCount);
}

// Each dimension's block is its member count, a label and a name for each member, then its page state.
template <class Walk, class Members>
void WalkDimensionMembers(Walk& walk, Members& members)
{
    walk.Count(members.memberCount, MOST_MEMBERS, Stored::Number);
    walk.Sized(members.memberLabels, members.memberCount);
    walk.Sized(members.memberNames, members.memberCount);
    for (int j = 0; walk && j < members.memberCount; ++j)
    {
        walk.Text(members.memberLabels, j);
        walk.Text(members.memberNames, j);
    }
    walk.Bool(members.pageControl);
    walk.Number(members.pageCellRef);
    walk.Number(members.stride);
    walk.Integer(members.currentMember);
}

template <class Walk, class Document>
void WalkMembers(Walk& walk, Document& document)
{
    walk.Number(document.Data().m_cellCount);
    walk.Number(document.Layout().m_dataColumns);
    walk.Number(document.Layout().m_dataRows);
    for (int i = 0; walk && i < std::min<int>(document.Edges().DimensionCount(), std::ssize(document.m_members)); ++i)
        WalkDimensionMembers(walk, document.m_members[i]);
}

template <class Walk, class Document>
void WalkStart(Walk& walk, Document& document)
{
    auto& layout = document.Layout();
    auto& start = layout.m_start;
    walk.StartText(start.text, start.target);
    walk.Position(Stored::Number, start.ref.firstRow, xlSheetRows, start.text);
    walk.Position(Stored::Number, start.ref.lastRow, xlSheetRows, start.text);
    walk.Position(Stored::Integer, start.ref.firstColumn, xlSheetColumns, start.text);
    walk.Position(Stored::Integer, start.ref.lastColumn, xlSheetColumns, start.text);
    walk.Integer(layout.m_firstDataRow);
    walk.Integer(layout.m_firstDataColumn);
}

// A count of records, then each record's count of pairs and its pairs of dimension and member names. Each record takes
// a row at least, so there are no more of them than the sheet has rows.
template <class Walk, class Document>
void WalkDeletedLabels(Walk& walk, Document& document)
{
    walk.Records(document.m_deletedLabels, xlSheetRows, [&walk](auto& names, auto& members) {
        int pairs = static_cast<int>(std::min(names.size(), members.size()));
        walk.Count(pairs, MOST_MEMBERS, Stored::Integer);
        walk.Sized(names, pairs);
        walk.Sized(members, pairs);
        for (int j = 0; walk && j < pairs; ++j)
        {
            walk.Text(names, j);
            walk.Text(members, j);
        }
    });
}

template <class Walk, class Document>
struct ColumnWalk
{
    DefinitionColumn column;
    void (*walk)(Walk&, Document&);
};

// The columns after the query's own, in the order they are walked.
template <class Walk, class Document>
inline constexpr ColumnWalk<Walk, Document> LAYOUT_COLUMNS[] = {
    {DefinitionColumn::Dimensions, &WalkDimensions<Walk, Document>},
    {DefinitionColumn::Edges, &WalkEdges<Walk, Document>},
    {DefinitionColumn::Members, &WalkMembers<Walk, Document>},
    {DefinitionColumn::Start, &WalkStart<Walk, Document>},
    {DefinitionColumn::DeletedLabels, &WalkDeletedLabels<Walk, Document>},
};

template <class Walk, class Document>
void WalkLayout(Walk& walk, Document& document)
{
    for (const auto& [column, walkColumn] : LAYOUT_COLUMNS<Walk, Document>)
    {
        walk.Column(column);
        walkColumn(walk, document);
    }
}
