// Finding, making and counting an edge's nodes.
#include <algorithm>

#include "cube/cube/messages.h"
#include "cube/edge/edge_part.h"
#include "cube/node/edge_node.h"
#include "cube/script_call.h"
#include "framework/framework.h"
#include "include/cube/cube_data.h"
#include "include/dataobjs/dimension.h"

// Null for an object that is no IEdgeNode as well as for a node whose lookup finds no list, so
// callers must expect null.
IComponent* EntryFolderOf(IComponent* node)
{
    const ComPtr<IEdgeNode> edgeNode = QueryAs<IEdgeNode>(node);
    return edgeNode ? edgeNode->FindChildList(FALSE) : nullptr;
}

PropId DimensionTextProperty(short kind)
{
    if (kind == DIMENSION_TEXT_DESCRIPTION)
        return NODEPROP_DESCRIPTION;
    return kind == DIMENSION_TEXT_LONG_NAME ? NODEPROP_LONG_NAME : NODEPROP_NAME;
}

// A text in the variant wins; an object is asked for its name only when there is no text, and only
// if it is an IDimension. Whatever yields no name ends as an empty string, which GetDimensionNode
// reports as an error.
std::string DimensionNameOf(VARIANT* dimension)
{
    const char* name = VarToStringOrNull(dimension);
    if (IComponent* object = name ? nullptr : VarToComponent(dimension); QueryAs<IDimension>(object))
        object->GetString(STRING_NAME, &name);
    return name ? name : "";
}

// The new child is created before the old one is removed, so a failed creation leaves the owner's
// list as it was. With replace and nothing at the index, this is a plain insertion.
ComPtr<IComponent> InsertNewChild(IComponent* owner, ClassId classId, short index, bool replace)
{
    const ComPtr<IComponent> child = CompCreate(classId);
    if (!child || (replace && CompItemAt(owner, ITEM_CHILD, index) && !CompRemoveChildAt(owner, index)))
        return nullptr;
    return CompAddChild(owner, child.Get(), index) ? child : nullptr;
}

IDispatch* DispatchOf(IUnknown* object)
{
    return ComPtr<IDispatch>::Query(object, IID_IDispatch).Detach();
}

// Stays null when the lookup sets nothing. The callers here do not release this pointer, unlike
// the one from CEdgePart::GetNode.
IComponent* CEdge::NodeAt(short position)
{
    IComponent* node = nullptr;
    CompGetChildAt(this, position, &node);
    return node;
}

// This list defines the dimension index: unnamed aggregates take a child position but no index.
// With the children dimension, unnamed aggregate, dimension, the indices 0 and 1 stand for the
// positions 0 and 2.
std::vector<CEdgeNode*> CEdge::DimensionNodes()
{
    std::vector<CEdgeNode*> nodes;
    for (IComponent* child : CompChildren(this))
    {
        if (CEdgeNode* node = CEdgeNode::From(child); node && !node->IsUnnamedAggregate())
            nodes.push_back(node);
    }
    return nodes;
}

CEdgeNode* CEdge::GetDimensionNodeAt(long dimensionIndex)
{
    for (IComponent* child : CompChildren(this))
    {
        CEdgeNode* node = CEdgeNode::From(child);
        if (!node)
            return Failed(MSG_CANNOT_READ_PROPERTY, 6250);
        // The index counts down on dimensions alone, since the left side of the && shields the
        // decrement. For index 1 and the children dimension, unnamed aggregate, dimension, it goes
        // from 1 to 0 at the first, stays at the second and matches at the third. A negative or
        // too large index runs to the end and gives null without an error.
        if (!node->IsUnnamedAggregate() && dimensionIndex-- == 0)
            return node;
    }
    return nullptr;
}

short CEdge::DimensionIndexToChild(long dimensionIndex)
{
    IComponent* node = GetDimensionNodeAt(dimensionIndex);
    WORD position = INDEX_END;
    // The child is looked up by its address, which serves as its id.
    return node && FindById(ITEM_CHILD, reinterpret_cast<ULONG_PTR>(node), &position) ? static_cast<short>(position)
                                                                                      : -1;
}

// The inverse of DimensionIndexToChild. An unnamed aggregate gives -1, because DimensionNodes
// leaves it out.
short CEdge::ChildToDimensionIndex(short position)
{
    const std::vector<CEdgeNode*> nodes = DimensionNodes();
    const auto found = std::ranges::find(nodes, CEdgeNode::From(NodeAt(position)));
    return found == nodes.end() ? -1 : static_cast<short>(found - nodes.begin());
}

IDispatch* CEdgePart::GetDimensionNode(VARIANT* dimension)
{
    const std::string name = DimensionNameOf(dimension);
    if (name.empty())
        return Failed(MSG_NO_DIMENSION_NAME, 14350);
    // The reference from FindNode is released here once DispatchOf has taken its own for the
    // caller.
    return DispatchOf(ComPtr<IEdgeNode>::Adopt(FindNode(name.c_str())).Get());
}

// The query adds a reference that passes to the caller, which is why the callers here adopt the
// result.
IEdgeNode* CEdgePart::GetNode(short position)
{
    return QueryAs<IEdgeNode>(Owner().NodeAt(position)).Detach();
}

IDispatch* CEdgePart::GetNodeDispatch(short position)
{
    return DispatchOf(Owner().NodeAt(position));
}

IEdgeNode* CEdgePart::ReplaceNode(short position)
{
    // The temporary gives up its reference at the end of the statement. The edge holds the new
    // node, and the caller gets a reference of its own.
    return QueryAs<IEdgeNode>(InsertNewChild(&Owner(), CLASSID_EDGE_NODE, position, true).Get()).Detach();
}

IEdgeNode* CEdgePart::InsertNode(short position)
{
    return QueryAs<IEdgeNode>(InsertNewChild(&Owner(), CLASSID_EDGE_NODE, position, false).Get()).Detach();
}

// Looks at the edge's direct children, not at the entries in their folders as FindNode does.
// *position is left untouched when the answer is FALSE.
BOOL CEdgePart::FindNodePosition(const char* name, short* position)
{
    for (short index = 0; index < GetNodeCount(); ++index)
    {
        if (const auto node = ComPtr<IEdgeNode>::Adopt(GetNode(index)); node && node->HasName(name))
        {
            *position = index;
            return TRUE;
        }
    }
    return FALSE;
}

IEdgeNode* CEdgePart::FindNode(const char* name)
{
    for (IComponent* child : CompChildren(&Owner()))
    {
        std::vector<IComponent*> candidates = CompChildren(EntryFolderOf(child));
        // The child goes before its entries, so its own name wins over theirs. For the children A,
        // holding x, and B, the order of the search is A, x, B.
        candidates.insert(candidates.begin(), child);
        for (IComponent* candidate : candidates)
        {
            ComPtr<IEdgeNode> node = QueryAs<IEdgeNode>(candidate);
            if (!node)
                return Failed(MSG_NO_INTERFACE, 6151);
            if (node->HasName(name))
                return node.Detach();
        }
    }
    return nullptr;
}

short CEdgePart::GetDimensionCount()
{
    // A child that is no CEdgeNode makes the whole count fail. The FALSE of Fail then reaches the
    // caller as a count of 0.
    if (!std::ranges::all_of(CompChildren(&Owner()), CEdgeNode::From))
        return Fail(MSG_EDGE_HOLDS_NO_NODE, 6202);
    return static_cast<short>(Owner().DimensionNodes().size());
}

// An edge with no node or with several answers FALSE without asking them.
BOOL CEdgePart::HasLimit(BOOL flag)
{
    return GetNodeCount() == 1 && CallOn(Owner().NodeAt(0), &IEdgeNode::HasLimit, flag);
}

BOOL CEdgePart::RefreshNodesFromDictionary(BOOL repair)
{
    for (short position = 0; position < GetNodeCount(); ++position)
    {
        const auto node = ComPtr<IEdgeNode>::Adopt(GetNode(position));
        if (!node)
            return Fail(MSG_NODE_MISSING, 14400);
        // The measure dimension is passed over. The first node that fails ends the loop, and those
        // before it stay refreshed.
        if (!node->IsMeasureDimension() && !node->RefreshFromDictionary(repair))
            return FALSE;
    }
    return TRUE;
}
