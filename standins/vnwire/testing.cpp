#include "standins/vnwire/testing.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "standins/vnwire/layer.h"
#include "support/text.h"

using namespace wire;

namespace
{
struct ScriptedReply
{
    std::string trigger;
    std::string bytes;
};

struct PlannedFailure
{
    long callsLeft;
    short error;
};

struct PlannedHook
{
    long callsLeft;
    NL_TEST_HOOK hook;
    void* context;
};

struct Arrangements
{
    bool record = false;
    long roundTrips = 0;
    double exchangeSeconds = 0;
    std::vector<std::string> sent;
    std::vector<ScriptedReply> replies;
    std::map<NL_TEST_CALL, PlannedFailure> failures;
    std::map<NL_TEST_CALL, PlannedHook> hooks;
    NL_TEST_TAMPER tamper = nullptr;
    void* tamperContext = nullptr;
    long repliesTampered = 0; // handed to the tamper so far
} arranged;
} // namespace

namespace
{
constexpr DWORD REPLY_WAIT_MS = 10000;

// Counts the call towards its hook, and gives the hook once it is due.
std::optional<PlannedHook> DueHook(NL_TEST_CALL call)
{
    const auto hooked = arranged.hooks.find(call);
    if (hooked == arranged.hooks.end() || --hooked->second.callsLeft > 0)
        return {};
    const PlannedHook planned = hooked->second;
    arranged.hooks.erase(hooked);
    return planned;
}

// Until the whole reply is in the pipe, the pipe breaks or a server that never answers has had its time.
void AwaitWholeReply(HANDLE pipe)
{
    const ULONGLONG start = GetTickCount64();
    DWORD available = 0;
    std::uint32_t length = 0;
    while (PeekNamedPipe(pipe, &length, sizeof length, nullptr, &available, nullptr) &&
           (available < sizeof length || available - sizeof length < length) &&
           GetTickCount64() - start < REPLY_WAIT_MS)
        Sleep(1);
}
} // namespace

bool wire::FailsAsPlanned(NL_TEST_CALL call)
{
    if (const std::optional<PlannedHook> hook = DueHook(call))
        hook->hook(hook->context);
    const auto planned = arranged.failures.find(call);
    if (planned == arranged.failures.end() || --planned->second.callsLeft > 0)
        return false;
    Fail(planned->second.error);
    arranged.failures.erase(planned);
    return true;
}

void wire::MeetHooksInFlight(const OwnedHandle& pipe)
{
    if (const std::optional<PlannedHook> hook = DueHook(NL_TEST_REQUEST_SENT))
        hook->hook(hook->context);
    if (const std::optional<PlannedHook> hook = DueHook(NL_TEST_REPLY_ARRIVED))
    {
        if (pipe)
            AwaitWholeReply(pipe.Get());
        hook->hook(hook->context);
    }
}

std::optional<Reply> wire::NoteExecution(const std::string& text)
{
    ++arranged.roundTrips;
    if (arranged.record)
        arranged.sent.push_back(text);

    const auto scripted = std::ranges::find_if(
        arranged.replies, [&](const ScriptedReply& reply) { return text.find(reply.trigger) != std::string::npos; });
    if (scripted == arranged.replies.end())
        return {};
    Reply reply;
    if (!Decode(scripted->bytes, reply))
        reply = {{}, "The scripted reply is malformed.", true};
    arranged.replies.erase(scripted);
    return reply;
}

void wire::TamperAsPlanned(std::string& reply)
{
    if (!arranged.tamper)
        return;
    const char* tampered = nullptr;
    long tamperedSize = 0;
    if (arranged.tamper(arranged.tamperContext, ++arranged.repliesTampered, reply.data(),
                        static_cast<long>(reply.size()), &tampered, &tamperedSize))
        reply.assign(tampered ? tampered : "", tampered ? static_cast<size_t>(std::max(tamperedSize, 0L)) : 0);
}

void wire::NoteExchangeSeconds(double seconds)
{
    arranged.exchangeSeconds += seconds;
}

void WINAPI NL_TestReset(BOOL record)
{
    arranged = {record != FALSE};
}

long WINAPI NL_TestRoundTrips()
{
    return arranged.roundTrips;
}

double WINAPI NL_TestExchangeSeconds()
{
    return arranged.exchangeSeconds;
}

const char* WINAPI NL_TestSentText(long n)
{
    return n >= 0 && std::cmp_less(n, arranged.sent.size()) ? arranged.sent[n].c_str() : nullptr;
}

void WINAPI NL_TestScriptReply(const char* trigger, const char* reply, long size)
{
    arranged.replies.push_back({std::string(TextOrEmpty(trigger)), std::string(reply, size)});
}

void WINAPI NL_TestFailCall(NL_TEST_CALL call, long n, short error)
{
    arranged.failures[call] = {n, error};
}

void WINAPI NL_TestHookCall(NL_TEST_CALL call, long n, NL_TEST_HOOK hook, void* context)
{
    if (hook)
        arranged.hooks[call] = {n, hook, context};
    else
        arranged.hooks.erase(call);
}

void WINAPI NL_TestDropConnections()
{
    for (auto& [handle, resource] : Resources())
    {
        if (const Link* const link = std::get_if<Link>(&resource))
            (*link)->Reset();
    }
}

long WINAPI NL_TestOpenHandles()
{
    return static_cast<long>(Resources().size());
}

NL_HANDLE WINAPI NL_TestConnection(long n)
{
    for (const auto& [handle, resource] : Resources())
    {
        if (std::holds_alternative<Link>(resource) && n-- == 0)
            return handle;
    }
    return 0;
}

void WINAPI NL_TestTamperReplies(NL_TEST_TAMPER tamper, void* context)
{
    arranged.tamper = tamper;
    arranged.tamperContext = context;
    arranged.repliesTampered = 0;
}
