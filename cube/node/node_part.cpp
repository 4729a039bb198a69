// IEdgeNode, through which clients reach a node, and the node's script methods.

#include "cube/node/node_support.h"
#include "framework/variants.h"

namespace
{
// Room for the longest text that a node keeps itself, so that every answer lands at one place. Only a list of measures
// or a text written by a client can be longer.
constexpr size_t TEXT_ANSWER_ROOM = MAX_SCRIPT + std::string_view(CUT_MARK).size();
constexpr size_t FORMAT_ANSWER_ROOM = 56;

// Format entries are answered here by all nodes alike.
AnswerBuffer FormatAnswer(FORMAT_ANSWER_ROOM);

// The BSTR leaves its owner here, so the caller has to free it with SysFreeString. Nothing becomes
// a null pointer, which COM convention treats as an empty string: a client that must tell no
// answer from an empty one has to test the pointer, not the length.
BSTR BstrOrNull(const std::optional<std::string>& text)
{
    return text ? MakeBstr(*text).Detach() : nullptr;
}

// Answers clients on behalf of the owning node: a call goes on to a method of the node, or reads
// or writes a property by its id. Some texts go out as bare char pointers and need storage that
// outlives the call. That is m_answer, shared by the methods that answer such pointers, other than
// GetFormatEntry. The next text answer of the same node may overwrite the one before, so a client
// has to copy a text that it wants to keep.
class CEdgeNodePart : public InterfacePart<IEdgeNode, CEdgeNode>
{
public:
    using InterfacePart::InterfacePart;

    BOOL STDMETHODCALLTYPE SetDimension(IComponent* dimension) override { return Owner().SetDimension(dimension); }
    BOOL STDMETHODCALLTYPE SetDimensionByName(const char* name) override { return Owner().SetDimensionByName(name); }
    BOOL STDMETHODCALLTYPE GuideLoadSelection(HWND guide) override { return Owner().GuideLoadSelection(guide); }
    IComponent* STDMETHODCALLTYPE Clone(IComponent* edge) override { return Owner().Clone(edge); }
    BOOL STDMETHODCALLTYPE CopySelection(IEdgeNode* source, BOOL lockFlag) override
    {
        // The interface pointer is turned back into the node object, since CopySelection works on
        // a CEdgeNode. A source that is no edge node answers FALSE before the owner is touched.
        CEdgeNode* node = CEdgeNode::From(source);
        return node && Owner().CopySelection(*node, lockFlag);
    }
    BOOL STDMETHODCALLTYPE MarkDefinitionChanged() override { return Owner().MarkDefinitionChanged(); }
    BOOL STDMETHODCALLTYPE MarkSelectionChanged() override { return Owner().MarkSelectionChanged(); }
    BOOL STDMETHODCALLTYPE MarkFrameChanged() override { return Owner().MarkFrameChanged(); }
    BOOL STDMETHODCALLTYPE IsMeasureDimension() override { return Owner().IsMeasureDimension(); }
    const char* STDMETHODCALLTYPE GetVariableName() override { return Keep(Owner().GetVariableName()); }
    short STDMETHODCALLTYPE GetState() override { return static_cast<short>(Owner().State()); }
    BOOL STDMETHODCALLTYPE CheckVariable(const char* otherVariable, BOOL* differs) override
    {
        return Owner().CheckVariable(otherVariable, differs);
    }
    BOOL STDMETHODCALLTYPE HasName(const char* name) override { return Owner().HasName(name); }
    BOOL STDMETHODCALLTYPE HasLimit(BOOL flag) override { return Owner().HasLimit(flag); }
    // Tells that a handle is stored, whatever the list behind it holds; an empty list still counts
    // as one.
    BOOL STDMETHODCALLTYPE HasAltList() override { return Owner().Handle(NODEPROP_ALT_LIST) != 0; }
    DM_HANDLE STDMETHODCALLTYPE GetSelection() override { return Owner().Handle(NODEPROP_SELECTION); }
    DM_HANDLE STDMETHODCALLTYPE GetAttributeHandles() override { return Owner().Handle(NODEPROP_ATTRIBUTE_HANDLES); }
    DM_HANDLE STDMETHODCALLTYPE GetAltSelection() override { return Owner().Handle(NODEPROP_ALT_SELECTION); }
    DM_HANDLE STDMETHODCALLTYPE GetUniSelection() override { return Owner().Handle(NODEPROP_UNI_SELECTION); }
    DM_HANDLE STDMETHODCALLTYPE GetUniList() override { return Owner().Handle(NODEPROP_UNI_LIST); }
    DM_HANDLE STDMETHODCALLTYPE GetLimitHandle() override { return Owner().Handle(NODEPROP_LIMIT_HANDLE); }
    DM_HANDLE STDMETHODCALLTYPE GetVisList() override { return Owner().Handle(NODEPROP_VIS_LIST); }
    DM_HANDLE STDMETHODCALLTYPE GetSelList() override { return Owner().Handle(NODEPROP_SEL_LIST); }
    short STDMETHODCALLTYPE GetOptions() override { return CompShort(&Owner(), NODEPROP_OPTIONS); }
    short STDMETHODCALLTYPE GetLimitKind() override { return CompShort(&Owner(), NODEPROP_LIMIT_KIND); }
    short STDMETHODCALLTYPE GetEvalStatus() override { return CompShort(&Owner(), NODEPROP_EVAL_STATUS); }
    const char* STDMETHODCALLTYPE GetSelectionTextA() override { return SelectionText(SELPROP_SCRIPT); }
    // Reads SELPROP_BASE_SCRIPT, while GetSelectionTextA reads SELPROP_SCRIPT of the same object.
    // Unlike SelectionText it reports what went wrong: error 2650 without a selection object, 2651
    // when the property cannot be read. Both failures fall through to the last line and answer the
    // previous text, so a client learns of them from the pushed error and not from the returned
    // pointer.
    const char* STDMETHODCALLTYPE GetSelectionScript() override
    {
        IComponent* selection = Owner().GetSelectionObject();
        std::string script;
        if (!selection)
            PushCubeError(MSG_NO_SELECTION_OBJECT, 2650);
        else if (!CompGetString(selection, SELPROP_BASE_SCRIPT, script))
            PushCubeError(MSG_CANNOT_READ_PROPERTY, 2651);
        else
            return m_answer.Hold(script);
        return m_answer.Latest();
    }
    const char* STDMETHODCALLTYPE GetSelectionTextB() override { return SelectionText(SELPROP_TEXT); }
    const char* STDMETHODCALLTYPE GetSelectionTextC() override { return SelectionText(SELPROP_BASE_TEXT); }
    const char* STDMETHODCALLTYPE GetName() override { return Keep(CompString(&Owner(), NODEPROP_NAME)); }
    const char* STDMETHODCALLTYPE GetDescription() override { return Keep(CompString(&Owner(), NODEPROP_DESCRIPTION)); }
    const char* STDMETHODCALLTYPE GetSelectionLimitText() override { return SelectionText(SELPROP_HIERARCHY); }
    long STDMETHODCALLTYPE GetUniCount() override { return CompLong(&Owner(), NODEPROP_UNI_COUNT); }
    long STDMETHODCALLTYPE GetVisCount() override { return CompLong(&Owner(), NODEPROP_VIS_COUNT); }
    long STDMETHODCALLTYPE GetSelCount() override { return CompLong(&Owner(), NODEPROP_SEL_COUNT); }
    const char* STDMETHODCALLTYPE GetUniName() override { return Keep(CompString(&Owner(), NODEPROP_UNI_NAME)); }
    const char* STDMETHODCALLTYPE GetVisName() override { return Keep(CompString(&Owner(), NODEPROP_VIS_NAME)); }
    const char* STDMETHODCALLTYPE GetSelName() override { return Keep(CompString(&Owner(), NODEPROP_SEL_NAME)); }
    BOOL STDMETHODCALLTYPE GetTag() override { return CompLong(&Owner(), NODEPROP_TAG); }
    DM_HANDLE STDMETHODCALLTYPE GetFormula() override { return Owner().Handle(NODEPROP_FORMULA); }
    BOOL STDMETHODCALLTYPE SetSelection(DM_HANDLE selection) override
    {
        return Owner().WriteHandle(NODEPROP_SELECTION, selection);
    }
    BOOL STDMETHODCALLTYPE SetAttributeHandles(DM_HANDLE selection) override
    {
        return Owner().WriteHandle(NODEPROP_ATTRIBUTE_HANDLES, selection);
    }
    BOOL STDMETHODCALLTYPE SetAltSelection(DM_HANDLE selection) override
    {
        return Owner().WriteHandle(NODEPROP_ALT_SELECTION, selection);
    }
    BOOL STDMETHODCALLTYPE SetUniSelection(DM_HANDLE selection) override
    {
        return Owner().WriteHandle(NODEPROP_UNI_SELECTION, selection);
    }
    BOOL STDMETHODCALLTYPE SetUniList(DM_HANDLE list) override { return Owner().WriteHandle(NODEPROP_UNI_LIST, list); }
    BOOL STDMETHODCALLTYPE SetLimitHandle(DM_HANDLE selection) override
    {
        return Owner().WriteHandle(NODEPROP_LIMIT_HANDLE, selection);
    }
    BOOL STDMETHODCALLTYPE SetVisList(DM_HANDLE list) override { return Owner().WriteHandle(NODEPROP_VIS_LIST, list); }
    BOOL STDMETHODCALLTYPE SetSelList(DM_HANDLE list) override { return Owner().WriteHandle(NODEPROP_SEL_LIST, list); }
    BOOL STDMETHODCALLTYPE SetOptions(short options) override
    {
        return CompWriteShort(&Owner(), NODEPROP_OPTIONS, options);
    }
    BOOL STDMETHODCALLTYPE SetLimitKind(short kind) override
    {
        return CompWriteShort(&Owner(), NODEPROP_LIMIT_KIND, kind);
    }
    BOOL STDMETHODCALLTYPE SetEvalStatus(short status) override
    {
        return CompWriteShort(&Owner(), NODEPROP_EVAL_STATUS, status);
    }
    BOOL STDMETHODCALLTYPE SetSelectionScript(const char* script) override
    {
        return Owner().SetSelectionScript(script);
    }
    // Writes to the selection object, not to the node, and to the same property that
    // GetSelectionTextC reads.
    BOOL STDMETHODCALLTYPE SetSelectionTextC(const char* description) override
    {
        return CompSetString(Owner().GetSelectionObject(), SELPROP_BASE_TEXT, TextOrEmpty(description));
    }
    BOOL STDMETHODCALLTYPE SetUniCount(long count) override
    {
        return CompWriteLong(&Owner(), NODEPROP_UNI_COUNT, count);
    }
    BOOL STDMETHODCALLTYPE SetVisCount(long count) override
    {
        return CompWriteLong(&Owner(), NODEPROP_VIS_COUNT, count);
    }
    BOOL STDMETHODCALLTYPE SetSelCount(long count) override
    {
        return CompWriteLong(&Owner(), NODEPROP_SEL_COUNT, count);
    }
    BOOL STDMETHODCALLTYPE SetUniName(const char* name) override
    {
        return CompSetString(&Owner(), NODEPROP_UNI_NAME, TextOrEmpty(name));
    }
    BOOL STDMETHODCALLTYPE SetVisName(const char* name) override
    {
        return CompSetString(&Owner(), NODEPROP_VIS_NAME, TextOrEmpty(name));
    }
    BOOL STDMETHODCALLTYPE SetSelName(const char* name) override
    {
        return CompSetString(&Owner(), NODEPROP_SEL_NAME, TextOrEmpty(name));
    }
    BOOL STDMETHODCALLTYPE SetTag(BOOL tag) override { return CompWriteBool(&Owner(), NODEPROP_TAG, tag); }
    BOOL STDMETHODCALLTYPE SetFormula(DM_HANDLE formula) override
    {
        return Owner().WriteHandle(NODEPROP_FORMULA, formula);
    }
    BOOL STDMETHODCALLTYPE ResetEvaluation() override { return Owner().ResetEvaluation(); }
    BOOL STDMETHODCALLTYPE SetDefaultUniverse() override { return Owner().SetDefaultUniverse(); }
    BOOL STDMETHODCALLTYPE EvaluateSelectionOnServer() override { return Owner().EvaluateSelectionOnServer(); }
    BOOL STDMETHODCALLTYPE ApplySelectionScript(const char* script, const char* description, BOOL replace,
                                                BOOL countStep, BOOL allowCollapse, BOOL lockFlag, BOOL* tooLong,
                                                BOOL* fresh) override
    {
        return Owner().ApplySelectionScript(script, description, replace, countStep, allowCollapse, lockFlag, tooLong,
                                            fresh);
    }
    BOOL STDMETHODCALLTYPE EvaluateUniverseOnServer(const char* universeScript) override
    {
        return Owner().EvaluateUniverseOnServer(universeScript);
    }
    DM_HANDLE STDMETHODCALLTYPE CreateLimitSelection(short kind, const char* limitText) override
    {
        return Owner().CreateLimitSelection(kind, limitText);
    }
    BOOL STDMETHODCALLTYPE Drill(VARIANT* values, short depth, short mode, VARIANT* levelKind, VARIANT* flag) override
    {
        return Owner().Drill(values, depth, mode, levelKind, flag);
    }
    BOOL STDMETHODCALLTYPE SendNotification(NotifyRecord* record) override { return Owner().Notify(record); }
    BOOL STDMETHODCALLTYPE DiscardEvaluation() override { return Owner().DiscardEvaluation(); }
    // The entry goes out as the node returns it, with no reference added here. The automation
    // part's DefineAggregate ends in the same node method but queries for IDispatch, which does
    // add one.
    IComponent* STDMETHODCALLTYPE SetAggregate(short kind, const char* name, const char* text, BOOL flag,
                                               BOOL all) override
    {
        return Owner().SetAggregate(kind, name, text, flag, all);
    }
    IComponent* STDMETHODCALLTYPE RemoveAggregateEntry() override { return Owner().RemoveAggregateEntry(); }
    BOOL STDMETHODCALLTYPE BuildContextScript() override { return Owner().BuildContextScript(); }
    BOOL STDMETHODCALLTYPE ReapplyDependentLimit(const char* name) override
    {
        return Owner().ReapplyDependentLimit(name);
    }
    BOOL STDMETHODCALLTYPE GetNextAggregateSequence(int* count) override
    {
        return Owner().GetNextAggregateSequence(count);
    }
    BOOL STDMETHODCALLTYPE CreateExpression(DM_HANDLE* expression) override
    {
        return Owner().CreateExpression(expression);
    }
    IComponent* STDMETHODCALLTYPE GetAggregateBySequence(short sequence) override
    {
        return Owner().GetAggregateBySequence(sequence);
    }
    BOOL STDMETHODCALLTYPE ApplyFormula() override { return Owner().ApplyFormula(); }
    int STDMETHODCALLTYPE GetAggregateRole() override { return Owner().GetAggregateRole(); }
    BSTR STDMETHODCALLTYPE GetDisplayText() override { return BstrOrNull(Owner().GetDisplayText()); }
    BOOL STDMETHODCALLTYPE IsUsedByMeasure(BOOL numericOnly) override { return Owner().IsUsedByMeasure(numericOnly); }
    IComponent* STDMETHODCALLTYPE FindChildList(BOOL create) override { return Owner().FindChildList(create); }
    BOOL STDMETHODCALLTYPE CanDefineAggregate(const char* dimension, const char* relation) override
    {
        return Owner().CanDefineAggregate(dimension, relation);
    }
    BOOL STDMETHODCALLTYPE CheckAggregatePlacement() override { return Owner().CheckAggregatePlacement(); }
    // Same value as GetAggregateRole, narrowed to short. It is the role itself and not a plain yes
    // or no; RemoveAggregate below relies on zero meaning that there is no aggregate to remove.
    short STDMETHODCALLTYPE IsAggregate() override { return static_cast<short>(Owner().GetAggregateRole()); }
    BOOL STDMETHODCALLTYPE IsAggregateSource() override { return Owner().IsAggregateDimension(); }
    BSTR STDMETHODCALLTYPE GetAggregateList(const char* text) override
    {
        return BstrOrNull(Owner().GetAggregateList(text));
    }
    BOOL STDMETHODCALLTYPE BuildContextScriptFor(IComponent* source) override
    {
        return Owner().BuildContextScriptFor(source);
    }
    BOOL STDMETHODCALLTYPE NotifyAggregateChanged() override { return Owner().NotifyAggregateChanged(); }
    BSTR STDMETHODCALLTYPE VariantToText(VARIANT* value) override { return BstrOrNull(Owner().VariantToText(value)); }
    BOOL STDMETHODCALLTYPE SetFormatEntry(const char* key, const char* value, BOOL* changed) override
    {
        return Owner().SetFormatEntry(key, value, changed);
    }
    BOOL STDMETHODCALLTYPE RemoveFormatEntry(const char* key, BOOL* changed) override
    {
        return Owner().RemoveFormatEntry(key, changed);
    }
    const char* STDMETHODCALLTYPE GetFormatEntry(const char* key) override
    {
        // All nodes share FormatAnswer, so a pointer from one node may be overwritten when an
        // entry is read from any other. A missing key answers null, unlike the selection texts,
        // which fall back on the previous answer. The optional is tested and not its text, so an
        // entry with an empty value is not taken for a missing one.
        const std::optional<std::string> value = Owner().GetFormatEntry(TextOrEmpty(key));
        return value ? FormatAnswer.Hold(*value) : nullptr;
    }
    // The first argument is the reverse of the method's name: FALSE locks and TRUE unlocks, as in
    // CEdgeNode::Lock, which locks in its constructor and unlocks in its destructor. A client has
    // no such scope to help it and has to pair the two calls itself, or the selection object stays
    // silent.
    BOOL STDMETHODCALLTYPE LockSelection(BOOL unlock, BOOL flag) override
    {
        return Owner().LockSelection(unlock, flag);
    }
    IComponent* STDMETHODCALLTYPE GetSelectionObject() override { return Owner().GetSelectionObject(); }
    BOOL STDMETHODCALLTYPE SetSelectionObject(IComponent* selection) override
    {
        return Owner().SetSelectionObject(selection);
    }
    BOOL STDMETHODCALLTYPE RefreshFromDictionary(BOOL repair) override { return Owner().RefreshFromDictionary(repair); }
    BOOL STDMETHODCALLTYPE ValidateFormatList(BOOL repair) override { return Owner().ValidateFormatList(repair); }
    BOOL STDMETHODCALLTYPE RunSelector(VARIANT* selector) override { return Owner().RunSelector(selector); }
    BOOL STDMETHODCALLTYPE InsertSegmentSelection(DM_HANDLE segment, short position, BOOL insert) override
    {
        return Owner().InsertSegmentSelection(segment, position, insert);
    }
    BOOL STDMETHODCALLTYPE SyncSegment(DM_HANDLE segment, short position, DM_HANDLE ddcList) override
    {
        return Owner().SyncSegment(segment, position, ddcList);
    }
    DM_HANDLE STDMETHODCALLTYPE GetPrivateDdc() override { return Owner().Handle(NODEPROP_PRIVATE_DDC); }
    BOOL STDMETHODCALLTYPE SetPrivateDdc(DM_HANDLE ddc) override
    {
        return Owner().WriteHandle(NODEPROP_PRIVATE_DDC, ddc);
    }

private:
    // The text may be a temporary that dies at the end of the caller's statement, so the pointer
    // that goes out must be the buffer's and not text.c_str(). With one buffer, calling GetName
    // and then GetDescription can leave the first pointer reading the description.
    const char* Keep(const std::string& text) { return m_answer.Hold(text); }

    // Without a selection object the answer is the previous one.
    const char* SelectionText(PropId id)
    {
        IComponent* selection = Owner().GetSelectionObject();
        return selection ? Keep(CompString(selection, id)) : m_answer.Latest();
    }

    // Has room for 32,000 + 3 = 32,003 characters, the script limit plus the cut mark. It is a
    // member and not shared like FormatAnswer, so the texts of two nodes do not overwrite each
    // other.
    AnswerBuffer m_answer{TEXT_ANSWER_ROOM};
};

// Automation clients get entries as IDispatch. The query adds a reference and Detach passes it on,
// so the client has to release it; an entry that does not support IDispatch comes out as null.
IDispatch* DispatchOfEntry(IComponent* entry)
{
    return ComPtr<IDispatch>::Query(entry, IID_IDispatch).Detach();
}

// Serves automation clients, which name the node to work on in `instance`: the methods act on that
// node and never on Owner(). From turns it into a CEdgeNode, and an object that is no edge node
// answers null or FALSE. The work is done by the same CEdgeNode methods that IEdgeNode leads to,
// with VARIANT arguments converted first where the node wants plain values.
class CEdgeNodeAutomation : public InterfacePart<IEdgeNodeAutomation, CEdgeNode>
{
public:
    using InterfacePart::InterfacePart;

    IDispatch* STDMETHODCALLTYPE DefineAggregate(IComponent* instance, short kind, VARIANT name, VARIANT text,
                                                 VARIANT flag, VARIANT all) override
    {
        CEdgeNode* node = CEdgeNode::From(instance);
        const std::string dimension = VarToString(&name);
        const std::string relation = VarToString(&text);
        // The check depends on whether a dimension is named. With an empty name only the placement
        // is tested; with a name such as "GEOG" the dimension and the relation are tested
        // together. SetAggregate is reached only when the check passes, and the test of `node` has
        // to come first because the checks are called through it.
        if (!node || !(dimension.empty() ? node->CheckAggregatePlacement()
                                         : node->CanDefineAggregate(dimension.c_str(), relation.c_str())))
            return nullptr;
        // An omitted `flag` counts as true, so it needs a test of its own before VarToBool:
        // omitted gives true, an explicit FALSE gives false, an explicit TRUE gives true. `all`
        // has no such default and takes whatever VarToBool makes of it.
        const bool follows = IsMissingVariant(&flag) || VarToBool(&flag);
        return DispatchOfEntry(node->SetAggregate(kind, dimension.c_str(), relation.c_str(), follows, VarToBool(&all)));
    }

    IDispatch* STDMETHODCALLTYPE RemoveAggregate(IComponent* instance) override
    {
        CEdgeNode* node = CEdgeNode::From(instance);
        // A node whose aggregate role is 0 has no entry to remove and answers null before
        // RemoveAggregateEntry is called.
        return node && node->GetAggregateRole() ? DispatchOfEntry(node->RemoveAggregateEntry()) : nullptr;
    }

    BOOL STDMETHODCALLTYPE Drill(IComponent* instance, VARIANT* values, short depth, short mode, VARIANT* levelKind,
                                 VARIANT* flag) override
    {
        CEdgeNode* node = CEdgeNode::From(instance);
        return node && node->Drill(values, depth, mode, levelKind, flag);
    }

    BOOL STDMETHODCALLTYPE IsMeasureDimension(IComponent* instance) override
    {
        const CEdgeNode* node = CEdgeNode::From(instance);
        return node && node->IsMeasureDimension();
    }

    // The selector arrives by value, so the node gets the address of this call's copy. That
    // pointer is good only until the call returns, and a change to the VARIANT itself does not
    // reach the client, unlike in IEdgeNode, where the client's own pointer is passed on.
    BOOL STDMETHODCALLTYPE RunSelector(IComponent* instance, VARIANT selector) override
    {
        CEdgeNode* node = CEdgeNode::From(instance);
        return node && node->RunSelector(&selector);
    }

    BOOL STDMETHODCALLTYPE BuildContextScript(IComponent* instance) override
    {
        CEdgeNode* node = CEdgeNode::From(instance);
        return node && node->BuildContextScript();
    }

    void STDMETHODCALLTYPE Reserved9(ULONG_PTR, ULONG_PTR, ULONG_PTR) override {}
};
} // namespace

// Leads from an interface pointer to the C++ object behind it, for callers that need more than the
// interface offers. The result is borrowed: the reference that the query took is given back on
// return, so the caller's own reference to `object` must keep the node alive while it is used.
CEdgeNode* CEdgeNode::From(IUnknown* object)
{
    const ComPtr<IEdgeNode> part = QueryAs<IEdgeNode>(object);
    // The cast holds only while CEdgeNodePart is the one class that answers for IEdgeNode. Any
    // other implementation, a proxy or a wrapper included, would be misread as a CEdgeNodePart and
    // give a wild Owner().
    return part ? &static_cast<CEdgeNodePart*>(part.Get())->Owner() : nullptr;
}

// Registers the part under IID_IEdgeNode, the interface that From asks for; until this has run,
// From cannot find the node.
IEdgeNode& CEdgeNode::AddInterfacePart()
{
    return AddPart<CEdgeNodePart>(*this, IID_IEdgeNode);
}

// Registered under the class id together with IID_IAutomationMethods, and not under an id of
// IEdgeNodeAutomation itself.
void CEdgeNode::AddAutomationPart()
{
    AddPart<CEdgeNodeAutomation>(*this, CLSID_EdgeNode, IID_IAutomationMethods);
}
