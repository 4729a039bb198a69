// Setting, saving and restoring the status of dimensions.

#include <unordered_set>

#include "standins/server/engine/statements.h"
#include "standins/server/engine/status.h"

namespace server::statement
{
namespace
{
Dimension& ReadDimension(Parser& parser)
{
    return parser.session.catalog.RequireDimension(parser.Keyword());
}

// The members that the relation ties to the status of its other dimension.
MemberList RelatedMembers(const Dimension& dimension, const Variable& relation)
{
    const Dimension& source = *relation.dimensions.front();
    MemberList members;
    if (relation.related == &dimension)
    {
        for (const int member : source.status)
            members.push_back(relation.RelatedMember(member));
        std::erase(members, NO_MEMBER);
        std::ranges::sort(members);
        return members;
    }
    if (&source != &dimension)
        throw ServerError(relation.name + " does not relate " + dimension.name + " to another dimension.");
    const std::unordered_set<int> wanted(relation.related->status.begin(), relation.related->status.end());
    members = dimension.All();
    std::erase_if(members, [&](int member) { return !wanted.contains(relation.RelatedMember(member)); });
    return members;
}

// ALL, NULL, a relation, a condition, a value number, or a text of member names.
MemberList ReadMembers(Parser& parser, const Dimension& dimension)
{
    if (parser.scanner.AcceptWord("NULL"))
        return {};
    if (parser.scanner.AcceptWord("ALL"))
        return dimension.All();
    const Object* const named = parser.session.catalog.FindObject(parser.scanner.PeekWord());
    if (named && named->kind == Kind::Relation)
    {
        parser.Keyword();
        return RelatedMembers(dimension, static_cast<const Variable&>(*named));
    }

    const Term term = parser.Argument();
    if (term.type == Type::Boolean)
    {
        MemberList members = dimension.All();
        std::erase_if(members, [&](int member) { return !IsTrue(term.At(dimension, member)); });
        return members;
    }
    const Value value = term.evaluate({});
    return value.IsText() ? dimension.MembersNamed(value.text) : MemberList{dimension.MemberNumbered(value.number)};
}
} // namespace

void Limit(Parser& parser)
{
    Dimension& dimension = ReadDimension(parser);
    const std::optional<Change> change = ChangeNamed(parser.scanner.PeekWord());
    if (!change)
        parser.scanner.Unexpected("TO, ADD, KEEP or REMOVE");
    parser.Keyword();

    MemberList members;
    do
        std::ranges::copy(ReadMembers(parser, dimension), std::back_inserter(members));
    while (!parser.scanner.AtStatementEnd());
    Apply(dimension.status, *change, members);
}

void Sort(Parser& parser)
{
    Dimension& dimension = ReadDimension(parser);
    std::vector<SortKey> keys;
    do
    {
        const bool descending = IsDescending(parser.Keyword());
        keys.push_back(
            {[&dimension, key = parser.Argument()](int member) { return key.At(dimension, member); }, descending});
    } while (!parser.scanner.AtStatementEnd());
    SortMembers(dimension.status, keys);
}

void Push(Parser& parser)
{
    do
    {
        Dimension& dimension = ReadDimension(parser);
        dimension.pushed.push_back(dimension.status);
    } while (!parser.scanner.AtStatementEnd());
}

void Pop(Parser& parser)
{
    do
    {
        Dimension& dimension = ReadDimension(parser);
        if (dimension.pushed.empty())
            throw ServerError("No status of " + dimension.name + " has been pushed.");
        dimension.status = std::move(dimension.pushed.back());
        dimension.pushed.pop_back();
    } while (!parser.scanner.AtStatementEnd());
}

void ManageContext(Parser& parser)
{
    Session& session = parser.session;
    const std::string name = Upper(parser.scanner.Literal());
    const std::string action = parser.Keyword();
    if (action == "CREATE")
    {
        session.contexts.try_emplace(name);
        return;
    }

    Context& context = session.RequireContext(name);
    if (action == "DISCARD")
    {
        session.contexts.erase(name);
    }
    else if (action == "APPLY")
    {
        session.ApplyContext(name);
    }
    else if (action == "DROP")
    {
        context.erase(parser.Keyword());
    }
    else if (action == "SAVE")
    {
        const Dimension& dimension = ReadDimension(parser);
        session.SaveStatus(name, dimension, dimension.status);
    }
    else
    {
        throw ServerError("CONTEXT " + action + " is not a command.");
    }
}
} // namespace server::statement
