// The life of an edge node, its dimension and its selection object.

#include "cube/node/edge_node.h"

#include "cube/module.h"
#include "cube/node/node_support.h"
#include "cube/selector_argument.h"
#include "cube/server_text.h"
#include "framework/objects.h"
#include "framework/variants.h"
#include "include/selector.h"

namespace
{
// Creates, loads, saves and tears down a node, and ties it to a dimension and a selection object.
// SetDimension stores the name, drops the handles of the previous dimension, copies the attributes
// and has GiveSelection evaluate a selection for them. LockSelection counts nested locks, so that
// the selection object is switched at the outermost pair. ReleaseResources frees the node's
// handles and marks it released, after which the destructor skips its own cleanup.
constexpr DWORD CAPABILITY_QUESTION = 0x6;
constexpr int CAPABILITY_REFUSED = 0x40;

// A null object, a failed call and a null text all read as an empty string, so callers have one
// case to test.
std::string StringOf(IComponent* object, UINT which)
{
    const char* text = nullptr;
    return object && object->GetString(which, &text) && text ? text : "";
}
} // namespace

// Holds the nodes in use, without class objects. Its pointers carry no reference, so a node must
// be taken out before it goes.
std::set<CEdgeNode*> CEdgeNode::s_liveNodes;

CEdgeNode::CEdgeNode(IUnknown* outer, IUnknown** mapOut, DWORD flags)
    : CCubeComponentBase(outer, mapOut, flags | NODE_OBJECT_FLAGS), m_interface(AddInterfacePart())
{
    // The class object registers what all nodes share; just the ordinary nodes enter the live set.
    if (flags & OBJFLAG_CLASS)
    {
        RegisterClass(CubeResources().Handle(), RES_EDGE_NODE);
        CreateEventSourcePart();
        AddAutomationPart();
    }
    else
        s_liveNodes.insert(this);
}

CEdgeNode::~CEdgeNode()
{
    // Erasing again after ReleaseResources does no harm, and a class object was not in the set to
    // begin with.
    s_liveNodes.erase(this);
    if (m_released || IsClassObject())
        return;
    if (m_isMeasure)
        DropFormula();
    ReleaseHandle(NODEPROP_VALUE_TEXT, DM_IsText, Drop::Final);
}

BOOL CEdgeNode::ReleaseResources()
{
    if (!IsClassObject())
    {
        DestroyServerRarizad();
        ReleaseDataHandles(Drop::Final);
        ReleaseSelectionHandles(Drop::Final);
        // A failed drop is reported but does not stop the teardown, so the remaining handles and
        // the base class still get their turn.
        if (!ReleaseUniverseHandles(Drop::Final))
            PushCubeError(MSG_CANNOT_DROP_UNIVERSE, 4400);
        if (!ReleaseLimitHandles(Drop::Final))
            PushCubeError(MSG_CANNOT_DROP_VISIBLE, 4401);
        // A mask of 0 ends the notifications; left attached, the selection object could still call
        // a node that is being torn down.
        AttachToSelectionObject(0);
    }
    m_released = true;
    s_liveNodes.erase(this);
    return CCubeComponentBase::ReleaseResources();
}

BOOL CEdgeNode::GetResourceHandle(HINSTANCE* instance)
{
    return GetCubeResourceHandle(instance);
}

BOOL CEdgeNode::GetCapabilities(DWORD mask, int* capabilities)
{
    const BOOL result = CCubeComponentBase::GetCapabilities(mask, capabilities);
    // Both bits of the question must be set. A mask of 0x6 or 0x7 turns capabilities 0x41 into
    // 0x01, while a mask of 0x2 leaves them alone.
    if (result && (mask & CAPABILITY_QUESTION) == CAPABILITY_QUESTION)
        *capabilities &= ~CAPABILITY_REFUSED;
    return result;
}

BOOL CEdgeNode::GetClassID(GUID* id)
{
    *id = CLSID_EdgeNode;
    return TRUE;
}

BOOL CEdgeNode::InitNew()
{
    const BOOL result = CCubeComponentBase::InitNew();
    AttachToSelectionObject();
    return result;
}

BOOL CEdgeNode::Load(IStream* stream, ULONG_PTR a, ULONG_PTR b)
{
    const BOOL loaded = CCubeComponentBase::Load(stream, a, b);
    // A handle from a stream names nothing of ours, and may name something of another's.
    ForgetHandles();
    if (!loaded)
        return FALSE;
    // Handles were forgotten above, so these releases cannot free a number that merely came from
    // the stream.
    ReleaseDataHandles(Drop::All);
    ReleaseLimitHandles(Drop::All);
    AttachToSelectionObject();

    short isMeasure = 0;
    ULONG read = 0;
    // Reads the two bytes that Save writes behind the base class's data. A shorter stream makes
    // the load fail.
    if (FAILED(stream->Read(&isMeasure, sizeof isMeasure, &read)) || read != sizeof isMeasure)
        return FALSE;
    m_isMeasure = isMeasure != 0;
    return TRUE;
}

BOOL CEdgeNode::Save(IStream* stream)
{
    // Widened to a short because Load reads that size; type and position have to change in both
    // places together.
    const short isMeasure = m_isMeasure;
    return CCubeComponentBase::Save(stream) && SUCCEEDED(stream->Write(&isMeasure, sizeof isMeasure, nullptr));
}

std::string CEdgeNode::Name()
{
    return CompString(this, NODEPROP_NAME);
}

// Case does not matter. A node without a name matches nothing, not even a null or empty argument.
BOOL CEdgeNode::HasName(const char* name)
{
    const std::string own = Name();
    return !own.empty() && EqualsNoCase(own, TextOrEmpty(name));
}

BOOL CEdgeNode::SetDimensionByName(const char* name)
{
    IComponent* dimension =
        FindInDictionary(std::string(TextOrEmpty(name)), MSG_NO_DICTIONARY, MSG_DIMENSION_NOT_FOUND, 350);
    return dimension && SetDimension(dimension);
}

// A null dimension has an empty name and is refused before anything changes. After that the
// selection is marked as changed even if copying the attributes fails.
BOOL CEdgeNode::SetDimension(IComponent* dimension)
{
    const std::string name = StringOf(dimension, STRING_NAME);
    if (name.empty() || !StoreText(NODEPROP_NAME, name))
        return FALSE;
    ReleaseDataHandles(Drop::All);
    const BOOL result = CopyDimensionAttributes(dimension, true);
    MarkSelectionChanged();
    return result;
}

BOOL CEdgeNode::CopyDimensionAttributes(IComponent* dimension, bool withSelection)
{
    // Selection, universe and limit hold values of the previous dimension, so they go before the
    // new attributes arrive.
    ReleaseSelectionHandles(Drop::All);
    ReleaseUniverseHandles(Drop::All);
    ReleaseLimitHandles(Drop::All);

    std::string description = CompString(dimension, DIMPROP_SHORT_NAME);
    if (description.empty())
        description = StringOf(dimension, STRING_NAME);
    const std::string longName = StringOf(dimension, STRING_DESCRIPTION);

    constexpr std::pair<PropId, long> ATTRIBUTES[] = {{DIMPROP_LABEL_VARIABLE, NODE_ATTRIBUTE_LABEL},
                                                      {DIMPROP_ATTRIBUTE_VARIABLE, NODE_ATTRIBUTE_SECOND},
                                                      {DIMPROP_DRILL_VARIABLE, NODE_ATTRIBUTE_DRILL_STATE}};
    std::string variables;
    long mask = 0;
    for (const auto& [id, bit] : ATTRIBUTES)
    {
        const std::string variable = CompString(dimension, id);
        AppendLine(variables, variable);
        // The mask records which variables exist. With a label and a drill variable but no second
        // attribute, it holds the label and drill state bits.
        mask |= variable.empty() ? 0 : bit;
    }
    m_isMeasure = CompShort(dimension, DIMPROP_KIND) == DIMKIND_MEASURE;
    if (m_isMeasure)
    {
        AppendLine(variables, "VN_MSNUMFORMAT");
        mask |= NODE_ATTRIBUTE_NUMBER_FORMAT;
    }

    // The chain ends at the first write that fails. The selection comes last because evaluating it
    // may draw on the attributes stored before it.
    return CompSetName(this, CompString(dimension, OBJPROP_NAME)) &&
           CompSetString(this, OBJPROP_DATABASE, CompString(dimension, OBJPROP_DATABASE)) &&
           CompSetString(this, NODEPROP_DESCRIPTION, description) &&
           CompSetString(this, NODEPROP_LONG_NAME, longName.empty() ? description : longName) &&
           CompSetString(this, NODEPROP_LIMIT_TARGET, CompString(dimension, DIMPROP_LIMIT_TARGET)) &&
           CompSetString(this, NODEPROP_ATTRIBUTE_VARS, variables) &&
           CompWriteLong(this, NODEPROP_ATTRIBUTE_MASK, mask) && (!withSelection || GiveSelection(dimension));
}

BOOL CEdgeNode::GiveSelection(IComponent* dimension)
{
    IComponent* existing = GetSelectionObject();
    const ComPtr<IComponent> object = existing ? ComPtr<IComponent>::Share(existing) : CompCreate(CLASSID_SELECTION);
    const ComPtr<ISelection> selection = QueryAs<ISelection>(object.Get());
    // The lock is declared in the condition, so it ends with this if statement and is gone before
    // the object is stored.
    if (const Lock lock(*this); !selection || !selection->Evaluate(dimension))
        return FALSE;
    // Stored outside the lock, so that the node evaluates it and knows its count.
    return existing || CompSetObjectEx(this, NODEPROP_SELECTION_OBJECT, object.Get(), 0);
}

BOOL CEdgeNode::GetDimensionLabel(std::string& label)
{
    const std::string name = Name();
    if (name.empty())
        return Fail(MSG_NO_DIMENSION_NAME, 1900);
    IComponent* dimension = FindInDictionary(name, MSG_DICTIONARY_UNAVAILABLE, MSG_OBJECT_NOT_FOUND, 1901);
    if (!dimension)
        return FALSE;
    // The first text that is not empty wins, so the order of this list is the order of preference.
    for (const PropId id : {DIMPROP_LABEL, DIMPROP_SECOND_LABEL, OBJPROP_DESCRIPTION, OBJPROP_NAME, DIMPROP_SHORT_NAME})
    {
        label = CompString(dimension, id);
        if (!label.empty())
            return TRUE;
    }
    return Fail(MSG_CANNOT_READ_PROPERTY, 1903);
}

ComPtr<ICube> CEdgeNode::GetOwningCube()
{
    // Climbs from owner to owner until one answers as a cube. A node that is not placed in a cube
    // yet gets null and no error.
    for (IComponent* owner = OwnerObject(); owner; owner = OwnerOf(owner))
    {
        if (ComPtr<ICube> cube = QueryAs<ICube>(owner))
            return cube;
    }
    return nullptr;
}

IComponent* CEdgeNode::GetSelectionObject()
{
    return CompObject(this, NODEPROP_SELECTION_OBJECT);
}

BOOL CEdgeNode::SetSelectionObject(IComponent* selection)
{
    // An object that already has an owner is stored as a link, so this node does not claim it as
    // well.
    return CompSetObjectEx(this, NODEPROP_SELECTION_OBJECT, selection, OwnerOf(selection) ? ITEMFLAG_LINK : 0) ||
           Fail(MSG_CANNOT_WRITE_PROPERTY, 450);
}

void CEdgeNode::AttachToSelectionObject(DWORD mask)
{
    if (IComponent* selection = GetSelectionObject())
        selection->NotifyChanged(this, 0, mask);
}

BOOL CEdgeNode::LockSelection(BOOL unlock, BOOL flag)
{
    // Switching the selection object's events is itself an event, so the node is deaf for longer than it is silent.
    if (!flag)
        ++m_eventSuppression;
    // For lock, lock, unlock, unlock the count runs 1, 2, 1, 0, and just the first and last calls
    // switch. An unlock without a lock stops at the first test, so the count cannot fall below
    // zero.
    const bool switches = unlock ? m_selectionLocks > 0 && --m_selectionLocks == 0 : m_selectionLocks++ == 0;
    if (const ComPtr<ISelection> selection = QueryAs<ISelection>(GetSelectionObject()); selection && switches)
        selection->SetOption(unlock);
    if (flag && m_eventSuppression > 0)
        --m_eventSuppression;
    return TRUE;
}

// NO_HIERARCHY is a stored text that stands for none, so it counts like an empty one. With the
// flag set, the node must also allow drilling.
BOOL CEdgeNode::HasLimit(BOOL flag)
{
    const std::string hierarchy = CompString(GetSelectionObject(), SELPROP_HIERARCHY);
    return !hierarchy.empty() && !EqualsNoCase(hierarchy, NO_HIERARCHY) &&
           (!flag || CompLong(this, NODEPROP_ALLOW_DRILL));
}

// A null script is stored as an empty one, which clears the base script.
BOOL CEdgeNode::SetSelectionScript(const char* script)
{
    IComponent* selection = GetSelectionObject();
    return selection ? CompSetString(selection, SELPROP_BASE_SCRIPT, TextOrEmpty(script))
                     : Fail(MSG_NO_SELECTION_OBJECT, 3750);
}

BOOL CEdgeNode::RunSelector(VARIANT* given)
{
    const ComPtr<IComponent> selector = TakeSelector(given, 6900);
    if (!selector)
        return FALSE;
    // The target is set first, because the selector works on the node it finds there; if that
    // fails, it is not run.
    return (CompSetObject(selector.Get(), SELECTOR_TARGET, this) && selector->Execute(SELECTOR_RUN)) ||
           Fail(MSG_SELECTOR_FAILED, 6903);
}
