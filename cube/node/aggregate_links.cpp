// The selections of an aggregate entry and of the dimension that it is aggregated to follow each other through their
// relation. The one that follows gets a list of values as its script.

#include "cube/node/node_support.h"
#include "cube/node/wording.h"
#include "standins/vnshim/vnshim.h"

namespace
{
std::string ContextCommand(const std::string& serverName)
{
    return "context '" + serverName + "' apply";
}

// The leading line break lets this be appended straight to another script, as a command on a line
// of its own.
std::string LimitCommand(const std::string& dimension, const std::string& relation)
{
    return "\nlimit " + dimension + " to " + relation;
}

// Reports under two codes, location for a script that gives no selection and location + 1 for one
// that cannot be run, so callers must keep the second free. A failure gives an empty handle; a
// list without values is still a success.
dm::OwnedHandle RunScript(const std::string& script, const std::string& dimension, UINT noSelection, WORD location)
{
    const dm::OwnedHandle selection(DMCreateScriptSel(script.c_str(), dimension.c_str(), CurrentTask()));
    if (!DM_IsSel(selection.Get()))
        return Failed(noSelection, location);
    dm::OwnedHandle list(DMRunSelection(selection.Get(), 0, 0));
    if (!DM_IsIndexList(list.Get()))
        return Failed(MSG_CANNOT_RUN_SELECTION, location + 1);
    return list;
}
} // namespace

// Lets FollowContextOf report the place of its caller, which hands in its own three codes.
struct CEdgeNode::LinkErrors
{
    WORD noScript;
    WORD cannotDerive;
    WORD cannotApply;
};

// Runs the script and turns the resulting list into a new script of plain values, with a
// description. The result thus no longer depends on the context or relation it was derived from.
// `limit` may already be filled when a later step fails, so the outputs count only after TRUE.
BOOL CEdgeNode::MakeLimitScripts(const std::string& dimension, const std::string& script, std::string& limit,
                                 std::string& description)
{
    dm::OwnedHandle list = RunScript(script, dimension, MSG_CANNOT_SELECT_BY_SCRIPT, 6650);
    // A script that ran but selected nothing is replaced by the default selection. One that failed
    // leaves no handle, skips this and ends in the FALSE below.
    if (list && DM_IndexListGetCount(list.Get()) == 0)
        list = RunScript("CALL VN_SELEVALUATE('" + dimension + "', NA)", dimension, MSG_CANNOT_SELECT_DEFAULT, 6652);
    if (!list)
        return FALSE;
    BOOL tooLong = FALSE;
    const Bstr values(DMMakeSLLimit(list.Get(), 0, &tooLong));
    // A list that was too long is a failure even if a text came back.
    if (!values || tooLong)
        return Fail(MSG_CANNOT_LIST_VALUES, 6654);
    limit = BstrText(values.Get());

    const ValueWording wording(MSG_NO_WORDING_LIBRARY, MSG_NO_WORDING_FUNCTION, 6655);
    if (!wording)
        return FALSE;
    const ComPtr<IDataDictionary> dictionary = GetDataDictionary();
    if (!dictionary)
        return Fail(MSG_MISSING_ARGUMENT, 6657);
    IComponent* object = nullptr;
    dictionary->GetObject(dimension.c_str(), &object);
    std::string label;
    if (!GetDimensionLabel(label))
        return Fail(MSG_NO_DIMENSION_LABEL, 6658);
    // Without a description the text stays empty and the call still succeeds.
    description = wording.Describe(CompString(object, DIMPROP_LABEL_VARIABLE), list.Get(), label).value_or("");
    return TRUE;
}

BOOL CEdgeNode::InstallLimit(const std::string& limit, const std::string& description)
{
    // The suppression is a count and not a flag, so FollowContextOf can raise it before it calls
    // this method, and both levels unwind on their own.
    const ScopedValue deaf(m_eventSuppression, m_eventSuppression + 1);
    ReleaseSelectionHandles(Drop::All);
    IComponent* object = GetSelectionObject();
    return CompWriteBool(object, SELPROP_EVALUATED, false) && SetSelectionScript(limit.c_str()) &&
           CompSetString(object, SELPROP_BASE_TEXT, description);
}

// Here the target follows this entry: the entry's selection is carried over its relation to the
// dimension it is aggregated to, and installed there as a list of values. BuildContextScript works
// the other way.
BOOL CEdgeNode::BuildAggregateLimit(CEdgeNode& target, bool allValues)
{
    IComponent* object = GetSelectionObject();
    if (!object)
        return Fail(MSG_NO_SELECTION_OBJECT, 6600);
    const std::string serverName = CompString(this, NODEPROP_SEL_NAME);
    // Without evaluated values the name may have outlived its object.
    std::string script = allValues ? "limit " + CompString(object, SELPROP_DIMENSION) + " to all"
                         : !serverName.empty() && Handle(NODEPROP_SEL_LIST) ? ContextCommand(serverName)
                                                                            : CompString(object, SELPROP_SCRIPT);
    if (script.empty())
        return Fail(MSG_CANNOT_READ_PROPERTY, 6601);
    const std::string dimension = CompString(this, NODEPROP_AGGREGATE_NAME);
    // The first command selects in the entry's dimension, the second translates that through the
    // relation, so their order matters. With allValues, dimension PRODUCT, aggregate name REGION
    // and relation REG.PROD, the script is "limit PRODUCT to all", a line break and "limit REGION
    // to REG.PROD".
    script += LimitCommand(dimension, CompString(this, NODEPROP_AGGREGATE_TEXT));

    std::string limit;
    std::string description;
    if (!MakeLimitScripts(dimension, script, limit, description))
        return Fail(MSG_CANNOT_DERIVE_SELECTION, 6602);
    if (!target.InstallLimit(limit, description))
        return Fail(MSG_CANNOT_WRITE_PROPERTY, 6604);
    return target.SetDefaultUniverse() || Fail(MSG_CANNOT_APPLY_LINKED_SELECTION, 6605);
}

// This node follows the source. It starts from the source's context if that was evaluated on the
// server and has a name, and otherwise from the source's base script, then limits its own
// dimension through the relation.
BOOL CEdgeNode::FollowContextOf(CEdgeNode& source, const std::string& relation, const LinkErrors& errors)
{
    const std::string serverName = CompString(&source, NODEPROP_SEL_NAME);
    const bool onServer = CompShort(&source, NODEPROP_EVAL_STATUS) == EVAL_STATUS_ON_SERVER && !serverName.empty();
    const std::string start =
        onServer ? ContextCommand(serverName) : CompString(source.GetSelectionObject(), SELPROP_BASE_SCRIPT);
    if (start.empty())
        return Fail(MSG_CANNOT_READ_PROPERTY, errors.noScript);

    std::string limit;
    std::string description;
    if (!MakeLimitScripts(Name(), start + LimitCommand(Name(), relation), limit, description))
        return Fail(MSG_CANNOT_DERIVE_SELECTION, errors.cannotDerive);
    // Covers SetDefaultUniverse too, which runs after InstallLimit has ended its own suppression.
    const ScopedValue deaf(m_eventSuppression, m_eventSuppression + 1);
    return (InstallLimit(limit, description) && SetDefaultUniverse()) ||
           Fail(MSG_CANNOT_APPLY_LINKED_SELECTION, errors.cannotApply);
}

BOOL CEdgeNode::BuildContextScript()
{
    Visited visited;
    return BuildContextScript(visited);
}

// Passes a selection down a chain of links. If A is aggregated to B and B to C, a call on C lets B
// follow C and then A follow B. A node without a cube has nothing to follow and answers TRUE.
BOOL CEdgeNode::BuildContextScript(Visited& visited)
{
    if (Name().empty())
        return Fail(MSG_CANNOT_READ_PROPERTY, 6400);
    if (!GetOwningCube())
        return TRUE;
    // Links that form a ring would recurse without end. A node met again answers FALSE without an
    // error of its own; the caller one level up pushes 6412.
    if (!visited.insert(this).second)
        return FALSE;

    const std::string target = CompString(this, NODEPROP_AGGREGATE_NAME);
    if (!target.empty())
    {
        const std::string relation = CompString(this, NODEPROP_AGGREGATE_TEXT);
        if (relation.empty())
            return Fail(MSG_CANNOT_READ_PROPERTY, 6402);
        CEdgeNode* source = FindNode(NODEPROP_NAME, target);
        if (!source)
            return Fail(MSG_LINKED_NODE_NOT_FOUND, 6404);
        if (!FollowContextOf(*source, relation, {6405, 6406, 6411}))
            return FALSE;
    }
    // Comes after this node has followed its own source, because the dependent derives its
    // selection from this one.
    CEdgeNode* dependent = Dependent();
    if (dependent && !dependent->BuildContextScript(visited))
        return Fail(MSG_LINKED_NODE_NOT_FOUND, 6412);

    // A node outside any link stays silent. As the recursion comes first, the dependents at the
    // end of the chain notify before the nodes that they follow.
    if (!target.empty() || dependent)
    {
        ArgumentNotifyRecord record{{CN_SELECTION_CHANGED}, 0};
        Notify(&record);
        MarkDefinitionChanged();
    }
    return TRUE;
}

BOOL CEdgeNode::BuildContextScriptFor(IComponent* source)
{
    CEdgeNode* node = From(source);
    if (!node)
        return Fail(MSG_MISSING_ARGUMENT, 6850);
    if (Name().empty())
        return Fail(MSG_CANNOT_READ_PROPERTY, 6401);
    // The relation belongs to the entry, so it is read from the source here, whereas
    // BuildContextScript reads it from the node itself.
    const std::string relation = CompString(node, NODEPROP_AGGREGATE_TEXT);
    if (relation.empty())
        return Fail(MSG_CANNOT_READ_PROPERTY, 6852);
    return FollowContextOf(*node, relation, {6854, 6855, 6857});
}

// A given name is used in place of the node's own to find the dependent. Having no dependent is a
// success. One that is found runs BuildContextScript, so those that depend on it are updated as
// well.
BOOL CEdgeNode::ReapplyDependentLimit(const char* given)
{
    if (!GetOwningCube())
        return TRUE;
    const std::string name = given ? given : Name();
    if (name.empty())
        return Fail(MSG_CANNOT_READ_PROPERTY, 6400);
    CEdgeNode* dependent = FindNode(NODEPROP_AGGREGATE_NAME, name);
    return !dependent || dependent->BuildContextScript() || Fail(MSG_CANNOT_FOLLOW_LINK, 6401);
}

// Walks from an entry towards what it is aggregated to: with A aggregated to B and B to C, B
// follows A and C follows B.
BOOL CEdgeNode::NotifyAggregateChanged()
{
    if (!GetOwningCube())
        return TRUE;
    CEdgeNode* last = this;
    // Starts with this node in the set, so a ring that leads back to it fails before its selection
    // is overwritten.
    Visited visited{this};
    for (std::string name; !(name = CompString(last, NODEPROP_AGGREGATE_NAME)).empty();)
    {
        CEdgeNode* next = FindNode(NODEPROP_NAME, name);
        if (!next)
            return Fail(MSG_LINKED_NODE_NOT_FOUND, 6402);
        if (!visited.insert(next).second || !next->BuildContextScriptFor(last))
            return Fail(MSG_CANNOT_FOLLOW_LINK, 6403);
        last = next;
    }
    // The last node of the walk is the one notified. Without a link the walk never leaves this
    // node and no notification is sent.
    ArgumentNotifyRecord record{{CN_DEFINITION_CHANGED}, 0};
    if (last != this)
        last->Notify(&record);
    return TRUE;
}
