// Saving a query's definition on its definition sheet and reading it back, both by the walks of definition_columns.h.
#include <algorithm>

#include "sheet/query/definition_columns.h"
#include "sheet/query/definition_layout.h"
#include "sheet/query/sheet_names.h"
#include "sheet/session/session.h"

namespace
{

// A component that cannot give its state leaves its text out; such a definition does not read back.
std::optional<std::string> ComponentState(const CCubeQuery& cube, BOOL (CCubeQuery::*save)(std::string&) const)
{
    std::string state;
    if ((cube.*save)(state) && !state.empty())
        return state;
    return std::nullopt;
}

std::vector<std::string> AttachedDatabases()
{
    CAddInSession* const session = Session();
    // No session gives an empty list, and the max keeps a negative count from turning into a huge
    // vector size.
    std::vector<std::string> paths(session ? std::max(session->GetAttachedDatabaseCount(), 0) : 0);
    for (int n = 0; n < std::ssize(paths); ++n)
        session->GetAttachedDatabase(n, paths[n], DatabaseText::Path);
    return paths;
}

QuerySources SourcesOf(const CQueryDoc& document)
{
    return {.version = DEFINITION_VERSION,
            .name = document.Sheets().name,
            .cubeState = ComponentState(document.Cube(), &CCubeQuery::SaveCubeStream),
            .selectorState = ComponentState(document.Cube(), &CCubeQuery::SaveSelectorStream),
            .databases = AttachedDatabases(),
            .measureStride = document.Layout().MeasureStride(),
            .valueColumns = document.Layout().ValueColumns()};
}

} // namespace

// The counts of a layout agree with one another, as the layout of a result makes them: each dimension stands on one
// edge, the block holds a value for every combination of members, and a page shows one of its dimension's members.
bool LayoutHoldsTogether(const CQueryDoc& document)
{
    // The sum puts each dimension on one edge, so the loop below can tell the edge from the index
    // alone.
    if (document.Edges().AcrossCount() < 0 || document.Edges().AcrossCount() > MAX_ACROSS_DIMENSIONS ||
        document.Edges().DownCount() < 0 || document.Edges().DownCount() > MAX_DOWN_DIMENSIONS ||
        document.Edges().PageCount() < 0 || document.Edges().PageCount() > MAX_PAGE_DIMENSIONS ||
        document.Edges().AcrossCount() + document.Edges().DownCount() + document.Edges().PageCount() !=
            document.Edges().DimensionCount())
        return false;
    if (document.Layout().ValueColumns() <= 0 || document.Layout().MeasureStride() <= 0 ||
        document.Layout().FirstDataRow() < 0 || document.Layout().FirstDataRow() >= xlSheetRows ||
        document.Layout().FirstDataColumn() < 0 || document.Layout().FirstDataColumn() >= xlSheetColumns)
        return false;
    // Doubles hold products that would overflow an int. With member counts 3, 4 and 2, one
    // dimension on each edge, cells goes 1, 3, 12, 24, while across ends at 3 and down at 4.
    double cells = 1, across = 1, down = 1;
    // The measures are the members of one dimension, whose stride is the product of the counts before it.
    bool measuresFound = false;
    for (int d = 0; d < document.Edges().DimensionCount(); ++d)
    {
        const CDimMembers& members = document.Members()[d];
        // Tested before cells takes in this dimension's own count: in that example, measures in
        // the second dimension need a stride of 3 and 4 value columns.
        measuresFound = measuresFound || (cells == document.Layout().MeasureStride() &&
                                          members.memberCount == document.Layout().ValueColumns());
        // With 0 members no currentMember passes, so a page control needs at least one member.
        if (members.pageControl &&
            (members.currentMember < 0 || members.currentMember >= members.memberCount || members.stride != cells))
            return false;
        cells *= members.memberCount;
        if (d < document.Edges().AcrossCount())
            across *= members.memberCount;
        else if (d < document.Edges().FirstPageIndex())
            down *= members.memberCount;
    }
    // The rows must equal the down product, but the columns may be fewer than the across product.
    return measuresFound && cells == document.Data().CellCount() && down == document.Layout().DataRows() &&
           document.Layout().DataRows() <= xlSheetRows && document.Layout().DataColumns() >= 0 &&
           document.Layout().DataColumns() <= across && document.Layout().DataColumns() <= xlSheetColumns;
}

int WriteLongText(IDSHEET sheet, int column, int row, std::string_view text)
{
    Cursor cursor(sheet, column, row);
    cursor.PutLongText(text);
    return cursor.Row();
}

std::optional<std::string> ReadLongText(IDSHEET sheet, int column, int row)
{
    return Cursor(sheet, column, row).LongText();
}

std::optional<int> PageMemberRow(const CQueryDoc& document, int d)
{
    if (d < 0 || d >= std::ssize(document.Members()))
        return std::nullopt;
    // The finder matches by address, not by value, so Members() must give the very objects that
    // the walk visits. For a first dimension with 2 members, rows 1 to 3 hold the block's counts,
    // 4 the member count, 5 to 8 the labels and names, 9 to 11 the other page fields, and the
    // answer is 12.
    RowFinder finder(&document.Members()[d].currentMember);
    WalkMembers(finder, document);
    return finder.Found();
}

BOOL ReadDefinitionLayout(CQueryDoc& document, IDSHEET sheet)
{
    // Cells read before a failure have already changed the document, and the counts are not
    // checked against one another here.
    CellReader reader(sheet, DefinitionColumn::Dimensions);
    WalkLayout(reader, document);
    return static_cast<bool>(reader);
}

void CQueryDoc::SaveQueryDefinition()
{
    const std::optional<IDSHEET> sheet = SheetIdByName(m_sheets.name);
    if (!sheet)
        return;
    CellWriter writer(*sheet, DefinitionColumn::Query);
    const QuerySources sources = SourcesOf(*this);
    WalkQueryColumn(writer, sources);
    WalkLayout(writer, *this);
    // IsDefinitionCurrent compares this cell with the count that the document keeps.
    writer.Column(DefinitionColumn::SaveCount);
    writer.Integer(m_definition.NextSaveCount());
}

void CQueryDoc::UpdatePageMemberCell(int d)
{
    // The row is worked out from the member counts in the document, so they must still be those
    // last saved, or the number lands in another field's cell. No row also means that d is not
    // used as an index below.
    const std::optional<int> row = PageMemberRow(*this, d);
    if (m_sheets.name.empty() || !row)
        return;
    if (const std::optional<IDSHEET> sheet = SheetIdByName(m_sheets.name))
        Cursor(*sheet, SheetColumnOf(DefinitionColumn::Members), *row).PutInteger(m_members[d].currentMember);
}

bool CQueryDoc::IsDefinitionCurrent()
{
    if (!m_definition.LoadedFromSheet())
        return true;
    const std::optional<IDSHEET> sheet = SheetIdByName(m_sheets.name);
    if (!sheet)
        return true;
    const std::optional<double> stored = Cursor(*sheet, SheetColumnOf(DefinitionColumn::SaveCount)).Number();
    // Only a number that differs from the document's own count makes the definition out of date; a
    // missing sheet or an unreadable count does not.
    return !stored || *stored == m_definition.SaveCount();
}

DefinitionReader::DefinitionReader(IDSHEET sheet) : m_sheet(sheet), m_cells(sheet, DefinitionColumn::Query) {}

QuerySources DefinitionReader::Sources()
{
    QuerySources sources;
    WalkQueryColumn(m_cells, sources);
    sources.complete = static_cast<bool>(m_cells);
    return sources;
}

bool DefinitionReader::Layout(CQueryDoc& document)
{
    // m_cells carries its state over from Sources: if that reading stopped, nothing is read here
    // and the answer is false. The check also uses the document's measure stride and value
    // columns, which this walk does not fill, so they must be set before the call.
    WalkLayout(m_cells, document);
    return m_cells && LayoutHoldsTogether(document);
}

int DefinitionReader::SaveCount() const
{
    // A reader of its own, so that a stop in m_cells does not hide the count.
    CellReader cells(m_sheet, DefinitionColumn::SaveCount);
    int count = 0;
    cells.Integer(count);
    return cells ? count : 0;
}
