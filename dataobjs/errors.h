// How the library reports a failure: an entry on the error stack, with a text of VNSOURCR and the code of the place.
// A message's number is a constant named MSG_... or IDS_..., by which a test finds it and checks that it has a text.
#pragma once

#include <array>
#include <string>

#include "include/cube/session.h"

// Messages of more than one class.
inline constexpr UINT MSG_VERBATIM = 1000; // its one argument is the whole message
inline constexpr UINT MSG_UNREADABLE_ANSWER = 2054;
inline constexpr UINT MSG_CANNOT_BUILD_OBJECT = 2055;
inline constexpr UINT MSG_CANNOT_FETCH_OBJECT = 2078;
inline constexpr UINT MSG_CANNOT_LIST_OBJECTS = 2096;
inline constexpr UINT MSG_NOT_CONNECTED = 2188;
inline constexpr UINT MSG_VALUES_FAILED = 2249;

// Null stands for an absent argument. A message with several has the list of their order at its number plus one.
using MessageArguments = std::array<const char*, 10>;

// Always answers TRUE.
BOOL PushError(UINT message, WORD location);

// Pushes the message and answers FALSE: `return Fail(MSG_CANNOT_LIST_OBJECTS, 6010);`
BOOL Fail(UINT message, WORD location);

// FALSE, with nothing pushed, when the message cannot be formatted. Without a first argument it is pushed bare.
BOOL PushErrorArgs(UINT message, WORD location, UINT orderList, const MessageArguments& arguments);
BOOL PushErrorArgs(UINT message, WORD location, const std::string& argument);

// Fail, for a message with one argument.
BOOL FailWith(UINT message, WORD location, const std::string& argument);

// The lines of the response's message text are the arguments. FALSE when nothing was pushed.
BOOL PushServerMessage(UINT message, WORD location, UINT orderList, IDatabaseSession* session, DM_HANDLE response);

// Has the host show the error stack.
void ShowErrorStack();

// For message boxes and the status line; empty when there is no such message.
std::string FormatMessageText(UINT message, const MessageArguments& arguments);
std::string FormatMessageText(UINT message, const std::string& argument);
std::string FormatMessageText(UINT message, const std::string& first, const std::string& second);
