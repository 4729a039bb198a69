// How the library reports a failure: an entry on the error stack, with a text of VNPRISMR and the code of the place.
// A message's number is a constant named MSG_..., by which a test finds it and checks that it has a text.
#pragma once

#include <windows.h>

#include <string>
#include <type_traits>

inline constexpr long CUBE_ERROR_FLAGS = 768;

// Messages of more than one class.
inline constexpr UINT MSG_SERVER_CONNECTION_LOST = 65;
inline constexpr UINT MSG_OUT_OF_MEMORY = 452;
inline constexpr UINT MSG_NO_INTERFACE = 771;
inline constexpr UINT MSG_SERVER_NOT_ANSWERING = 910;

// These three always answer TRUE. A message without a text is pushed with an empty one.
BOOL ResetCubeErrors();
BOOL PushCubeErrorText(const char* text, WORD location, long flags = CUBE_ERROR_FLAGS);
BOOL PushCubeError(UINT message, WORD location, long flags = CUBE_ERROR_FLAGS);

// Pushes the message and answers FALSE: `return Fail(MSG_EMPTY_COMMAND, 12151);`
BOOL Fail(UINT message, WORD location);

// The outcome of a failure, whatever the type of the answer: `return Failed(MSG_NO_CUBE, 6304);`
struct Failed
{
    Failed(UINT message, WORD location) { PushCubeError(message, location); }

    template <class Result>
    requires(!std::is_arithmetic_v<Result> && !std::is_same_v<Result, std::string>) operator Result() const
    {
        return Result{};
    }
};
