// The checked entries that make a text as a child of a handle list.
#include <cstring>

#include "core/lists/handle_list.h"

using namespace core;

namespace
{

// Five checks, at consecutive locations.
DMRec* RequireParent(DM_HANDLE handle, int childClass, LONG position, DMERR_LOCATION first)
{
    DMRec* const list = RequireHandleList(handle, first);
    if (!list || RefusePrivate(list, first + 1) || RefuseLocked(list, first + 2) ||
        Refuse(!DM_IsObjEligible(handle, childClass), DMMSG_CLASS_NOT_TAKEN, first + 3) ||
        RefuseBadPosition(position, first + 4))
        return nullptr;
    return list;
}

DMRec* PlaceChildLine(const char* string, DWORD reserved, DMRec* list, LONG position)
{
    const LONG count = CountOf(list);
    if (IsInside(position, count))
        return BDM_TextLineChildCreate(string, reserved, list, position);

    if (Failed(!InsertEntry(list, AT_END, nullptr, false), DMOP_HANDLE_LIST_INSERT, 10405))
        return nullptr;
    DMRec* const line = BDM_TextLineChildCreate(string, reserved, list, count);
    if (!line)
        RemoveItems(list, count, 1);
    return line;
}

DMRec* PlaceChildScript(const char* string, DWORD reserved, DMRec* list, LONG position)
{
    OwnedRecord script(BDM_ScriptCreate(string, reserved, list->heap, list->self, 0, 0));
    if (Failed(!script, DMOP_SCRIPT_CREATE, 10506))
        return nullptr;
    return PlaceChild(list, position, std::move(script), 10508, 10507);
}

} // namespace

DM_HANDLE WINAPI DM_TextLineChildCreate(const char* string, DWORD reserved, DM_HANDLE list, LONG position)
{
    DMRec* const parent = RequireParent(list, DMCLASS_TEXTLINE, position, 10400);
    return parent ? HandleOf(PlaceChildLine(string, reserved, parent, position)) : 0;
}

DM_HANDLE WINAPI DM_TextChildCreate(const char* string, DWORD reserved, DM_HANDLE list, LONG position)
{
    const bool severalLines = string && std::strchr(string, '\n');
    DMRec* const parent = RequireParent(list, severalLines ? DMCLASS_HANDLELIST : DMCLASS_TEXTLINE, position, 10500);
    if (!parent)
        return 0;
    if (severalLines)
        return HandleOf(PlaceChildScript(string, reserved, parent, position));
    const DMRec* const line = PlaceChildLine(string, reserved, parent, position);
    Failed(!line, DMOP_TEXT_LINE_CHILD_CREATE, 10506);
    return HandleOf(line);
}
