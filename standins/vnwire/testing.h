// Exports of VNWIRE32.DLL for tests. No deliverable calls them; tests/server_fixture/wire_probe.h wraps them.
#pragma once

#include <windows.h>

#include "standins/vnwire/vnwire.h"

enum NL_TEST_CALL
{
    NL_TEST_INITIALIZE,
    NL_TEST_CONNECT,
    NL_TEST_MAKE_BINDING,
    NL_TEST_SET_IDENTITY,
    NL_TEST_QUERY_OPEN,
    NL_TEST_QUERY_EXECUTE,
    NL_TEST_GET_RESULT_COUNT,
    NL_TEST_GET_TEXT,    // also NL_ResultGetId
    NL_TEST_QUERY_CLOSE, // of a statement
    NL_TEST_GET_NAME,    // of a result's dimension
    NL_TEST_GET_MESSAGE, // of a statement
    NL_TEST_SEEK,        // NL_ResultSeekA and NL_ResultSeekB
    // Moments, not calls, of a statement that reaches the server, for hooks only: once its text is in the pipe,
    // while the server may be reading or running it; and once the server's whole reply waits there, unread.
    NL_TEST_REQUEST_SENT,
    NL_TEST_REPLY_ARRIVED,
};

extern "C" {

// Forgets the record, the count, the scripted replies and the planned failures. Nothing is recorded unless asked.
void WINAPI NL_TestReset(BOOL record);

// The statements executed since the reset, scripted ones too.
long WINAPI NL_TestRoundTrips();

// The time that they spent waiting for the server's replies.
double WINAPI NL_TestExchangeSeconds();

// The text of the n-th of them, from 0; null beyond the record. Valid until the next execution or reset.
const char* WINAPI NL_TestSentText(long n);

// The next statement whose text holds `trigger` gets this reply (wire::Encode) and does not reach the server.
void WINAPI NL_TestScriptReply(const char* trigger, const char* reply, long size);

// The n-th such call from now fails, once, with this error code.
void WINAPI NL_TestFailCall(NL_TEST_CALL call, long n, short error);

// Just before the n-th such call from now goes ahead, or at the n-th such moment, once, this runs (to drop the
// connections or end the server then); the call then meets whatever the hook left.
typedef void(WINAPI* NL_TEST_HOOK)(void* context);
void WINAPI NL_TestHookCall(NL_TEST_CALL call, long n, NL_TEST_HOOK hook, void* context);

// Breaks every connection, as a server's death would.
void WINAPI NL_TestDropConnections();

// The connections, statements and results that are open.
long WINAPI NL_TestOpenHandles();

// The n-th open connection, from 0, whoever opened it; 0 beyond the last.
NL_HANDLE WINAPI NL_TestConnection(long n);

// Until the reset, each reply that the server sends to a statement is first handed to this, numbered from 1, as its
// bytes (wire::Encode); by answering TRUE and setting `tampered` and `tamperedSize` it puts other bytes in its place,
// which need to last only until it returns. Scripted replies do not pass through it. A null tamper stops it.
typedef BOOL(WINAPI* NL_TEST_TAMPER)(void* context, long n, const char* reply, long size, const char** tampered,
                                     long* tamperedSize);
void WINAPI NL_TestTamperReplies(NL_TEST_TAMPER tamper, void* context);
}
