// Where the cube's dimensions lie, and moving them between the edges.
#include "framework/framework.h"
#include "include/cube/cube.h"
#include "sheet/query/cube_query.h"
#include "sheet/query/dimensions.h"
#include "support/text.h"

namespace
{

// `count` alone decides how many items are taken, so a count of 0 gives an empty vector whatever
// the list holds.
std::vector<std::string> NamesOf(std::string_view list, int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(ListItem(list, i));
    return names;
}

} // namespace

// Walks the edges from 0 and each edge's nodes in order, and stops at the first node whose
// description or name equals `name`. A match by name on edge 0 therefore wins over a match by
// description on edge 1. Without a match, `edge` and `position` keep the caller's values.
BOOL CCubeQuery::LocateDimension(std::string_view name, int& edge, int& position) const
{
    if (!HasCube())
        return FALSE;
    const int edges = cube->GetCount(ITEM_CHILD);
    for (int e = 0; e < edges; ++e)
    {
        const std::vector<ComPtr<IEdgeNode>> nodes = NodesOf(e);
        for (int p = 0; p < static_cast<int>(nodes.size()); ++p)
        {
            if (TextOrEmpty(nodes[p]->GetDescription()) == name || TextOrEmpty(nodes[p]->GetName()) == name)
            {
                edge = e;
                position = p;
                return TRUE;
            }
        }
    }
    return FALSE;
}

BOOL CCubeQuery::MoveNode(int toEdge, int toPosition, int fromEdge, int fromPosition, BOOL swap)
{
    const ComPtr<ICube> cubeInterface = CubeInterface();
    return cubeInterface &&
           cubeInterface->MoveNode(static_cast<short>(toEdge), static_cast<short>(toPosition),
                                   static_cast<short>(fromEdge), static_cast<short>(fromPosition), swap);
}

// Fills each edge from position 0 upwards, across first, then down, then page. A failed move ends
// the work at once and leaves the earlier moves in place.
BOOL CCubeQuery::ApplyLayout(const EdgeLayout& layout)
{
    const std::vector<std::string>* const edges[] = {&layout.across, &layout.down, &layout.page};
    for (int target = 0; target < EDGE_COUNT; ++target)
    {
        for (int i = 0; i < static_cast<int>(edges[target]->size()); ++i)
        {
            int fromEdge = 0, fromPosition = 0;
            // Looked up afresh for each name, because every earlier move may have shifted the
            // nodes. A name that the cube lacks is skipped, yet the next name still aims at its
            // own index.
            if (!LocateDimension((*edges[target])[i], fromEdge, fromPosition))
                continue;
            // A target position without a node answers -1 and counts as 1. With 100 selected at
            // the target and 60 at the source, 6000 reaches the threshold and swaps; with no node
            // at the target, 60 inserts, unless the source is the last node across or down.
            const long here = GetNodeSelCount(target, i);
            const long targetCount = here < 0 ? 1 : here;
            const long sourceCount = GetNodeSelCount(fromEdge, fromPosition);
            const long sourceNodes = GetEdgeNodeCount(fromEdge);
            // An edge may not be left empty, except the page edge; and large blocks are cheaper to swap.
            const bool swap = (sourceNodes < 2 && fromEdge != EDGE_PAGE) || targetCount * sourceCount >= SWAP_THRESHOLD;
            if (!MoveNode(target, i, fromEdge, fromPosition, swap))
                return FALSE;
        }
    }
    return TRUE;
}

BOOL CCubeQuery::ApplyLayoutLists(std::string_view across, int acrossCount, std::string_view down, int downCount,
                                  std::string_view page, int pageCount)
{
    return ApplyLayout({NamesOf(across, acrossCount), NamesOf(down, downCount), NamesOf(page, pageCount)});
}
