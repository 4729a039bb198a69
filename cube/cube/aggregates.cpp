// The cube's side of aggregate entries: they are numbered across all edges, and found by that number.
#include <algorithm>
#include <optional>

#include "cube/cube/cube_part.h"
#include "cube/cube/messages.h"
#include "cube/node/edge_node.h"
#include "framework/framework.h"
#include "support/text.h"

namespace
{
// Where a walk reports the objects that are missing, and the values that it cannot read.
struct WalkLocations
{
    WORD edge;
    WORD node;
    WORD nodeValue;
    WORD child;
    WORD childValue;
};

struct Entry
{
    IComponent* node;
    bool inFolder;

    short Sequence() const { return CompShort(node, NODEPROP_AGGREGATE_SEQUENCE); }
};

using Entries = std::vector<Entry>;

bool Admit(Entries& entries, const Entry& entry, PropId property, WORD missing, WORD unreadable)
{
    if (!entry.node || !CompProperty(entry.node, property))
        return Fail(MSG_CANNOT_READ_PROPERTY, entry.node ? unreadable : missing);
    entries.push_back(entry);
    return true;
}

// Every node, each followed by the entries in its folder. All of them have the property; nothing after an error.
std::optional<Entries> AllNodes(CCube& cube, PropId property, const WalkLocations& at)
{
    Entries entries;
    for (IComponent* edge : CompChildren(&cube))
    {
        if (!edge)
        {
            PushCubeError(MSG_CANNOT_READ_PROPERTY, at.edge);
            return std::nullopt;
        }
        for (IComponent* node : CompChildren(edge))
        {
            const auto admitChild = [&](IComponent* child) {
                return Admit(entries, {child, true}, property, at.child, at.childValue);
            };
            if (!Admit(entries, {node, false}, property, at.node, at.nodeValue) ||
                !std::ranges::all_of(CompChildren(EntryFolderOf(node)), admitChild))
                return std::nullopt;
        }
    }
    return entries;
}

// The argument of a script holds the node's name, or the node.
ComPtr<IEdgeNode> NodeArgument(ICube& cube, VARIANT* value)
{
    const std::string name = VarToString(value);
    return QueryAs<IEdgeNode>(name.empty() ? VarToComponent(value)
                                           : cube.FindNodeByProperty(NODEPROP_NAME, name.c_str()));
}

BOOL OptionalFlag(VARIANT* value, BOOL fallback)
{
    return !value || IsMissingVariant(value) ? fallback : VarToBool(value);
}
} // namespace

BOOL CCubePart::CountAggregates(unsigned* count)
{
    const auto entries = AllNodes(Owner(), NODEPROP_AGGREGATE_SEQUENCE, {5151, 5152, 5153, 5154, 5155});
    const auto isAggregate = [](const Entry& entry) { return entry.Sequence() >= 0; };
    *count = entries ? static_cast<unsigned>(std::ranges::count_if(*entries, isAggregate)) : 0;
    return entries.has_value();
}

IComponent* CCubePart::GetAggregate(short sequence)
{
    const auto entries = AllNodes(Owner(), NODEPROP_AGGREGATE_SEQUENCE, {5201, 5202, 5203, 5204, 5205});
    if (!entries)
        return nullptr;
    // A gap in the numbers is closed on the way.
    const auto isLater = [&](const Entry& entry) { return entry.Sequence() > sequence; };
    do
    {
        if (const auto found = std::ranges::find(*entries, sequence, &Entry::Sequence); found != entries->end())
            return found->node;
    } while (std::ranges::any_of(*entries, isLater) && RenumberAggregates(sequence, -1));
    return Failed(MSG_AGGREGATES_NOT_NUMBERED, 5206);
}

BOOL CCubePart::RenumberAggregates(short after, short delta)
{
    const auto entries = AllNodes(Owner(), NODEPROP_AGGREGATE_SEQUENCE, {9601, 9602, 9603, 9605, 9606});
    if (!entries)
        return FALSE;
    for (const Entry& entry : *entries)
    {
        const short sequence = entry.Sequence();
        if (sequence > after &&
            !CompWriteShort(entry.node, NODEPROP_AGGREGATE_SEQUENCE, static_cast<short>(sequence + delta)))
            return Fail(MSG_CANNOT_WRITE_PROPERTY, entry.inFolder ? 9607 : 9604);
    }
    return TRUE;
}

IComponent* CCubePart::FindNodeByProperty(PropId property, const char* text)
{
    for (const Entry& entry : AllNodes(Owner(), property, {9751, 9752, 9753, 9754, 9755}).value_or(Entries()))
    {
        if (EqualsNoCase(CompString(entry.node, property), TextOrEmpty(text)))
            return entry.node;
    }
    return nullptr;
}

BOOL CCubePart::RemoveAggregate(IComponent*, short sequence)
{
    if (sequence >= 0 && !RenumberAggregates(sequence, -1))
        return Fail(MSG_AGGREGATES_NOT_NUMBERED, 9551);
    CEdgeNode* measures = Owner().MeasureNode();
    if (!measures)
        return Fail(MSG_NODE_MISSING, 9552);
    if (!measures->ApplyFormula())
        return Fail(MSG_CANNOT_APPLY_FORMULA, 9553);
    if (bool moved = false; !Owner().BalanceEdges(&moved))
        return Fail(MSG_EDGES_NOT_BALANCED, 9554);
    Owner().Announce(CN_SELECTION_CHANGED, 1);
    Owner().MarkDefinitionChanged();
    return TRUE;
}

bool CCubePart::BuildAggregateScripts(std::string& scripts)
{
    scripts.clear();
    unsigned count = 0;
    if (!CountAggregates(&count))
        return Fail(MSG_CANNOT_COUNT_AGGREGATES, 9651);
    for (unsigned sequence = 0; sequence < count; ++sequence)
    {
        const ComPtr<IEdgeNode> entry = QueryAs<IEdgeNode>(GetAggregate(static_cast<short>(sequence)));
        if (!entry)
            return Fail(MSG_AGGREGATE_NOT_FOUND, 9652);
        const std::string script(TextOrEmpty(entry->GetSelectionScript()));
        if (script.empty())
            return Fail(MSG_CANNOT_READ_PROPERTY, 9654);
        scripts += script + '\n';
    }
    return count > 0;
}

IDispatch* CCubePart::AddAggregate(VARIANT* value, short kind, VARIANT* name, VARIANT* text, VARIANT* flags,
                                   VARIANT* position)
{
    const ComPtr<IEdgeNode> node = NodeArgument(*this, value);
    if (!node)
        return nullptr;
    const std::string dimension = VarToString(name);
    if (dimension.empty())
        return DispatchOf(node->CheckAggregatePlacement() ? node->SetAggregate(kind, nullptr, nullptr, FALSE, FALSE)
                                                          : nullptr);

    const std::string relationText = VarToString(text);
    const char* relation = relationText.empty() ? nullptr : relationText.c_str();
    if (!node->CanDefineAggregate(dimension.c_str(), relation))
        return nullptr;
    return DispatchOf(node->SetAggregate(kind, dimension.c_str(), relation, OptionalFlag(flags, TRUE),
                                         OptionalFlag(position, FALSE)));
}

IDispatch* CCubePart::RemoveAggregateEntry(VARIANT* value)
{
    const ComPtr<IEdgeNode> node = NodeArgument(*this, value);
    return node && node->IsAggregate() ? DispatchOf(node->RemoveAggregateEntry()) : nullptr;
}

BOOL CCubePart::BuildNodeContextScript(VARIANT* value)
{
    const ComPtr<IEdgeNode> node = NodeArgument(*this, value);
    return node && node->BuildContextScript();
}
