#include "standins/server/engine/session.h"

#include "standins/server/engine/statements.h"

namespace server
{
wire::Reply Session::Execute(std::string_view text)
{
    m_reply = {};
    try
    {
        Run(text);
    }
    catch (const std::exception& error)
    {
        return {{}, error.what(), true};
    }
    if (m_reply.message.ends_with('\n'))
        m_reply.message.pop_back();
    return std::move(m_reply);
}

void Session::Run(std::string_view text)
{
    const Nesting nested(*this);
    for (Scanner scanner(text); !exitRequested && scanner.NextStatement();)
        RunStatement(*this, scanner);
}

void Session::Print(std::string_view line)
{
    m_reply.message.append(line).push_back('\n');
}

void Session::SaveStatus(std::string_view context, const Dimension& dimension, const MemberList& members)
{
    std::vector<std::string>& names = contexts[Upper(context)][Upper(dimension.name)];
    names.clear();
    for (const int member : members)
        names.push_back(dimension.members[member].name);
}

Context& Session::RequireContext(std::string_view name)
{
    const auto found = contexts.find(Upper(name));
    if (found == contexts.end())
        throw ServerError("The context " + std::string(name) + " does not exist.");
    return found->second;
}

void Session::ApplyContext(std::string_view name)
{
    for (const auto& [dimensionName, members] : RequireContext(name))
    {
        Dimension& dimension = catalog.RequireDimension(dimensionName);
        dimension.status = SavedStatus(name, dimension);
    }
}

MemberList Session::SavedStatus(std::string_view context, const Dimension& dimension)
{
    const Context& statuses = RequireContext(context);
    const auto found = statuses.find(Upper(dimension.name));
    if (found == statuses.end())
        throw ServerError("The context " + std::string(context) + " holds no status of " + dimension.name + '.');
    MemberList members;
    for (const std::string& name : found->second)
        members.push_back(dimension.FindMember(name));
    std::erase(members, NO_MEMBER);
    return members;
}

Nesting::Nesting(Session& session) : m_session(session)
{
    constexpr int MAX_NESTING = 100;
    if (session.nesting == MAX_NESTING)
        throw ServerError("A formula or script refers to itself, or is nested too deeply.");
    ++session.nesting;
}
} // namespace server
