// Moving and swapping nodes and whole edges, within the edges' limits.
#include <algorithm>

#include "cube/cube/cube_part.h"
#include "cube/cube/messages.h"
#include "framework/framework.h"

namespace
{
// One end of a move.
struct Spot
{
    short edgeIndex;
    short position;
    // May be null after construction. MoveNode tests it before it hands the spot on, because
    // NodeCount uses it unchecked.
    CEdge* edge = nullptr;

    // A negative position becomes a large index, -1 becoming 65535. It therefore lies past the
    // last node and is read as the end or as not found.
    WORD Index() const { return static_cast<WORD>(position); }
    WORD NodeCount() const { return edge->GetCount(ITEM_CHILD); }
    bool IsPage() const { return edgeIndex == CUBE_EDGE_PAGE; }
};

bool Fits(const Spot& spot, int64_t count, WORD location)
{
    return EdgeLimitOK(spot.edgeIndex, count) || Fail(spot.IsPage() ? MSG_TOO_MANY_PAGES : MSG_EDGE_TOO_LONG, location);
}

bool SwapWholeEdges(CCube& cube, const Spot& to, const Spot& from)
{
    // Swapping in an empty page edge would leave across or down without a node.
    if ((to.IsPage() && to.NodeCount() == 0) || (from.IsPage() && from.NodeCount() == 0))
        return Fail(MSG_LAST_NODE_OF_EDGE, 9516);
    // Each edge is measured against the limit of the place it is going to, before anything moves.
    if (!Fits(to, from.edge->CountElements(), 9503) || !Fits(from, to.edge->CountElements(), 9504))
        return false;

    const auto move = [&](short edge, short place) {
        return cube.MoveItem(ITEM_FIXED_ORDER | ITEM_CHILD, edge, place);
    };
    // For neighbours, moving one edge to the other's place is already the swap.
    if (std::abs(to.edgeIndex - from.edgeIndex) == 1)
        return move(from.edgeIndex, to.edgeIndex) || Fail(MSG_EDGES_NOT_SWAPPED, 9506);
    // Across and page have down between them and need two moves: A, D, P becomes P, A, D and then
    // P, D, A.
    return (move(CUBE_EDGE_PAGE, CUBE_EDGE_ACROSS) && move(CUBE_EDGE_PAGE, CUBE_EDGE_DOWN)) ||
           Fail(MSG_EDGES_NOT_SWAPPED, 9505);
}

bool SwapNodes(const Spot& to, const Spot& from)
{
    if (from.Index() >= from.NodeCount())
        return Fail(MSG_NODE_NOT_FOUND, 9508);
    if (to.Index() >= to.NodeCount())
        return Fail(MSG_ANCHOR_NOT_FOUND, 9509);
    if (to.edge == from.edge)
    {
        const WORD low = std::min(to.Index(), from.Index());
        const WORD high = std::max(to.Index(), from.Index());
        // The later node moves forward, which shifts the earlier one to low + 1, and that one then
        // goes to the far place. Swapping 1 and 3 in a, b, c, d gives a, d, b, c and then a, d, c,
        // b.
        return (to.edge->MoveItem(ITEM_CHILD, high, low) && to.edge->MoveItem(ITEM_CHILD, low + 1, high)) ||
               Fail(MSG_NODES_NOT_SWAPPED, 9510);
    }

    IComponent* node = from.edge->NodeAt(from.position);
    IComponent* other = to.edge->NodeAt(to.position);
    if (!node || !other)
        return node ? Fail(MSG_ANCHOR_NOT_FOUND, 9512) : Fail(MSG_NODE_NOT_FOUND, 9511);
    // Both edges are checked with the exchanged node counted in, before the first move, so that a
    // refusal leaves them as they were.
    if (!Fits(from, from.edge->CountElements(from.position, other), 9513) ||
        !Fits(to, to.edge->CountElements(to.position, node), 9514))
        return false;
    // The first move pushes the other node along by one. That does no harm, since it is held by
    // pointer and not looked up by position again.
    return (node->MoveTo(to.edge, to.Index()) && other->MoveTo(from.edge, from.Index())) ||
           Fail(MSG_NODES_NOT_SWAPPED, 9515);
}

bool MoveOneNode(const Spot& to, const Spot& from)
{
    // Across and down must keep at least one node, while the page edge may run empty.
    if (from.edgeIndex < CUBE_EDGE_PAGE && from.NodeCount() == 1)
        return Fail(MSG_LAST_NODE_OF_EDGE, 9516);
    const WORD target = to.Index() < to.NodeCount() ? to.Index() : INDEX_END;
    if (to.edge == from.edge)
        return to.edge->MoveItem(ITEM_CHILD, from.Index(), target) || Fail(MSG_NODE_NOT_MOVED, 9517);

    IComponent* node = from.edge->NodeAt(from.position);
    if (!node)
        return Fail(MSG_NODE_NOT_FOUND, 9518);
    long values = 0;
    const bool counted = CompReadLong(node, NODEPROP_SEL_COUNT, &values);
    // The node multiplies the length of the edge: 12 elements and a node with 5 values make 60. If
    // the values cannot be counted, TOO_MANY_ELEMENTS is tested instead.
    if (!Fits(to, counted ? to.edge->CountElements() * values : CEdge::TOO_MANY_ELEMENTS, 9519))
        return false;
    return node->MoveTo(to.edge, target) || Fail(MSG_NODE_NOT_MOVED, 9520);
}

bool FindTarget(ICube& cube, short how, VARIANT* anchor, NodeMoveNotifyRecord& move)
{
    // The range test and the subtraction below depend on the order of the placement constants:
    // swap first, page last, and the edges in the order of their indexes.
    if (how < PLACE_SWAP_WITH_ANCHOR || how > PLACE_PAGE)
        return Fail(MSG_UNKNOWN_PLACEMENT, 9104);
    if (how >= PLACE_ACROSS)
    {
        // PLACE_ACROSS gives edge 0 and the next constant edge 1. The position stays at the 0 it
        // was initialised with, so the node goes to the front.
        move.toEdge = static_cast<short>(how - PLACE_ACROSS);
        return true;
    }

    const std::string name = VariantName(anchor);
    if (name.empty())
        return Fail(MSG_ANCHOR_NOT_FOUND, 9102);
    if (!cube.LocateNode(name.c_str(), &move.toEdge, &move.toPosition))
        return Fail(MSG_ANCHOR_NOT_FOUND, 9103);
    move.swap = how == PLACE_SWAP_WITH_ANCHOR;
    // To put a after c in a, b, c, d, the anchor's position 2 becomes 3 here and 2 again below,
    // giving b, c, a, d.
    if (how == PLACE_AFTER_ANCHOR)
        ++move.toPosition;
    // The target is the final index, and the node leaves a gap to the left of it.
    if (!move.swap && move.toEdge == move.fromEdge && move.toPosition > move.fromPosition)
        --move.toPosition;
    return true;
}

WORD Flagged(WORD code, BOOL flag)
{
    return flag ? code | CN_FLAGGED : code;
}
} // namespace

BOOL CCubePart::MoveNode(short toEdge, short toPosition, short fromEdge, short fromPosition, BOOL swap)
{
    CCube& cube = Owner();
    const bool same = toEdge == fromEdge;
    // Two negative positions on different edges mean the edges themselves and not their nodes.
    const bool whole = !same && toPosition < 0 && fromPosition < 0;
    if (same && toPosition == fromPosition)
        return TRUE;

    const Spot from{fromEdge, fromPosition, cube.EdgeAt(fromEdge)};
    if (!from.edge)
        return Fail(MSG_NO_SOURCE_EDGE, 9500);
    // Only the move of a single node may create the page edge. This has to happen before the
    // target is looked up below.
    if (toEdge == CUBE_EDGE_PAGE && !whole && !swap && !RequirePageEdge())
        return Fail(MSG_EDGE_NOT_MADE, 9501);
    const Spot to{toEdge, toPosition, cube.EdgeAt(toEdge)};
    if (!to.edge)
        return Fail(MSG_NO_TARGET_EDGE, 9502);
    if (same && !Fits(to, to.edge->CountElements(), 9507))
        return FALSE;

    const bool moved = whole ? SwapWholeEdges(cube, to, from) : (swap ? SwapNodes : MoveOneNode)(to, from);
    if (!moved)
        return FALSE;
    // Reached only after a successful move; a refused one, or one to the same place, returns
    // earlier.
    cube.DropDDC();
    cube.MarkDefinitionChanged();
    return TRUE;
}

BOOL CCubePart::PlaceNode(short how, VARIANT* node, VARIANT* anchor, BOOL flag)
{
    NodeMoveNotifyRecord move{};
    const std::string name = VariantName(node);
    if (name.empty())
        return Fail(MSG_NO_DIMENSION_NAME, 9100);
    if (!LocateNode(name.c_str(), &move.fromEdge, &move.fromPosition))
        return Fail(MSG_NODE_NOT_FOUND, 9101);
    if (!FindTarget(*this, how, anchor, move))
        return FALSE;

    // The advance notice goes out as a copy, so nothing that a receiver writes into it alters the
    // move that follows.
    NodeMoveNotifyRecord intent = move;
    intent.code = CN_NODE_MOVING;
    Owner().Notify(&intent);
    if (!MoveNode(move.toEdge, move.toPosition, move.fromEdge, move.fromPosition, move.swap))
        return Fail(MSG_CANNOT_MOVE_TO_PAGE, 9105);

    // The holders keep both objects alive during the notification and release them on return. The
    // anchor stays null when the placement names only an edge and no anchor was given.
    ComPtr<IDispatch> nodeObject;
    ComPtr<IDispatch> anchorObject;
    GetNodeFromVariant(node, nodeObject.Put());
    GetNodeFromVariant(anchor, anchorObject.Put());
    move.code = Flagged(CN_NODE_MOVED, flag);
    move.node = nodeObject.Get();
    move.anchor = anchorObject.Get();
    move.how = how;
    Owner().Notify(&move);
    return TRUE;
}

BOOL CCubePart::SwapEdges(short edgeNumber1, short edgeNumber2, BOOL flag)
{
    if (edgeNumber1 == edgeNumber2)
        return TRUE;
    if (edgeNumber1 < 1 || edgeNumber1 > CUBE_EDGE_COUNT)
        return Fail(MSG_NO_SOURCE_EDGE, 9150);
    if (edgeNumber2 < 1 || edgeNumber2 > CUBE_EDGE_COUNT)
        return Fail(MSG_NO_TARGET_EDGE, 9151);

    EdgeSwapNotifyRecord swap{
        {Flagged(CN_EDGES_SWAPPED, flag)}, static_cast<short>(edgeNumber1 - 1), static_cast<short>(edgeNumber2 - 1)};
    // MoveNode takes this as a swap of whole edges because both positions are negative and the
    // edges differ.
    if (!MoveNode(swap.secondEdge, NODE_POSITION_END, swap.firstEdge, NODE_POSITION_END, TRUE))
        return Fail(MSG_CANNOT_MOVE_TO_PAGE, 9152);
    Owner().Notify(&swap);
    return TRUE;
}
