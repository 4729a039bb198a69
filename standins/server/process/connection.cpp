#include "standins/server/process/connection.h"

#include "standins/server/engine/session.h"
#include "standins/vnwire/bytes.h"
#include "standins/vnwire/pipe.h"
#include "support/scope.h"

namespace server
{
namespace
{
// Clients convert their texts to the OEM code page for versions below 6000.
constexpr int OEM_VERSION = 5000;
constexpr int ANSI_VERSION = 6000;

// Connections take turns, so that two commits never interleave and the process never ends in the middle of one.
SRWLOCK turn = SRWLOCK_INIT;

void ToOem(std::string& text)
{
    if (!text.empty())
        CharToOemBuffA(text.data(), text.data(), static_cast<DWORD>(text.size()));
}

void ToOem(wire::Reply& reply)
{
    ToOem(reply.message);
    for (wire::Result& result : reply.results)
    {
        for (wire::Cell& cell : result.cells)
            ToOem(cell.text);
        for (wire::Axis& axis : result.axes)
        {
            ToOem(axis.name);
            for (std::string& member : axis.members)
                ToOem(member);
        }
    }
}

wire::Reply Answer(Session& session, std::string_view request, bool speaksOem)
{
    wire::ByteReader reader(request);
    std::string text(reader.Text());
    if (!reader.IsWhole())
        return {{}, "The message is truncated.", true};
    if (speaksOem)
        OemToCharBuffA(text.data(), text.data(), static_cast<DWORD>(text.size()));

    AcquireSRWLockExclusive(&turn);
    ScopeExit endTurn([] { ReleaseSRWLockExclusive(&turn); });
    wire::Reply reply = session.Execute(text);
    if (speaksOem)
        ToOem(reply);
    return reply;
}

std::optional<wire::Greeting> Welcome(HANDLE pipe, const Host& host)
{
    const std::optional<std::string> message = wire::ReadMessage(pipe);
    if (!message)
        return {};
    wire::Greeting greeting;
    const bool admitted = Decode(*message, greeting) && host.Admits(Realm::User, greeting.user, greeting.password);
    if (!wire::WriteMessage(pipe, Encode(wire::Reply{{}, admitted ? "" : "The login is refused.", !admitted})))
        return {};
    return admitted ? std::optional(greeting) : std::nullopt;
}
} // namespace

void ServeConnection(HANDLE pipe, Host& host)
{
    // Waits until the client has read the last reply.
    ScopeExit flush([pipe] { FlushFileBuffers(pipe); });
    const std::optional<wire::Greeting> greeting = Welcome(pipe, host);
    if (!greeting)
        return;

    Session session(host, greeting->speaksOem ? OEM_VERSION : ANSI_VERSION);
    while (const std::optional<std::string> request = wire::ReadMessage(pipe))
    {
        wire::WriteMessage(pipe, Encode(Answer(session, *request, greeting->speaksOem)));
        if (session.exitRequested)
        {
            FlushFileBuffers(pipe);
            AcquireSRWLockExclusive(&turn);
            TerminateProcess(GetCurrentProcess(), 0);
        }
    }
}
} // namespace server
