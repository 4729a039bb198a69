// A client that rearranges a cube works on clones of its nodes, and has them merged back.
#include <algorithm>

#include "cube/cube/cube_part.h"
#include "cube/node/edge_node.h"
#include "framework/framework.h"

namespace
{
short DimensionsOn(CEdge* edge)
{
    return edge->Interface().GetDimensionCount();
}

bool MoveLastNode(CEdge* from, CEdge* to)
{
    IComponent* node = from->NodeAt(static_cast<short>(from->Interface().GetNodeCount() - 1));
    // The last node of the donor becomes the first node of the receiving edge.
    return node && node->MoveTo(to, 0);
}

// An unnamed aggregate entry may be the last node, so one move need not bring a dimension.
bool FillIfEmpty(CEdge* edge, CEdge* donor, short donorKeeps, bool* moved)
{
    // `donorKeeps` is the number of dimensions that the donor may not go below. The loop ends as
    // soon as the edge has a dimension or the donor has none to spare.
    while (DimensionsOn(edge) == 0 && DimensionsOn(donor) > donorKeeps)
    {
        if (!MoveLastNode(donor, edge))
            return false;
        if (moved)
            *moved = true;
    }
    return true;
}
} // namespace

bool CCube::BalanceEdges(bool* moved)
{
    *moved = false;
    CEdge* across = EdgeAt(CUBE_EDGE_ACROSS);
    CEdge* down = EdgeAt(CUBE_EDGE_DOWN);
    // Across may take the last dimension from down, but down gets one back only if across keeps
    // one. With 0 across and 1 down, the dimension goes across and down has to wait for the edges
    // from the page on. Moves between these two are not reported in `moved`.
    if (!across || !down || !FillIfEmpty(across, down, 0, nullptr) || !FillIfEmpty(down, across, 1, nullptr))
        return false;
    for (short edge = CUBE_EDGE_PAGE; CEdge* further = EdgeAt(edge); ++edge)
    {
        if (!FillIfEmpty(across, further, 0, moved) || !FillIfEmpty(down, further, 0, moved))
            return false;
    }
    return DimensionsOn(across) > 0 && DimensionsOn(down) > 0;
}

IComponent* CCubePart::CopyNodes()
{
    ComPtr<IComponent> copies = CompCreate(CLASSID_EDGE);
    if (!copies)
        return nullptr;
    for (CEdge* edge : Owner().Edges())
    {
        if (!edge->CopyNodesTo(copies.Get(), false))
            return nullptr;
    }
    // The caller takes over the reference. On the failing paths the holder releases the copies
    // made so far.
    return copies.Detach();
}

bool CCubePart::MergeNode(IComponent* source, bool& kept, bool& changed)
{
    const std::string name = CompString(source, NODEPROP_NAME);
    CEdgeNode* clone = CEdgeNode::From(source);
    if (!clone || name.empty())
        return false;

    short edge = 0;
    // The reference from FindNode is released at the end of this statement, so `node` is a plain
    // pointer into the cube.
    CEdgeNode* node = CEdgeNode::From(ComPtr<IEdgeNode>::Adopt(FindNode(name.c_str(), &edge)).Get());
    if (!node)
    {
        CEdge* page = RequirePageEdge();
        changed = true;
        // A node that the cube does not have is not copied: the clone itself moves to the front of
        // the page edge.
        return page && source->MoveTo(page, 0);
    }
    if (!node->CopySelection(*clone, FALSE))
        return false;
    if (CompLong(source, NODEPROP_KEEP_SELECTION))
    {
        kept = true;
        changed |= edge == CUBE_EDGE_PAGE;
    }
    // The item marks the node as one that came back; those without it are deleted afterwards.
    void* mark = nullptr;
    // A clone without the item still counts as merged. Only an item that was fetched and could not
    // be inserted is a failure.
    return !source->Op66(ITEM_PROPERTY, NODEPROP_KEEP_SELECTION, &mark) ||
           node->InsertAt(ITEM_PROPERTY, INDEX_END, 0, mark);
}

BOOL CCubePart::MergeNodes(IComponent* source, BOOL releaseSource)
{
    bool kept = false;
    bool changed = false;
    const bool merged = source && std::ranges::all_of(CompChildren(source),
                                                      [&](IComponent* node) { return MergeNode(node, kept, changed); });
    // The reference is taken over only after every node was merged. After a failed merge the
    // caller still owns the source.
    if (merged && releaseSource)
        ComPtr<IComponent>::Adopt(source).Reset();

    bool settled = true;
    for (CEdge* edge : Owner().Edges())
    {
        bool removed = false;
        // Each edge is settled, even after a failed merge, which it learns from the first
        // argument. The &= keeps an earlier failure without skipping the edges that follow.
        settled &= edge->SettleMergedNodes(merged, &removed);
        changed |= removed && edge == Owner().EdgeAt(CUBE_EDGE_PAGE);
    }
    bool moved = false;
    if (!merged || !settled || !Owner().BalanceEdges(&moved))
        return FALSE;

    if (changed || moved)
        Owner().MarkDefinitionChanged();
    if (kept)
        Owner().NotifyDataSource(nullptr);
    NotifyDefinitionChanged(changed || moved);
    return TRUE;
}
