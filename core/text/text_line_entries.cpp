// The checked entries for text lines. To those that only read, handle 0 is an empty line.
#include "core/lists/record_set.h"
#include "core/text/text.h"

using namespace core;

namespace
{

DMRec* RequireLine(DM_HANDLE handle, DMERR_LOCATION location)
{
    return Require(BDM_IsTextLine(handle), DMMSG_NOT_TEXT_LINE, location);
}

bool RefuseUnlessLineOrNull(DM_HANDLE handle, DMERR_LOCATION location)
{
    return handle != 0 && !RequireLine(handle, location);
}

// Three checks, at consecutive locations.
DMRec* RequireChangeableLine(DM_HANDLE handle, DMERR_LOCATION first)
{
    DMRec* const line = RequireLine(handle, first);
    return !line || RefusePrivate(line, first + 1) || RefuseLocked(line, first + 2) ? nullptr : line;
}

} // namespace

BOOL WINAPI DM_IsTextLine(DM_HANDLE handle)
{
    return BDM_IsTextLine(handle) != nullptr;
}

DM_HANDLE WINAPI DM_TextLineCreate(const char* string, DWORD reserved, DM_HANDLE heap)
{
    const DM_HANDLE target = RequireHeap(heap, 4800);
    return target ? HandleOf(BDM_TextLineCreate(string, reserved, target, 0, 0, 0)) : 0;
}

short WINAPI DM_TextLineDestroy(DM_HANDLE line)
{
    if (line == 0)
        return 0;
    DMRec* const record = RequireLine(line, 4900);
    if (!record || RefusePrivate(record, 4901) || RefuseChild(record, 4902) || RefuseLocked(record, 4903) ||
        RefuseLockedUser(record, 4904))
        return REFUSED;
    return BDM_ObjDestroy(record);
}

LONG WINAPI DM_TextLineGetCharCount(DM_HANDLE line)
{
    return RefuseUnlessLineOrNull(line, 6600) ? -1 : BDM_TextLineGetCharCount(BDM_IsTextLine(line));
}

WORD WINAPI DM_TextLineGetLength(DM_HANDLE line)
{
    return RefuseUnlessLineOrNull(line, 5100) ? 0 : BDM_TextLineGetLength(BDM_IsTextLine(line));
}

short WINAPI DM_TextLineReplaceStr(DM_HANDLE line, const char* string)
{
    DMRec* const record = RequireChangeableLine(line, 9600);
    return record ? BDM_TextLineReplaceStr(record, string) : REFUSED;
}

short WINAPI DM_TextLineReplaceText(DM_HANDLE line, DM_HANDLE sourceLine)
{
    DMRec* const record = RequireChangeableLine(line, 9700);
    if (!record || RefuseUnlessLineOrNull(sourceLine, 9703))
        return REFUSED;
    return BDM_TextLineReplaceText(record, BDM_IsTextLine(sourceLine));
}

short WINAPI DM_TextLineSearch(DM_HANDLE line, short start, short count, const char* pattern)
{
    if (RefuseUnlessLineOrNull(line, 5200))
        return DM_REFUSED;
    const std::string_view chars = StringOf(BDM_IsTextLine(line));
    if (chars.empty())
        return DM_NOT_FOUND;
    const LONG total = static_cast<LONG>(chars.size());
    if (Refuse(!IsInside(start, total), DMMSG_BAD_LINE_POSITION, 5201) ||
        Refuse(count == 0, DMMSG_BAD_LINE_POSITION, 5202) || Refuse(!pattern || !*pattern, DMMSG_MISSING_STRING, 5203))
        return DM_REFUSED;
    const size_t found = chars.substr(start, CutCount(start, count, total)).find(pattern);
    return found == std::string_view::npos ? short{DM_NOT_FOUND} : static_cast<short>(start + found);
}

short WINAPI DM_TextLineTruncate(DM_HANDLE line, short charCount)
{
    if (Refuse(charCount < 0, DMMSG_BAD_LINE_POSITION, 5303))
        return REFUSED;
    if (line == 0)
        return 0;
    DMRec* const record = RequireChangeableLine(line, 5300);
    return record ? BDM_TextLineTruncate(record, charCount) : REFUSED;
}

short WINAPI DM_TextLineExtractStr(DM_HANDLE line, char* buffer, DWORD length)
{
    if (Refuse(!buffer, DMMSG_MISSING_STRING, 5001) || Refuse(length == 0, DMMSG_BAD_LINE_POSITION, 5002))
        return REFUSED;
    buffer[0] = '\0';
    return RefuseUnlessLineOrNull(line, 5000) ? REFUSED : BDM_TextLineExtractStr(BDM_IsTextLine(line), buffer, length);
}
