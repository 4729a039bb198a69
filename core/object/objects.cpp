// What can be asked of, or done to, an object of any class.
#include "core/checks.h"
#include "core/heap.h"
#include "core/object/class_table.h"

using namespace core;

namespace
{

// Given by DM_ObjGetInfo for a handle without an object.
constexpr WORD NO_INFO = 0xFFFF;

// Tasks and heaps have no lock of their own; a heap is protected by those of its objects.
short SetLock(DM_HANDLE handle, bool locked, DMERR_LOCATION notLockable, DMERR_LOCATION isPrivate)
{
    DMRec* const object = BDM_IsObj(handle);
    // Relies on the order of class numbers, with the base class, tasks and heaps at the bottom. A
    // bad handle and an object that cannot be locked give the same message.
    if (Refuse(!object || object->Class() <= DMCLASS_HEAP, DMMSG_NOT_OBJECT, notLockable) ||
        RefusePrivate(object, isPrivate))
        return REFUSED;
    if (locked)
        object->classFlags |= DMOBJ_LOCKED;
    else
        object->classFlags &= ~DWORD{DMOBJ_LOCKED};
    return 0;
}

} // namespace

// The quiet test, which reports nothing on failure; null covers both a bad handle and a record
// that is no longer live.
DMRec* WINAPI BDM_IsObj(DM_HANDLE handle)
{
    DMRec* const record = BDM_HndGetPtr(handle);
    return record && record->IsLive() ? record : nullptr;
}

// Climbs from the object through its parents until one is locked, so locking a parent protects its
// children, and theirs, without touching their flags. Null counts as unlocked.
BOOL WINAPI BDM_IsObjLocked(const DMRec* object)
{
    while (object && !(object->classFlags & DMOBJ_LOCKED))
        object = object->Parent();
    return object != nullptr;
}

// Gives the real heap, even a private one that DM_ObjGetHeap would show as its owner.
DM_HANDLE WINAPI BDM_ObjGetHeap(DM_HANDLE object)
{
    const DMRec* const record = BDM_IsObj(object);
    return record ? HandleOf(BDM_IsHeap(record->heap)) : 0;
}

DM_HANDLE WINAPI BDM_ObjDecodeHeap(DM_HANDLE taskHeapOrView)
{
    const DMRec* const record = BDM_HndGetPtr(taskHeapOrView);
    // A bad handle gets the base class, which fails the test below, so the missing record is not
    // read.
    const int objClass = record ? record->Class() : DMCLASS_BASE;
    return objClass == DMCLASS_TASK || objClass == DMCLASS_HEAP || objClass == DMCLASS_VIEW ? record->heap : 0;
}

BOOL WINAPI DM_IsObj(DM_HANDLE handle)
{
    return BDM_IsObj(handle) != nullptr;
}

BOOL WINAPI DM_IsObjChild(DM_HANDLE object)
{
    const DMRec* const record = RequireObject(object, 8800);
    return record && record->IsChild();
}

BOOL WINAPI DM_IsObjDirty(DM_HANDLE object)
{
    const DMRec* const record = RequireObject(object, 11500);
    return record && (record->classFlags & DMOBJ_DIRTY);
}

BOOL WINAPI DM_IsObjLocked(DM_HANDLE object)
{
    return BDM_IsObjLocked(RequireObject(object, 9000));
}

BOOL WINAPI DM_IsObjPrivate(DM_HANDLE object)
{
    const DMRec* const record = RequireObject(object, 9200);
    // Looks just one step up, where BDM_IsObjLocked follows the parents to the top.
    return record && (record->IsPrivate() || (record->Parent() && record->Parent()->IsPrivate()));
}

BOOL WINAPI DM_IsObjCopyable(DM_HANDLE object)
{
    const DMRec* const record = RequireObject(object, 8900);
    // No target task is named and no report is asked for.
    return record && BDM_IsObjCopyable(record, 0, 0);
}

// Tells whether the list could take a child of the given class: it must be an unlocked handle list
// that holds children and is either unrestricted or restricted to that very class.
BOOL WINAPI DM_IsObjEligible(DM_HANDLE object, int childClass)
{
    const DMRec* const list = RequireObject(object, 11000);
    if (!list || RefuseBadClass(childClass, 11001))
        return FALSE;
    if (list->Class() != DMCLASS_HANDLELIST || BDM_IsObjLocked(list) || !list->HasInfo(DMLIST_CHILDREN))
        return FALSE;
    // Asked only after the class test above, since other objects have no restriction to read.
    const int restriction = BDM_HandleListGetRestrict(list);
    return restriction == DMCLASS_BASE || restriction == childClass;
}

int WINAPI DM_ObjGetClass(DM_HANDLE object)
{
    const DMRec* const record = RequireObject(object, 700);
    // -1 lies outside the class numbers, so DM_IsClassValid refuses it.
    return record ? record->Class() : -1;
}

WORD WINAPI DM_ObjGetInfo(DM_HANDLE object)
{
    const DMRec* const record = BDM_IsObj(object);
    return record ? record->info : NO_INFO;
}

DM_HANDLE WINAPI DM_ObjGetTask(DM_HANDLE object)
{
    // The task is worked out from the handle alone; the record is needed only to prove that the
    // object exists.
    return RequireObject(object, 1100) ? dm::TaskOf(object) : 0;
}

DM_HANDLE WINAPI DM_ObjGetParent(DM_HANDLE object)
{
    const DMRec* const record = RequireObject(object, 9300);
    return record ? HandleOf(record->Parent()) : 0;
}

// Clients know a private heap by its owner.
DM_HANDLE WINAPI DM_ObjGetHeap(DM_HANDLE object)
{
    const DMRec* const record = RequireObject(object, 900);
    if (!record)
        return 0;
    // The heap's own `info` word tells what kind of owner it has. A heap that is neither a
    // client's nor a view's is shown as the task.
    switch (DM_ObjGetInfo(record->heap))
    {
    case DMCLASS_HEAP:
        return record->heap;
    case DMCLASS_VIEW:
        // A view and its heap have handles a fixed distance apart, so the view is found by
        // subtraction. Whoever places the two must keep that distance.
        return record->heap - VIEW_HEAP_DISTANCE;
    default:
        return record->Task();
    }
}

DWORD WINAPI DM_ObjGetSize(DM_HANDLE object, BOOL withParts)
{
    const DMRec* const record = RequireObject(object, 1000);
    // Parts are dropped without an error for children, tasks and unlocked private objects, as
    // these cannot be cross-referenced.
    return record ? BDM_ObjGetSize(record, withParts && BDM_IsObjXrefable(record)) : 0;
}

DM_HANDLE WINAPI DM_ObjCopy(DM_HANDLE object, DM_HANDLE heap)
{
    const DM_HANDLE target = RequireHeap(heap, 400);
    const DMRec* const record = BDM_IsObj(object);
    if (!target || Refuse(!record || !BDM_IsObjCopyable(record, dm::TaskOf(target), 0), DMMSG_NOT_COPYABLE, 401))
        return 0;
    // Private objects are allowed, index 0 asks for no particular record, and an `info` of 0 keeps
    // the source's.
    return HandleOf(BDM_ObjCopy(record, target, TRUE, 0, 0, 0, nullptr));
}

short WINAPI DM_ObjDestroy(DM_HANDLE object)
{
    DMRec* const record = RequireObjectButTask(object, 600);
    // The first refusal ends the checks. Locked users count as well, because destroying an object
    // affects those that refer to it.
    if (!record || RefusePrivate(record, 601) || RefuseChild(record, 602) || RefuseLocked(record, 603) ||
        RefuseLockedUser(record, 604))
        return REFUSED;
    // The method's result is dropped, so 0 only says that the request was not refused.
    BDM_ObjDestroy(record);
    return 0;
}

short WINAPI DM_ObjLock(DM_HANDLE object)
{
    return SetLock(object, true, 10200, 10201);
}

short WINAPI DM_ObjUnlock(DM_HANDLE object)
{
    return SetLock(object, false, 10300, 10301);
}
