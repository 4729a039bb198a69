// Measuring a text, and joining its lines into one string.
#include <cstdint>

#include "core/lists/handle_list.h"
#include "core/text/text.h"

using namespace core;

namespace
{

constexpr std::string_view CONTINUATION = "-\n";

// The lines' characters, plus `perLine` for each; -1 when the joined text would be too long to count.
LONG SumOfLines(const DMRec* text, LONG start, LONG count, LONG perLine, DMERR_LOCATION overflow)
{
    if (!text || start >= BDM_TextGetCount(text))
        return perLine;
    if (IsLine(text))
        return BDM_TextLineGetCharCount(text) + perLine;

    const std::span<RecRef> lines = RangeOf(EntriesOf(text), start, count);
    int64_t chars = 0;
    for (const DMRec* const line : lines)
        chars += BDM_TextLineGetCharCount(line);
    if (chars + std::ssize(lines) > MAXLONG)
    {
        report.Refused(DMMSG_LENGTH_OVERFLOW, overflow);
        return -1;
    }
    return static_cast<LONG>(chars + std::ssize(lines) * perLine);
}

// The two copiers terminate what they write within `room` bytes, and answer the number of characters.
size_t CopyPlain(const DMRec* line, char* buffer, size_t room)
{
    const size_t written = std::string_view(StringOf(line)).copy(buffer, room - 1);
    buffer[written] = '\0';
    return written;
}

size_t CopyEscaped(const DMRec* line, char escaped, char* buffer, size_t room)
{
    size_t written = 0;
    for (const char c : std::string_view(StringOf(line)))
    {
        if (written + (c == escaped ? 2 : 1) >= room)
            break;
        if (c == escaped)
            buffer[written++] = '\\';
        buffer[written++] = c;
    }
    buffer[written] = '\0';
    return written;
}

// A line whose block has gone, with the pool of a destroyed heap.
bool FailedToRead(const DMRec* line, DMERR_LOCATION location)
{
    return Failed(line && line->dataBlock != 0 && !dm::DataOf<char>(line), DMOP_TEXT_LINE_EXTRACT_STR, location);
}

LONG EndOfJoin(const DMRec* text, LONG start, LONG count)
{
    return start + CutCount(start, count > 0 ? count : -1, BDM_TextGetCount(text));
}

size_t RoomIn(DWORD length, DMERR_LOCATION cut)
{
    if (length > DMTEXT_MAXLINE)
        report.Notice(DMMSG_TEXT_CUT, cut);
    return std::min<size_t>(length, DMTEXT_MAXLINE);
}

} // namespace

DMRec* WINAPI BDM_IsScript(DM_HANDLE handle)
{
    DMRec* const list = BDM_IsHandleList(handle);
    return list && list->info == DMSCRIPT_INFO ? list : nullptr;
}

DMRec* WINAPI BDM_IsText(DM_HANDLE handle)
{
    DMRec* const line = BDM_IsTextLine(handle);
    return line ? line : BDM_IsScript(handle);
}

LONG WINAPI BDM_TextGetCount(const DMRec* text)
{
    return !text || IsLine(text) ? 1 : CountOf(text);
}

DMRec* WINAPI BDM_TextGetTextLine(const DMRec* text, LONG n)
{
    return !text || IsLine(text) ? const_cast<DMRec*>(text) : BDM_HandleListGetNth(text, n);
}

LONG WINAPI BDM_TextGetLength(const DMRec* text, LONG start, LONG count)
{
    return SumOfLines(text, start, count, 1, 5110);
}

LONG WINAPI BDM_TextGetCharCount(const DMRec* text, LONG start, LONG count)
{
    return SumOfLines(text, start, count, 0, 6610);
}

BOOL WINAPI BDM_IsTextRangeLocked(const DMRec* text, LONG start, LONG count)
{
    if (BDM_IsObjLocked(text))
        return TRUE;
    return text && !IsLine(text) && std::ranges::any_of(RangeOf(EntriesOf(text), start, count), [](const DMRec* line) {
               return BDM_IsObjLocked(line);
           });
}

short WINAPI BDM_TextLineExtractStr(const DMRec* line, char* buffer, DWORD length)
{
    if (CopyPlain(line, buffer, length) > 0)
        buffer[length - 1] = '\0';
    return 0;
}

short WINAPI BDM_TextLineExtractStrEscChar(const DMRec* line, char escaped, char* buffer, DWORD length)
{
    CopyEscaped(line, escaped, buffer, length);
    return 0;
}

short WINAPI BDM_TextExtractStr(const DMRec* text, LONG start, LONG count, char* buffer, DWORD length)
{
    buffer[0] = '\0';
    if (!text)
        return 1;
    const LONG end = EndOfJoin(text, start, count);
    size_t room = RoomIn(length, 5510);
    for (LONG n = start; n < end && room > 0; ++n)
    {
        const DMRec* const line = BDM_TextGetTextLine(text, n);
        if (FailedToRead(line, 5511))
            return 1;
        if (n > start)
            buffer[-1] = '\n';
        const size_t used = CopyPlain(line, buffer, room) + 1;
        buffer += used;
        room -= used;
    }
    return length > DMTEXT_MAXLINE;
}

short WINAPI BDM_TextExtractPVNStr(const DMRec* text, LONG start, LONG count, char* buffer, DWORD length)
{
    buffer[0] = '\0';
    if (!text)
        return 0;
    const ErrorCounter errors;
    const LONG end = EndOfJoin(text, start, count);
    size_t room = RoomIn(length, 5520);
    for (LONG n = start; n < end && room > 0; ++n)
    {
        const DMRec* const line = BDM_TextGetTextLine(text, n);
        if (FailedToRead(line, 5521))
            break;
        const size_t written = CopyEscaped(line, '\'', buffer, room);
        buffer += written;
        // The terminator's byte is counted although the dash takes its place, so there is always room for another.
        room -= written + 1;
        if (n + 1 == end || room < CONTINUATION.size())
            break;
        buffer += CONTINUATION.copy(buffer, CONTINUATION.size());
        room -= CONTINUATION.size();
        buffer[0] = '\0';
    }
    return errors.Added();
}
