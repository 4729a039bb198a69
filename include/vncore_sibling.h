// What every library that defines object classes repeats: counting and reporting errors, owning a record or a pool
// block, and entering an object in the data manager's books. All inline; the core's own classes use it too.
//
//     class DMThingObj : public DMObj
//     {
//     public:
//         explicit DMThingObj(DM_HANDLE heap) : DMObj(heap) { Become(DMCLASS_EXTERNAL5); }
//         ~DMThingObj() { dm::Delist(this); }
//     };
//     constexpr DMClassMethods THING_METHODS = {.ObjDestroy = dm::DestroyAs<DMThingObj>};
//
//     dm::OwnedRecord thing(new (dm::SlotOf(heap), 0) DMThingObj(heap));
//     if (!thing || !dm::Enlist(thing.get(), reporter, 1000, 1001))
//         return nullptr;
//     return thing.release();
#pragma once

#include <memory>

#include "include/vncore_unchecked.h"
#include "standins/vnfault/vnfault.h"
#include "standins/vnpool/vnpool.h"

namespace dm
{

// The number of entries pushed on the error stack since it was made.
class ErrorCounter
{
public:
    short Added() const { return static_cast<short>(EH_GetNumErrors() - m_before); }

private:
    short m_before = EH_GetNumErrors();
};

// Pushes the usual kinds of report under one library's name. Each answers 1, the error count of a refused call.
struct Reporter
{
    DM_MODULE module;

    short Argument(WORD message, DMERR_LOCATION location, DMERR_KIND kind = DMERR_CORE) const
    {
        return Push(kind, message, location, DMSEV_ARGUMENT, DMERRF_ERROR);
    }

    short Refused(WORD message, DMERR_LOCATION location, DMERR_KIND kind = DMERR_CORE) const
    {
        return Push(kind, message, location, DMSEV_REFUSED, DMERRF_ERROR);
    }

    short Notice(WORD message, DMERR_LOCATION location, DMERR_KIND kind = DMERR_CORE) const
    {
        return Push(kind, message, location, DMSEV_REFUSED, DMERRF_NOTICE);
    }

    short Internal(WORD operation, DMERR_LOCATION location, DMERR_KIND kind = DMERR_CORE) const
    {
        return Push(kind, operation, location, DMSEV_INTERNAL, DMERRF_INTERNAL);
    }

    short Pool(DM_POOL_MESSAGE message, DMERR_LOCATION location) const
    {
        return Internal(message, location, DMERR_POOL);
    }

    short Push(DMERR_KIND kind, WORD message, DMERR_LOCATION location, LONG severity, LONG flags) const
    {
        BDM_Error(kind, message, module, location, severity, flags);
        return 1;
    }
};

inline DM_HANDLE HandleOf(const DMRec* record)
{
    return record != nullptr ? record->self : 0;
}

struct RecordDestroyer
{
    void operator()(DMRec* record) const { BDM_ObjDestroy(record); }
};
using OwnedRecord = std::unique_ptr<DMRec, RecordDestroyer>;

inline void FreeBlock(DWORD block)
{
    Heap_Free(block);
}
using OwnedBlock = Owned<DWORD, FreeBlock>;

inline OwnedBlock AllocateBlock(DM_HANDLE heap, size_t size)
{
    return OwnedBlock(Heap_Alloc(BDM_HeapGetHMHeap(heap), static_cast<DWORD>(size)));
}

// An object's data block; null when it has none.
template <typename T>
T* DataOf(const DMRec* object)
{
    return object->dataBlock != 0 ? static_cast<T*>(Heap_GetAddress(object->dataBlock)) : nullptr;
}

// The record of a live object of that class, else null.
inline DMRec* ObjectOfClass(DM_HANDLE handle, int objClass)
{
    DMRec* const record = BDM_HndGetPtr(handle);
    return record != nullptr && record->Class() == objClass ? record : nullptr;
}

// The ObjDestroy slot of a class.
template <typename Class>
short WINAPI DestroyAs(DMRec* object)
{
    const ErrorCounter errors;
    delete static_cast<Class*>(object);
    return errors.Added();
}

// The ClassInit slot of a class whose objects are found by name and not in a list.
inline short WINAPI InitNamedClass(DM_HANDLE task, int objClass)
{
    const ErrorCounter errors;
    CLASS_REC_struct* const record = BDM_ClassGetCRT(task, objClass);
    record->objList = nullptr;
    record->shortDir = BDM_DirCreate(task, DMSL_SHORT);
    record->longDir = BDM_DirCreate(task, DMSL_LONG);
    return errors.Added();
}

// Null for a class that keeps directories instead.
inline DMRec* ClassListOf(const DMRec* object)
{
    return BDM_ClassGetDir(object->Slot(), object->Class(), DMSL_OBJLIST);
}

inline DMRec* ObjectListOfHeap(DM_HANDLE heap)
{
    return BDM_HndGetPtr(heap + 1);
}

// Removes the entry of an object that the list holds at most once, and leaves the object alone.
inline void RemoveFromList(DMRec* list, const DMRec* object)
{
    if (list == nullptr)
        return;
    // Objects tend to die oldest first or newest first; either way the search is short.
    LONG position = BDM_HandleListGetCount(list) - 1;
    if (position >= 0 && BDM_HandleListGetNth(list, position) != object)
        position = BDM_HandleListLookup(list, 0, -1, object, FALSE);
    if (position >= 0)
        BDM_HandleListDelete(list, position, 1, FALSE, FALSE);
}

// Tells every user that the object is going, and destroys the users list.
inline void DetachUsers(DMRec* object)
{
    DMRec* const users = object->Users();
    if (users == nullptr)
        return;
    BDM_ObjDerefAll(object->self, users->self);
    object->link = nullptr;
    BDM_ObjDestroy(users);
}

// Enters a new object in the books: a public one in the object lists of its class and heap, any other in its class's
// count. Delist undoes it, also after a failure.
inline bool Enlist(DMRec* object, const Reporter& report, DMERR_LOCATION inClassList, DMERR_LOCATION inHeapList)
{
    if (!object->IsPublic())
    {
        BDM_IncCount(object->Slot(), object->Class());
        return true;
    }
    const auto append = [&](DMRec* list, DMERR_LOCATION location) {
        if (list == nullptr || BDM_HandleListInsert(list, -1, object, FALSE) == 0)
            return true;
        report.Internal(DMOP_HANDLE_LIST_INSERT, location);
        return false;
    };
    return append(ClassListOf(object), inClassList) && append(ObjectListOfHeap(object->heap), inHeapList);
}

// For a destructor: detaches the object's users and takes it out of the books.
inline void Delist(DMRec* object)
{
    DetachUsers(object);
    if (!object->IsPublic())
    {
        BDM_DecCount(object->Slot(), object->Class());
        return;
    }
    RemoveFromList(ObjectListOfHeap(object->heap), object);
    RemoveFromList(ClassListOf(object), object);
}

// For the destructor of a class built in a run of three: takes the names out of the directories and frees the two
// name records, which nothing else does.
inline void ReleaseNames(DMRec* object)
{
    for (const DM_SLTYPE kind : {DMSL_LONG, DMSL_SHORT})
    {
        DMRec* const name = object->After(1 + kind);
        if (name->dataBlock != 0)
            BDM_ObjSetName(object, kind, 0, 0);
        BDM_ObjDestroy(name);
    }
}

// Counts a task as waiting for as long as it lives.
class [[nodiscard]] TaskWait : Pinned
{
public:
    explicit TaskWait(DM_HANDLE task) : m_task(task != 0 ? BDM_TaskGetTaskTable(task) : nullptr)
    {
        if (m_task != nullptr)
            ++m_task->waitCount;
    }

    ~TaskWait()
    {
        if (m_task != nullptr)
            --m_task->waitCount;
    }

private:
    TASK_REC_struct* m_task;
};

} // namespace dm
