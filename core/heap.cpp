/*
 * Makes, destroys, measures and searches heaps, each of which pairs a memory pool with a private
 * handle list in the next record. The DM_ entries check handles, locks and filters first and then
 * pass records or decoded handles to the BDM_ functions and the pool calls. A heap is built in two
 * steps: the constructor fills in the record, then Open gets the pool and the object list. If Open
 * fails, the destructor takes back what exists, so it has to cope with a heap that has no pool.
 * Queries read the object list, not the pool.
 */
#include "core/heap.h"

#include <algorithm>

#include "core/checks.h"
#include "core/lists/handle_list.h"
#include "core/object/class_table.h"
#include "core/object/object_filter.h"
#include "core/object/object_size.h"

using namespace core;

namespace
{

class DMHeapObj : public DMObj
{
public:
    DMHeapObj() = default;

    // Only the kind DMCLASS_HEAP makes a public heap; other kinds give a private one. The heap
    // field points to the record itself, since a heap lies in no other heap.
    DMHeapObj(int kind, DM_HANDLE parent)
    {
        Become(DMCLASS_HEAP, kind == DMCLASS_HEAP ? 0 : DMOBJ_PRIVATE, parent);
        info = static_cast<WORD>(kind);
        heap = self;
        // Open enters only public heaps in the class list, so private ones are counted per slot
        // instead. The destructor has to undo the same choice.
        if (!IsPublic())
            BDM_IncCount(Slot(), DMCLASS_HEAP);
    }

    ~DMHeapObj()
    {
        // The objects go first, because finding them needs the object list that is destroyed
        // further down.
        DestroyObjects();
        // Both lists live in the pool, so they go before it.
        dm::DetachUsers(this);
        BDM_ObjDestroy(After());
        // The field is cleared before the pool goes, and a heap whose pool was never made skips
        // the call.
        if (const DWORD pool = std::exchange(dataBlock, 0))
            Heap_Destroy(pool);

        if (IsPublic())
            dm::RemoveFromList(dm::ClassListOf(this), this);
        else
            BDM_DecCount(Slot(), DMCLASS_HEAP);
    }

    // Nothing is undone here on failure; BDM_HeapCreate still owns the heap then and destroys it.
    bool Open(DWORD initialSize)
    {
        dataBlock = Heap_Create(initialSize);
        if (PoolFailed(dataBlock == 0, DMPOOL_NO_POOL, 16100))
            return false;
        // The list must sit directly after the heap, because other methods reach it through
        // After(): a heap at index 5 has its list at index 6.
        const DMRec* const objects =
            BDM_HandleListCreate(DMCLASS_BASE, DMLIST_REPEATS, DMOBJ_PRIVATE, self, self, Index() + 1);
        if (Failed(!objects, DMOP_HANDLE_LIST_CREATE, 16101))
            return false;
        // The entry is made without a user link, so the destructor takes the heap out of the class
        // list itself.
        return !IsPublic() || !Failed(BDM_HandleListInsert(dm::ClassListOf(this), -1, this, FALSE) != 0,
                                      DMOP_HANDLE_LIST_INSERT, 16102);
    }

    // Without parts this is one record. With parts it adds the object list, once that has storage,
    // and the users list.
    static DWORD WINAPI ObjGetSize(const DMRec* heap, BOOL withParts)
    {
        if (!withParts)
            return sizeof(DMRec);
        const DMRec* const objects = heap->After();
        return sizeof(DMRec) + (objects->dataBlock != 0 ? BDM_ObjGetSize(objects, TRUE) : 0) + SizeOfUsersList(heap);
    }

private:
    // Entry 0 is fetched anew in each round, as one destruction can remove several entries and
    // would upset a running index.
    void DestroyObjects()
    {
        DMRec* const objects = After();
        while (BDM_HandleListGetCount(objects) > 0)
        {
            // An object leaves the list as it dies, and may take others along.
            DMRec* const first = BDM_HandleListGetNth(objects, 0);
            BDM_ObjDestroy(first);
            // If the object is still listed after its destruction, the entry is removed by hand,
            // without touching users or destroying again; otherwise the loop would never end.
            if (BDM_HandleListGetNth(objects, 0) == first)
                BDM_HandleListDelete(objects, 0, 1, FALSE, FALSE);
        }
    }
};

constexpr DMClassMethods HEAP_METHODS = {
    .ObjDestroy = dm::DestroyAs<DMHeapObj>,
    .ObjGetSize = DMHeapObj::ObjGetSize,
};

// The flags that a caller may filter on in both queries. DM_HeapGetCount adds the child and
// private flags; DM_HeapGetObjList leaves them out.
constexpr WORD STATE_FLAGS = DMOBJ_DIRTY | DMOBJ_NAMED | DMOBJ_LOCKED;

std::span<RecRef> ObjectsOfHeap(DM_HANDLE heap)
{
    return EntriesOf(dm::ObjectListOfHeap(heap));
}

// Private objects are passed over, and the search stops at the first object that is locked or has
// a locked user.
bool RefuseLockedContents(DM_HANDLE heap)
{
    return std::ranges::any_of(ObjectsOfHeap(heap), [](const DMRec* object) {
        return !object->IsPrivate() && (RefuseLocked(object, 2905) || RefuseLockedUser(object, 2906));
    });
}

} // namespace

void core::RegisterHeapClass()
{
    BDM_ClassInit(DMCLASS_HEAP, &HEAP_METHODS);
}

DMRec* WINAPI BDM_IsHeap(DM_HANDLE handle)
{
    return dm::ObjectOfClass(handle, DMCLASS_HEAP);
}

// The caller owns the result. An index of zero or less is replaced by -2, and a heap that fails to
// open is destroyed before null is returned.
DMRec* WINAPI BDM_HeapCreate(int slot, DWORD initialSize, int kind, LONG index, DM_HANDLE parent)
{
    std::unique_ptr<DMHeapObj> heap(new (slot, index > 0 ? index : -2) DMHeapObj(kind, parent));
    return heap && heap->Open(initialSize) ? heap.release() : nullptr;
}

DWORD WINAPI BDM_HeapGetHMHeap(DM_HANDLE heap)
{
    const DMRec* const record = BDM_IsHeap(heap);
    return record ? record->dataBlock : 0;
}

BOOL WINAPI DM_IsHeap(DM_HANDLE handle)
{
    return BDM_IsHeap(handle) != nullptr;
}

// The task only selects the slot. A size of 0 becomes DEFAULT_HEAP_SIZE, 4096, and the kind
// DMCLASS_HEAP makes the heap public.
DM_HANDLE WINAPI DM_HeapCreate(DM_HANDLE task, DWORD initialSize)
{
    if (!RequireTask(task, 2800))
        return 0;
    const DWORD size = initialSize != 0 ? initialSize : DEFAULT_HEAP_SIZE;
    return HandleOf(BDM_HeapCreate(dm::SlotOf(task), size, DMCLASS_HEAP, 0, 0));
}

// The force argument skips only the check of the contents; a private, child or locked heap, or one
// with a locked user, is refused regardless.
short WINAPI DM_HeapDestroy(DM_HANDLE heap, BOOL force)
{
    DMRec* const record = Require(BDM_IsHeap(heap), DMMSG_NOT_HEAP, 2900);
    if (!record || RefusePrivate(record, 2901) || RefuseChild(record, 2902) || RefuseLocked(record, 2903) ||
        RefuseLockedUser(record, 2904) || (!force && RefuseLockedContents(heap)))
        return REFUSED;
    return BDM_ObjDestroy(record);
}

short WINAPI DM_HeapCompact(DM_HANDLE heap)
{
    const DM_HANDLE decoded = RequireHeap(heap, 2700);
    if (!decoded || RefuseLocked(BDM_HndGetPtr(decoded), 2701))
        return REFUSED;
    Heap_Compact(BDM_HeapGetHMHeap(decoded), 1);
    return 0;
}

DWORD WINAPI DM_HeapGetSize(DM_HANDLE heap)
{
    const DM_HANDLE decoded = RequireHeap(heap, 2400);
    return decoded ? Heap_GetSize(BDM_HeapGetHMHeap(decoded)) : 0;
}

// A refusal gives -1, which keeps it apart from 0 for a heap without matches.
LONG WINAPI DM_HeapGetCount(DM_HANDLE heap, int objClass, WORD flagValue, WORD flagMask)
{
    const DM_HANDLE decoded = RequireHeap(heap, 3000);
    if (!decoded || RefuseBadClassFilter(objClass, 3001))
        return -1;
    const auto filter = ObjectFilter::ByFlags(objClass, flagValue, flagMask, STATE_FLAGS | DMOBJ_CHILD | DMOBJ_PRIVATE);
    return std::ranges::count_if(ObjectsOfHeap(decoded), filter);
}

// Private objects are left out whatever the flag filter says, and 0 is returned on refusal or
// failure.
DM_HANDLE WINAPI DM_HeapGetObjList(DM_HANDLE heap, int objClass, WORD flagValue, WORD flagMask, DM_HANDLE targetHeap)
{
    const DM_HANDLE source = RequireHeap(heap, 3100);
    // The target heap is checked only after the source and the class filter have passed, so the
    // earlier problem is the one met first.
    const DM_HANDLE target = !source || RefuseBadClassFilter(objClass, 3101) ? 0 : RequireHeap(targetHeap, 3102);
    if (!target)
        return 0;
    const auto filter = ObjectFilter::ByFlags(objClass, flagValue, flagMask, STATE_FLAGS);

    OwnedRecord answer = CreateAnswerList(filter.objClass, QUERY_LIST, target, 3103);
    // Matches are gathered before the answer is filled, so the source list is no longer being
    // walked while links are added.
    std::vector<DMRec*> objects;
    for (DMRec* const object : ObjectsOfHeap(source))
    {
        if (filter(object) && object->IsPublic())
            objects.push_back(object);
    }
    return FillAnswerList(std::move(answer), objects, 3104);
}
