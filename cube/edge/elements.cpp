// The arithmetic of an edge. Its elements are the combinations of its dimension nodes' values, the innermost varying
// fastest; as an outline, every value of an outer node takes a header row besides.
#include <algorithm>
#include <ranges>

#include "cube/cube/messages.h"
#include "cube/edge/edge_part.h"
#include "cube/node/edge_node.h"
#include "framework/framework.h"
#include "include/cube/cube.h"
#include "support/text.h"

namespace
{
// Converts between element numbers, outline rows and the value position of each dimension node, as
// in a number system whose digits have different bases. ComputeSpans has to come first: it stores
// in each child how many elements and rows lie from there inwards, and the decomposing and
// composing methods divide and multiply by those totals. Page requests and value lists decompose
// an element, change positions and compose the result again. Totals are capped at LONG_MAX instead
// of wrapping, and most failures leave an error entry and answer 0 or false.
long Saturated(int64_t count)
{
    return static_cast<long>(std::min<int64_t>(count, LONG_MAX));
}

// Where a walk over the dimension nodes reports a child that is no node, a lack of nodes, and a span that is not set.
struct SpanLocations
{
    WORD unreadable;
    WORD missing;
    WORD noSpan;
};

// The elements from that dimension node inwards; 0 after an error.
long SpanOf(CEdge& edge, size_t dimensionIndex, const SpanLocations& at)
{
    CEdgeNode* node = RequireDimensionNode(edge, dimensionIndex, at.unreadable, at.missing);
    if (!node)
        return 0;
    // A span is also zero when this node or one further in has no values, so an edge without
    // elements ends here with MSG_NO_SPAN.
    const long span = CompLong(node, NODEPROP_ELEMENT_COUNT);
    return span > 0 ? span : Fail(MSG_NO_SPAN, at.noSpan);
}

// Numbers passed by reference do not count as numbers here, while ReadRequestedPosition does take
// strings by reference.
bool IsNumber(const VARIANT* value)
{
    return value && (value->vt == VT_I2 || value->vt == VT_I4);
}

// A request that is none of the three codes is itself the element wanted. The result stays within
// 1 to count: with 10 elements, next on 10 stays at 10 and previous on 1 stays at 1. The count
// must be at least 1, which the caller's check of the element ensures.
long TurnPage(long element, long request, long count)
{
    int64_t wanted = request;
    if (request == CUBE_PAGE_LAST)
        wanted = count;
    else if (request == CUBE_PAGE_PREVIOUS)
        wanted = element - 1;
    else if (request == CUBE_PAGE_NEXT)
        wanted = int64_t{element} + 1;
    return static_cast<long>(std::clamp<int64_t>(wanted, 1, count));
}

// The request holds the number of one of the node's values, from 1, or its name.
bool ReadRequestedPosition(CEdgeNode& node, VARIANT* request, long& position)
{
    // Numbers count from 1 for the caller but from 0 in a position list, hence the subtraction
    // below; FindValue already answers a position from 0.
    if (IsNumber(request))
    {
        const long count = CompLong(&node, NODEPROP_SEL_COUNT);
        if (count < 1)
            return Fail(MSG_NO_VALUE_COUNT, 14255);
        const long number = VarToLong(request);
        if (number < 1 || number > count)
            return Fail(MSG_ELEMENT_OUT_OF_RANGE, 14256);
        position = number - 1;
        return true;
    }
    if (!request || (request->vt & ~VT_BYREF) != VT_BSTR)
        return Fail(MSG_NO_DRILL_VALUE, 14258);
    position = node.FindValue(std::string(VarToString(request)).c_str());
    return position >= 0 || Fail(MSG_ELEMENT_OUT_OF_RANGE, 14257);
}
} // namespace

CEdgeNode* RequireDimensionNode(CEdge& edge, size_t dimensionIndex, WORD unreadable, WORD missing)
{
    CEdgeNode* node = edge.GetDimensionNodeAt(static_cast<long>(dimensionIndex));
    if (node)
        return node;
    // The children are examined only after the lookup has failed, to choose the error. For an edge
    // without children all_of is true, so that case is reported at `missing`.
    if (std::ranges::all_of(CompChildren(&edge), CEdgeNode::From))
        PushCubeError(MSG_ELEMENT_OUT_OF_RANGE, missing);
    else
        PushCubeError(MSG_CANNOT_READ_PROPERTY, unreadable);
    return nullptr;
}

int64_t CEdge::CountElements(short position, IComponent* substitute)
{
    int64_t product = 1;
    for (short index = 0; index < m_edge.GetNodeCount(); ++index)
    {
        CEdgeNode* node = CEdgeNode::From(substitute && index == position ? substitute : NodeAt(index));
        long count = 0;
        if (!CompReadLong(node, NODEPROP_SEL_COUNT, &count))
            return LONG_MAX;
        // The cap is applied at every step, so the next product of two values of at most 2^31
        // still fits in 64 bits. A later count of zero still brings a capped product down to 0.
        if (!node->IsUnnamedAggregate())
            product = std::min(product * std::max(count, 0L), TOO_MANY_ELEMENTS);
    }
    return product;
}

void CEdge::ComputeSpans()
{
    long elements = 1;
    long rows = 0;
    const std::vector<IComponent*> children = CompChildren(this);
    // The innermost child comes first, because each total builds on those further in. With 3 outer
    // and 4 inner values, the inner node gets 4 elements and 4 rows; the outer gets 3 * 4 = 12
    // elements and 3 * 4 + 3 = 15 rows, the last 3 being headers.
    for (IComponent* child : children | std::views::reverse)
    {
        if (CEdgeNode* node = CEdgeNode::From(child); node && !node->IsUnnamedAggregate())
        {
            const int64_t count = std::max(CompLong(node, NODEPROP_SEL_COUNT), 0L);
            elements = Saturated(count * elements);
            rows = Saturated(count * rows + count);
        }
        // Unnamed aggregates and children that are no nodes add nothing, but still receive the
        // running totals. NODEPROP_ELEMENT_OFFSET holds the number of rows, which DecomposeRow
        // reads back.
        CompWriteLong(child, NODEPROP_ELEMENT_COUNT, elements);
        CompWriteLong(child, NODEPROP_ELEMENT_OFFSET, rows);
    }
    CompWriteLong(this, EDGEPROP_ELEMENT_COUNT, elements);
    CompWriteLong(this, EDGEPROP_ROW_COUNT, rows);
}

bool CEdge::DecomposeElement(long element, CPositionList& positions)
{
    positions.clear();
    const long total = SpanOf(*this, 0, {14001, 14002, 14003});
    if (!total)
        return false;
    if (element < 1 || element > total)
        return Fail(MSG_ELEMENT_OUT_OF_RANGE, 14004);

    // One value of a node covers as many elements as the span of the next node inwards. With 3
    // outer and 4 inner values, element 7 has offset 6: 6 / 4 gives outer position 1, and the
    // remainder 2 is the inner position.
    long offset = element - 1;
    const size_t dimensions = DimensionNodes().size();
    for (size_t inner = 1; inner < dimensions; ++inner)
    {
        const long span = SpanOf(*this, inner, {14005, 14006, 14006});
        if (!span)
            return false;
        positions.push_back(offset / span);
        offset %= span;
    }
    positions.push_back(offset);
    return true;
}

long CEdge::ComposeElement(const CPositionList& positions)
{
    // Only checks that the spans are set; the total itself is not used. The positions are not
    // compared with the nodes' value counts, so they must already be in range.
    if (!SpanOf(*this, 0, {14050, 14051, 14052}))
        return 0;
    if (positions.empty())
        return 0;
    // The innermost position counts single elements, and the others are weighted by the next span
    // inwards. With 3 outer and 4 inner values, {1, 2} starts at 3 and adds 1 * 4, giving element
    // 7.
    long element = Saturated(int64_t{positions.back()} + 1);
    for (size_t inner = 1; inner < positions.size(); ++inner)
    {
        const int64_t span = SpanOf(*this, inner, {14054, 14055, 14056});
        if (!span)
            return 0;
        element = Saturated(element + positions[inner - 1] * span);
    }
    return element;
}

bool CEdge::DecomposeRow(long row, CPositionList& positions)
{
    if (row < 1)
        return Fail(MSG_ELEMENT_OUT_OF_RANGE, 14100);
    positions.clear();
    const size_t dimensions = DimensionNodes().size();
    // Within the rows of one value, row 0 is its header.
    for (size_t index = 0; row >= 1; ++index)
    {
        CEdgeNode* node = RequireDimensionNode(*this, index, 14101, 14102);
        if (!node)
            return false;
        const long rows = CompLong(node, NODEPROP_ELEMENT_OFFSET);
        if (rows < 1)
            return Fail(MSG_NO_SPAN, 14103);
        if (row > rows)
            return Fail(MSG_ELEMENT_OUT_OF_RANGE, 14104);

        // On the innermost node each value is a single row, so its row total serves as the count.
        // That makes rowsOfValue 1 and the remainder 0, which ends the loop.
        const long count = index + 1 == dimensions ? rows : CompLong(node, NODEPROP_SEL_COUNT);
        if (count < 1)
            return Fail(MSG_NO_VALUE_COUNT, 14105);
        const long rowsOfValue = rows / count;
        if (rowsOfValue < 1)
            return Fail(MSG_NO_SPAN, 14106);
        // With 3 outer and 4 inner values there are 15 rows, 5 for each outer value. Row 6 leaves
        // remainder 0 and yields only {1}, a header; row 8 leaves 2, which the inner node turns
        // into position 1, giving {1, 1}.
        positions.push_back((row - 1) / rowsOfValue);
        row = (row - 1) % rowsOfValue;
    }
    return true;
}

long CEdge::ElementFromPageRequest(long element, VARIANT* request, const char* nodeName)
{
    const long count = CompLong(this, EDGEPROP_ELEMENT_COUNT);
    if (element < 1 || element > count)
        return Fail(MSG_ELEMENT_OUT_OF_RANGE, 14250);
    // Without a node name the request moves through the elements of the whole edge, and only a
    // number will do; with one, it selects a value of that node and the other positions stay.
    if (TextOrEmpty(nodeName).empty())
        return IsNumber(request) ? TurnPage(element, VarToLong(request), count) : Fail(MSG_NO_DIMENSION_NAME, 14259);

    CPositionList positions;
    if (!DecomposeElement(element, positions))
        return Fail(MSG_ELEMENT_OUT_OF_RANGE, 14251);
    for (size_t index = 0; index < positions.size(); ++index)
    {
        CEdgeNode* node = GetDimensionNodeAt(static_cast<long>(index));
        if (!node)
            return Fail(MSG_CANNOT_READ_PROPERTY, 14252);
        const std::string name = CompString(node, NODEPROP_NAME);
        if (name.empty())
            return Fail(MSG_NO_DIMENSION_NAME, 14253);
        if (EqualsNoCase(name, nodeName))
            return ReadRequestedPosition(*node, request, positions[index]) ? ComposeElement(positions) : 0;
    }
    // A name that matches no dimension node is no error: the element comes back unchanged.
    return element;
}

long CEdge::ElementFromValueList(long element, SAFEARRAY* pairs)
{
    const std::vector<std::string> texts = SafeArrayTexts(pairs);
    if (texts.empty() || texts.size() % 2 != 0)
        return Fail(MSG_UNPAIRED_VALUE_LIST, 14300);
    CPositionList positions;
    if (!DecomposeElement(element, positions))
        return Fail(MSG_ELEMENT_OUT_OF_RANGE, 14301);

    // The texts alternate between a node's name and a value. Names not found on this edge are
    // passed over, and when a name occurs twice the later value wins.
    for (size_t pair = 0; pair < texts.size(); pair += 2)
    {
        short child = 0;
        if (!m_edge.FindNodePosition(texts[pair].c_str(), &child))
            continue;
        const short index = ChildToDimensionIndex(child);
        CEdgeNode* node = GetDimensionNodeAt(index);
        if (!node)
            return Fail(MSG_CANNOT_READ_PROPERTY, 14303);
        positions[index] = node->FindValue(texts[pair + 1].c_str());
        if (positions[index] < 0)
            return Fail(MSG_NO_DRILL_VALUE, 14305);
    }
    return ComposeElement(positions);
}

BOOL CEdgePart::DecomposeElement(long element, long* positions)
{
    CPositionList list;
    if (!Owner().DecomposeElement(element, list))
        return FALSE;
    positions[0] = static_cast<long>(list.size());
    std::ranges::copy(list, positions + 1);
    return TRUE;
}

long CEdgePart::ComposeElement(const long* positions)
{
    // The range starts behind the count in positions[0].
    return Owner().ComposeElement(CPositionList(positions + 1, positions + 1 + GetDimensionCount()));
}

bool EdgeLimitOK(short edge, int64_t count)
{
    constexpr int64_t MOST_VISIBLE_ELEMENTS = 5000;
    // Across and down are held to the fixed maximum, while a page edge only needs a count that a
    // long can hold. Any other edge code is refused, whatever the count.
    if (edge == CUBE_EDGE_ACROSS || edge == CUBE_EDGE_DOWN)
        return count <= MOST_VISIBLE_ELEMENTS;
    return edge == CUBE_EDGE_PAGE && count < CEdge::TOO_MANY_ELEMENTS;
}
