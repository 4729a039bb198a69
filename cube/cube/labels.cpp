// The labels of a cell, a row or a page, and turning the page.
#include <span>

#include "cube/cube/cube_part.h"
#include "cube/cube/messages.h"
#include "framework/framework.h"
#include "include/cube/cube_data.h"
#include "support/ole_values.h"

namespace
{
// An edge of the cube and the number of one element along it, counted from 1. The edge pointer is
// borrowed, so nothing here releases it.
struct Element
{
    CEdge* edge;
    long number;
};

// Room for the name and the label of each dimension.
SafeArray NewLabelArray(long dimensions)
{
    // Three dimensions give six slots, indexed 0 to 5. The result is null when the array cannot be
    // allocated, so callers test it before use.
    return SafeArray(SafeArrayCreateVector(VT_BSTR, 0, 2 * dimensions));
}

BSTR Joined(const SafeArray& labels)
{
    return JoinSafeArrayPairs(labels.Get(), nullptr, nullptr);
}

// All names and labels, or the label of the named node. A failure to fill the array is reported after `location`.
BSTR ElementLabels(std::span<const Element> elements, const std::string& nodeName, WORD location)
{
    // Stays 0 when a node name is given, because that branch only looks for the label. If no edge
    // has one, the test after the loop then answers null without an error.
    long dimensions = 0;
    for (const auto& [edge, number] : elements)
    {
        // The holder frees a label that turns out empty before the next edge is tried. Detach
        // passes the first label with text on to the caller, who then owns it.
        if (nodeName.empty())
            dimensions += edge->Interface().GetDimensionCount();
        else if (Bstr label(edge->GetLabelOfNode(number, nodeName.c_str())); SysStringLen(label.Get()) > 0)
            return label.Detach();
    }
    if (dimensions == 0)
        return nullptr;

    const SafeArray labels = NewLabelArray(dimensions);
    if (!labels)
        return Failed(MSG_ARRAY_NOT_MADE, location);
    // Declared outside the loop and passed to each edge by address, so that the edges share one
    // running count in the same array.
    long filled = 0;
    for (const auto& [edge, number] : elements)
    {
        if (!edge->GetLabels(number, labels.Get(), &filled, DIMENSION_TEXT_NAME, true))
            return Failed(MSG_LABELS_NOT_FILLED, location + 1);
    }
    return Joined(labels);
}

BSTR CellLabels(CCube& cube, long down, long across, long page, const std::string& nodeName)
{
    if (down < 0)
        return Failed(MSG_BAD_DOWN_ELEMENT, 9050);
    if (across < 0)
        return Failed(MSG_BAD_ACROSS_ELEMENT, 9051);
    if (page < 0)
        return Failed(MSG_BAD_PAGE_ELEMENT, 9052);
    if (down == 0 && across == 0 && page == 0)
        return Failed(MSG_ELEMENT_OUT_OF_RANGE, 9053);

    // Indexed by edge, hence across before down, although the parameters begin with down. The
    // number 0 leaves an edge out.
    const long numbers[CUBE_EDGE_COUNT] = {across, down, page};
    std::vector<Element> elements;
    for (short index = 0; index < CUBE_EDGE_COUNT; ++index)
    {
        CEdge* edge = cube.EdgeAt(index);
        if (numbers[index] > 0 && edge)
            elements.push_back({edge, numbers[index]});
        else if (numbers[index] > 0 && index != CUBE_EDGE_PAGE)
            return Failed(MSG_NO_SUCH_EDGE, 9054);
    }
    return ElementLabels(elements, nodeName, 9055);
}

BSTR RowLabels(CCube& cube, long edgeNumber, long row, const std::string& nodeName)
{
    // The range is tested before the cast. Otherwise 65537 would become index 65536, narrow to 0
    // and pick the first edge.
    CEdge* edge = edgeNumber >= 1 && edgeNumber <= SHRT_MAX ? cube.EdgeAt(static_cast<short>(edgeNumber - 1)) : nullptr;
    if (!edge)
        return Failed(MSG_NO_SUCH_EDGE, 9057);
    if (!nodeName.empty())
        return edge->GetRowLabelOfNode(row, nodeName.c_str());

    const SafeArray labels = NewLabelArray(edge->Interface().GetDimensionCount());
    if (!labels)
        return Failed(MSG_ARRAY_NOT_MADE, 9058);
    long filled = 0;
    return edge->GetRowLabels(row, labels.Get(), &filled) ? Joined(labels) : Failed(MSG_LABELS_NOT_FILLED, 9059);
}

BSTR PageLabels(CCube& cube, long page, const std::string& nodeName)
{
    if (page < 1)
        return Failed(MSG_BAD_PAGE_ELEMENT, 9060);
    const Element element{cube.EdgeAt(CUBE_EDGE_PAGE), page};
    return element.edge ? ElementLabels({&element, 1}, nodeName, 9062) : Failed(MSG_NO_SUCH_EDGE, 9061);
}
} // namespace

BSTR CCubePart::GetLabels(short kind, long b, long c, long d, VARIANT* node)
{
    const std::string name = VariantName(node);
    // The kind decides what the numbers mean: down, across and page for a cell, edge number and
    // row for a row, and for a page only d counts.
    switch (kind)
    {
    case LABELS_OF_CELL:
        return CellLabels(Owner(), b, c, d, name);
    case LABELS_OF_ROW:
        return RowLabels(Owner(), b, c, name);
    case LABELS_OF_PAGE:
        return PageLabels(Owner(), d, name);
    default:
        // The kinds in between are valid, and have no labels.
        return kind > LABELS_OF_ROW && kind < LABELS_OF_PAGE ? nullptr : Failed(MSG_UNKNOWN_LABEL_KIND, 9064);
    }
}

long CCubePart::ChangePage(long current, VARIANT* move, VARIANT* node)
{
    CEdge* page = Owner().EdgeAt(CUBE_EDGE_PAGE);
    if (!page)
        return Fail(MSG_NO_SUCH_EDGE, 9800);
    const std::string name = VariantName(node);
    // A node name or an integer makes this a request that the page edge interprets itself.
    // Anything else is read as text and split at semicolons into a list of values.
    if (!name.empty() || (move && (move->vt == VT_I2 || move->vt == VT_I4)))
        return page->ElementFromPageRequest(current, move, name.c_str());

    const char* text = VarToStringOrNull(move);
    if (!text || !*text)
        return Fail(MSG_NO_DRILL_VALUE, 9802);
    const SafeArray pairs(SplitToSafeArray(text, ';'));
    return pairs ? page->ElementFromValueList(current, pairs.Get()) : Fail(MSG_ARRAY_NOT_MADE, 9801);
}
