/*
 * Connects the library to the data manager and holds what its parts share. Loading registers the
 * task event and the method tables of four classes, and an unload during the life of the process
 * takes them back. Each task slot has a control block, found through any handle of that task, and
 * the task event cleans it up when the task ends. The helpers check handles and report errors
 * under the caller's location number, add up object sizes and build source lists.
 */
#include "services/vnsrv/library.h"

#include "services/vnsrv/connection.h"
#include "services/vnsrv/database.h"

namespace vdm
{
namespace
{

// Indexed by task slot. Block 0 also serves handles and slot numbers outside the valid range.
VDM_CTRL_struct controlBlocks[DM_SLOT_COUNT];
VDMSchemaValueProc schemaValueHook = nullptr;

// Joining and leaving both walk this table, so a class added here is installed and withdrawn
// alike.
constexpr struct
{
    DM_OBJCLASS number;
    const DMClassMethods* methods;
} CLASSES[] = {
    {DMCLASS_XMIT, &TRANSMISSION_METHODS},
    {DMCLASS_RESPONSE, &RESPONSE_METHODS},
    {DMCLASS_DB, &DATABASE_METHODS},
    {DMCLASS_DF, &DATA_FILE_METHODS},
};

BOOL WINAPI VdmTaskEvent(DM_HANDLE task, BOOL query)
{
    if (!DM_IsTask(task))
        return FALSE;
    // A query changes nothing and only asks whether the task may end.
    if (!query)
    {
        // The entry is null for a task that never registered, which DBTeardown accepts. It also
        // clears the entry, so the object's destructor does not lower the count again.
        DBTeardown(ControlOf(task).dbObject);
        // The identity lies in the task's heap, which is about to go.
        ForgetIdentity(ControlOf(task));
    }
    // A task that still has waits pending gets FALSE, also after the cleanup above.
    return BDM_TaskGetTaskTable(task)->waitCount == 0;
}

void JoinDataManager(HINSTANCE instance)
{
    BDM_RegisterVDM(instance, 0, nullptr, VdmTaskEvent);
    for (const auto& [number, methods] : CLASSES)
        BDM_ClassInit(number, methods);
}

// The data manager may stay loaded, and must not call into a library that is gone.
void LeaveDataManager()
{
    constexpr DMClassMethods none;
    BDM_RegisterVDM(nullptr, 0, nullptr, nullptr);
    for (const auto& entry : CLASSES)
        BDM_ClassInit(entry.number, &none);
}

} // namespace

bool Serious(Message message, DMERR_LOCATION location)
{
    report.Refused(message, location, DMERR_SERVICES);
    return false;
}

VDM_CTRL_struct& ControlOf(DM_HANDLE handle)
{
    return *VDM_GETCTRLPTR(dm::SlotOf(handle));
}

DMRec* CheckClass(DM_HANDLE handle, DM_OBJCLASS objClass, DM_MESSAGE message, DMERR_LOCATION location)
{
    DMRec* const object = dm::ObjectOfClass(handle, objClass);
    if (!object)
        report.Argument(message, location);
    return object;
}

DMRec* CheckDatabase(DM_HANDLE handle, DMERR_LOCATION location)
{
    return CheckClass(handle, DMCLASS_DB, DMMSG_NOT_DATABASE, location);
}

DMRec* CheckDataFile(DM_HANDLE handle, DMERR_LOCATION location)
{
    return CheckClass(handle, DMCLASS_DF, DMMSG_NOT_DATA_FILE, location);
}

DM_HANDLE CheckHeap(DM_HANDLE handle, DMERR_LOCATION location)
{
    const DM_HANDLE heap = BDM_ObjDecodeHeap(handle);
    if (heap == 0)
        report.Argument(DMMSG_NO_HEAP, location);
    return heap;
}

DWORD SizeOf(const DMRec* object, BOOL withParts, std::initializer_list<const DMRec*> parts)
{
    DWORD size = sizeof(HANDLE_REC_struct) + Heap_AllocSize(object->dataBlock);
    for (const DMRec* part : parts)
    {
        // The list of users is measured without its parts, so the users' own sizes stay out of the
        // sum; the other parts are measured in full.
        if (withParts && part)
            size += BDM_ObjGetSize(part, part != object->Users());
    }
    return size;
}

DM_HANDLE MakeSourceList(int objClass, DM_HANDLE heap, std::initializer_list<DMRec*> sources, DMERR_LOCATION inCreation,
                         DMERR_LOCATION inInsertion)
{
    // The source given for DMCLASS_TASK need not be a task: a data file passes its database
    // object. The list is therefore made for the base class.
    const int elementClass = objClass == DMCLASS_TASK ? DMCLASS_BASE : objClass;
    dm::OwnedRecord list(BDM_HandleListCreate(elementClass, DMLIST_REPEATS | DMLIST_ONE_KIND, 0, heap, 0, 0));
    if (!list)
    {
        report.Internal(DMOP_HANDLE_LIST_CREATE, inCreation);
        return 0;
    }
    // A failed insertion drops the whole list through its owner, so the caller gets a complete
    // list or 0.
    for (DMRec* const source : sources)
    {
        if (source && BDM_HandleListInsert(list.get(), -1, source, TRUE) != 0)
        {
            report.Internal(DMOP_HANDLE_LIST_INSERT, inInsertion);
            return 0;
        }
    }
    return list.release()->self;
}

bool MayLoseSource(const DMRec* user)
{
    // A lock on the object itself or on one of its users is enough to refuse.
    return !BDM_IsObjLocked(user) && !BDM_AreUsersLocked(user);
}

char* KeptBuffer(DWORD& block, size_t size, DM_HANDLE heap, DMERR_LOCATION location)
{
    // An existing block is returned as it is and the size is ignored. A caller that needs more
    // room must first empty the block's handle.
    if (!Heap_GetAddress(block))
        block = dm::AllocateBlock(heap, size).Detach();
    if (block == 0)
        report.Pool(DMPOOL_NO_BLOCK, location);
    return static_cast<char*>(Heap_GetAddress(block));
}

VDMSchemaValueProc SchemaValueHook()
{
    return schemaValueHook;
}

} // namespace vdm

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* processEnding)
{
    if (reason == DLL_PROCESS_ATTACH)
        vdm::JoinDataManager(instance);
    else if (reason == DLL_PROCESS_DETACH && !processEnding)
        vdm::LeaveDataManager();
    return TRUE;
}

// The exit procedure of the 16-bit library, which keeps its ordinal.
extern "C" int WINAPI WEP(int)
{
    return 1;
}

int WINAPI VDM_GETAPIVERSION()
{
    return VDM_API_VERSION;
}

void WINAPI VDM_REGISTEREDM(VDMSchemaValueProc hook)
{
    // There is one hook for the whole library, and the latest registration replaces the one
    // before.
    vdm::schemaValueHook = hook;
}

VDM_CTRL_struct* WINAPI VDM_GETCTRLPTR(int slot)
{
    // Never null: slot 0, a negative slot and one at or past DM_SLOT_COUNT all give block 0.
    return &vdm::controlBlocks[slot > 0 && slot < DM_SLOT_COUNT ? slot : 0];
}

DMRec* WINAPI VDM_GETDEFERREDSCRIPT(int slot)
{
    return VDM_GETCTRLPTR(slot)->deferredScript;
}
