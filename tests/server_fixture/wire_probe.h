// Watches and steers the network layer for the length of a test, and talks to a server past the code under test.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "standins/vnwire/reply.h"
#include "standins/vnwire/testing.h"
#include "standins/vnwire/vnwire.h"
#include "support/scope.h"

// The items of a scripted answer: Items(4, 2, "SALES").
inline wire::Cell ItemOf(int number)
{
    return wire::Cell::Integer(number);
}

inline wire::Cell ItemOf(const char* text)
{
    return wire::Cell::Text(text);
}

template <class... Values>
std::vector<wire::Cell> Items(Values... values)
{
    return {ItemOf(values)...};
}

class WireProbe : Pinned
{
public:
    WireProbe() { Reset(); }
    ~WireProbe() { NL_TestReset(FALSE); }

    // Forgets the record, and whatever was arranged.
    void Reset() { NL_TestReset(TRUE); }

    std::vector<std::string> Sent() const;
    long RoundTrips() const { return NL_TestRoundTrips(); }

    // For the next statement whose text holds `trigger`, in place of the server's.
    void ScriptReply(const char* trigger, const wire::Reply& reply);

    // One result of one column, as stored programs answer.
    void ScriptItems(const char* trigger, std::vector<wire::Cell> items);
    void ScriptError(const char* trigger, const std::string& message) { ScriptReply(trigger, {{}, message, true}); }

    void FailCall(NL_TEST_CALL call, long n = 1, short error = NL_CONNECTION_LOST) { NL_TestFailCall(call, n, error); }

    // Until the reset, the server's reply to each statement whose text holds `trigger` reaches the code under test as
    // `change` leaves it.
    void ChangeReplies(std::string trigger, std::function<void(wire::Reply&)> change);

private:
    static BOOL WINAPI ChangeReply(void* context, long n, const char* reply, long size, const char** changed,
                                   long* changedSize);

    std::string m_trigger;
    std::function<void(wire::Reply&)> m_change;
    std::string m_changed; // the bytes of the last reply changed
};

// Runs a text and spells out the reply: the cells of a result joined by blanks, results by " | ", then the message.
// A missing cell is "NA", a date its day number; a failure is "error: " and the server's text, or "no link".
std::string AskServer(NL_HANDLE connection, const std::string& text);

// A connection of the test's own, which sees only what others have committed.
class ServerConnection : Pinned
{
public:
    explicit ServerConnection(const std::string& binding) : m_handle(NL_Connect(binding.c_str(), 0, nullptr, 0)) {}
    ~ServerConnection() { NL_Disconnect(m_handle); }

    NL_HANDLE Handle() const { return m_handle; }
    std::string Ask(const std::string& text) const { return AskServer(m_handle, text); }

private:
    NL_HANDLE m_handle;
};
