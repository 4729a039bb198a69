// The checks a query passes before it is placed: dimensions, edges, the selection budget and room at the start cell.
// Each shows its own message and answers FALSE.
#include <climits>
#include <cmath>
#include <optional>

#include "include/sheet_texts.h"
#include "sheet/base/excel/dialogs.h"
#include "sheet/base/excel/excel_session.h"
#include "sheet/query/query_doc.h"
#include "sheet/query/query_manager.h"
#include "sheet/session/session.h"

namespace
{

// More cells than any sheet has: a product that reaches it stops growing, so that it cannot overflow.
constexpr long BEYOND_ANY_SHEET = 1L << 30;

// Multiplies the selected counts of one edge: 3 and 4 members give 12 rows or columns. An edge
// without dimensions gives 1, and a negative count is taken as 0. The cap is applied at each step,
// so the next multiplication still fits in a long long and the result in a long.
long ProductOfSelections(const CQueryDoc& document, QueryEdges::Span span)
{
    long long product = 1;
    for (int i = span.first; i < span.End() && i < std::ssize(document.Dimensions()); ++i)
        product = std::min<long long>(product * std::max(document.Dimensions()[i].selectedCount, 0L), BEYOND_ANY_SHEET);
    return static_cast<long>(product);
}

// The area that the selections will fill.
AreaGeometry ExpectedGeometry(const CQueryDoc& document)
{
    return {document.Edges().PageCount(), document.Edges().AcrossCount(), document.Edges().DownCount(),
            ProductOfSelections(document, document.Edges().SpanOf(EDGE_DOWN)),
            ProductOfSelections(document, document.Edges().SpanOf(EDGE_ACROSS))};
}

// A length is a count of members, which a damaged answer may not be.
std::optional<long> SelectionLength(std::optional<double> answer)
{
    // The range test is written as a negation so that NaN, which fails both comparisons, is
    // refused as well. It comes before the cast, which is undefined for a value that a long cannot
    // hold. A fraction such as 2.5 is refused too.
    if (!answer || !(*answer >= 0 && *answer <= LONG_MAX) || *answer != std::floor(*answer))
        return std::nullopt;
    return static_cast<long>(*answer);
}

// The answer holds one result set a dimension. A length that cannot be read is named to the user.
BOOL TakeSelectionLengths(ServerResult& result, std::vector<CDimEntry>& dimensions, int count, SelectionLengths lengths,
                          const XLOPER& missing)
{
    // The loop ends at the first failure. When storing, the lengths read before that failure stay
    // in their dimensions; when comparing, no selectedCount is changed.
    BOOL answer = TRUE;
    CountedTextStore texts;
    for (int i = 0; answer && i < count; ++i)
    {
        DataCell cell{};
        // Result set i belongs to dimension i, because CheckSelectionLengths asks for the lengths
        // in that order.
        const std::optional<long> length = SelectionLength(
            result.Rewind(i) && result.ReadValue(0, cell, texts, missing) ? NumberOf(cell.value) : std::nullopt);
        if (!length)
        {
            ReportErrorStr(TXT_SELECTION_LENGTH_UNREADABLE, dimensions[i].name);
            answer = FALSE;
        }
        else if (lengths == SelectionLengths::Store)
            dimensions[i].selectedCount = *length;
        else if (*length != dimensions[i].selectedCount)
            answer = FALSE;
    }
    return answer;
}

} // namespace

bool CQueryDoc::CheckDimensionCount()
{
    if (m_edges.DimensionCount() < 1)
        ReportError(TXT_MEASURE_NEEDED);
    else if (m_edges.PageCount() > MAX_PAGE_DIMENSIONS)
        ReportError(TXT_TOO_MANY_DIMENSIONS);
    else
        return true;
    return false;
}

bool CQueryDoc::CheckNoEmptyDimension()
{
    // On the across or down edge a single 0 makes the whole product of ProductOfSelections 0,
    // which would leave the query without data columns or rows.
    for (int i = 0; i < m_edges.DimensionCount() && i < std::ssize(m_dimensions); ++i)
    {
        if (m_dimensions[i].selectedCount == 0)
        {
            ReportError(TXT_EMPTY_DIMENSION);
            return false;
        }
    }
    return true;
}

bool CQueryDoc::CheckSelectionTotal()
{
    const CQueryManager* const manager = QueryManager();
    // The budget is compared with the manager's total, not with this query's count alone. A total
    // equal to the budget passes, and so does a query when there is no manager.
    if (manager && manager->TotalSelectedCount() > SELECTION_BUDGET)
    {
        ReportErrorNum(TXT_SELECTION_TOO_LARGE, SELECTION_BUDGET);
        return false;
    }
    return true;
}

bool CQueryDoc::CheckEdgePlacement()
{
    // The sum is tested first, so that the limits below judge a complete layout: with 5
    // dimensions, 2 across, 1 down and 1 on the page, one is still unplaced. The chain shows one
    // message at most.
    if (m_edges.AcrossCount() + m_edges.DownCount() + m_edges.PageCount() != m_edges.DimensionCount())
        ReportError(TXT_DIMENSIONS_UNPLACED);
    else if (m_edges.AcrossCount() < 1 || m_edges.AcrossCount() > MAX_ACROSS_DIMENSIONS)
        ReportErrorNum2(TXT_ACROSS_COUNT, 1, MAX_ACROSS_DIMENSIONS);
    else if (m_edges.DownCount() < 1 || m_edges.DownCount() > MAX_DOWN_DIMENSIONS)
        ReportErrorNum2(TXT_DOWN_COUNT, 1, MAX_DOWN_DIMENSIONS);
    else if (m_edges.PageCount() > MAX_PAGE_DIMENSIONS)
        ReportErrorNum2(TXT_PAGE_COUNT, 0, MAX_PAGE_DIMENSIONS);
    else
        return true;
    return false;
}

// Worked out from the selected counts alone, so it can be asked before any data is fetched.
long CQueryDoc::ExpectedAreaWidth() const
{
    return ExpectedGeometry(*this).Width();
}

long CQueryDoc::ExpectedAreaHeight() const
{
    return ExpectedGeometry(*this).Height();
}

long CQueryDoc::GetEdgeDimensionTotal() const
{
    long total = 0;
    for (int edge = EDGE_ACROSS; edge < EDGE_COUNT; ++edge)
    {
        const long nodes = m_cube->GetEdgeNodeCount(edge);
        // An edge answering -1 makes the whole result -1; adding it would only lower the total by
        // one and hide it.
        if (nodes == -1)
            return -1;
        total += nodes;
    }
    return total;
}

// Depends on current selectedCount values, since the size of the area is computed from them. The
// start cell changes only after all checks have passed; a refused text leaves the earlier one in
// place.
bool CQueryDoc::SetStartCell(std::string_view text, bool checkOverlap)
{
    if (text.empty())
    {
        ReportError(TXT_START_CELL_NEEDED);
        return false;
    }
    SheetRange cell;
    if (!ParseSheetReference(text, cell))
    {
        ReportError(TXT_BAD_REFERENCE);
        return false;
    }
    const long width = ExpectedAreaWidth(), height = ExpectedAreaHeight();
    // Positions count from 0, so an area 10 columns wide may start at column xlSheetColumns - 10
    // at the latest. This test also bounds both sizes before they are cast to int for the overlap
    // check.
    if (cell.firstColumn + width > xlSheetColumns || cell.firstRow + height > xlSheetRows)
    {
        ReportError(TXT_NO_ROOM);
        return false;
    }
    // The area's last row and column are its own: a query that only touches another does not overlap it.
    CQueryManager* const manager = QueryManager();
    // Both ends are inclusive: a start at row 4 with height 10 covers rows 4 to 13.
    if (checkOverlap && manager &&
        !manager->CheckOverlap(*this, cell.firstRow, cell.firstRow + static_cast<int>(height) - 1, cell.firstColumn,
                               cell.firstColumn + static_cast<int>(width) - 1, cell.sheetId))
    {
        ReportErrorStr(TXT_QUERY_OVERLAPS, text);
        return false;
    }
    m_layout.StartAt(cell, std::string(text));
    return true;
}

bool CQueryDoc::CheckSelectionLengths(SelectionLengths lengths)
{
    // TakeChanged is called in this mode only; the other modes go on to the server whether or not
    // the definition changed.
    if (lengths == SelectionLengths::CompareIfChanged && !m_definition.TakeChanged())
        return true;
    // Nothing to ask the server about.
    const int count = std::min(m_edges.DimensionCount(), static_cast<int>(m_dimensions.size()));
    if (count <= 0)
        return true;
    CExcelSession excel;
    excel.ShowStatus(TXT_STATUS_READING_SELECTIONS);
    const HostNotReady busy(Session());

    // The selections must precede the fetches that measure them. For dimensions A and B the
    // command ends in "fetch statlen(A);fetch statlen(B);", one result set each.
    std::string command = BuildSelectionPart();
    for (int i = 0; i < count; ++i)
        command += "fetch statlen(" + m_dimensions[i].name + ");";

    const bool answer =
        m_result.Run(command) && TakeSelectionLengths(m_result, m_dimensions, count, lengths, m_data.NaText());
    // Released on failure too, whether the command did not run or a length was refused.
    m_result.Release();
    return answer;
}
