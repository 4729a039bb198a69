// Aggregate entries: what a node is to the cube's aggregates, what it may become, and how that reads to the user.

#include "cube/module.h"
#include "cube/node/node_support.h"
#include "cube/node/object_expression.h"
#include "cube/server_text.h"
#include "framework/objects.h"
#include "framework/variants.h"
#include "include/dataobjs/measure.h"

namespace
{
// Works out from a node's stored properties whether it takes part in an aggregate, whether it may
// be given a new one, and how its chain reads as text. CanDefineAggregate combines the node's role
// and its use by measures with the dictionary, the cube's layout and CanAggregateTo. Chains are
// walked in two directions: the stored aggregate name leads to the target, while Dependent leads
// on for the display texts. Both walks keep a Visited set, because a chain may close on itself.
constexpr UINT TEXT_AGGREGATE_KINDS = 96; // plus the kind
constexpr UINT TEXT_AGGREGATED_TO = 112;
constexpr UINT TEXT_AND = 113;

// Whether the relation leads from `from`, its only dimension, to `to`.
bool Relates(IComponent* relation, const std::string& from, const std::string& to)
{
    if (!EqualsNoCase(CompString(relation, RELPROP_RELATED_DIMENSION), to) ||
        CompShort(relation, SRVPROP_MEMBER_COUNT) != 1)
        return false;
    // The members count as an array only when the variant says so; anything else becomes a null
    // array, and an empty name list then means no match.
    const PropValue* members = CompProperty(relation, SRVPROP_MEMBERS);
    const auto names = SafeArrayTexts(members && (members->value.vt & VT_ARRAY) ? members->value.parray : nullptr);
    return !names.empty() && EqualsNoCase(names.front(), from);
}
} // namespace

// Without a cube, or with an empty text, the result is null and no error is pushed, so callers
// cannot tell these cases from a node that was not found.
CEdgeNode* CEdgeNode::FindNode(PropId id, const std::string& text)
{
    const ComPtr<ICube> cube = text.empty() ? nullptr : GetOwningCube();
    return cube ? From(cube->FindNodeByProperty(id, text.c_str())) : nullptr;
}

// The sequence number marks an entry as an aggregate. With a target name beside it the entry is a
// named one, so both properties have to be tested.
bool CEdgeNode::IsUnnamedAggregate()
{
    return CompLong(this, NODEPROP_AGGREGATE_SEQUENCE, NO_AGGREGATE_SEQUENCE) >= 0 &&
           CompString(this, NODEPROP_AGGREGATE_NAME).empty();
}

bool CEdgeNode::IsAggregateDimension()
{
    return Dependent() != nullptr;
}

// Gives a single role, and unnamed wins when both apply; GetAggregateRoleFlags reports both
// together.
int CEdgeNode::GetAggregateRole()
{
    if (IsUnnamedAggregate())
        return AGGREGATE_ROLE_UNNAMED;
    return IsAggregateDimension() ? AGGREGATE_ROLE_SOURCE : AGGREGATE_ROLE_NONE;
}

short CEdgeNode::GetAggregateRoleFlags()
{
    return (IsUnnamedAggregate() ? AGGREGATE_ROLE_UNNAMED : 0) | (IsAggregateDimension() ? AGGREGATE_ROLE_SOURCE : 0);
}

// The number of existing entries doubles as the next sequence: with three entries the result is 3.
// A node without a cube succeeds with 0, and a failed count leaves the caller's value untouched.
BOOL CEdgeNode::GetNextAggregateSequence(int* count)
{
    unsigned entries = 0;
    if (const ComPtr<ICube> cube = GetOwningCube(); cube && !cube->CountAggregates(&entries))
        return Fail(MSG_CANNOT_COUNT_AGGREGATES, 5151);
    *count = static_cast<int>(entries);
    return TRUE;
}

bool CEdgeNode::CubeHasAggregates()
{
    int count = 0;
    return GetNextAggregateSequence(&count) && count > 0;
}

// Pushes an error only if there is a cube that lacks the entry. Without a cube the null result
// comes back with no message from here.
IComponent* CEdgeNode::GetAggregateBySequence(short sequence)
{
    const ComPtr<ICube> cube = GetOwningCube();
    IComponent* entry = cube ? cube->GetAggregate(sequence) : nullptr;
    if (cube && !entry)
        PushCubeError(MSG_AGGREGATE_NOT_FOUND, 5201);
    return entry;
}

// The list is the first child that answers to IFolder. With create set, a missing one is made and
// added; the returned pointer is borrowed, so the caller must not release it.
IComponent* CEdgeNode::FindChildList(BOOL create)
{
    for (IComponent* child : CompChildren(this))
    {
        if (ComPtr<IUnknown>::Query(child, IID_IFolder))
            return child;
    }
    if (!create)
        return nullptr;
    const ComPtr<IComponent> folder = CompCreate(CLASSID_FOLDER);
    if (!folder || !CompAddChild(this, folder.Get()))
        return Failed(MSG_CANNOT_CREATE_OBJECT, 6550);
    return folder.Get();
}

// FALSE stands for both "no" and "could not find out"; in the second case an error is pushed. The
// search ends at the first match, so a measure that cannot be resolved matters only if it comes
// before one.
BOOL CEdgeNode::IsUsedByMeasure(BOOL numericOnly)
{
    const ComPtr<ICube> cube = GetOwningCube();
    if (!cube)
        return Fail(MSG_NO_CUBE, 6500);
    const std::vector<std::string> measures = NamesOf(TextOrEmpty(cube->GetMeasureList()));
    if (measures.empty())
        return Fail(MSG_NO_MEASURES, 6501);
    const std::string dimension = Name();
    if (dimension.empty())
        return FALSE;

    for (const std::string& name : measures)
    {
        CObjectExpression measure(*this, name);
        if (!measure.Resolve())
            return Fail(MSG_CANNOT_RESOLVE_MEASURE, 6502);
        if (measure.ContainsMember(dimension) && (!numericOnly || measure.IsNumeric()))
            return TRUE;
    }
    return FALSE;
}

// An unnamed entry takes a dimension out of the layout, which needs one across and one down.
BOOL CEdgeNode::CheckAggregatePlacement()
{
    const ComPtr<ICube> cube = GetAggregateRole() || IsUsedByMeasure(TRUE) ? GetOwningCube() : nullptr;
    if (!cube)
        return FALSE;
    // Any dimension on the page edge settles it, since one of those can move to fill a gap across
    // or down.
    if (const auto page = ComPtr<IEdge>::Adopt(cube->GetEdge(CUBE_EDGE_PAGE)); page && page->GetDimensionCount() > 0)
        return TRUE;
    const auto across = ComPtr<IEdge>::Adopt(cube->GetEdge(CUBE_EDGE_ACROSS));
    const auto down = ComPtr<IEdge>::Adopt(cube->GetEdge(CUBE_EDGE_DOWN));
    if (!across || !down)
        return Fail(MSG_EDGE_MISSING, 6751);
    // With nothing on the page, two across and one down make 3 and leave one for each edge; one
    // and one make 2, which is refused.
    return across->GetDimensionCount() + down->GetDimensionCount() > 2;
}

// An empty dimension asks for an unnamed entry, otherwise the relation must lead from this node to
// that dimension. Refusals return FALSE without a message of their own, while failed lookups push
// one.
BOOL CEdgeNode::CanDefineAggregate(const char* dimension, const char* relation)
{
    const std::string name = Name();
    if (m_isMeasure || name.empty())
        return FALSE;
    // A node in a cube is refused when the measure dimension is missing or its formula is over the
    // limit. Outside a cube this test is skipped.
    if (CEdgeNode* measures = FindNode(NODEPROP_NAME, MEASURE_DIMENSION_NAME);
        GetOwningCube() && (!measures || !measures->FormulaWithinLimit()))
        return FALSE;
    const std::string target(TextOrEmpty(dimension));
    const int role = GetAggregateRole();
    // A node that is already unnamed cannot become so again, and one without any role must at
    // least be used by a numeric measure.
    if ((target.empty() && role == AGGREGATE_ROLE_UNNAMED) || (!role && !IsUsedByMeasure(TRUE)))
        return FALSE;

    if (target.empty())
    {
        IComponent* object = FindInDictionary(name, MSG_DICTIONARY_UNAVAILABLE, MSG_OBJECT_NOT_FOUND, 6704);
        const ComPtr<IDimension> own = QueryAs<IDimension>(object);
        WORD related = 0;
        if (!own)
            return object && Fail(MSG_NO_INTERFACE, 6706);
        if (!own->GetRelatedDimCount(&related))
            return Fail(MSG_CANNOT_READ_PROPERTY, 6707);
        // A dimension with related dimensions passes at once; the layout is checked only for one
        // that has none.
        return related > 0 || CheckAggregatePlacement();
    }

    if (TextOrEmpty(relation).empty())
        return FALSE;
    const auto find = [](const std::string& object) {
        return FindInDictionary(object, MSG_DICTIONARY_UNAVAILABLE, MSG_OBJECT_NOT_FOUND, 6700);
    };
    return CompShort(find(target), OBJPROP_CLASS_NUMBER) == OBJKIND_DIMENSION &&
           Relates(find(relation), name, target) && CanAggregateTo(target);
}

// Follows the aggregate names from the given dimension to the end of its chain and tests the node
// found there. A dimension that has no node in the cube is accepted straight away.
BOOL CEdgeNode::CanAggregateTo(const std::string& dimension)
{
    CEdgeNode* last = FindNode(NODEPROP_NAME, dimension);
    if (!last)
        return TRUE;
    // This node counts as visited from the start. If B leads to C and C leads back here, the loop
    // stops with last equal to this and the request is refused as a circle.
    Visited visited{this};
    while (last && visited.insert(last).second)
    {
        const std::string next = CompString(last, NODEPROP_AGGREGATE_NAME);
        if (next.empty())
            break;
        last = FindNode(NODEPROP_NAME, next);
    }
    // Three bad endings: a name without a node, a chain that returns here, and a circle further
    // along, where the last node still has a target.
    if (!last || last == this || !CompString(last, NODEPROP_AGGREGATE_NAME).empty())
        return FALSE;
    if (last->IsUnnamedAggregate() && !CheckAggregatePlacement())
        return FALSE;
    // An end node that already has a child list needs no look at the measures. Past this point a
    // cube must exist, because FindNode could not have found a node without one.
    if (last->FindChildList(FALSE))
        return TRUE;

    // A measure that has both dimensions would have the second one twice.
    const std::vector<std::string> measures = NamesOf(TextOrEmpty(GetOwningCube()->GetMeasureList()));
    for (const std::string& name : measures)
    {
        CObjectExpression measure(*this, name);
        if (!measure.Resolve() || (measure.ContainsMember(Name()) && measure.ContainsMember(dimension)))
            return FALSE;
    }
    return !measures.empty();
}

std::optional<std::string> CEdgeNode::GetDisplayText()
{
    Visited visited;
    return GetDisplayText(visited);
}

std::optional<std::string> CEdgeNode::GetDisplayText(Visited& visited)
{
    std::string text;
    short kind = AGGREGATE_NONE;
    long count = 0;
    // A node met twice ends the recursion without a message of its own; the caller one level up
    // then pushes 6305, and so does each one above it.
    if (!visited.insert(this).second)
        return std::nullopt;
    if (!CompGetString(this, NODEPROP_LONG_NAME, text) || !CompReadShort(this, NODEPROP_AGGREGATE_KIND, &kind) ||
        !CompGetLong(this, NODEPROP_SEL_COUNT, &count))
        return Failed(MSG_CANNOT_READ_PROPERTY, 6303);

    // The long name gives way to the plain name when empty. Product with 12 selected values reads
    // "Product (12)", and a dependent Region with 3 makes it "Product (12) <-- Region (3)".
    text = (text.empty() ? Name() : text) + Format(" (%lu)", static_cast<unsigned long>(count));
    if (kind > AGGREGATE_NONE)
        text = CubeText(TEXT_AGGREGATE_KINDS + kind) + " : " + text;
    if (!GetOwningCube())
        return Failed(MSG_NO_CUBE, 6304);
    CEdgeNode* dependent = Dependent();
    if (!dependent)
        return text;
    const std::optional<std::string> rest = dependent->GetDisplayText(visited);
    if (!rest)
        return Failed(MSG_CANNOT_DESCRIBE_AGGREGATE, 6305);
    return text + " <-- " + *rest;
}

// With a text given, that text is the target of the sentence and this node joins the list; without
// one, this node's description is the target and only its dependents are listed.
std::optional<std::string> CEdgeNode::GetAggregateList(const char* text)
{
    std::string description;
    if (!CompGetString(this, NODEPROP_DESCRIPTION, description))
        return Failed(MSG_CANNOT_READ_PROPERTY, 6451);
    if (!CompProperty(this, NODEPROP_NAME))
        return Failed(MSG_CANNOT_READ_PROPERTY, 6452);
    if (!GetOwningCube())
        return Failed(MSG_NO_CUBE, 6453);

    // Gathered from the end of the sentence backwards.
    std::vector<std::string> names;
    if (text)
        names.push_back(description);
    Visited visited{this};
    for (CEdgeNode* node = Dependent(); node; node = node->Dependent())
    {
        if (!visited.insert(node).second)
            return std::nullopt;
        names.push_back(CompString(node, NODEPROP_DESCRIPTION));
    }
    // Reached with nothing when no text was given and no node depends on this one; that is not an
    // error.
    if (names.empty())
        return std::nullopt;

    std::string list = names.front();
    // Each name goes in front of the list, and the word for "and" is used just once, on the first
    // pass. Names gathered as A, B, C become "B and A" and then "C, B and A".
    for (size_t index = 1; index < names.size(); ++index)
        list = names[index] + (index == 1 ? " " + CubeText(TEXT_AND) + " " : ", ") + list;
    return Format(CubeText(TEXT_AGGREGATED_TO).c_str(), list.c_str(), text ? text : description.c_str());
}
