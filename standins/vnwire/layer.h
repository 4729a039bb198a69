// The layer's state: what the handles stand for, the last error, and what tests have arranged.
// Like its callers, the layer is used from one thread.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "standins/vnwire/reply.h"
#include "standins/vnwire/testing.h"
#include "standins/vnwire/vnwire.h"
#include "support/handles.h"

namespace wire
{
// Statements share the pipe, because they may outlive their connection. It is closed once the link is gone.
using Link = std::shared_ptr<OwnedHandle>;

struct Statement
{
    Link link;
    std::string text;
    std::optional<Reply> reply;
    std::vector<NL_HANDLE> resultHandles; // by result; 0 until asked for
};

struct OpenResult
{
    NL_HANDLE* entryInStatement;
    const Result* result;
    size_t row = 0;
};

using Resource = std::variant<Link, Statement, OpenResult>;

std::map<NL_HANDLE, Resource>& Resources();

// 0 when all handles are taken.
NL_HANDLE AddResource(Resource resource);

// Keeps the code for NL_GetLastError, and answers it.
short Fail(short error);

template <class T>
T* Find(NL_HANDLE handle)
{
    const auto found = Resources().find(handle);
    T* const resource = found == Resources().end() ? nullptr : std::get_if<T>(&found->second);
    if (!resource)
        Fail(NL_BAD_HANDLE);
    return resource;
}

short CopyOut(std::string_view text, char* buffer, int length);

// Sends a message and waits for the reply. A failure closes the link. A statement meets, between the two, the hooks
// that tests plan for the time it spends in the server's hands.
std::optional<Reply> Exchange(OwnedHandle& pipe, std::string_view message, bool isStatement = false);

// True when a test has planned this call's failure; the last error is then set.
bool FailsAsPlanned(NL_TEST_CALL call);

// Runs the hooks due once a statement has gone out; they may leave the pipe closed.
void MeetHooksInFlight(const OwnedHandle& pipe);

// Gives a statement's reply, as it came, to the tamper that a test has set, which may change it.
void TamperAsPlanned(std::string& reply);

// Counts and records the execution, and gives the reply that a test has scripted for it.
std::optional<Reply> NoteExecution(const std::string& text);
// Adds to the time that statements spent waiting for the server.
void NoteExchangeSeconds(double seconds);
} // namespace wire
