// Handing clones of the nodes to a client, and taking them back. A node that came back bears a mark: a value of its own
// in NODEPROP_KEEP_SELECTION, whatever that value is.
#include "cube/cube/messages.h"
#include "cube/edge/edge_part.h"
#include "cube/script_call.h"
#include "framework/framework.h"

namespace
{
// Both halves of the test count: a lookup that succeeds but leaves the pointer null is taken as
// unmarked.
bool IsMarked(IComponent* node)
{
    void* item = nullptr;
    return node->Op66(ITEM_PROPERTY, NODEPROP_KEEP_SELECTION, &item) && item;
}

// Takes the property itself off the node instead of clearing its value, because IsMarked asks
// whether the node has one.
bool RemoveMark(IComponent* node)
{
    return node->RemoveAt(ITEM_PROPERTY, CompPropertyIndex(node, NODEPROP_KEEP_SELECTION));
}

// An entry that outlives the node it was aggregated to becomes a plain dimension again.
bool FreeEntry(IComponent* entry, CEdge& edge)
{
    // The move comes first, so an entry that cannot leave its folder keeps its aggregate
    // properties. It goes to the front of the edge.
    if (!entry->MoveTo(&edge, 0))
        return Fail(MSG_CANNOT_MOVE_OBJECT, 6353);
    const bool reset = CompWriteShort(entry, NODEPROP_AGGREGATE_KIND, AGGREGATE_NONE) &&
                       CompWriteShort(entry, NODEPROP_AGGREGATE_SEQUENCE, NO_AGGREGATE_SEQUENCE) &&
                       CompSetString(entry, NODEPROP_AGGREGATE_NAME, "") &&
                       CompSetString(entry, NODEPROP_AGGREGATE_TEXT, "");
    return reset || Fail(MSG_CANNOT_WRITE_PROPERTY, 6354);
}

// An unmarked entry is deleted or, without deleteUnmarked, left as it is. A marked one loses its
// mark, and if its holder was not marked it moves out to the edge, whatever deleteUnmarked says.
bool SettleEntries(IComponent* folder, CEdge& edge, bool holderStays, bool deleteUnmarked)
{
    for (IComponent* entry : CompChildren(folder))
    {
        if (!IsMarked(entry))
        {
            if (deleteUnmarked && !entry->Delete(1))
                return Fail(MSG_CANNOT_DELETE_LIST, 6355);
        }
        else if (!RemoveMark(entry))
            return Fail(MSG_MARK_NOT_REMOVED, 6352);
        else if (!holderStays && !FreeEntry(entry, edge))
            return false;
    }
    return true;
}

// A missing folder and one that still has entries both count as success. An empty one must be the
// node's first child; at another index nothing is removed and the call fails.
bool DropFolderIfEmpty(IComponent* node, IComponent* folder)
{
    if (!folder || folder->GetCount(ITEM_CHILD) > 0)
        return true;
    WORD index = 0;
    if (!CompIndexOfChild(node, folder, &index) || index != 0)
        return Fail(MSG_FOLDER_MISPLACED, 6357);
    return CompRemoveChildAt(node, index) || Fail(MSG_CANNOT_REMOVE_CHILD, 6358);
}

// The target gets a flat list: a node A whose folder holds x and y is linked as A, x, y.
bool LinkWithEntries(IComponent* node, IComponent* target)
{
    if (!CompAddChildLink(target, node))
        return false;
    for (IComponent* entry : CompChildren(EntryFolderOf(node)))
    {
        if (!CompAddChildLink(target, entry))
            return false;
    }
    return true;
}
} // namespace

// With link the target refers to the same nodes and their entries; without it, each node clones
// itself into the target. The first failure ends the loop, and what was added by then stays in the
// target.
bool CEdge::CopyNodesTo(IComponent* target, bool link)
{
    for (IComponent* node : CompChildren(this))
    {
        if (link ? !LinkWithEntries(node, target) : !CallOn(node, &IEdgeNode::Clone, target))
            return false;
    }
    return true;
}

bool CEdge::SettleMergedNodes(bool deleteUnmarked, bool* removed)
{
    *removed = false;
    // Entries that move to the front of the edge meanwhile are settled already, and so not in this list.
    for (IComponent* node : CompChildren(this))
    {
        const bool marked = IsMarked(node);
        if (marked && !RemoveMark(node))
            return Fail(MSG_MARK_NOT_REMOVED, 6351);
        // Entries are settled before their node is deleted, so that the marked ones are out of it
        // by then. Example: N is unmarked, its entry E is marked and deleteUnmarked is true. E
        // moves to the edge as a plain dimension, N is deleted and *removed becomes true. Deleting
        // entries alone does not set *removed.
        IComponent* folder = EntryFolderOf(node);
        if (!SettleEntries(folder, *this, marked, deleteUnmarked) || (marked && !DropFolderIfEmpty(node, folder)))
            return false;
        if (!marked && deleteUnmarked)
        {
            if (!node->Delete(1))
                return Fail(MSG_CANNOT_DELETE_LIST, 6356);
            *removed = true;
        }
    }
    return true;
}

IComponent* CEdgePart::CopyNodes()
{
    // The caller takes over the reference of the finished copy. If a node fails to clone, the
    // ComPtr releases the partial copy and the answer is null.
    ComPtr<IComponent> copy = CompCreate(CLASSID_EDGE);
    return copy && Owner().CopyNodesTo(copy.Get(), false) ? copy.Detach() : nullptr;
}

// Pairs the nodes by position, so the source needs at least as many as this edge; further ones are
// not looked at. A FALSE comes before the release below, and the reference to the source is then
// still the caller's.
BOOL CEdgePart::CopySelections(IEdge* source, BOOL releaseSource)
{
    bool kept = false;
    for (short position = 0; position < GetNodeCount(); ++position)
    {
        const auto from = ComPtr<IEdgeNode>::Adopt(source ? source->GetNode(position) : nullptr);
        if (!from || !CallOn(Owner().NodeAt(position), &IEdgeNode::CopySelection, from.Get(), FALSE))
            return FALSE;
        kept |= CompLong(QueryAs<IComponent>(from.Get()).Get(), NODEPROP_KEEP_SELECTION) != 0;
    }
    // Adopting takes over the caller's reference without adding one, and Reset gives it up. The
    // caller must not use the source afterwards if it passed releaseSource.
    if (releaseSource)
        ComPtr<IEdge>::Adopt(source).Reset();
    if (kept)
        Owner().NotifyDataSource(nullptr);
    ArgumentNotifyRecord record{{CN_DEFINITION_CHANGED}, 0};
    Owner().Notify(&record);
    return TRUE;
}
