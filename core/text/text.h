// Text lines and scripts as the rest of the core uses them. A line keeps its characters in a block of their exact
// size and has none while empty. A script owns its lines; a null entry is an empty line.
//
// Cutting a line at DMTEXT_MAXLINE is reported but is no failure, which an error count cannot tell apart. So these
// answer whether they succeeded.
#pragma once

#include <algorithm>
#include <string_view>

#include "core/checks.h"

namespace core
{

// Zero-terminated; empty for a null line.
inline const char* StringOf(const DMRec* line)
{
    const char* const string = line ? dm::DataOf<char>(line) : nullptr;
    return string ? string : "";
}

inline std::string_view FirstPiece(std::string_view string)
{
    return string.substr(0, string.find('\n'));
}

inline LONG CountPieces(std::string_view string)
{
    return static_cast<LONG>(std::ranges::count(string, '\n')) + 1;
}

inline bool IsLine(const DMRec* text)
{
    return text->Class() == DMCLASS_TEXTLINE;
}

// A terminated copy in a block of the heap.
OwnedBlock StoreString(std::string_view string, DM_HANDLE heap);

// `piece` holds no line feed.
OwnedRecord CreateLine(std::string_view piece, DM_HANDLE heap, DM_HANDLE parent, WORD objFlags = 0, LONG index = 0);

// `piece` may lie in the line itself. After a failure the line is empty.
bool SetChars(DMRec* line, std::string_view piece);
bool CopyChars(DMRec* line, const DMRec* source);

// Overwrites lines of `text` from `start` on, as far as it has lines; a null source is one empty line.
void OverwriteLines(DMRec* text, LONG start, const DMRec* source);

} // namespace core
