/*
 * Builds the server expression for one dictionary object by wrapping its name in the owner's
 * aggregates, innermost first. Resolve has to succeed before Build, because it fetches the object
 * whose type is tested and the member names that the aggregates act on. Build changes both the
 * expression and the member list as it goes, so a second call would start from the result of the
 * first.
 */
#include "cube/node/object_expression.h"

#include <algorithm>

#include "cube/module.h"
#include "cube/node/node_support.h"
#include "framework/variants.h"
#include "include/dataobjs/measure.h"

namespace
{
// Plus an aggregate kind: the server's keyword for it.
constexpr UINT TEXT_AGGREGATE_KEYWORDS = 80;
} // namespace

CObjectExpression::CObjectExpression(CEdgeNode& owner, const std::string& name)
    : m_owner(owner), m_name(name), m_expression(name)
{
}

CObjectExpression::~CObjectExpression() = default;

BOOL CObjectExpression::Resolve()
{
    // The dictionary only lends the object, so Share takes a reference for as long as it is kept.
    m_object =
        ComPtr<IComponent>::Share(FindInDictionary(m_name, MSG_DICTIONARY_UNAVAILABLE, MSG_OBJECT_NOT_FOUND, 5602));
    return m_object && (ReadMemberNames() || Fail(MSG_CANNOT_READ_MEMBERS, 5604));
}

BOOL CObjectExpression::ReadMemberNames()
{
    const PropValue* counted = CompProperty(m_object.Get(), SRVPROP_MEMBER_COUNT);
    if (!counted || counted->value.vt != VT_I2)
        return Fail(MSG_CANNOT_READ_PROPERTY, 5701);
    const size_t count = static_cast<WORD>(counted->value.iVal);
    if (count == 0)
        return TRUE;

    const PropValue* members = CompProperty(m_object.Get(), SRVPROP_MEMBERS);
    if (!members)
        return Fail(MSG_CANNOT_READ_PROPERTY, 5702);
    m_members = SafeArrayTexts(members->value.vt & VT_ARRAY ? members->value.parray : nullptr);
    // Taking the smaller number keeps resize from adding blank names when the array holds fewer
    // than the count.
    m_members.resize(std::min(count, m_members.size()));
    return TRUE;
}

bool CObjectExpression::ContainsMember(const std::string& name) const
{
    return std::ranges::count(m_members, name) > 0;
}

bool CObjectExpression::IsNumeric() const
{
    const short type = CompShort(m_object.Get(), MEASPROP_DATA_TYPE);
    return type >= DATATYPE_INTEGER && type <= DATATYPE_SHORTDECIMAL;
}

BOOL CObjectExpression::Build(std::string& text)
{
    int count = 0;
    if (!m_owner.GetNextAggregateSequence(&count))
        return Fail(MSG_CANNOT_COUNT_AGGREGATES, 5551);
    // Suppose SALES has the members TIME and GEOG. An aggregate with keyword K over TIME and no
    // target gives K(SALES GEOG); a next one, L, from GEOG to AREA with the text R.AREA, gives
    // L(K(SALES GEOG) R.AREA). The members are updated before the wrapping, which lists those that
    // remain.
    for (int sequence = 0; sequence < count; ++sequence)
    {
        IComponent* entry = m_owner.GetAggregateBySequence(sequence);
        if (!AppliesTo(entry))
            continue;
        UpdateMembers(entry);
        if (!WrapInAggregate(entry))
            return Fail(MSG_CANNOT_APPLY_AGGREGATE, 5553);
    }
    text = m_expression;
    return TRUE;
}

bool CObjectExpression::AppliesTo(IComponent* entry) const
{
    std::string dimension;
    if (!CompGetString(entry, NODEPROP_NAME, dimension))
        return Fail(MSG_CANNOT_READ_PROPERTY, 6101);
    return IsNumeric() && ContainsMember(dimension);
}

// The entry's dimension gives way to the one that it is aggregated to, if any.
void CObjectExpression::UpdateMembers(IComponent* entry)
{
    // Relies on AppliesTo having found the name; otherwise find would answer end() and the write
    // below would be invalid.
    const auto member = std::ranges::find(m_members, CompString(entry, NODEPROP_NAME));
    *member = CompString(entry, NODEPROP_AGGREGATE_NAME);
    if (member->empty())
        m_members.erase(member);
}

std::string CObjectExpression::JoinMembers(IComponent* entry) const
{
    const std::string target = CompString(entry, NODEPROP_AGGREGATE_NAME);
    std::string list;
    for (const std::string& member : m_members)
    {
        // Compares addresses and not names, so a later member with the same name as the first
        // still gets its comma.
        list += &member == &m_members.front() ? "" : ",";
        list += member == target ? CompString(entry, NODEPROP_AGGREGATE_TEXT) : member;
    }
    return list;
}

BOOL CObjectExpression::WrapInAggregate(IComponent* entry)
{
    short kind = AGGREGATE_NONE;
    if (!CompReadShort(entry, NODEPROP_AGGREGATE_KIND, &kind))
        return Fail(MSG_CANNOT_READ_PROPERTY, 6053);
    const std::string keyword = CubeText(TEXT_AGGREGATE_KEYWORDS + kind);
    if (keyword.empty())
        return Fail(MSG_UNKNOWN_AGGREGATE_KIND, 6054);
    m_expression = keyword + "(" + m_expression + " " + JoinMembers(entry) + ")";
    return TRUE;
}
