// The edge's life as a component: construction, copies, the state word and the script methods.
#include "cube/edge/edge.h"

#include "cube/edge/edge_part.h"
#include "cube/module.h"
#include "cube/node/edge_node.h"
#include "cube/script_call.h"
#include "framework/framework.h"
#include "include/cube/automation.h"

namespace
{
// An edge does not claim this capability when it is asked about both of these at once.
constexpr DWORD CAPABILITY_QUESTION = 0x2 | 0x4;
constexpr int WITHHELD_CAPABILITY = 0x40;

// The script methods get the edge they work on as their first argument, not from the owner. The
// part can therefore sit on the class object alone and serve every edge.
class CEdgeAutomation : public InterfacePart<IEdgeAutomation, CEdge>
{
public:
    using InterfacePart::InterfacePart;

    IDispatch* STDMETHODCALLTYPE GetDimensionNode(IComponent* edge, VARIANT* dimension) override
    {
        return CallOn(edge, &IEdge::GetDimensionNode, dimension);
    }

    short STDMETHODCALLTYPE GetNodeCount(IComponent* edge) override { return CallOn(edge, &IEdge::GetNodeCount); }

    IDispatch* STDMETHODCALLTYPE GetNodeDispatch(IComponent* edge, short position) override
    {
        return CallOn(edge, &IEdge::GetNodeDispatch, position);
    }
};
} // namespace

CEdge::CEdge(IUnknown* outer, IUnknown** mapOut, DWORD flags)
    : CCubeComponentBase(outer, mapOut, flags | OBJFLAG_NO_MODULE_FILE | OBJFLAG_CONTAINER),
      m_edge(AddPart<CEdgePart>(*this, IID_IEdge))
{
    if (flags & OBJFLAG_CLASS)
    {
        RegisterClass(CubeResources().Handle(), RES_EDGE);
        CreateEventSourcePart();
        AddPart<CEdgeAutomation>(*this, CLSID_Edge, IID_IAutomationMethods);
    }
}

CEdge* CEdge::From(IComponent* object)
{
    // Finding IEdge is what justifies the unchecked cast.
    return QueryAs<IEdge>(object) ? static_cast<CEdge*>(object) : nullptr;
}

BOOL CEdge::CreateInstance(DWORD* flags, IComponent** object)
{
    // The nodes are copied by the callback, which needs the new edge to add them to.
    return CreateDeepInstance<CEdge>(flags, object, [&](IComponent* made) { return CopyNodeChildren(flags, made); });
}

BOOL CEdge::Copy(DWORD* flags, IComponent** object)
{
    return CopyWithState<CEdge>(MODE_COPY, flags, object);
}

ComPtr<IComponent> CEdge::DeepCopy(DWORD* flags)
{
    // Copy must not bring the children along, since CopyNodeChildren adds them afterwards and they
    // would be there twice. The flags are changed in a local word, so the caller's stay as they
    // were.
    DWORD withoutNodes = (flags ? *flags : 0) | CREATE_NAMED | CREATE_NO_CHILDREN;
    ComPtr<IComponent> copy;
    // The nodes get the caller's flags, without CREATE_NO_CHILDREN, which is meant for the edge
    // alone. If one node fails, the half-filled copy is released and null returned.
    return Copy(&withoutNodes, copy.Put()) && CopyNodeChildren(flags, copy.Get()) ? copy : nullptr;
}

bool CEdge::CopyNodeChildren(DWORD* flags, IComponent* target)
{
    for (IComponent* child : CompChildren(this))
    {
        // Made anew for each child, because CreateInstance gets its address and a change there
        // must not reach the next child.
        DWORD named = (flags ? *flags : 0) | CREATE_NAMED;
        ComPtr<IComponent> copy;
        // Nodes are copied deeply and other children instantiated. A null child leaves `copy` null
        // and so ends the whole copy.
        if (CEdgeNode* node = CEdgeNode::From(child))
            node->DeepCopy(flags ? *flags : 0, copy.Put());
        else if (child)
            child->CreateInstance(&named, copy.Put());
        if (!copy || !CompAddChild(target, copy.Get()))
            return false;
    }
    return true;
}

BOOL CEdge::GetResourceHandle(HINSTANCE* instance)
{
    return GetCubeResourceHandle(instance);
}

BOOL CEdge::GetCapabilities(DWORD mask, int* capabilities)
{
    const BOOL result = CCubeComponentBase::GetCapabilities(mask, capabilities);
    // Both bits have to be in the mask: 0x6 withholds the capability, while 0x2 alone leaves the
    // base class's answer as it is.
    if ((mask & CAPABILITY_QUESTION) == CAPABILITY_QUESTION)
        *capabilities &= ~WITHHELD_CAPABILITY;
    return result;
}

BOOL CEdge::GetClassID(GUID* id)
{
    *id = CLSID_Edge;
    return TRUE;
}

BOOL CEdge::GetAt(UINT kind, WORD index, void** item)
{
    if (!(kind & ITEM_PROPERTY) || PropertyIdAt(index) != CUBEPROP_STATE)
        return CCubeComponentBase::GetAt(kind, index, item);
    // The caller gets a pointer, so the answer lives in a member, and the next reading of the
    // state overwrites it.
    m_answer = ShortProp(static_cast<short>(m_state));
    *item = &m_answer;
    return TRUE;
}

BOOL CEdge::SetAt(UINT kind, WORD index, PropValue* value)
{
    // The base class goes first; if it refuses the value, the state word stays unchanged and
    // nothing is passed on.
    if (!CCubeComponentBase::SetAt(kind, index, value))
        return FALSE;
    if (!(kind & ITEM_PROPERTY) || PropertyIdAt(index) != CUBEPROP_STATE)
        return TRUE;

    // The tests below use the word as it was given, because m_state keeps only the bits in
    // STATE_STORED_BITS.
    const WORD state = static_cast<WORD>(PropToLong(*value));
    m_state = state & STATE_STORED_BITS;
    // A quiet change is stored but reaches neither the children nor the owner.
    if (kind & ITEM_QUIET)
        return TRUE;
    // The children are told before the owner, so they already have the new state when the owner
    // hears of it.
    if (state & STATE_PROPAGATE)
        PropagateStateToChildren(state);
    if (state & STATE_CHANGED)
        PropagateStateToOwner(state);
    return TRUE;
}
