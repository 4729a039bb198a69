// Making scripts, and inserting, replacing and deleting the lines of a text.
#include <algorithm>

#include "core/lists/handle_list.h"
#include "core/text/text.h"
#include "support/text.h"

using namespace core;

namespace
{

// Takes the first piece, and the line feed after it, off the string.
std::string_view TakePiece(std::string_view& string)
{
    const std::string_view piece = FirstPiece(string);
    string.remove_prefix(std::min(piece.size() + 1, string.size()));
    return piece;
}

LONG InsertionPoint(const DMRec* script, LONG position)
{
    const LONG lines = CountOf(script);
    return IsInside(position, lines) ? position : lines;
}

bool PutLine(DMRec* script, LONG n, OwnedRecord line, DMERR_LOCATION location)
{
    if (Failed(!ReplaceEntry(script, n, line.get(), true, true), DMOP_HANDLE_LIST_REPLACE, location))
        return false;
    line.release();
    return true;
}

bool EmptyLine(DMRec* text, LONG n, DMERR_LOCATION ofLine, DMERR_LOCATION ofScript)
{
    if (IsLine(text))
        return !Failed(!SetChars(text, {}), DMOP_TEXT_LINE_REPLACE_STR, ofLine);
    return PutLine(text, n, nullptr, ofScript);
}

bool InsertString(DMRec* script, LONG position, std::string_view string)
{
    position = InsertionPoint(script, position);
    if (string.empty())
        return !Failed(!InsertEntry(script, position, nullptr, true), DMOP_HANDLE_LIST_INSERT, 6010);
    if (Failed(!InsertEmptyEntries(script, position, CountPieces(string)), DMOP_HANDLE_LIST_INSERT_NULLS, 6011))
        return false;

    bool complete = true;
    for (; !string.empty(); ++position)
    {
        const std::string_view piece = TakePiece(string);
        if (piece.empty())
            continue;
        OwnedRecord line = CreateLine(piece, script->heap, script->self);
        if (!line)
            complete = false;
        else if (!PutLine(script, position, std::move(line), 6012))
            return false;
    }
    return complete;
}

bool ReplacePiece(DMRec* script, LONG n, std::string_view piece)
{
    OwnedRecord line = piece.empty() ? nullptr : CreateLine(piece, script->heap, script->self);
    return !Failed(!piece.empty() && !line, DMOP_TEXT_LINE_CREATE, 6212) && PutLine(script, n, std::move(line), 6210);
}

bool InsertText(DMRec* script, LONG position, const DMRec* source)
{
    // Read first, because the source may be the script itself.
    std::vector<const DMRec*> lines(BDM_TextGetCount(source));
    for (LONG n = 0; const DMRec*& line : lines)
        line = BDM_TextGetTextLine(source, n++);

    position = InsertionPoint(script, position);
    const LONG count = static_cast<LONG>(lines.size());
    if (Failed(!InsertEmptyEntries(script, position, count), DMOP_HANDLE_LIST_INSERT_NULLS, 6110))
        return false;
    return std::ranges::all_of(lines, [&](const DMRec* line) {
        return !Failed(!ReplacePiece(script, position++, StringOf(line)), DMOP_TEXT_REPLACE_STR, 6111);
    });
}

bool OverwriteLine(DMRec* text, LONG n, const DMRec* sourceLine)
{
    DMRec* const line = BDM_TextGetTextLine(text, n);
    if (!sourceLine)
        return !line || EmptyLine(text, n, 6306, 6308);
    if (line)
        return !Failed(!CopyChars(line, sourceLine), DMOP_TEXT_LINE_REPLACE_TEXT, 6309);
    OwnedRecord copy(BDM_ObjCopy(sourceLine, text->heap, TRUE, 0, 0, 0, text));
    return !Failed(!copy, DMOP_OBJ_COPY, 6310) && PutLine(text, n, std::move(copy), 6311);
}

OwnedRecord CreateEmptyScript(DM_HANDLE heap, DM_HANDLE parent, WORD objFlags, LONG index, DMERR_LOCATION location)
{
    OwnedRecord script(BDM_HandleListCreate(DMCLASS_TEXTLINE, DMSCRIPT_INFO, objFlags, heap, parent, index));
    Failed(!script, DMOP_HANDLE_LIST_CREATE, location);
    return script;
}

} // namespace

void core::OverwriteLines(DMRec* text, LONG start, const DMRec* source)
{
    if (!source)
    {
        EmptyLine(text, start, 6306, 6307);
        return;
    }
    const LONG count = CutCount(start, BDM_TextGetCount(source), BDM_TextGetCount(text));
    for (LONG done = 0; done < count; ++done)
    {
        // A text that is its own source is copied from the end, so that each line is read before it is overwritten.
        const LONG n = source == text ? count - 1 - done : done;
        if (!OverwriteLine(text, start + n, BDM_TextGetTextLine(source, n)))
            return;
    }
}

DMRec* WINAPI BDM_ScriptCreate(const char* string, DWORD, DM_HANDLE heap, DM_HANDLE parent, WORD objFlags, LONG index)
{
    OwnedRecord script = CreateEmptyScript(heap, parent, objFlags, index, 12210);
    if (!script || (string && Failed(!InsertString(script.get(), 0, string), DMOP_SCRIPT_INSERT_STR, 12211)))
        return nullptr;
    return script.release();
}

short WINAPI BDM_ScriptInsertStr(DMRec* script, LONG position, const char* string, DWORD)
{
    return CountErrors([&] { InsertString(script, position, TextOrEmpty(string)); });
}

short WINAPI BDM_ScriptInsertText(DMRec* script, LONG position, const DMRec* source)
{
    return CountErrors([&] { InsertText(script, position, source); });
}

short WINAPI BDM_TextReplaceStr(DMRec* text, LONG line, const char* string, DWORD)
{
    const ErrorCounter errors;
    std::string_view rest = TextOrEmpty(string);
    if (IsLine(text))
    {
        Failed(!SetChars(text, FirstPiece(rest)), DMOP_TEXT_LINE_REPLACE_STR, 6211);
        return errors.Added();
    }
    const LONG end = line + CutCount(line, CountPieces(rest), CountOf(text));
    while (line < end && ReplacePiece(text, line, TakePiece(rest)))
        ++line;
    return errors.Added();
}

short WINAPI BDM_TextDelete(DMRec* text, LONG start, LONG count)
{
    return CountErrors([&] {
        if (!IsLine(text))
            Failed(BDM_HandleListDelete(text, start, count, TRUE, TRUE) != 0, DMOP_HANDLE_LIST_DELETE, 9911);
        else if (start <= 0)
            Failed(!SetChars(text, {}), DMOP_TEXT_LINE_REPLACE_STR, 9910);
    });
}

DMRec* WINAPI BDM_TextExtractScript(const DMRec* text, LONG start, LONG count, DM_HANDLE heap)
{
    OwnedRecord script = CreateEmptyScript(heap, 0, 0, 0, 12310);
    const LONG end = start + CutCount(start, count, BDM_TextGetCount(text));
    for (LONG n = start; script && n < end; ++n)
    {
        const DMRec* const line = BDM_TextGetTextLine(text, n);
        if (line && Failed(!InsertText(script.get(), AT_END, line), DMOP_SCRIPT_INSERT_TEXT, 12311))
            return nullptr;
    }
    return script.release();
}

DMRec* WINAPI BDM_TextExtractText(const DMRec* text, LONG start, LONG count, DM_HANDLE heap)
{
    const LONG lines = BDM_TextGetCount(text);
    const bool nothing = !text || start >= lines;
    if (!nothing && !IsLine(text) && CutCount(start, count, lines) != 1)
    {
        DMRec* const script = BDM_TextExtractScript(text, start, count, heap);
        Failed(!script, DMOP_TEXT_EXTRACT_SCRIPT, 5608);
        return script;
    }
    OwnedRecord line = CreateLine({}, heap, 0);
    if (Failed(!line, DMOP_TEXT_LINE_CREATE, nothing ? 5610 : 5611))
        return nullptr;
    if (!nothing && Failed(!CopyChars(line.get(), BDM_TextGetTextLine(text, start)), DMOP_TEXT_LINE_REPLACE_TEXT, 5612))
        return nullptr;
    return line.release();
}
