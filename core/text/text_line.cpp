// The text line class.
#include <cstring>

#include "core/lists/handle_list.h"
#include "core/object/class_table.h"
#include "core/object/object_size.h"
#include "core/text/text.h"
#include "support/text.h"

using namespace core;

namespace
{

bool StoreChars(DMRec* line, std::string_view piece, DMERR_LOCATION cut, DMERR_LOCATION noBlock)
{
    // Freed last, because the new characters may come from it.
    const OwnedBlock old(std::exchange(line->dataBlock, 0));
    if (piece.empty())
        return true;
    if (piece.size() > DMTEXT_MAXLINE)
        report.Notice(DMMSG_TEXT_CUT, cut);
    line->dataBlock = StoreString(piece.substr(0, DMTEXT_MAXLINE), line->heap).Detach();
    return !PoolFailed(line->dataBlock == 0, DMPOOL_NO_BLOCK, noBlock);
}

class DMTextLineObj : public DMObj
{
public:
    DMTextLineObj() = default;

    DMTextLineObj(DM_HANDLE owningHeap, WORD objFlags, DM_HANDLE parent) : DMObj(owningHeap)
    {
        Become(DMCLASS_TEXTLINE, objFlags, parent);
    }

    ~DMTextLineObj() { dm::Delist(this); }

    // A copy has no flags but the child bit.
    static DMRec* WINAPI ObjCopy(const DMRec* source, DM_HANDLE heap, LONG index, WORD, WORD, const DMRec* parent)
    {
        VacateRecord(heap, index);
        OwnedRecord copy = CreateLine({}, heap, HandleOf(parent), 0, index);
        if (Failed(!copy, DMOP_TEXT_LINE_CREATE, 16411))
            return nullptr;
        if (source->dataBlock != 0)
        {
            copy->dataBlock = StoreString(StringOf(source), heap).Detach();
            if (PoolFailed(copy->dataBlock == 0, DMPOOL_NO_BLOCK, 16410))
                return nullptr;
        }
        return copy.release();
    }

    static BOOL WINAPI ObjIsCopyable(const DMRec*, DM_HANDLE, WORD) { return TRUE; }
};

constexpr DMClassMethods TEXT_LINE_METHODS = {
    .ObjDestroy = dm::DestroyAs<DMTextLineObj>,
    .ObjCopy = DMTextLineObj::ObjCopy,
    .ObjIsCopyable = DMTextLineObj::ObjIsCopyable,
    .ObjGetSize = SizeOfPlainObject,
};

} // namespace

namespace core
{

void RegisterTextLineClass()
{
    BDM_ClassInit(DMCLASS_TEXTLINE, &TEXT_LINE_METHODS);
}

OwnedBlock StoreString(std::string_view string, DM_HANDLE heap)
{
    OwnedBlock block = dm::AllocateBlock(heap, string.size() + 1);
    if (char* const chars = static_cast<char*>(Heap_GetAddress(block.Get())))
        chars[string.copy(chars, string.size())] = '\0';
    return block;
}

OwnedRecord CreateLine(std::string_view piece, DM_HANDLE heap, DM_HANDLE parent, WORD objFlags, LONG index)
{
    OwnedRecord line(new (dm::SlotOf(heap), index) DMTextLineObj(heap, objFlags, parent));
    if (!line || !dm::Enlist(line.get(), report, 4810, 4811) || !StoreChars(line.get(), piece, 4813, 4814))
        return nullptr;
    return line;
}

bool SetChars(DMRec* line, std::string_view piece)
{
    return StoreChars(line, piece, 9600, 9601);
}

bool CopyChars(DMRec* line, const DMRec* source)
{
    const std::string_view chars = StringOf(source);
    return line == source || !Failed(!SetChars(line, chars), DMOP_TEXT_REPLACE_STR, chars.empty() ? 9710 : 9711);
}

} // namespace core

DMRec* WINAPI BDM_IsTextLine(DM_HANDLE handle)
{
    return dm::ObjectOfClass(handle, DMCLASS_TEXTLINE);
}

DMRec* WINAPI BDM_TextLineCreate(const char* string, DWORD, DM_HANDLE heap, DM_HANDLE parent, WORD objFlags, LONG index)
{
    return CreateLine(FirstPiece(TextOrEmpty(string)), heap, parent, objFlags, index).release();
}

DMRec* WINAPI BDM_TextLineChildCreate(const char* string, DWORD, DMRec* list, LONG position)
{
    OwnedRecord line = CreateLine(FirstPiece(TextOrEmpty(string)), list->heap, list->self);
    if (line && ReplaceEntry(list, position, line.get(), true, true))
        return line.release();
    const DM_OPERATION failed = line ? DMOP_HANDLE_LIST_REPLACE : DMOP_TEXT_LINE_CREATE;
    report.Push(DMERR_CORE, failed, 10410, DMSEV_INTERNAL, DMERRF_ERROR);
    return nullptr;
}

WORD WINAPI BDM_TextLineGetCharCount(const DMRec* line)
{
    return static_cast<WORD>(std::strlen(StringOf(line)));
}

WORD WINAPI BDM_TextLineGetLength(const DMRec* line)
{
    return BDM_TextLineGetCharCount(line) + 1;
}

short WINAPI BDM_TextLineReplaceStr(DMRec* line, const char* string)
{
    return CountErrors([&] { SetChars(line, FirstPiece(TextOrEmpty(string))); });
}

short WINAPI BDM_TextLineReplaceText(DMRec* line, const DMRec* sourceLine)
{
    return CountErrors([&] { CopyChars(line, sourceLine); });
}

short WINAPI BDM_TextLineTruncate(DMRec* line, short charCount)
{
    const std::string_view chars = StringOf(line);
    if (static_cast<size_t>(charCount) >= chars.size())
        return 0;
    OwnedBlock shorter;
    if (charCount > 0)
    {
        shorter = StoreString(chars.substr(0, charCount), line->heap);
        if (!shorter)
            return report.Pool(DMPOOL_NO_BLOCK, 5310);
    }
    const OwnedBlock old(std::exchange(line->dataBlock, shorter.Detach()));
    return 0;
}
