// Reaching a cube's edges and nodes, and the operations that a client directs at a node by its name.
#include "cube/cube/cube_part.h"
#include "cube/cube/messages.h"
#include "cube/module.h"
#include "cube/node/edge_node.h"
#include "cube/selector_argument.h"
#include "framework/framework.h"
#include "include/dataobjs/dimension.h"
#include "include/selector.h"

namespace
{
VARIANT* Followed(VARIANT* value)
{
    // Follows one level of reference to another variant. Any other value, null included, comes
    // back as it is.
    return value && value->vt == (VT_BYREF | VT_VARIANT) ? value->pvarVal : value;
}

// Null after an error: at `noName`, or the message `missing` at the location after it.
ComPtr<IEdgeNode> RequireNode(ICube& cube, VARIANT* value, WORD noName, UINT missing)
{
    const std::string name = VariantName(value);
    // FindNode hands over a reference, which the holder adopts and later releases. An empty name
    // is never looked up.
    const auto node = ComPtr<IEdgeNode>::Adopt(name.empty() ? nullptr : cube.FindNode(name.c_str(), nullptr));
    if (name.empty())
        PushCubeError(MSG_NO_DIMENSION_NAME, noName);
    else if (!node)
        PushCubeError(missing, noName + 1);
    return node;
}
} // namespace

std::string VariantName(VARIANT* value)
{
    Variant plain;
    // The indirect copy resolves values passed by reference, and the local variant owns what it
    // copied. Null, a failed copy, another type and an object that is no edge node all give the
    // empty name.
    if (!value || FAILED(VariantCopyInd(&plain, value)))
        return "";
    if (plain.vt == VT_BSTR)
        return BstrText(plain.bstrVal);
    // IDispatch derives from IUnknown and both share the variant's storage, so punkVal serves for
    // either type.
    CEdgeNode* node = plain.vt == VT_DISPATCH || plain.vt == VT_UNKNOWN ? CEdgeNode::From(plain.punkVal) : nullptr;
    return node ? node->Name() : "";
}

CEdge* CCube::EdgeAt(short edge)
{
    IComponent* child = nullptr;
    // Null both for an index without a child and for a child that is no edge. Loops over the edges
    // rely on it to stop. The pointer is borrowed.
    return CompGetChildAt(this, edge, &child) ? CEdge::From(child) : nullptr;
}

std::vector<CEdge*> CCube::Edges()
{
    std::vector<CEdge*> edges;
    for (IComponent* child : CompChildren(this))
    {
        // Children that are no edges are skipped here, whereas a loop over EdgeAt ends at the
        // first of them.
        if (CEdge* edge = CEdge::From(child))
            edges.push_back(edge);
    }
    return edges;
}

CEdgeNode* CCube::NodeAt(short edge, short position)
{
    CEdge* holder = EdgeAt(edge);
    return holder ? CEdgeNode::From(holder->NodeAt(position)) : nullptr;
}

CEdgeNode* CCube::MeasureNode()
{
    // The reference is dropped at once, so the caller gets a borrowed pointer, or null when the
    // cube has no measure node.
    return CEdgeNode::From(ComPtr<IEdgeNode>::Adopt(m_cube.FindNode(MEASURE_DIMENSION_NAME, nullptr)).Get());
}

IEdge* CCubePart::GetEdge(short edge)
{
    // The query adds a reference, which Detach leaves to the caller to release.
    return QueryAs<IEdge>(Owner().EdgeAt(edge)).Detach();
}

IDispatch* CCubePart::GetEdgeDispatch(short edgeNumber)
{
    // Edge numbers count from 1 here, unlike the index that GetEdge takes: number 1 is edge 0.
    return DispatchOf(Owner().EdgeAt(static_cast<short>(edgeNumber - 1)));
}

IEdge* CCubePart::ReplaceEdge(short edge)
{
    return QueryAs<IEdge>(InsertNewChild(&Owner(), CLASSID_EDGE, edge, true).Get()).Detach();
}

IEdge* CCubePart::InsertEdge(short edge)
{
    return QueryAs<IEdge>(InsertNewChild(&Owner(), CLASSID_EDGE, edge, false).Get()).Detach();
}

CEdge* CCubePart::RequirePageEdge()
{
    CEdge* page = Owner().EdgeAt(CUBE_EDGE_PAGE);
    // Makes the page edge on first need, so null means that it could not be made.
    return page ? page : CEdge::From(InsertNewChild(&Owner(), CLASSID_EDGE, CUBE_EDGE_PAGE, true).Get());
}

IEdgeNode* CCubePart::FindNode(const char* dimension, short* edge)
{
    for (short index = 0; CEdge* holder = Owner().EdgeAt(index); ++index)
    {
        if (IEdgeNode* node = holder->Interface().FindNode(dimension))
        {
            // The edge index is optional and is written only when the node is found. The returned
            // reference belongs to the caller.
            if (edge)
                *edge = index;
            return node;
        }
    }
    return nullptr;
}

BOOL CCubePart::LocateNode(const char* dimension, short* edge, short* position)
{
    for (short index = 0; CEdge* holder = Owner().EdgeAt(index); ++index)
    {
        // Answers place instead of object, so there is no reference to release. Both outputs are
        // needed here, unlike the optional one of FindNode.
        if (holder->Interface().FindNodePosition(dimension, position))
        {
            *edge = index;
            return TRUE;
        }
    }
    return FALSE;
}

IDispatch* CCubePart::GetNodeDispatch(short edge, short position)
{
    return DispatchOf(Owner().NodeAt(edge, position));
}

BOOL CCubePart::GetNodeFromVariant(VARIANT* node, IDispatch** out)
{
    node = Followed(node);
    // An object is passed through with a reference of its own and is not looked up in the cube.
    // Only other values are taken as a name to search for.
    if (node && node->vt == VT_DISPATCH)
    {
        *out = ComPtr<IDispatch>::Share(node->pdispVal).Detach();
        return TRUE;
    }
    *out = DispatchOf(ComPtr<IEdgeNode>::Adopt(FindNode(VariantName(node).c_str(), nullptr)).Get());
    return *out != nullptr;
}

const char* CCubePart::GetVariantName(VARIANT* value)
{
    // The member keeps the text alive after the return. The next call overwrites it, so a caller
    // that needs the text longer must copy it.
    m_text = VariantName(value);
    return m_text.c_str();
}

IDispatch* CCubePart::GetDimensionNode(VARIANT* dimension)
{
    const std::string name = DimensionNameOf(dimension);
    if (name.empty())
        return Failed(MSG_NO_DIMENSION_NAME, 9850);
    // A dimension that is on no edge gives null without an error. Only a missing name is reported.
    return DispatchOf(ComPtr<IEdgeNode>::Adopt(FindNode(name.c_str(), nullptr)).Get());
}

IDispatch* CCubePart::GetNodeSelection(VARIANT* value)
{
    const ComPtr<IEdgeNode> node = RequireNode(*this, value, 400, MSG_LINKED_NODE_NOT_FOUND);
    if (!node)
        return nullptr;
    IComponent* selection = node->GetSelectionObject();
    IDispatch* dispatch = DispatchOf(selection);
    // Location 403 means that the node has no selection, 404 that it has one without a dispatch
    // interface.
    return dispatch ? dispatch : Failed(MSG_NO_SELECTION_OBJECT, selection ? 404 : 403);
}

BOOL CCubePart::SetNodeSelection(VARIANT* value, VARIANT* selection, VARIANT* description)
{
    const ComPtr<IEdgeNode> node = RequireNode(*this, value, 450, MSG_LINKED_NODE_NOT_FOUND);
    if (!node)
        return FALSE;
    // An object takes precedence, and the description is then ignored. It is used only together
    // with a script.
    if (IComponent* object = VarToComponent(selection))
        return node->SetSelectionObject(object) || Fail(MSG_CANNOT_WRITE_PROPERTY, 452);
    const std::string script = VarToString(selection);
    if (script.empty())
        return Fail(MSG_NEITHER_OBJECT_NOR_SCRIPT, 454);

    const std::string text = VarToString(description);
    node->SetSelectionTextC((text.empty() ? CubeText(IDS_DEFAULT_SELECTION_DESCRIPTION) : text).c_str());
    return node->SetSelectionScript(script.c_str()) || Fail(MSG_CANNOT_WRITE_PROPERTY, 453);
}

BOOL CCubePart::DrillNode(VARIANT* value, VARIANT* values, short depth, short mode, VARIANT* levelKind, VARIANT* flag)
{
    const ComPtr<IEdgeNode> node = RequireNode(*this, value, 9000, MSG_NODE_NOT_FOUND);
    // The locations tell the failures apart: 9000 for no name, 9001 for an unknown node and 9002
    // for a drill that failed.
    return node && (node->Drill(values, depth, mode, levelKind, flag) || Fail(MSG_DRILL_FAILED, 9002));
}

BOOL CCubePart::RunSelector(VARIANT* given)
{
    const ComPtr<IComponent> selector = TakeSelector(given, 9900);
    if (!selector)
        return FALSE;
    // The selector has to know its target before it runs, so this comes ahead of Execute.
    CompSetObject(selector.Get(), SELECTOR_TARGET, &Owner());
    const BOOL result = selector->Execute(SELECTOR_RUN);
    return result ? result : Fail(MSG_SELECTOR_FAILED, 9903);
}
