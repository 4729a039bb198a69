// DMObj, and the default of every class method.
#include "core/checks.h"
#include "core/lists/handle_list.h"
#include "core/names/names.h"
#include "core/object/class_table.h"
#include "core/records/record_table.h"

using namespace core;

namespace
{

// For the methods whose default is just an answer.
template <auto ANSWER, class Result, class... Arguments>
Result WINAPI Always(Arguments...)
{
    // The result and argument types are deduced from the table slot this is assigned to, so one
    // template fits methods of quite different shapes.
    return ANSWER;
}

// Prepares a task's record for one class, with an object list in the heap that BDM_ObjDecodeHeap
// finds for the task. Answers by the number of errors added.
short WINAPI ClassInit(DM_HANDLE task, int objClass)
{
    const ErrorCounter errors;
    CLASS_REC_struct& record = *BDM_ClassGetCRT(task, objClass);
    record.objList = BDM_HandleListCreate(objClass, REFERENCE_LIST, DMOBJ_PRIVATE, BDM_ObjDecodeHeap(task), 0, 0);
    record.shortDir = nullptr;
    record.longDir = nullptr;
    Failed(!record.objList, DMOP_HANDLE_LIST_CREATE, 15900);
    return errors.Added();
}

// DM_ObjCopy asks ObjIsCopyable first, whose default is FALSE, so this is reached by going
// straight to BDM_ObjCopy or by a class that overrides only that answer.
DMRec* WINAPI ObjCopy(const DMRec*, DM_HANDLE, LONG, WORD, WORD, const DMRec*)
{
    report.Argument(DMMSG_NOT_COPYABLE, 15903);
    return nullptr;
}

// The list is made when the first user arrives. It allows repeats, so a user added twice and
// dropped once is still listed once.
short WINAPI ObjAddUser(DMRec* object, DMRec* user)
{
    // A child has no room for users: its link is its parent.
    if (object->IsChild())
        return 0;
    const ErrorCounter errors;
    if (!object->link)
        object->link = BDM_HandleListCreate(DMCLASS_BASE, DMLIST_REPEATS, DMOBJ_PRIVATE, object->heap, object->self, 0);
    if (!Failed(!object->link, DMOP_HANDLE_LIST_CREATE, 15901))
        Failed(BDM_HandleListInsert(object->link, -1, user, FALSE) != 0, DMOP_HANDLE_LIST_INSERT, 15902);
    return errors.Added();
}

short WINAPI ObjDropUser(DMRec* object, DMRec* user)
{
    // Users() is asked rather than `link`, which in a child is the parent. A user that is not
    // listed is no error.
    DMRec* const users = object->Users();
    const LONG position = users ? BDM_HandleListLookup(users, 0, -1, user, FALSE) : DM_NOT_FOUND;
    if (position == DM_NOT_FOUND)
        return 0;
    return CountErrors(
        [&] { Failed(BDM_HandleListDelete(users, position, 1, FALSE, FALSE) != 0, DMOP_HANDLE_LIST_DELETE, 15904); });
}

DM_HANDLE WINAPI ObjGetSrcList(DM_HANDLE, int objClass, DM_HANDLE heap)
{
    // Matches the default source count of 0 with an empty list. release() hands it to the caller;
    // its owner here would otherwise destroy it on return.
    return HandleOf(CreateAnswerList(objClass, REFERENCE_LIST, heap, 15905).release());
}

DMRec* WINAPI ObjGetName(const DMRec* object, int kind)
{
    return NameRecordOf(object, kind);
}

DWORD WINAPI ObjGetViewList(DM_HANDLE, DM_HANDLE list, WORD, DWORD)
{
    return list;
}

short WINAPI ObjSetDirty(DMRec* object, int, int, int)
{
    // Set whatever the arguments say; this default does not clear the flag.
    object->classFlags |= DMOBJ_DIRTY;
    return 0;
}

// MethodOf falls back on this table without a test for null, so a slot left out here would be
// called as a null pointer.
constexpr DMClassMethods DEFAULT_METHODS = {
    .ClassInit = ClassInit,
    .ObjDestroy = dm::DestroyAs<DMObj>,
    .ObjCopy = ObjCopy,
    .ObjIsCopyable = Always<FALSE>,
    .ObjIsRemappable = Always<FALSE>,
    .ObjRemap = DMObj::ObjRemap,
    .ObjAddUser = ObjAddUser,
    .ObjDropSource = Always<0>,
    .ObjDropUser = ObjDropUser,
    .ObjGetSrcCnt = Always<0>,
    .ObjGetSrcList = ObjGetSrcList,
    .ObjGetDF = Always<nullptr>,
    .ObjGetName = ObjGetName,
    .ObjSetName = SetNameInNameRecord,
    .ObjGetSize = Always<sizeof(DMRec)>,
    .CurFilled = Always<0>,
    .ObjChange = Always<0>,
    .ObjDimUpdate = Always<0>,
    .ObjGetViewList = ObjGetViewList,
    .ObjSetDirty = ObjSetDirty,
    .ObjGetAggLabel = Always<nullptr>,
    .ObjGetAggLabels = Always<0>,
    .ObjGetAggNANCtrl = Always<-1>,
    .ObjGetAggSpec = Always<nullptr>,
    .ObjGetAggType = Always<0xFFFF>,
};

} // namespace

void core::RegisterBaseClass()
{
    BDM_ClassInit(DMCLASS_BASE, &DEFAULT_METHODS);
}

void WINAPI DMObj_Construct(DMRec* record, DM_HANDLE heap)
{
    record->classFlags = DMCLASS_ALLOCATED;
    record->info = 0;
    record->dataBlock = 0;
    record->link = nullptr;
    record->classData = 0;
    SetEverListed(record, false);
    // With 0 the record keeps the heap it already names.
    if (heap != 0)
        record->heap = heap;
}

void WINAPI DMObj_Destruct(DMRec* record)
{
    // Cleared before it is freed, so a second call finds nothing to free.
    const DWORD block = std::exchange(record->dataBlock, 0);
    if (block == 0)
        return;
    // The block is either a record set, which is freed within the record's own heap, or a plain
    // allocation.
    if (Heap_RecordHandle(block))
        Heap_RecordFree(BDM_HeapGetHMHeap(record->heap), block);
    else
        Heap_Free(block);
}

DMRec* WINAPI DMObj_ObjRemap(const DMRec* object, DM_HANDLE targetTask, WORD reportFlags)
{
    if (!BDM_IsObjRemappable(object, targetTask) || !object->IsNamed())
        return nullptr;
    const DWORD shortName = BDM_ObjGetName(object, DMSL_SHORT)->dataBlock;
    // Looked up among all classes of the task, so that a namesake of another class is noticed. It
    // is no match, but is worth an error if the caller wants reports; a missing name gives null
    // without one.
    DMRec* const namesake = BDM_ObjLookup(dm::SlotOf(targetTask), DMCLASS_TASK, DMSL_SHORT, shortName);
    if (!namesake || namesake->Class() == object->Class())
        return namesake;
    if (reportFlags != 0)
        BDM_Error(DMERR_CORE, DMOP_CLASS_GET_DIR, DMMODULE_GRID, 15910, DMSEV_INTERNAL, reportFlags);
    return nullptr;
}
