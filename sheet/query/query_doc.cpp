// The query document's life and its small lookups.
#include "sheet/query/query_doc.h"

#include <algorithm>

namespace
{

bool InRange(int index, size_t size)
{
    return index >= 0 && static_cast<size_t>(index) < size;
}

} // namespace

// Both lists start with blank slots, so their size does not tell how many dimensions the query
// has; lookups must also stop at the edges' dimension count.
CQueryDoc::CQueryDoc(int /*kind*/)
    : m_cube(std::make_unique<CCubeQuery>()), m_measures(std::make_unique<CMeasureList>()),
      m_dimensions(DEFAULT_DIMENSION_SLOTS), m_members(DEFAULT_DIMENSION_SLOTS)
{
    m_layout.SetDefaultStartCell();
}

CCubeQuery& CQueryDoc::NewCube()
{
    // Only the cube is replaced: the measures and the copied dimensions keep their old contents
    // until they are refreshed.
    m_cube = std::make_unique<CCubeQuery>();
    return *m_cube;
}

CQueryDoc::~CQueryDoc()
{
    // The body runs before any member is destroyed, so the result is released while the cube and
    // data block still exist.
    FreeDataBlock();
}

void CQueryDoc::FreeDataBlock()
{
    m_result.Release();
    m_data.Free();
}

long CQueryDoc::GetDimSelectedCount(int edge, int position) const
{
    const QueryEdges::Span span = m_edges.SpanOf(edge);
    if (position < 0 || position >= span.count)
        return -1;
    const int index = span.first + position;
    // With a span that starts at 2 and counts 3, position 1 reads entry 3. The second bound keeps
    // a blank slot from passing as a dimension with a count.
    return InRange(index, m_dimensions.size()) && index < m_edges.DimensionCount() ? m_dimensions[index].selectedCount
                                                                                   : -1;
}

int CQueryDoc::FindDimByName(std::string_view name) const
{
    for (int i = 0; i < m_edges.DimensionCount() && InRange(i, m_dimensions.size()); ++i)
        if (m_dimensions[i].name == name)
            return i;
    return -1;
}

int CQueryDoc::FindDimByDescription(std::string_view description) const
{
    for (int i = 0; i < m_edges.DimensionCount() && InRange(i, m_dimensions.size()); ++i)
        if (m_dimensions[i].description == description)
            return i;
    return -1;
}

std::vector<std::string> CQueryDoc::CollectDatabases() const
{
    std::vector<std::string> databases;
    for (const std::string& database : m_measures->databases)
        if (std::ranges::find(databases, database) == databases.end())
            databases.push_back(database);
    return databases;
}

std::string CQueryDoc::UsingClause() const
{
    std::string text = "using <";
    // Each name brings its own leading space: A, M, B with the measure dimension at 1 gives "using
    // < A B>", and no names give "using <>".
    for (int i = 0; i < m_edges.DimensionCount(); ++i)
        if (i != m_edges.MeasureDimIndex())
            text += " " + m_edges.DimNameByResultIndex(i);
    return text + ">";
}

void CQueryDoc::FindMeasureDimension()
{
    for (int i = 0; i < m_edges.DimensionCount(); ++i)
    {
        // Result order and node order can differ, so the name links them: the flag is read at the
        // node entry, but the result index i is what the edges store.
        const int entry = FindDimByName(m_edges.DimNameByResultIndex(i));
        if (entry >= 0 && m_dimensions[entry].isMeasure)
        {
            m_edges.SetMeasureDimension(i);
            return;
        }
    }
}

long CQueryDoc::DataIndexOfCell(int row, int column) const
{
    const AreaGeometry geometry = Geometry();
    if (!geometry.HoldsDataCell(row, column))
        return -1;
    // Rows are strided by the full column count, then shifted to the shown page: data row 2, data
    // column 1, 4 full columns and page offset 24 give 2 * 4 + 1 + 24 = 33.
    return geometry.DataRowOf(row) * m_layout.DataColumnsFull() + geometry.DataColumnOf(column) + m_layout.PageOffset();
}
