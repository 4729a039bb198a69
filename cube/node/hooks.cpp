// What reading and writing a node's properties sets off, and how the node follows its selection object.

#include <algorithm>

#include "cube/node/node_support.h"
#include "framework/objects.h"
#include "support/server_text.h"

namespace
{
constexpr PropId SCRIPT_SETTINGS[] = {SELPROP_HIERARCHY, SELPROP_SCRIPT, SELPROP_SORT_ENABLED, SELPROP_SORT_REQUEST,
                                      SELPROP_BASE_SCRIPT};
constexpr PropId SORT_SETTINGS[] = {SELPROP_SORT_MEASURE, SELPROP_SORT_DIRECTION, SELPROP_SORT_DIMENSIONS,
                                    SELPROP_SORT_KIND,    SELPROP_SORT_VALUES,    SELPROP_SORT_CONTEXT};

constexpr PropId COMPUTED_HANDLES[] = {NODEPROP_SELECTION,    NODEPROP_ALT_SELECTION, NODEPROP_ATTRIBUTE_HANDLES,
                                       NODEPROP_LIMIT_HANDLE, NODEPROP_VIS_LIST,      NODEPROP_FORMULA,
                                       NODEPROP_ALT_LIST,     NODEPROP_ALT_HANDLES,   NODEPROP_VALUE_CURSOR,
                                       NODEPROP_PRIVATE_DDC};

bool IsWaitingHandle(const PropValue& value)
{
    return (value.flags & ITEMFLAG_HAS_VALUE) && value.kind == VALUEKIND_HANDLE && PropToLong(value) == 0;
}
} // namespace

BOOL CEdgeNode::AnswerWith(Variant value, void** item)
{
    VariantClear(&m_answer.value);
    m_answer = {ITEMFLAG_HAS_VALUE, VALUEKIND_PLAIN, 0, value.Detach()};
    *item = &m_answer;
    return TRUE;
}

BOOL CEdgeNode::GetAt(UINT kind, WORD index, void** item)
{
    if (!(kind & ITEM_PROPERTY) || IsClassObject())
        return CComponent::GetAt(kind, index, item);

    const PropId id = PropertyIdAt(index);
    if (id == CUBEPROP_STATE)
        return AnswerWith(Variant::Short(static_cast<short>(m_state)), item);
    if (id == NODEPROP_AGGREGATE_ROLE)
        return AnswerWith(Variant::Short(GetAggregateRoleFlags()), item);
    if (id == NODEPROP_FORMULA_TEXT)
    {
        const std::optional<std::string> text = GetFormulaText();
        return text && AnswerWith(Variant::Text(*text), item);
    }

    if (!CComponent::GetAt(kind, index, item))
        return FALSE;
    if (!IsWaitingHandle(*static_cast<PropValue*>(*item)))
        return TRUE;
    if (!EnsureDataHandles())
        return Fail(MSG_NOT_CONNECTED, 200);
    if (!std::ranges::count(COMPUTED_HANDLES, id))
        return TRUE;

    const DM_HANDLE handle = ComputeHandle(id);
    if (!handle || !StoreHandle(id, handle))
        return FALSE;
    if ((id == NODEPROP_SELECTION || id == NODEPROP_ALT_SELECTION) &&
        CompShort(this, NODEPROP_EVAL_STATUS) < EVAL_STATUS_LOCAL)
        CompWriteShort(this, NODEPROP_EVAL_STATUS, EVAL_STATUS_LOCAL);
    return CComponent::GetAt(kind, index, item);
}

BOOL CEdgeNode::SetAt(UINT kind, WORD index, PropValue* value)
{
    if (!(kind & ITEM_PROPERTY) || !value || IsClassObject())
        return CComponent::SetAt(kind, index, value);

    const PropId id = PropertyIdAt(index);
    // The write has come round a cycle of aggregate names.
    if (id == NODEPROP_AGGREGATE_FLAGS && m_passingFlagOn)
        return FALSE;
    return ((kind & ITEM_QUIET) || BeforeWrite(id, *value)) && CComponent::SetAt(kind, index, value) &&
           AfterWrite(kind, index, id, *value);
}

BOOL CEdgeNode::BeforeWrite(PropId id, const PropValue& value)
{
    const auto isNewHandle = [&] { return static_cast<DM_HANDLE>(PropToLong(value)) != PeekHandle(id); };
    switch (id)
    {
    case NODEPROP_NAME:
        if (!PropToString(value).empty())
            ReleaseDataHandles(Drop::All);
        break;
    case NODEPROP_SELECTION:
    case NODEPROP_SEGMENT:
        if (PropToLong(value) != 0 && isNewHandle())
            ReleaseSelectionHandles(Drop::All);
        if (id == NODEPROP_SELECTION && m_isMeasure)
            ClearVariableName();
        break;
    case NODEPROP_LIMIT_HANDLE:
    case NODEPROP_FORMULA:
        if (isNewHandle())
            ReleaseHandle(id, DM_IsObj, Drop::Own);
        break;
    case NODEPROP_SEL_NAME:
    case NODEPROP_VIS_NAME:
    case NODEPROP_UNI_NAME:
        return BeforeServerNameWrite(id, PropToString(value));
    case NODEPROP_LIMIT_KIND:
        return ReleaseLimitHandles(Drop::All) || Fail(MSG_CANNOT_DROP_VISIBLE, 255);
    }
    return TRUE;
}

BOOL CEdgeNode::BeforeServerNameWrite(PropId id, const std::string& name)
{
    if (!EnsureDataHandles())
        return Fail(MSG_NOT_CONNECTED, 250);
    const std::string old = OwnText(id);
    return name.empty() || old.empty() || old == name || SendCommand("Call VN_EdgeNodeDest('" + old + "')", 251);
}

BOOL CEdgeNode::AfterWrite(UINT kind, WORD index, PropId id, const PropValue& value)
{
    const bool quiet = kind & ITEM_QUIET;
    switch (id)
    {
    case CUBEPROP_STATE:
    {
        const auto state = static_cast<WORD>(PropToLong(value));
        if (!(state & STATE_FROM_NODE))
            m_state = state & STATE_STORED_BITS;
        if (!quiet && (state & STATE_PROPAGATE))
            PropagateStateToChildren(state);
        if (!quiet && (state & STATE_CHANGED))
            PropagateStateToOwner(state | STATE_FROM_NODE);
        break;
    }
    case NODEPROP_NAME:
        return AfterNameWrite(quiet);
    case NODEPROP_SELECTION:
        if (!quiet && PropToLong(value) != 0)
            MarkDefinitionChanged();
        break;
    case NODEPROP_SEL_LIST:
        if (quiet || m_isMeasure || m_eventSuppression > 0)
            break;
        if (CompLong(this, NODEPROP_AGGREGATE_FLAGS))
            ReapplyDependentLimit(nullptr);
        if (!CompString(this, NODEPROP_AGGREGATE_NAME).empty())
            NotifyAggregateChanged();
        break;
    case NODEPROP_AGGREGATE_FLAGS:
        if (CEdgeNode* dependent = Dependent())
        {
            const ScopedValue passing(m_passingFlagOn, true);
            PropValue same = value;
            return dependent->SetAt(kind, index, &same);
        }
        break;
    case NODEPROP_ALLOW_DRILL:
        if (value.value.vt != VT_EMPTY)
        {
            NodeFlagNotifyRecord record{{CN_NODE_FLAG_CHANGED}, this, PropToLong(value) != 0};
            Notify(&record);
        }
        break;
    }
    return TRUE;
}

BOOL CEdgeNode::AfterNameWrite(bool quiet)
{
    const std::string name = Name();
    if (quiet)
    {
        m_isMeasure = name == MEASURE_DIMENSION_NAME;
        ReleaseSelectionHandles(Drop::Own);
        if (!ReleaseUniverseHandles(Drop::Own))
            return Fail(MSG_CANNOT_DROP_UNIVERSE, 256);
        return ReleaseLimitHandles(Drop::Own) || Fail(MSG_CANNOT_DROP_VISIBLE, 257);
    }
    if (name.empty())
        return TRUE;

    IComponent* dimension = FindInDictionary(name, MSG_NO_DICTIONARY, MSG_DIMENSION_NOT_FOUND, 258);
    if (!dimension)
        return FALSE;
    const BOOL result = CopyDimensionAttributes(dimension, false);
    MarkSelectionChanged();
    return result;
}

BOOL CEdgeNode::OnBeforeSet(UINT kind, WORD index, PropValue* value, int* proceed)
{
    *proceed = TRUE;
    if ((kind & ITEM_QUIET) || !value || PropertyIdAt(index) != NODEPROP_SELECTION_OBJECT)
        return TRUE;

    if (IComponent* selection = PropToObject(*value))
    {
        *proceed = FALSE;
        if (!QueryAs<ISelection>(selection))
            return Fail(MSG_NOT_A_SELECTION_OBJECT, 501);
        const std::string dimension = CompString(selection, SELPROP_DIMENSION);
        if (dimension.empty())
            return Fail(MSG_NO_DIMENSION_NAME, 502);
        if (Name().empty() && !CompSetString(this, NODEPROP_NAME, dimension))
            return Fail(MSG_CANNOT_STORE_NAME, 502);
        if (!HasName(dimension.c_str()))
            return Fail(MSG_SELECTION_OF_OTHER_DIMENSION, 503);
        if ((value->flags & ITEMFLAG_LINK) && CompLong(selection, SELPROP_SAVED))
            return StorePrivateSelection(selection, dimension);
        *proceed = TRUE;
    }
    AttachToSelectionObject(0);
    return TRUE;
}

// A saved selection is not for the node to change, so it gets one of its own that starts from it.
BOOL CEdgeNode::StorePrivateSelection(IComponent* saved, const std::string& dimension)
{
    const ComPtr<IComponent> object = CompCreate(CLASSID_SELECTION);
    if (!object)
        return Fail(MSG_CANNOT_CREATE_SELECTION_OBJECT, 504);
    const ComPtr<ISelection> selection = QueryAs<ISelection>(object.Get());
    if (!selection)
        return Fail(MSG_NOT_A_SELECTION_OBJECT, 505);
    if (!selection->EvaluateObject(dimension.c_str()))
        return Fail(MSG_CANNOT_CREATE_SELECTION_OBJECT, 506);

    const std::string name = EscapeForServer(CompString(saved, SELPROP_SAVED_NAME));
    const std::string script =
        "call VN_SELEVALUATE( '" + dimension + "', " + (name.empty() ? "NA )" : "'" + name + "' )");
    if (!CompSetString(object.Get(), SELPROP_BASE_SCRIPT, script))
        return Fail(MSG_CANNOT_WRITE_PROPERTY, 507);
    return CompSetObjectEx(this, NODEPROP_SELECTION_OBJECT, object.Get(), 0);
}

BOOL CEdgeNode::OnAfterSet(UINT kind, WORD index, PropValue* value)
{
    IComponent* selection = value && PropertyIdAt(index) == NODEPROP_SELECTION_OBJECT ? PropToObject(*value) : nullptr;
    if (!selection)
        return TRUE;
    AttachToSelectionObject();
    EventRecord event{
        .event = EVENT_NOTIFICATION, .sender = selection, .value = EVENTKIND_PROPERTY, .data = SELPROP_SCRIPT};
    if (!(kind & ITEM_QUIET))
        HandleEvent(&event);
    return TRUE;
}

BOOL CEdgeNode::OnCopied(DWORD*, int mode)
{
    AttachToSelectionObject();
    return mode != MODE_CREATE_INSTANCE || StoreHandle(NODEPROP_FORMULA, 0);
}

BOOL CEdgeNode::HandleEvent(EventRecord* event)
{
    return FollowSelectionObject(*event) || CCubeComponentBase::HandleEvent(event);
}

bool CEdgeNode::FollowSelectionObject(const EventRecord& event)
{
    if (!(event.event & EVENT_NOTIFICATION) || event.value != EVENTKIND_PROPERTY || m_eventSuppression > 0 ||
        !event.sender || event.sender != GetSelectionObject())
        return false;
    const auto id = static_cast<PropId>(event.data);
    if (!std::ranges::count(SCRIPT_SETTINGS, id) &&
        !(std::ranges::count(SORT_SETTINGS, id) && CompLong(event.sender, SELPROP_SORT_ENABLED, TRUE)))
        return false;

    if (event.code >= 0)
    {
        ReleaseSelectionHandles(Drop::KeepSelection);
        const std::string script = CompString(event.sender, SELPROP_SCRIPT);
        dm::OwnedHandle selection = script.empty() ? dm::OwnedHandle() : CreateSelectionFromText(script);
        if (!selection)
            return false;
        // Otherwise the values from before the change would pass for those of the new script.
        if (!EvaluateSelectionScript(std::move(selection)))
            ReleaseSelectionHandles(Drop::All);
        MarkDefinitionChanged();
    }
    else if (m_isMeasure)
        ClearVariableName();

    NotifyDataSource(this);
    short edge = CUBE_EDGE_ACROSS;
    short position = 0;
    const ComPtr<ICube> cube = GetOwningCube();
    const bool onPage = cube && cube->LocateNode(Name().c_str(), &edge, &position) && edge == CUBE_EDGE_PAGE;
    ArgumentNotifyRecord record{{CN_SELECTION_CHANGED}, onPage};
    Notify(&record);
    return true;
}
