// The class table, the tasks' class records, and the entries that only dispatch to an object's class.
#include "core/object/class_table.h"

#include <array>

#include "core/checks.h"
#include "core/task/task_slots.h"

using namespace core;

namespace
{

// One table for all tasks. It starts zeroed, and a null slot means that the class leaves that
// method to the base class.
std::array<DMClassMethods, DM_CLASS_COUNT> classTable;

// Neither index is checked, so callers must pass an occupied slot and a class number within the
// table.
CLASS_REC_struct& ClassRecord(int slot, int objClass)
{
    return TaskInSlot(slot).classRecs[objClass];
}

} // namespace

// An index of 0 or less means that no particular record was asked for. A record without a live
// object is fine too: BDM_IsObj gives null, which BDM_ObjDestroy passes over.
void core::VacateRecord(DM_HANDLE heap, LONG index)
{
    if (index > 0)
        BDM_ObjDestroy(BDM_IsObj(dm::MakeHandle(dm::SlotOf(heap), index)));
}

// The methods are copied, so the caller's table need not outlive the call. The whole entry is
// replaced: slots that are null in the new table lose what an earlier call put there.
void WINAPI BDM_ClassInit(int objClass, const DMClassMethods* methods)
{
    classTable[objClass] = *methods;
}

DMClassMethods* WINAPI BDM_GetObjTable()
{
    return classTable.data();
}

BOOL WINAPI DM_IsClassValid(int objClass)
{
    // The base class is left out, as it stands for a record without an object. MethodOf relies on
    // this to keep bad numbers, such as -1, from indexing the table.
    return objClass > DMCLASS_BASE && objClass < DM_CLASS_COUNT;
}

CLASS_REC_struct* WINAPI BDM_ClassGetCRT(DM_HANDLE task, int objClass)
{
    // Points into the task's own record, so what the caller writes there, as ClassInit does, takes
    // effect at once.
    return &ClassRecord(dm::SlotOf(task), objClass);
}

DMRec* WINAPI BDM_ClassGetDir(int slot, int objClass, int kind)
{
    const TASK_REC_struct& task = TaskInSlot(slot);
    const CLASS_REC_struct& record = ClassRecord(slot, objClass);
    // Covers the base class as well as the task class: both mean the names of the whole task.
    const bool wholeTask = objClass <= DMCLASS_TASK;
    switch (kind)
    {
    case DMSL_SHORT:
        return wholeTask ? task.shortNameDir : record.shortDir;
    case DMSL_LONG:
        return wholeTask ? task.longNameDir : record.longDir;
    default:
        // The class record keeps ownership of the list; callers only borrow the pointer. For the
        // whole task there is no such list, so they must expect null.
        return wholeTask ? nullptr : record.objList.get();
    }
}

// Counts are kept by hand. A missed or doubled call here or in BDM_DecCount leaves BDM_GetCount
// wrong for good, as nothing recounts them.
void WINAPI BDM_IncCount(int slot, int objClass)
{
    ++ClassRecord(slot, objClass).objCount;
}

void WINAPI BDM_DecCount(int slot, int objClass)
{
    --ClassRecord(slot, objClass).objCount;
}

LONG WINAPI BDM_GetCount(int slot, int objClass)
{
    return ClassRecord(slot, objClass).objCount;
}

// Looks at neither locks nor privacy; DM_ObjDestroy does that for clients. Null and empty records
// are passed over without an error.
short WINAPI BDM_ObjDestroy(DMRec* object)
{
    if (!object || object->Class() == DMCLASS_BASE)
        return 0;
    return MethodOf(object->Class(), &DMClassMethods::ObjDestroy)(object);
}

DMRec* WINAPI BDM_ObjCopy(const DMRec* object, DM_HANDLE heap, BOOL allowPrivate, LONG index, WORD flags, WORD info,
                          const DMRec* parent)
{
    // No error is reported, so a caller has to tell this null from a failed copy by itself.
    if (object->IsPrivate() && !allowPrivate)
        return nullptr;
    // 0 stands for the source's own word: a source with 3 is copied with 3 if 0 is passed, and
    // with 5 if 5 is passed. A copy with 0 cannot be asked for unless the source has it.
    const WORD copyInfo = info != 0 ? info : object->info;
    return MethodOf(object->Class(), &DMClassMethods::ObjCopy)(object, heap, index, flags, copyInfo, parent);
}

BOOL WINAPI BDM_IsObjCopyable(const DMRec* object, DM_HANDLE targetTask, WORD reportFlags)
{
    return MethodOf(object->Class(), &DMClassMethods::ObjIsCopyable)(object, targetTask, reportFlags);
}

BOOL WINAPI BDM_IsObjRemappable(const DMRec* object, DM_HANDLE targetTask)
{
    return MethodOf(object->Class(), &DMClassMethods::ObjIsRemappable)(object, targetTask);
}

DMRec* WINAPI BDM_ObjRemap(const DMRec* object, DM_HANDLE targetTask, WORD reportFlags)
{
    // Tested before the dispatch, so it holds for a class with its own ObjRemap too.
    if (object->IsPrivate())
        return nullptr;
    return MethodOf(object->Class(), &DMClassMethods::ObjRemap)(object, targetTask, reportFlags);
}

short WINAPI BDM_ObjAddUser(DMRec* object, DMRec* user)
{
    return MethodOf(object->Class(), &DMClassMethods::ObjAddUser)(object, user);
}

short WINAPI BDM_ObjDropSource(DMRec* object, DMRec* source, BOOL query)
{
    return MethodOf(object->Class(), &DMClassMethods::ObjDropSource)(object, source, query);
}

short WINAPI BDM_ObjDropUser(DMRec* object, DMRec* user)
{
    return MethodOf(object->Class(), &DMClassMethods::ObjDropUser)(object, user);
}

DMRec* WINAPI BDM_ObjGetDF(const DMRec* object)
{
    return MethodOf(object->Class(), &DMClassMethods::ObjGetDF)(object);
}

DMRec* WINAPI BDM_ObjGetName(const DMRec* object, int kind)
{
    return MethodOf(object->Class(), &DMClassMethods::ObjGetName)(object, kind);
}

short WINAPI BDM_ObjSetName(DMRec* object, int kind, DWORD nameBlock, int classValue)
{
    // Takes the object's handle, where ObjGetName takes the record.
    return MethodOf(object->Class(), &DMClassMethods::ObjSetName)(object->self, kind, nameBlock, classValue);
}

DWORD WINAPI BDM_ObjGetSize(const DMRec* object, BOOL withParts)
{
    return MethodOf(object->Class(), &DMClassMethods::ObjGetSize)(object, withParts);
}

short WINAPI BDM_CurFilled(DM_HANDLE cursor, short value)
{
    // A bad handle is reported by DM_ObjGetClass, which answers -1. MethodOf then picks the base
    // method, and the result is 0.
    return MethodOf(DM_ObjGetClass(cursor), &DMClassMethods::CurFilled)(cursor, value);
}

short WINAPI BDM_ObjChange(const DMRec* object, const DMRec* other, short value, int flag)
{
    return MethodOf(object->Class(), &DMClassMethods::ObjChange)(object->self, HandleOf(other), value, flag);
}

short WINAPI BDM_DimUpdate(const DMRec* object, const DMRec* other, LONG first, LONG second, int flag)
{
    return MethodOf(object->Class(), &DMClassMethods::ObjDimUpdate)(object->self, HandleOf(other), first, second, flag);
}

DWORD WINAPI BDM_ObjGetViews(DM_HANDLE object, DM_HANDLE list, WORD first, DWORD second)
{
    const DMRec* const record = RequireObject(object, 15300);
    return record ? MethodOf(record->Class(), &DMClassMethods::ObjGetViewList)(object, list, first, second) : 0;
}

short WINAPI BDM_ObjSetDirty(DMRec* object, int dirty, int first, int second)
{
    // Private objects stay as they are, and their class is not told.
    if (object->IsPrivate())
        return 0;
    return MethodOf(object->Class(), &DMClassMethods::ObjSetDirty)(object, dirty, first, second);
}
