// Giving objects names, and finding and numbering them by name.
#include "core/names/names.h"
#include "core/text/text.h"

using namespace core;

namespace
{

struct Directories
{
    DMRec* ofTask;
    DMRec* ofClass; // may be null

    Directories(const DMRec* object, int kind)
        : ofTask(BDM_ClassGetDir(object->Slot(), DMCLASS_TASK, kind)),
          ofClass(BDM_ClassGetDir(object->Slot(), object->Class(), kind))
    {
    }

    bool Remove(const DMRec* name) const
    {
        return BDM_DirDelete(ofTask, name) == 0 && (!ofClass || BDM_DirDelete(ofClass, name) == 0);
    }

    // Into both or neither. The record takes over the block only when that succeeds.
    bool Enter(DMRec* name, OwnedBlock& block) const
    {
        name->dataBlock = block.Get();
        ScopeExit undo([name] { name->dataBlock = 0; });
        if (BDM_DirInsert(ofTask, name) != 0)
            return false;
        if (ofClass && BDM_DirInsert(ofClass, name) != 0)
        {
            BDM_DirDelete(ofTask, name);
            return false;
        }
        undo.Dismiss();
        block.Detach();
        return true;
    }
};

void ChangeName(DMRec* object, int kind, OwnedBlock newName)
{
    DMRec* const name = NameRecordOf(object, kind);
    const Directories directories(object, kind);
    if (name->dataBlock != 0 && !directories.Remove(name))
        return;
    OwnedBlock oldName(std::exchange(name->dataBlock, 0));

    if (!name->IsLive() &&
        Failed(!BDM_TextLineCreate(nullptr, 0, object->heap, object->self, DMOBJ_PRIVATE, name->Index()),
               DMOP_TEXT_LINE_CREATE, 15920))
        return;
    // An object that cannot have its new name keeps the old one.
    if (newName && !directories.Enter(name, newName) && oldName)
        directories.Enter(name, oldName);

    if (kind == DMSL_SHORT)
        object->classFlags = (object->classFlags & ~DWORD{DMOBJ_NAMED}) | (name->dataBlock != 0 ? DMOBJ_NAMED : 0);
}

bool RefuseBadKind(int kind, DMERR_LOCATION location)
{
    return Refuse(!IsNameKind(kind), DMMSG_BAD_NAME_KIND, location);
}

OwnedBlock RequireValidName(const char* name, int kind, DM_HANDLE heap, DMERR_LOCATION location)
{
    OwnedBlock block(BDM_NameCopy(name, heap, kind));
    Refuse(!block, kind == DMSL_SHORT ? DMMSG_BAD_SHORT_NAME : DMMSG_BAD_LONG_NAME, location);
    return block;
}

bool RefuseUnnamed(const DMRec* object, DMERR_LOCATION location)
{
    return Refuse(!object->IsNamed(), DMMSG_NO_SHORT_NAME, location);
}

// Six reports, at consecutive locations.
DM_HANDLE LookUp(DM_HANDLE task, int objClass, const char* name, int kind, bool reportMiss, DMERR_LOCATION first)
{
    if (!RequireTask(task, first) || Refuse(!name, DMMSG_MISSING_STRING, first + 1) ||
        RefuseBadClassFilter(objClass, first + 2) || RefuseBadKind(kind, first + 3))
        return 0;
    const OwnedBlock block = RequireValidName(name, kind, BDM_ObjDecodeHeap(task), first + 4);
    if (!block)
        return 0;
    const DMRec* const object = BDM_ObjLookup(dm::SlotOf(task), objClass, kind, block.Get());
    if (!object && reportMiss)
        report.Notice(DMMSG_OBJECT_NOT_FOUND, first + 5);
    return HandleOf(object);
}

} // namespace

short WINAPI core::SetNameInNameRecord(DM_HANDLE object, int kind, DWORD nameBlock, int)
{
    return CountErrors([&] { ChangeName(BDM_HndGetPtr(object), kind, OwnedBlock(nameBlock)); });
}

DMRec* WINAPI BDM_ObjLookup(int slot, int objClass, int kind, DWORD nameBlock)
{
    const DMRec* const directory = IsNameKind(kind) ? BDM_ClassGetDir(slot, objClass, kind) : nullptr;
    const char* const name = static_cast<const char*>(Heap_GetAddress(nameBlock));
    return directory && name ? OwnerOfName(BDM_DirLookup(directory, name), kind) : nullptr;
}

BOOL WINAPI DM_IsObjNamed(DM_HANDLE object)
{
    const DMRec* const record = RequireObject(object, 9100);
    return record && record->IsNamed();
}

DM_HANDLE WINAPI DM_ObjGetName(DM_HANDLE object, int kind)
{
    const DMRec* const record = RequireObject(object, 11700);
    return !record || RefuseUnnamed(record, 11701) ? 0 : HandleOf(BDM_ObjGetName(record, kind));
}

short WINAPI DM_ObjSetName(DM_HANDLE object, const char* name, int kind, int classValue)
{
    const ErrorCounter errors;
    DMRec* const record = RequireObject(object, 11800);
    // Without a directory a class has no name records either, and the next record is somebody else's.
    if (!record || RefuseBadKind(kind, 11801) ||
        !Require(BDM_ClassGetDir(record->Slot(), record->Class(), kind), DMMSG_NO_DIRECTORY, 11802))
        return REFUSED;
    OwnedBlock block = RequireValidName(name, kind, record->heap, 11803);
    if (!block)
        return errors.Added();

    const DMRec* const holder = BDM_ObjLookup(record->Slot(), DMCLASS_TASK, kind, block.Get());
    if (holder == record)
        return 0;
    if (holder)
        return report.Refused(kind == DMSL_SHORT ? DMMSG_SHORT_NAME_TAKEN : DMMSG_LONG_NAME_TAKEN, 11804);
    if (RefusePrivate(record, 11805) || RefuseLocked(record, 11806))
        return REFUSED;
    return BDM_ObjSetName(record, kind, block.Detach(), classValue);
}

DM_HANDLE WINAPI DM_ObjLookup(DM_HANDLE task, int objClass, char* name, int kind, BOOL reportMiss)
{
    if (name && DM_IsTask(task))
        CharUpperA(name);
    return LookUp(task, objClass, name, kind, reportMiss, 1300);
}

DM_HANDLE WINAPI DM_ObjLookupNoUpper(DM_HANDLE task, int objClass, const char* name, int kind, BOOL reportMiss)
{
    return LookUp(task, objClass, name, kind, reportMiss, 14700);
}

LONG WINAPI DM_ObjGetClassIndex(DM_HANDLE object, int kind)
{
    const DMRec* const record = RequireObjectButTask(object, 12400);
    if (!record || (!BDM_IsObjLocked(record) && RefusePrivate(record, 12401)) || RefuseChild(record, 12402))
        return DM_REFUSED;
    kind = record->IsNamed() ? KindOrObjectList(kind) : DMSL_OBJLIST;
    const DMRec* const source = BDM_ClassGetDir(record->Slot(), record->Class(), kind);
    if (Refuse(!source, DMMSG_NO_DIRECTORY, 12403))
        return DM_REFUSED;
    if (kind == DMSL_OBJLIST)
        return BDM_HandleListLookup(source, 0, -1, record, FALSE);
    return BDM_DirSearch(source, BDM_ObjGetName(record, kind));
}

LONG WINAPI DM_ObjGetTaskIndex(DM_HANDLE object, int kind)
{
    const DMRec* const record = RequireObject(object, 12500);
    if (!record || RefuseUnnamed(record, 12501))
        return DM_REFUSED;
    const DMRec* const directory =
        Require(BDM_ClassGetDir(record->Slot(), DMCLASS_TASK, kind), DMMSG_NO_DIRECTORY, 12502);
    return directory ? BDM_DirSearch(directory, BDM_ObjGetName(record, kind)) : DM_REFUSED;
}
