// Editing the status that a context holds for a dimension. Members travel as numbers from 1, positions count from 1,
// and ranges include both ends. Unless noted, the arguments begin with the context and the dimension.

#include <utility>

#include "standins/server/engine/programs/programs.h"
#include "standins/server/engine/status.h"
#include "support/text.h"

namespace server
{
namespace
{
class SavedList
{
public:
    explicit SavedList(Call& call, size_t dimensionArgument = 1)
        : dimension(call.DimensionAt(dimensionArgument)), members(call.session.SavedStatus(call.Text(0), dimension)),
          m_call(call)
    {
    }

    // Reads a position; `beyond` admits the place after the last.
    size_t IndexAt(size_t argument, bool beyond = false) const
    {
        const int position = m_call.Number(argument);
        if (position < 1 || std::cmp_greater(position, members.size() + beyond))
            throw ServerError(Format("The status has no position %d.", position));
        return position - 1;
    }

    // Reads a first and a last position. One that ends just before it begins is empty.
    MemberList RangeAt(size_t argument) const
    {
        if (m_call.Number(argument + 1) + 1LL == m_call.Number(argument))
            return {};
        const size_t first = IndexAt(argument);
        const size_t last = IndexAt(argument + 1);
        if (last < first)
            throw ServerError("A range ends before it begins.");
        return {members.data() + first, members.data() + last + 1};
    }

    // Into the context that the argument names.
    void Store(const MemberList& list, size_t argument = 0) const
    {
        m_call.session.SaveStatus(m_call.Text(argument), dimension, list);
    }

    const Dimension& dimension;
    MemberList members;

private:
    Call& m_call;
};

void SelectNone(Call& call)
{
    call.session.SaveStatus(call.Text(0), call.DimensionAt(1), {});
}

void SelectAll(Call& call)
{
    call.session.SaveStatus(call.Text(0), call.DimensionAt(1), call.DimensionAt(1).All());
}

void DeleteRange(Call& call)
{
    SavedList list(call);
    Apply(list.members, Change::Remove, list.RangeAt(2));
    list.Store(list.members);
}

void Insert(Call& call)
{
    SavedList list(call);
    const std::string numbers = call.Text(3);
    MemberList inserted;
    Scanner scanner(numbers);
    for (; const std::optional<double> number = scanner.AcceptNumber(); scanner.Accept(','))
        inserted.push_back(list.dimension.MemberNumbered(*number));
    scanner.ExpectStatementEnd();
    Apply(list.members, Change::Add, inserted, list.IndexAt(2, true));
    list.Store(list.members);
}

void Replace(Call& call)
{
    SavedList list(call);
    const size_t index = list.IndexAt(2);
    Apply(list.members, Change::Remove, {list.members[index]});
    Apply(list.members, Change::Add, {list.dimension.MemberNumbered(call.Number(3))}, index);
    list.Store(list.members);
}

void Copy(Call& call)
{
    const SavedList list(call);
    list.Store(list.members, 2);
}

void Extract(Call& call)
{
    const SavedList list(call);
    list.Store(list.RangeAt(2));
}

void ExtractInto(Call& call)
{
    const SavedList list(call);
    list.Store(list.RangeAt(2), 4);
}

// (context, target, dimension, first, last): the range replaces the target's status; answers its length.
void ExtractAndReplace(Call& call)
{
    const SavedList list(call, 2);
    const MemberList range = list.RangeAt(3);
    list.Store(range, 1);
    call.Answer({Item(range.size())});
}

// (context, other, dimension, first, last): where the range begins in the other's status; 0 when it is not there.
void LookUpRange(Call& call)
{
    const SavedList list(call, 2);
    const MemberList other = call.session.SavedStatus(call.Text(1), list.dimension);
    const auto found = std::ranges::search(other, list.RangeAt(3));
    call.Answer({Item(found.empty() ? 0 : found.begin() - other.begin() + 1)});
}

void CountMembers(Call& call)
{
    call.Answer({Item(SavedList(call).members.size())});
}

void MemberAt(Call& call)
{
    const SavedList list(call);
    call.Answer({Item(list.members[list.IndexAt(2)] + 1)});
}

void MembersInRange(Call& call)
{
    for (const int member : SavedList(call).RangeAt(2))
        call.items.push_back(Item(member + 1));
}

void LookUp(Call& call)
{
    const SavedList list(call);
    const auto found = std::ranges::find(list.members, call.Number(2) - 1LL);
    call.Answer({Item(found == list.members.end() ? 0 : found - list.members.begin() + 1)});
}

// (context, dimension, other, target, 1 for the intersection or 0 for the union)
void Combine(Call& call)
{
    SavedList list(call);
    const MemberList other = call.session.SavedStatus(call.Text(2), list.dimension);
    Apply(list.members, call.Flag(4) ? Change::Keep : Change::Add, other);
    list.Store(list.members, 3);
    call.Answer({Item(list.members.size())});
}

constexpr Program PROGRAMS[] = {
    {"_VDCNULLSTATUS", SelectNone},       {"_VDCSTATUSSELALL", SelectAll},    {"_VDCSTATUSDELETE", DeleteRange},
    {"_VDCSTATUSINSERT", Insert},         {"_VDCSTATUSRPLCE", Replace},       {"_VDCSTATUSCOPY", Copy},
    {"_VDCSTATUSEXTRCT", Extract},        {"_VDCSTSEXTRCTSV", ExtractInto},   {"_VDCEXTRCTRPLCE", ExtractAndReplace},
    {"_VDCLOOKUPSUBSET", LookUpRange},    {"_VDCSTATUSGETCNT", CountMembers}, {"_VDCSTATUSGETNTH", MemberAt},
    {"_VDCSTATUSGETRNG", MembersInRange}, {"_VDCSTATUSLOOKUP", LookUp},       {"_VDCCONTEXTANDOR", Combine},
};
} // namespace

std::span<const Program> ContextPrograms()
{
    return PROGRAMS;
}
} // namespace server
