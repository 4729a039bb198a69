// How the macro API hands texts back. A VN* function answers a BSTR that holds the bytes of the text (not widened);
// its VNM* twin answers the same text as a counted text in a buffer that belongs to that twin alone.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <string_view>

// Owned by the caller; empty, never null, for an empty text.
BSTR ByteBstr(std::string_view text);

// One buffer of a counted twin: a length byte and up to 255 characters.
using TwinBuffer = char[256];

// Copies the text into the buffer, cut to the 255 characters that a length byte can count, and answers the buffer.
const char* IntoTwinBuffer(TwinBuffer& buffer, std::string_view text);
