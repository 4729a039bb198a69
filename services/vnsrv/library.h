// What all of the library shares: its error reports, and the control block of each task.
#pragma once

#include "include/vnsrv_unchecked.h"

namespace vdm
{

constexpr dm::Reporter report{DMMODULE_SERVICES};

// The services' own messages, reported with DMERR_SERVICES.
enum Message : WORD
{
    MSG_SERVER_UNREACHABLE = 1,
    MSG_DEFAULT_DATABASE_TOO_OLD = 2,
    MSG_CAPTURE_NOT_CLOSED = 3,
    MSG_CAPTURE_NOT_OPENED = 4,
    MSG_NO_CAPTURE_FILE = 5,
    MSG_PROGRAM_NOT_SENT = 6,
    MSG_TEXT_NOT_SENT = 7,
    MSG_NO_RESPONSE = 8,
    MSG_EMPTY_TEXT = 9,
    MSG_START_NO_FILE = 10,
    MSG_START_NO_PATH = 11,
    MSG_START_NO_MEMORY = 12,
    MSG_START_FAILED = 13,
    MSG_NETWORK_FAILED = 14,
    MSG_BINDING_TOO_LONG = 15,
    MSG_DATA_FILE_NOT_FOUND = 16,
    MSG_NOT_REMAPPABLE = 17,
    MSG_BUSY = 18,
    MSG_NO_TASK = 75,
};

// The services' operations that internal failures name.
enum Operation : WORD
{
    OP_GET_DATA_FILE_LIST = 5,
    OP_UPDATE = 19,
    OP_ATTACH = 29,
};

// A failure of the network layer, the server or the capture file. False, for `return Serious(...)`.
bool Serious(Message message, DMERR_LOCATION location);

// The block of the task that the handle belongs to. A handle of no task's slot gets block 0.
VDM_CTRL_struct& ControlOf(DM_HANDLE handle);

// The record of a live object of the class; else null, with an argument error.
DMRec* CheckClass(DM_HANDLE handle, DM_OBJCLASS objClass, DM_MESSAGE message, DMERR_LOCATION location);
DMRec* CheckDatabase(DM_HANDLE handle, DMERR_LOCATION location);
DMRec* CheckDataFile(DM_HANDLE handle, DMERR_LOCATION location);

// The heap of a task, heap or view; else 0, with an argument error.
DM_HANDLE CheckHeap(DM_HANDLE handle, DMERR_LOCATION location);

// Gives an object its zero-filled data block; else null, with a report.
template <typename Data>
Data* AllocateData(DMRec* object, DMERR_LOCATION location)
{
    object->dataBlock = dm::AllocateBlock(object->heap, sizeof(Data)).Detach();
    if (object->dataBlock == 0)
        report.Pool(DMPOOL_NO_BLOCK, location);
    return dm::DataOf<Data>(object);
}

// The size of the record and its data block, and with `withParts` that of the given objects too.
DWORD SizeOf(const DMRec* object, BOOL withParts, std::initializer_list<const DMRec*> parts);

// A new list of an object's sources of one class, for ObjGetSrcList. Null sources are left out. 0 on failure.
DM_HANDLE MakeSourceList(int objClass, DM_HANDLE heap, std::initializer_list<DMRec*> sources, DMERR_LOCATION inCreation,
                         DMERR_LOCATION inInsertion);

// The answer of a user to a source that asks whether it may go.
bool MayLoseSource(const DMRec* user);

// The memory of `block`, which is taken from the heap when there is none; null, with a report, on failure.
char* KeptBuffer(DWORD& block, size_t size, DM_HANDLE heap, DMERR_LOCATION location);

// The heap for what a control block keeps: that of a transmission may go before the task does.
inline DM_HANDLE TaskHeapOf(const DMRec* object)
{
    return BDM_ObjDecodeHeap(object->Task());
}

VDMSchemaValueProc SchemaValueHook();

extern const DMClassMethods DATABASE_METHODS;
extern const DMClassMethods DATA_FILE_METHODS;
extern const DMClassMethods TRANSMISSION_METHODS;
extern const DMClassMethods RESPONSE_METHODS;

} // namespace vdm
