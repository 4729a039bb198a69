// The labels of an edge's elements and outline rows.
#include "cube/cube/messages.h"
#include "cube/edge/edge_part.h"
#include "cube/node/edge_node.h"
#include "framework/framework.h"
#include "include/cube/cube_data.h"
#include "support/ole_values.h"
#include "support/text.h"

namespace
{
// Writes labels into a caller's array of BSTR, or answers the label of one named node. An element
// or row is first decomposed into positions, one for each level from the outermost node inwards,
// and each level then supplies a value text, preceded by the dimension's text if names are wanted.
// The running index moves only after an entry is stored, so entries written before a failure
// remain and the index points behind them. SafeArrayPutElement copies the string, which is why a
// temporary BSTR is enough.
bool Append(SAFEARRAY* labels, long* index, std::string_view text)
{
    if (FAILED(SafeArrayPutElement(labels, index, MakeBstr(text).Get())))
        return Fail(MSG_OUT_OF_MEMORY, 14159);
    ++*index;
    return true;
}

bool AppendDimensionText(SAFEARRAY* labels, long* index, CEdgeNode* node, short kind)
{
    // Any other kind is treated as the long name, which also keeps the subscript into the three
    // error locations in range.
    if (kind != DIMENSION_TEXT_NAME && kind != DIMENSION_TEXT_DESCRIPTION)
        kind = DIMENSION_TEXT_LONG_NAME;
    const std::string text = CompString(node, DimensionTextProperty(kind));
    constexpr WORD locations[] = {14156, 14157, 14158};
    return text.empty() ? Fail(MSG_NO_DIMENSION_NAME, locations[kind]) : Append(labels, index, text);
}
} // namespace

bool CEdge::FillLabels(const CPositionList& positions, SAFEARRAY* labels, long* index, short kind, bool withNames)
{
    const long needed = static_cast<long>(positions.size()) * (withNames ? 2 : 1);
    LONG last = -1;
    // The room is checked before the first entry is written. Three levels with names need 6
    // entries, so from index 0 the upper bound must be at least 5.
    if (FAILED(SafeArrayGetUBound(labels, 1, &last)) || last < *index + needed - 1)
        return Fail(MSG_LABEL_ARRAY_TOO_SMALL, withNames ? 14151 : 14150);
    if (FAILED(SafeArrayLock(labels)))
        return Fail(MSG_ARRAY_NOT_LOCKED, 14152);
    // The guard releases the lock on each return from the loop below.
    const ScopeExit unlock([&] { SafeArrayUnlock(labels); });

    for (size_t level = 0; level < positions.size(); ++level)
    {
        CEdgeNode* node = RequireDimensionNode(*this, level, 14154, 14155);
        if (!node || (withNames && !AppendDimensionText(labels, index, node, kind)))
            return false;
        // Any kind but the name wants the label that the node's cursor holds.
        const std::optional<std::string> label = node->GetValueText(positions[level], kind != DIMENSION_TEXT_NAME);
        if (!label)
            return Fail(MSG_NO_DRILL_VALUE, 14160);
        if (!Append(labels, index, *label))
            return false;
    }
    return true;
}

BSTR CEdge::LabelOfNode(const CPositionList& positions, const char* nodeName)
{
    for (size_t level = 0; level < positions.size(); ++level)
    {
        CEdgeNode* node = RequireDimensionNode(*this, level, 14201, 14202);
        if (!node)
            return nullptr;
        const std::string name = CompString(node, NODEPROP_NAME);
        if (name.empty())
            return Failed(MSG_NO_DIMENSION_NAME, 14203);
        if (EqualsNoCase(name, nodeName))
        {
            const std::optional<std::string> label = node->GetValueText(positions[level], false);
            // Detach passes the BSTR on to the caller, who has to free it.
            return label ? MakeBstr(*label).Detach() : nullptr;
        }
    }
    // No error is entered for a name that matches no level. In a header row that includes nodes
    // further in than the header.
    return nullptr;
}

bool CEdge::GetLabels(long element, SAFEARRAY* labels, long* index, short kind, bool withNames)
{
    CPositionList positions;
    // An edge without dimension nodes succeeds, with the array and index untouched.
    return DimensionNodes().empty() ||
           (DecomposeElement(element, positions) && FillLabels(positions, labels, index, kind, withNames));
}

bool CEdge::GetRowLabels(long row, SAFEARRAY* labels, long* index)
{
    if (DimensionNodes().empty())
        return true;
    CPositionList positions;
    LONG last = -1;
    if (!DecomposeRow(row, positions) || FAILED(SafeArrayGetUBound(labels, 1, &last)))
        return false;
    // A header row has fewer levels than the edge.
    SAFEARRAYBOUND exact{static_cast<ULONG>(2 * positions.size()), 0};
    // A header one level deep needs 2 entries, so an array of 6 is cut down to 2; one that is too
    // small is left for FillLabels to refuse. This has to happen before FillLabels, because a
    // locked array cannot be resized.
    if (last > static_cast<LONG>(exact.cElements) && FAILED(SafeArrayRedim(labels, &exact)))
        return false;
    return FillLabels(positions, labels, index, DIMENSION_TEXT_NAME, true);
}

BSTR CEdge::GetLabelOfNode(long element, const char* nodeName)
{
    CPositionList positions;
    const bool found = !DimensionNodes().empty() && DecomposeElement(element, positions);
    return found ? LabelOfNode(positions, nodeName) : nullptr;
}

BSTR CEdge::GetRowLabelOfNode(long row, const char* nodeName)
{
    CPositionList positions;
    // The test for dimension nodes comes first, so an edge without them answers null and no error
    // is entered.
    const bool found = !DimensionNodes().empty() && DecomposeRow(row, positions);
    return found ? LabelOfNode(positions, nodeName) : nullptr;
}
