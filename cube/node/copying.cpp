// Copies of a node, which have objects of their own from the start, and clones, which read their original's until
// they are changed and can hand the result back.

#include "cube/node/node_support.h"
#include "framework/objects.h"

namespace
{
// Makes new nodes out of an existing one and can merge one back. Copy duplicates the data handles
// and has the server duplicate the objects behind them; DeepCopy adds the children, coming back to
// itself through CopyOfChild for nested nodes. Clone starts from CreateInstance and then gives the
// new node its own selection object and limit. CopySelection goes the other way and moves handles,
// counts and server names from a source into this node. Order matters throughout, because a handle
// or server name must end up with a single owner.
ComPtr<IComponent> InstanceOf(IComponent* object, DWORD flags)
{
    ComPtr<IComponent> instance;
    return object->CreateInstance(&flags, instance.Put()) ? instance : nullptr;
}

// Declared ahead because the three helpers call each other in a ring: a folder's children are
// copied like those of a node.
ComPtr<IComponent> CopyOfChild(IComponent* child, DWORD flags);

// Stops at the first failure and leaves the copies made so far in the target, so the caller has to
// discard the target as a whole.
bool CopyEachChild(IComponent* source, IComponent* target, DWORD flags)
{
    for (IComponent* child : CompChildren(source))
    {
        const ComPtr<IComponent> copy = CopyOfChild(child, flags);
        if (!copy || !CompAddChild(target, copy.Get()))
            return false;
    }
    return true;
}

ComPtr<IComponent> CopyChildFolder(IComponent* folder, DWORD flags)
{
    ComPtr<IComponent> copy = CompCreate(CLASSID_FOLDER);
    return copy && CopyEachChild(folder, copy.Get(), flags) ? copy : nullptr;
}

// Folders are rebuilt entry by entry and nodes go through DeepCopy, since both need their contents
// duplicated. Any other child is left to its own CreateInstance.
ComPtr<IComponent> CopyOfChild(IComponent* child, DWORD flags)
{
    if (ComPtr<IUnknown>::Query(child, IID_IFolder))
        return CopyChildFolder(child, flags);
    CEdgeNode* node = CEdgeNode::From(child);
    if (!node)
        return InstanceOf(child, flags);
    ComPtr<IComponent> copy;
    return node->DeepCopy(flags, copy.Put()) ? copy : nullptr;
}

// The folder's entries become nodes of the edge.
bool UnfoldEntries(IComponent* folder, IComponent* edge)
{
    for (IComponent* entry : CompChildren(folder))
    {
        if (!entry->MoveTo(edge, INDEX_END))
            return false;
    }
    // The folder is deleted last, when its entries have moved out and no longer depend on it.
    return folder->Delete(TRUE);
}
} // namespace

BOOL CEdgeNode::CreateInstance(DWORD* flags, IComponent** object)
{
    ComPtr<IComponent> made = NewComponent<CEdgeNode>(0);
    if (CEdgeNode* node = From(made.Get()))
    {
        // These two are plain fields, not properties, so they have to be carried over by hand.
        node->m_isMeasure = m_isMeasure;
        node->m_state = m_state;
    }
    return FillNewObject(std::move(made), MODE_CREATE_INSTANCE, flags, object);
}

// The base class copies the properties, then everything that would tie the copy to this node's
// objects is removed, and CopyStateTo supplies duplicates. On failure the caller gets null and the
// half-made copy is released.
BOOL CEdgeNode::Copy(DWORD* flags, IComponent** object)
{
    if (!object)
        return FALSE;
    *object = nullptr;
    ComPtr<IComponent> made = NewComponent<CEdgeNode>(0);
    CEdgeNode* node = From(made.Get());
    if (!node)
        return FALSE;

    // Passing an existing object makes the base class fill this node instead of one of its own
    // making.
    IComponent* target = node;
    const BOOL copied = CComponent::Copy(flags, &target);
    // Even half a copy must not take this node's objects along when it goes.
    node->ForgetHandles();
    // The copied texts still name this node's server objects. They are blanked before CopyStateTo,
    // which gives the copy names of its own.
    for (const PropId id : {NODEPROP_SEL_NAME, NODEPROP_VIS_NAME, NODEPROP_UNI_NAME})
    {
        if (node->OwnProperty(id))
            node->StoreText(id, "");
    }
    node->m_isMeasure = m_isMeasure;
    node->m_state = m_state;
    if (!copied || !CopyStateTo(*node))
        return FALSE;
    *object = made.Detach();
    return TRUE;
}

BOOL CEdgeNode::DeepCopy(DWORD flags, IComponent** object)
{
    // The first stage leaves the children out, as CopyChildren adds them next; without that flag
    // they could arrive twice. CopyChildren gets the caller's flags without it, so nested nodes
    // keep their children.
    DWORD ownFlags = flags | CREATE_NAMED | CREATE_NO_CHILDREN;
    ComPtr<IComponent> copy;
    const bool copied = Copy(&ownFlags, copy.Put()) && CopyChildren(*From(copy.Get()), flags | CREATE_NAMED);
    *object = copied ? copy.Detach() : nullptr;
    return copied;
}

BOOL CEdgeNode::CopyChildren(CEdgeNode& target, DWORD flags)
{
    if (!CopyEachChild(this, &target, flags))
        return FALSE;
    IComponent* selection = GetSelectionObject();
    if (!selection)
        return TRUE;

    const Lock lock(target);
    // A selection object that belongs to someone else stays shared with the copy. One that belongs
    // to this node is duplicated, so that each node has its own.
    if (OwnerOf(selection) != this)
        return CompSetObject(&target, NODEPROP_SELECTION_OBJECT, selection);
    const ComPtr<IComponent> own = InstanceOf(selection, flags);
    return own && CompSetObjectEx(&target, NODEPROP_SELECTION_OBJECT, own.Get(), 0);
}

BOOL CEdgeNode::CopyStateTo(CEdgeNode& target)
{
    if (!EnsureDataHandles())
        return Fail(MSG_NOT_CONNECTED, 4300);
    // The expressions of a formula cannot be shared, so such a copy starts afresh.
    if (m_isMeasure && PeekHandle(NODEPROP_FORMULA))
        return CompWriteShort(&target, NODEPROP_EVAL_STATUS, EVAL_STATUS_LOCAL);
    // The result is dropped; the call is here for its effect on the node, ahead of the loop below,
    // which copies just those handles that PeekHandle finds.
    if (!OwnText(NODEPROP_SEL_NAME).empty())
        Handle(EvaluatedSelectionId());

    // A location of 0 makes a failure return FALSE without a message. Otherwise it numbers a
    // failed duplication, and the next number a failed store: 4308 and 4309 for the limit.
    struct Copied
    {
        PropId id;
        UINT cannotStore;
        WORD location;
    };
    constexpr Copied HANDLES[] = {
        {NODEPROP_SELECTION, 0, 0},
        {NODEPROP_ATTRIBUTE_HANDLES, 0, 0},
        {NODEPROP_ALT_SELECTION, 0, 0},
        {NODEPROP_UNI_SELECTION, MSG_CANNOT_STORE_UNIVERSE, 4304},
        {NODEPROP_UNI_LIST, MSG_CANNOT_STORE_UNIVERSE_VALUES, 4306},
        {NODEPROP_LIMIT_HANDLE, MSG_CANNOT_STORE_LIMIT, 4308},
        {NODEPROP_VIS_LIST, MSG_CANNOT_STORE_VISIBLE_VALUES, 4310},
        {NODEPROP_SEL_LIST, MSG_CANNOT_STORE_SELECTED_VALUES, 4312},
    };
    for (const auto& [id, cannotStore, location] : HANDLES)
    {
        const DM_HANDLE handle = PeekHandle(id);
        if (!handle)
            continue;
        // Until Detach the duplicate belongs to this wrapper and is freed on an early return.
        // After StoreHandle has succeeded it belongs to the target, so keeping it here as well
        // would free it twice.
        dm::OwnedHandle copy(DM_ObjCopy(handle, CurrentTask()));
        if (!copy)
            return location && Fail(MSG_DATA_MANAGER_FAILED, location);
        if (!target.StoreHandle(id, copy.Get()))
            return location && Fail(cannotStore, location + 1);
        copy.Detach();
    }
    // These two are not duplicated; the target starts with none.
    target.StoreHandle(NODEPROP_PRIVATE_DDC, 0);
    target.StoreHandle(NODEPROP_VALUE_CURSOR, 0);

    const short status = CompShort(this, NODEPROP_EVAL_STATUS);
    const bool hasSelection = target.PeekHandle(NODEPROP_SELECTION) || target.PeekHandle(NODEPROP_ALT_SELECTION);
    // Runs after the loop because the new server names are made from the target's own handles. A
    // target with a selection gets at least the local status, and a higher status is kept.
    return CopyServerObjectsTo(target) &&
           CompWriteShort(&target, NODEPROP_EVAL_STATUS, hasSelection ? std::max(status, EVAL_STATUS_LOCAL) : status);
}

// Builds one command that pairs each old server name with a new one. Nothing is sent when this
// node has no server objects.
BOOL CEdgeNode::CopyServerObjectsTo(CEdgeNode& target)
{
    struct Copied
    {
        const ServerObject& object;
        DM_HANDLE selection;
        UINT noSelection;
        WORD location;
    };
    // The alternate selection takes precedence when both are present.
    const DM_HANDLE alternate = target.PeekHandle(NODEPROP_ALT_SELECTION);
    const Copied objects[] = {
        {ServerObject::SELECTION, alternate ? alternate : target.PeekHandle(NODEPROP_SELECTION),
         MSG_NO_SELECTION_TO_COPY, 4314},
        {ServerObject::VISIBLE, target.PeekHandle(NODEPROP_LIMIT_HANDLE), MSG_NO_LIMIT_TO_COPY, 4316},
        {ServerObject::UNIVERSE, target.PeekHandle(NODEPROP_UNI_SELECTION), MSG_NO_UNIVERSE_TO_COPY, 4318},
    };

    std::string arguments;
    bool any = false;
    for (const auto& [object, selection, noSelection, location] : objects)
    {
        const std::string old = OwnText(object.name);
        std::optional<std::string> name = "";
        if (!old.empty())
        {
            if (!selection)
                return Fail(noSelection, location);
            if (!(name = target.ServerName(object, selection, location + 1)))
                return FALSE;
            any = true;
        }
        // The arguments go by position, so a missing object still takes up a pair of empty
        // strings. With just a selection A copied to B the list is 'A','B','','','',''.
        arguments += (arguments.empty() ? "'" : ",'") + old + "','" + *name + "'";
    }
    return !any || SendCommand("Call VN_EdgeNodeCopy(" + arguments + ")", 4320);
}

// With an edge, the clone is added to it and the result is a borrowed pointer. Without one, the
// caller receives the reference and has to release it.
IComponent* CEdgeNode::Clone(IComponent* edge)
{
    ComPtr<IComponent> clone = InstanceOf(this, CREATE_NAMED);
    if (!clone || (edge && !CompAddChild(edge, clone.Get())))
        return nullptr;
    if (FinishClone(*From(clone.Get()), edge))
        return edge ? clone.Get() : clone.Detach();
    // By now the clone may be a child of the edge, so dropping the local reference would not be
    // enough to remove it.
    clone->Delete(TRUE);
    return nullptr;
}

BOOL CEdgeNode::FinishClone(CEdgeNode& clone, IComponent* edge)
{
    // Equal pointers mean that the clone still reads this node's selection object; a change
    // through either would then show in both.
    if (IComponent* selection = GetSelectionObject(); selection && selection == clone.GetSelectionObject())
    {
        const ComPtr<IComponent> own = InstanceOf(selection, CREATE_NAMED);
        if (!own || !CompSetObjectEx(&clone, NODEPROP_SELECTION_OBJECT, own.Get(), 0))
            return FALSE;
    }
    // Only a clone placed on an edge has its aggregate entries moved out; otherwise they stay in
    // its folder.
    if (IComponent* folder = clone.FindChildList(FALSE); edge && folder && !UnfoldEntries(folder, edge))
        return FALSE;

    // The clone's limit is cleared first, then replaced by a duplicate if this node has one. No
    // limit at all is a success.
    clone.ReleaseLimitHandles(Drop::All);
    const DM_HANDLE limit = PeekHandle(NODEPROP_LIMIT_HANDLE);
    if (!limit)
        return TRUE;
    const DM_HANDLE copy = EnsureDataHandles() ? DM_ObjCopy(limit, CurrentTask()) : 0;
    return copy && clone.WriteHandle(NODEPROP_LIMIT_HANDLE, copy);
}

// Moves a handle instead of duplicating it. The source is cleared before this node takes over, so
// the two do not both own it; if the source has none, this node keeps what it had.
void CEdgeNode::TakeHandle(CEdgeNode& source, PropId id)
{
    if (const DM_HANDLE handle = source.PeekHandle(id))
    {
        source.StoreHandle(id, 0);
        ReplaceHandle(id, handle);
    }
}

BOOL CEdgeNode::CopySelection(CEdgeNode& source, BOOL lockFlag)
{
    const bool kept = CompLong(&source, NODEPROP_KEEP_SELECTION);
    const bool evaluated = CompShort(this, NODEPROP_EVAL_STATUS) == EVAL_STATUS_ON_SERVER;
    // The whole selection, script and sorting included, is taken if the source asks to keep it, or
    // if this node is on the server and the source's definition has changed. Otherwise just lists
    // and counts are moved, and an evaluated node needs nothing.
    const bool whole = kept || (evaluated && (source.m_state & STATE_DEFINITION_DIRTY));
    if (&source == this || (!whole && evaluated))
        return TRUE;
    if (!GetSelectionObject() || !source.GetSelectionObject())
        return Fail(MSG_NO_SELECTION_OBJECT, 4250);
    const Lock lock(*this, lockFlag);

    // The source may be a clone of this node, whose inherited values change as this node does.
    const short status = CompShort(&source, NODEPROP_EVAL_STATUS);
    for (const PropId id : {NODEPROP_OPTIONS, NODEPROP_UNI_COUNT, NODEPROP_LIMIT_KIND, NODEPROP_VIS_COUNT})
        CompCopyProperty(this, &source, id);
    for (const PropId id : {NODEPROP_UNI_SELECTION, NODEPROP_UNI_LIST, NODEPROP_LIMIT_HANDLE, NODEPROP_VIS_LIST})
        TakeHandle(source, id);
    // The selected values must be readable before the selection itself is replaced.
    if (!source.ReadHandle(NODEPROP_SEL_LIST))
        return Fail(MSG_NO_SELECTED_VALUES, 4251);
    if (whole && !TakeWholeSelection(source))
        return FALSE;

    // Taken after TakeWholeSelection, which may still need this list at the source as the
    // definition of the new selection.
    TakeHandle(source, NODEPROP_SEL_LIST);
    CompCopyProperty(this, &source, NODEPROP_SEL_COUNT);
    CompWriteShort(this, NODEPROP_EVAL_STATUS, status);
    for (const PropId id : {NODEPROP_UNI_NAME, NODEPROP_VIS_NAME, NODEPROP_SEL_NAME})
    {
        // The source's name is blanked once this node has stored it. The release below then finds
        // no name there for an object that now belongs to this node.
        if (const std::string name = source.OwnText(id); !name.empty() && CompSetString(this, id, name))
            source.StoreText(id, "");
    }
    source.ReleaseSelectionHandles(Drop::Own);
    return TRUE;
}

BOOL CEdgeNode::TakeWholeSelection(CEdgeNode& source)
{
    IComponent* to = GetSelectionObject();
    IComponent* from = source.GetSelectionObject();
    const auto copy = [&](std::initializer_list<PropId> ids) {
        for (const PropId id : ids)
            CompCopyProperty(to, from, id);
    };

    CompWriteLong(this, NODEPROP_KEEP_SELECTION, VARIANT_TRUE);
    // Writing the script marks the selection as evaluated, which a source that inherits the mark would then read.
    const bool isEvaluated = CompLong(from, SELPROP_EVALUATED);
    copy({SELPROP_HIERARCHY, SELPROP_BASE_SCRIPT, SELPROP_BASE_TEXT});
    const PropId id = EvaluatedSelectionId();
    const std::optional<DM_HANDLE> theirs = source.ReadHandle(id);
    if (!theirs)
        return Fail(MSG_NO_SELECTION, 4252);
    // A selection handle this node already has is kept; it gets the source's definition further
    // down instead.
    if (!PeekHandle(id))
        TakeHandle(source, id);
    copy({SELPROP_SORT_KIND, SELPROP_SORT_DIRECTION, SELPROP_SORT_ENABLED, SELPROP_SORT_REQUEST, SELPROP_SORT_SCRIPT,
          SELPROP_SORT_TEXT, SELPROP_SORT_CONTEXT, SELPROP_SORT_MEASURE, SELPROP_SORT_DIMENSIONS, SELPROP_SORT_VALUES,
          SELPROP_LABEL_KIND});
    CompWriteBool(to, SELPROP_EVALUATED, isEvaluated);
    if (m_isMeasure)
    {
        // For a measure the old variable name is cleared, the handles other than the evaluated one
        // are released, and the name is then asked for again; its result is not needed here.
        ClearVariableName();
        ReleaseSelectionHandles(Drop::KeepEvaluated);
        GetVariableName();
    }

    const DM_HANDLE selection = PeekHandle(id);
    DM_HANDLE definition = source.PeekHandle(NODEPROP_SEL_LIST);
    // With no value list at the source, the definition comes from its selection. If this node has
    // just taken over that very handle, the definition is already in place and nothing is fetched.
    if (!definition && DM_IsSel(*theirs) && *theirs != selection)
        definition = DM_SelGetDef(*theirs);
    if (selection && definition)
        DM_SelSetDef(selection, definition, 0);
    return TRUE;
}
