// The checked entries for texts and scripts. To most of them, handle 0 is a text of one empty line.
#include <algorithm>
#include <cstring>

#include "core/lists/record_set.h"
#include "core/text/text.h"
#include "support/text.h"

using namespace core;

namespace
{

bool RefuseUnlessTextOrNull(DM_HANDLE handle, DMERR_LOCATION location)
{
    return Refuse(handle != 0 && !DM_IsText(handle), DMMSG_NOT_TEXT, location);
}

// The start and the count are checked at consecutive locations.
bool RefuseRange(DM_HANDLE text, LONG start, LONG count, DMERR_LOCATION notText, DMERR_LOCATION badStart)
{
    return RefuseUnlessTextOrNull(text, notText) || RefuseNegativeStart(start, badStart) ||
           RefuseZeroCount(count, badStart + 1);
}

bool RefuseLockedLines(const DMRec* text, LONG start, LONG count, DMERR_LOCATION location)
{
    return Refuse(BDM_IsTextRangeLocked(text, start, count), DMMSG_ENTRY_LOCKED, location);
}

// Three checks, at consecutive locations.
DMRec* RequireChangeable(DMRec* found, DM_MESSAGE wrongKind, DMERR_LOCATION first)
{
    const bool refused =
        !Require(found, wrongKind, first) || RefusePrivate(found, first + 1) || RefuseLocked(found, first + 2);
    return refused ? nullptr : found;
}

LONG FindLine(const DMRec* text, LONG start, LONG count, std::string_view wanted)
{
    const LONG end = start + CutCount(start, count, BDM_TextGetCount(text));
    for (LONG n = start; n < end && !wanted.empty(); ++n)
    {
        if (StringOf(BDM_TextGetTextLine(text, n)) == wanted)
            return n;
    }
    return DM_NOT_FOUND;
}

} // namespace

BOOL WINAPI DM_IsText(DM_HANDLE handle)
{
    return BDM_IsText(handle) != nullptr;
}

BOOL WINAPI DM_IsScript(DM_HANDLE handle)
{
    return BDM_IsScript(handle) != nullptr;
}

DM_HANDLE WINAPI DM_TextCreate(const char* string, DWORD reserved, DM_HANDLE heap)
{
    const DM_HANDLE target = RequireHeap(heap, 9800);
    if (!target)
        return 0;
    if (string && std::strchr(string, '\n'))
    {
        const DMRec* const script = BDM_ScriptCreate(string, reserved, target, 0, 0, 0);
        return Failed(!script, DMOP_SCRIPT_CREATE, 9802) ? 0 : script->self;
    }
    const DMRec* const line = BDM_TextLineCreate(string, reserved, target, 0, 0, 0);
    return Failed(!line, DMOP_TEXT_LINE_CREATE, 9801) ? 0 : line->self;
}

DM_HANDLE WINAPI DM_ScriptCreate(const char* string, DWORD reserved, DM_HANDLE heap)
{
    const DM_HANDLE target = RequireHeap(heap, 12200);
    return target ? HandleOf(BDM_ScriptCreate(string, reserved, target, 0, 0, 0)) : 0;
}

short WINAPI DM_TextDestroy(DM_HANDLE text)
{
    if (text == 0)
        return 0;
    DMRec* const record = Require(BDM_IsText(text), DMMSG_NOT_TEXT, 10000);
    if (!record || RefuseLocked(record, 10001))
        return REFUSED;
    // The question itself reports a child or private text.
    if (BDM_AreUsersLocked(record))
        return record->IsPublic() ? report.Argument(DMMSG_USER_LOCKED, 10003) : REFUSED;
    return RefuseLockedLines(record, 0, -1, 10002) ? REFUSED : BDM_ObjDestroy(record);
}

LONG WINAPI DM_TextGetCount(DM_HANDLE text)
{
    return RefuseUnlessTextOrNull(text, 5700) ? -1 : BDM_TextGetCount(BDM_IsText(text));
}

DM_HANDLE WINAPI DM_TextGetTextLine(DM_HANDLE text, LONG n)
{
    if (text == 0 || RefuseUnlessTextOrNull(text, 5900) ||
        Refuse(n < 0 || (n > 0 && DM_IsTextLine(text)), DMMSG_BAD_POSITION, 5901))
        return 0;
    return HandleOf(BDM_TextGetTextLine(BDM_IsText(text), n));
}

LONG WINAPI DM_TextGetLength(DM_HANDLE text, LONG start, LONG count)
{
    return RefuseRange(text, start, count, 5800, 5801) ? -1 : BDM_TextGetLength(BDM_IsText(text), start, count);
}

LONG WINAPI DM_TextGetCharCount(DM_HANDLE text, LONG start, LONG count)
{
    return RefuseRange(text, start, count, 6700, 6701) ? -1 : BDM_TextGetCharCount(BDM_IsText(text), start, count);
}

BOOL WINAPI DM_IsTextRangeLocked(DM_HANDLE text, LONG start, LONG count)
{
    return !RefuseRange(text, start, count, 10700, 10701) && BDM_IsTextRangeLocked(BDM_IsText(text), start, count);
}

DM_HANDLE WINAPI DM_TextExtractText(DM_HANDLE text, LONG start, LONG count, DM_HANDLE heap)
{
    const DM_HANDLE target = RefuseRange(text, start, count, 5600, 5602) ? 0 : RequireHeap(heap, 5604);
    return target ? HandleOf(BDM_TextExtractText(BDM_IsText(text), start, count, target)) : 0;
}

DM_HANDLE WINAPI DM_TextExtractScript(DM_HANDLE text, LONG start, LONG count, DM_HANDLE heap)
{
    const DM_HANDLE target = RefuseRange(text, start, count, 12300, 12302) ? 0 : RequireHeap(heap, 12304);
    return target ? HandleOf(BDM_TextExtractScript(BDM_IsText(text), start, count, target)) : 0;
}

short WINAPI DM_TextExtractStr(DM_HANDLE text, LONG start, LONG count, char* buffer, DWORD length)
{
    if (Refuse(length == 0, DMMSG_BAD_WIDTH, 5500) || Refuse(!buffer, DMMSG_MISSING_STRING, 5501))
        return REFUSED;
    buffer[0] = '\0';
    if (RefuseRange(text, start, count, 5502, 5504))
        return REFUSED;
    return CountErrors([&] { BDM_TextExtractStr(BDM_IsText(text), start, count, buffer, length); });
}

short WINAPI DM_TextDelete(DM_HANDLE text, LONG start, LONG count)
{
    if (RefuseZeroCount(count, 9903) || RefuseUnlessTextOrNull(text, 9900) || RefuseNegativeStart(start, 9902))
        return REFUSED;
    DMRec* const record = BDM_IsText(text);
    if (!record)
        return 0;
    if (RefusePrivate(record, 9904) || RefuseLocked(record, 9905) ||
        Refuse(BDM_IsTextRangeLocked(record, start, count), DMMSG_LOCKED, 9906))
        return REFUSED;
    return BDM_TextDelete(record, start, count);
}

short WINAPI DM_TextTruncate(DM_HANDLE text, LONG start, LONG count, short charCount)
{
    const DMRec* const record = BDM_IsText(text);
    const LONG lines = BDM_TextGetCount(record);
    if ((text != 0 && !RequireChangeable(BDM_IsText(text), DMMSG_NOT_TEXT, 10100)) ||
        RefuseOutside(start, lines, 10103) || RefuseZeroCount(count, 10104) ||
        Refuse(charCount < 0, DMMSG_BAD_LINE_POSITION, 10105) || RefuseLockedLines(record, start, count, 10106))
        return REFUSED;

    const ErrorCounter errors;
    const LONG end = start + CutCount(start, count, lines);
    for (LONG n = start; n < end; ++n)
    {
        DMRec* const line = BDM_TextGetTextLine(record, n);
        if (line && Failed(BDM_TextLineTruncate(line, charCount) != 0, DMOP_TEXT_LINE_TRUNCATE, 10107))
            break;
    }
    return errors.Added();
}

short WINAPI DM_TextReplaceStr(DM_HANDLE text, LONG line, const char* string, DWORD reserved)
{
    DMRec* const record = RequireChangeable(BDM_IsText(text), DMMSG_NOT_TEXT, 6200);
    if (!record || RefuseOutside(line, BDM_TextGetCount(record), 6203) ||
        RefuseLockedLines(record, line, CountPieces(TextOrEmpty(string)), 6204))
        return REFUSED;
    return BDM_TextReplaceStr(record, line, string, reserved);
}

short WINAPI DM_TextReplaceText(DM_HANDLE text, LONG start, DM_HANDLE source)
{
    DMRec* const record = RequireChangeable(BDM_IsText(text), DMMSG_NOT_TEXT, 6300);
    if (!record || RefuseUnlessTextOrNull(source, 6303))
        return REFUSED;
    const LONG sourceLines = BDM_TextGetCount(BDM_IsText(source));
    if (sourceLines == 0)
        return 0;
    if (RefuseOutside(start, BDM_TextGetCount(record), 6304) || RefuseLockedLines(record, start, sourceLines, 6305))
        return REFUSED;
    return CountErrors([&] { OverwriteLines(record, start, BDM_IsText(source)); });
}

LONG WINAPI DM_TextSearch(DM_HANDLE text, LONG start, LONG count, const char* string)
{
    if (RefuseUnlessTextOrNull(text, 6400) || Refuse(!string, DMMSG_MISSING_STRING, 6401) ||
        Refuse(!*string, DMMSG_MISSING_STRING, 6402) || RefuseZeroCount(count, 6403))
        return DM_REFUSED;
    const DMRec* const record = BDM_IsText(text);
    if (!record || (IsLine(record) ? record->dataBlock == 0 : CountOf(record) == 0))
        return DM_NOT_FOUND;
    if (RefuseOutside(start, BDM_TextGetCount(record), IsLine(record) ? 6404 : 6405))
        return DM_REFUSED;
    return FindLine(record, start, count, FirstPiece(string));
}

short WINAPI DM_ScriptInsertStr(DM_HANDLE script, LONG position, const char* string, DWORD reserved)
{
    DMRec* const record = RequireChangeable(BDM_IsScript(script), DMMSG_NOT_SCRIPT, 6000);
    if (!record || RefuseBadPosition(position, 6003))
        return REFUSED;
    return BDM_ScriptInsertStr(record, position, string, reserved);
}

short WINAPI DM_ScriptInsertText(DM_HANDLE script, LONG position, DM_HANDLE source)
{
    DMRec* const record = RequireChangeable(BDM_IsScript(script), DMMSG_NOT_SCRIPT, 6100);
    if (!record || RefuseBadPosition(position, 6103) || RefuseUnlessTextOrNull(source, 6104))
        return REFUSED;
    return BDM_ScriptInsertText(record, position, BDM_IsText(source));
}
