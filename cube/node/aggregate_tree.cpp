// Making and removing aggregate entries. An entry that is aggregated to another dimension leaves its edge, and hangs
// in the child list of that dimension's node, which takes its place.

#include <algorithm>

#include "cube/edge/edge.h"
#include "cube/node/node_support.h"
#include "framework/objects.h"

namespace
{
bool ClearEntry(IComponent* node)
{
    return CompWriteShort(node, NODEPROP_AGGREGATE_KIND, AGGREGATE_NONE) &&
           CompWriteShort(node, NODEPROP_AGGREGATE_SEQUENCE, NO_AGGREGATE_SEQUENCE) &&
           CompSetString(node, NODEPROP_AGGREGATE_NAME, "") && CompSetString(node, NODEPROP_AGGREGATE_TEXT, "");
}

bool HasTooManyElements(IComponent* owner)
{
    // An owner that is no edge, such as a child list, never counts as too full. The limit asked
    // for is that of the across edge, whichever edge this is.
    CEdge* edge = CEdge::From(owner);
    return edge && !EdgeLimitOK(CUBE_EDGE_ACROSS, edge->CountElements());
}

// Leaves a node where it is unless that is the across or the down edge.
bool MoveToPage(ICube& cube, IComponent* node)
{
    IComponent* edge = OwnerOf(node);
    // An owner that is no edge gives -1, which matches neither of the two edges below, so such a
    // node stays put and the answer is true.
    const short index = QueryAs<IEdge>(edge) ? ChildIndex(OwnerOf(edge), edge) : -1;
    return (index != CUBE_EDGE_ACROSS && index != CUBE_EDGE_DOWN) ||
           cube.MoveNode(CUBE_EDGE_PAGE, NODE_POSITION_END, index, ChildIndex(edge, node), FALSE);
}
} // namespace

IComponent* CEdgeNode::SetAggregate(short kind, const char* name, const char* text, BOOL flag, BOOL all)
{
    // A median cannot be linked to another dimension. This case and an unknown kind give null
    // without pushing an error.
    if (kind < AGGREGATE_TOTAL || kind > AGGREGATE_STDDEV || (kind == AGGREGATE_MEDIAN && !TextOrEmpty(name).empty()))
        return nullptr;
    int sequence = 0;
    if (!GetNextAggregateSequence(&sequence))
        return Failed(MSG_CANNOT_COUNT_AGGREGATES, 5050);
    CEdgeNode* result = DefineAggregate(kind, static_cast<short>(sequence), name, text, flag, all);
    // The kind and sequence are written early, so a definition that fails later must be reset, or
    // the node would still read as an aggregate.
    if (!result)
        ClearEntry(this);
    return result;
}

// With both a name and a text the aggregate is linked to another dimension, and the result is that
// dimension's node. If either is missing the aggregate stays where it is and the result is this
// node. The properties go first because the later steps read them: PlaceAggregateNode takes the
// name, JoinAggregateList the sequence.
CEdgeNode* CEdgeNode::DefineAggregate(short kind, short sequence, const char* name, const char* text, BOOL flag,
                                      BOOL all)
{
    if (!CompWriteShort(this, NODEPROP_AGGREGATE_SEQUENCE, sequence) ||
        !CompWriteShort(this, NODEPROP_AGGREGATE_KIND, kind))
        return Failed(MSG_CANNOT_WRITE_PROPERTY, 5052);

    CEdgeNode* result = this;
    if (!TextOrEmpty(name).empty() && !TextOrEmpty(text).empty())
    {
        if (!CompSetString(this, NODEPROP_AGGREGATE_NAME, name) || !CompSetString(this, NODEPROP_AGGREGATE_TEXT, text))
            return Failed(MSG_CANNOT_WRITE_PROPERTY, 5054);
        if (!(result = PlaceAggregateNode()))
            return Failed(MSG_CANNOT_PLACE_AGGREGATE, 5055);
        // From here on `result` is the target, so the flag is stored there and not on this entry.
        if (!CompWriteBool(result, NODEPROP_AGGREGATE_FLAGS, flag))
            return Failed(MSG_CANNOT_WRITE_PROPERTY, 5057);
        if (!BuildAggregateLimit(*result, all))
            return Failed(MSG_CANNOT_LIMIT_AGGREGATE, 5056);
    }
    // A node without a cube skips this and still succeeds. That can happen only in the unlinked
    // form, since PlaceAggregateNode insists on a cube.
    if (const ComPtr<ICube> cube = GetOwningCube(); cube && !cube->RemoveAggregate(nullptr, NO_AGGREGATE_SEQUENCE))
        return Failed(MSG_CANNOT_UPDATE_AGGREGATES, 5058);
    return result;
}

CEdgeNode* CEdgeNode::PlaceAggregateNode()
{
    const std::string dimension = CompString(this, NODEPROP_AGGREGATE_NAME);
    if (!GetOwningCube())
        return Failed(MSG_NO_CUBE, 5402);
    CEdgeNode* target = FindNode(NODEPROP_NAME, dimension);
    // InsertNodeFor has pushed its own error by then, so none is added.
    if (!target && !(target = InsertNodeFor(dimension)))
        return nullptr;
    // A target that is itself aggregated sits in another node's list, and this entry joins that
    // list instead of starting one below it.
    if (!CompString(target, NODEPROP_AGGREGATE_NAME).empty())
        return target->JoinAggregateList(*this) ? target : nullptr;

    IComponent* list = FindChildList(TRUE);
    if (!list)
        return Failed(MSG_NO_AGGREGATE_LIST, 5415);
    // The list has to leave this node before the node moves into it; otherwise the node would be
    // put inside its own child. Example: A holds the list [x] and is aggregated to B. The list
    // goes to B, then A goes to its front, which gives B the list [A, x].
    if (!list->MoveTo(target, INDEX_END))
        return Failed(MSG_CANNOT_MOVE_OBJECT, 5416);
    if (!MoveTo(list, 0))
        return Failed(MSG_CANNOT_MOVE_OBJECT, 5417);
    return target;
}

CEdgeNode* CEdgeNode::InsertNodeFor(const std::string& dimension)
{
    const ComPtr<IComponent> object = CompCreate(CLASSID_EDGE_NODE);
    CEdgeNode* node = From(object.Get());
    IComponent* owner = OwnerObject();
    if (!node)
        return Failed(MSG_CANNOT_CREATE_OBJECT, 5403);
    if (!owner)
        return Failed(MSG_NO_OWNER, 5404);
    // Inserted at this node's index, so when this node moves into the list the new one is left in
    // its place.
    if (!CompAddChild(owner, node, ChildIndex(owner, this)))
        return Failed(MSG_CANNOT_ADD_CHILD, 5405);
    // A node without a dimension would spoil the edge.
    ScopeExit takeOut([&] { node->Delete(FALSE); });

    // From here until the Dismiss below, a return takes the new node out of the edge again.
    IComponent* source = FindInDictionary(dimension, MSG_MISSING_ARGUMENT, MSG_AGGREGATE_DIMENSION_NOT_FOUND, 5406);
    if (!source)
        return nullptr;
    if (!node->SetDimension(source))
        return Failed(MSG_CANNOT_SET_DIMENSION, 5408);
    if (const std::string labels = CompString(source, DIMPROP_LABEL_VARIABLE); !labels.empty())
        DM_VarRegister(ServerDatabase(), labels.c_str(), 0);
    DM_DimRegister(ServerDatabase(), dimension.c_str(), 0);

    // Every property uses two codes, one for reading and one for writing: 5409 and 5410, then 5411
    // and 5412, then 5413 and 5414.
    WORD location = 5409;
    for (const PropId id : {NODEPROP_VIEW_FLAG_1, NODEPROP_ALLOW_DRILL, NODEPROP_VIEW_FLAG_2})
    {
        long value = 0;
        if (!CompGetLong(this, id, &value))
            return Failed(MSG_CANNOT_READ_PROPERTY, location);
        if (!CompWriteBool(node, id, value))
            return Failed(MSG_CANNOT_WRITE_PROPERTY, location + 1);
        location += 2;
    }
    takeOut.Dismiss();
    // The owner holds the node by now, so the pointer outlives the local reference in `object`.
    return node;
}

// This node is an entry itself, so the new one and those under it join the list that it is in.
BOOL CEdgeNode::JoinAggregateList(CEdgeNode& entry)
{
    IComponent* list = OwnerObject();
    IComponent* head = OwnerOf(list);
    short newest = 0;
    // The code tells the cases apart: 5418 when this node has no list around it, 5419 when the
    // list has no owner.
    if (!head)
        return Fail(MSG_NO_OWNER, list ? 5419 : 5418);
    if (!CompReadShort(&entry, NODEPROP_AGGREGATE_SEQUENCE, &newest))
        return Fail(MSG_CANNOT_READ_PROPERTY, 5420);

    // Collects the names by their old sequence, before the moves and the renumbering change it. A
    // newest sequence of 2 gives the names of the aggregates 0, 1 and 2, in that order.
    std::vector<std::string> order;
    for (short sequence = 0; newest > 0 && sequence <= newest; ++sequence)
    {
        IComponent* aggregate = GetOwningCube()->GetAggregate(sequence);
        if (!aggregate)
            return Fail(MSG_AGGREGATE_NOT_FOUND, 5421);
        if (order.emplace_back(CompString(aggregate, NODEPROP_NAME)).empty())
            return Fail(MSG_CANNOT_READ_PROPERTY, 5422);
    }

    // The entry goes to the end first and those under it follow in their order. If the list is [B,
    // x] and A brings [y], it becomes [B, x, A, y], and A's emptied list is deleted.
    if (!entry.MoveTo(list, INDEX_END))
        return Fail(MSG_CANNOT_MOVE_OBJECT, 5424);
    if (IComponent* ownList = entry.FindChildList(FALSE))
    {
        for (IComponent* child : CompChildren(ownList))
        {
            if (!child->MoveTo(list, INDEX_END))
                return Fail(MSG_CANNOT_MOVE_OBJECT, 5425);
        }
        if (!ownList->Delete(FALSE))
            return Fail(MSG_CANNOT_DELETE_LIST, 5426);
    }
    return RenumberAggregates(list, head, order);
}

// The list is applied from its end to its head. Entries outside it stay behind the one that they followed in `order`.
BOOL CEdgeNode::RenumberAggregates(IComponent* list, IComponent* head, const std::vector<std::string>& order)
{
    std::vector<IComponent*> chain = CompChildren(list);
    std::ranges::reverse(chain);
    short next = SHRT_MAX;
    // Numbering starts again at the lowest sequence in the list, so aggregates with smaller
    // numbers that follow none of the chain keep theirs. One entry without a valid sequence makes
    // the whole step fail.
    for (IComponent* entry : chain)
        next = std::min(next, static_cast<short>(CompLong(entry, NODEPROP_AGGREGATE_SEQUENCE, NO_AGGREGATE_SEQUENCE)));
    if (next < 0)
        return Fail(MSG_CANNOT_READ_PROPERTY, 5428);
    // The head comes after the whole list, and takes part only if it is an aggregate itself.
    if (CompShort(head, NODEPROP_AGGREGATE_SEQUENCE) != NO_AGGREGATE_SEQUENCE)
        chain.push_back(head);

    // Example: the list is [B, A], the head is no aggregate, and `order` is B, P, A with P outside
    // the list. The chain is A, B and `next` starts at 0. A gets 0 and ends `order`. B gets 1, P
    // follows it and gets 2, and the next name, A, is in the list again, which stops the inner
    // loop.
    for (IComponent* node : chain)
    {
        auto name = std::ranges::find(order, CompString(node, NODEPROP_NAME));
        if (name == order.end())
            return Fail(MSG_AGGREGATE_ORDER_BROKEN, 5432);
        do
        {
            if (!CompWriteShort(node, NODEPROP_AGGREGATE_SEQUENCE, next++))
                return Fail(MSG_CANNOT_WRITE_PROPERTY, 5433);
            if (++name == order.end())
                break;
            if (!(node = FindNode(NODEPROP_NAME, *name)))
                return Fail(MSG_LINKED_NODE_NOT_FOUND, 5435);
        } while (node != head && OwnerOf(node) != list);
    }
    return TRUE;
}

IComponent* CEdgeNode::RemoveAggregateEntry()
{
    // This node may leave its edge, which holds the last reference.
    const auto keepAlive = ComPtr<IComponent>::Share(this);
    const ComPtr<ICube> cube = GetOwningCube();
    if (!OwnerObject())
        return Failed(MSG_NO_OWNER, 5100);
    if (!cube)
        return Failed(MSG_MISSING_ARGUMENT, 5101);
    // A source role means that another entry hangs below this node, and that entry is the one
    // released. The result can therefore be a different node from the one called.
    CEdgeNode* entry = GetAggregateRole() == AGGREGATE_ROLE_SOURCE ? ReleaseAggregateNode() : this;
    if (!entry)
        return Failed(MSG_CANNOT_RELEASE_AGGREGATE, 5102);

    short sequence = NO_AGGREGATE_SEQUENCE;
    // The sequence must be read before ClearEntry overwrites it, because the cube is given it at
    // the end.
    if (!CompReadShort(entry, NODEPROP_AGGREGATE_SEQUENCE, &sequence) || !ClearEntry(entry))
        return Failed(MSG_CANNOT_WRITE_PROPERTY, 5107);
    // An entry that came back to its edge may bring it over the limit. It is cleared first and
    // then moved to the page edge if it is on the across or down edge.
    if (HasTooManyElements(entry->OwnerObject()) && !MoveToPage(*cube, entry))
        return Failed(MSG_CANNOT_MOVE_TO_PAGE, 5111);
    if (!cube->RemoveAggregate(nullptr, sequence))
        return Failed(MSG_CANNOT_UPDATE_AGGREGATES, 5108);
    return entry;
}

// The entry that is aggregated to this node's dimension comes back to its place.
CEdgeNode* CEdgeNode::ReleaseAggregateNode()
{
    IComponent* owner = OwnerObject();
    // Not tested here: the method relies on RemoveAggregateEntry having found a cube before it
    // calls.
    const ComPtr<ICube> cube = GetOwningCube();
    CEdgeNode* entry = Dependent();
    if (!entry)
        return Failed(MSG_LINKED_NODE_NOT_FOUND, 5454);
    // Takes the index of this node, so the entry stands directly before it until this node is
    // removed below.
    if (!entry->MoveTo(owner, ChildIndex(owner, this)))
        return Failed(MSG_CANNOT_MOVE_OBJECT, 5456);

    IComponent* list = FindChildList(FALSE);
    if (!list)
        return Failed(MSG_NO_AGGREGATE_LIST, 5457);
    // The reverse of PlaceAggregateNode: what is left of the list goes with the entry, so B with
    // [A, x] becomes A with [x]. An empty list is removed from this node instead.
    if (list->GetCount(ITEM_CHILD) > 0)
    {
        if (!list->MoveTo(entry, INDEX_END))
            return Failed(MSG_CANNOT_MOVE_OBJECT, 5458);
    }
    else if (!CompRemoveChildAt(this, ChildIndex(this, list)))
        return Failed(MSG_CANNOT_REMOVE_CHILD, 5459);

    // A node that a measure still uses must stay, and then it is the entry that gives way to the
    // page edge. Otherwise this node is removed, as the last step, because its index and its list
    // were needed until now.
    if (IsUsedByMeasure(FALSE))
    {
        if (!MoveToPage(*cube, entry))
            return Failed(MSG_CANNOT_MOVE_TO_PAGE, 5463);
    }
    else if (!CompRemoveChildAt(owner, ChildIndex(owner, this)))
        return Failed(MSG_CANNOT_REMOVE_CHILD, 5464);
    return entry;
}
