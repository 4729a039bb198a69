// The user's language (VNLOCALE.DLL): the country code, resource libraries, messages with arguments, and fonts.
#pragma once

#include <windows.h>

// Kinds of INTGetLogFont.
constexpr int INTFONT_CAPTION = 1;
constexpr int INTFONT_DIALOG = 2;
constexpr int INTFONT_TAB = 10;
constexpr int INTFONT_CONTROL = 11;

extern "C" {

// Three letters, such as "enu". Exported as `_INTGetCountry@0`.
const char* WINAPI INTGetCountry();

// Loads <base>.<country>, else <base>.DLL; the caller frees it. Null on failure. Exported as `_INTGetLibHandle@4`.
HINSTANCE WINAPI INTGetLibHandle(const char* baseName);

// Exported as `_INTGetLogFont@8`.
BOOL WINAPI INTGetLogFont(int kind, LOGFONTA* font);

// A shared font, which callers do not delete. Not for DllMain.
HFONT WINAPI INTGetUIFont();

// Fills a message's `%s` marks from the texts that follow `size` (const char*; null is empty).
// `a` and `b` are each a text or MAKEINTRESOURCEA(id) of a string of `library`. Of two ids the lower nonzero one is
// the message, otherwise `b` is. The other lists which text each mark takes ("%V2 %V1"); without it they go in order.
// False only when the message cannot be loaded.
BOOL WINAPIV StrGetFmtStrEx(HINSTANCE library, const char* a, const char* b, char* buffer, int size, ...);
}
