// The data manager's entries for the system's own libraries. They take records where the public entries take handles
// and trust their caller: a `heap` is a real heap handle (see BDM_ObjDecodeHeap), a `slot` is a task slot and not a
// task handle, an `index` is as for DMObj's `new`. They still report internal failures; a `short` is an error count.
#pragma once

#include "include/vncore_messages.h"
#include "include/vncore_records.h"

// A nonzero answer refuses the new task.
using DMTaskRegisterProc = short(WINAPI*)(DM_HANDLE task);
// With `query` the task asks to deregister and 0 vetoes; without, it is going and the answer is not read.
using DMTaskEventProc = BOOL(WINAPI*)(DM_HANDLE task, BOOL query);

constexpr UINT WM_DM_SPY = 31999;

// Mode bits of BDM_ObjTaskMsg. With none of them the message is posted.
constexpr WORD DMTASKMSG_ASK = 0x1; // a nonzero answer stops the sending
constexpr WORD DMTASKMSG_SEND = 0x2;
constexpr WORD DMTASKMSG_OWN_TASK = 0x4;
constexpr WORD DMTASKMSG_OTHER_TASKS = 0x8;

extern "C" {
// Sibling libraries. Instance 0 clears the registration.
DMTaskEventProc WINAPI BDM_RegisterVDM(HINSTANCE instance, UINT_PTR reserved, DMTaskRegisterProc onRegister,
                                       DMTaskEventProc onEvent);
DMTaskEventProc WINAPI BDM_RegisterEDM(HINSTANCE instance, UINT_PTR reserved, DMTaskRegisterProc onRegister,
                                       DMTaskEventProc onEvent);
DMTaskEventProc WINAPI BDM_RegisterDDM(HINSTANCE instance, UINT_PTR reserved, DMTaskRegisterProc onRegister,
                                       DMTaskEventProc onEvent);
UINT_PTR WINAPI BDM_RegisterVDC(HINSTANCE instance, UINT_PTR reserved1, UINT_PTR reserved2, UINT_PTR reserved3);
HINSTANCE WINAPI BDM_GetBDMInstance();
HINSTANCE WINAPI BDM_GetVDMInstance();
HINSTANCE WINAPI BDM_GetEDMInstance();
HINSTANCE WINAPI BDM_GetDDMInstance();
HINSTANCE WINAPI BDM_GetVDCInstance();

// Reports. A kind whose library is not registered pushes nothing.
short WINAPI BDM_Error(short kind, WORD message, WORD module, DMERR_LOCATION location, LONG severity, LONG flags);
short WINAPI BDM_LoadString(UINT id, char* buffer, WORD size);

// Window messages.
BOOL WINAPI BDM_SpySetLink(UINT_PTR reserved, HWND window);
HWND WINAPI BDM_SpyGetLink(int slot);
LRESULT WINAPI BDM_SpyMsg(DM_HANDLE handle, WORD wParam, LPARAM lParam);
BOOL WINAPI BDM_PostAndPeek(HWND window, WORD message, WPARAM wParam, LPARAM lParam, short tries);
BOOL WINAPI BDM_ObjTaskMsg(DM_HANDLE task, WORD message, WPARAM wParam, DM_HANDLE object, WORD mode);

// Always null.
void* WINAPI BDM_GetDM0Addr();
void* WINAPI BDM_GetTimeAddr();
void* WINAPI BDM_GetTimeBuf();

// Handles and records (and BDM_HndGetPtr, in vncore_records.h).
int WINAPI BDM_HDecompose(DM_HANDLE handle, LONG* index);
DMRec* WINAPI BDM_GetDMObj(int slot, LONG index);
DMRec* WINAPI BDM_GetLocalDMObj(LONG index); // in the calling process's task
BOOL WINAPI BDM_AllocHandle(int slot, LONG index);
BOOL WINAPI BDM_IsNTaskValid(int slot);
int WINAPI BDM_ObjGetClass(int slot, LONG index);

// Tasks.
// A further task beside the process's own, which DM_TaskLookup never finds. `hostTask` must be above 1.
DM_HANDLE WINAPI BDM_TaskRegisterExtra(DWORD hostTask, HWND hostWindow);
short WINAPI BDM_TaskDeregister(DM_HANDLE task, BOOL* refused);
TASK_REC_struct* WINAPI BDM_TaskGetTaskTable(DM_HANDLE task);
DMRec* WINAPI BDM_TaskGetWalkList(DM_HANDLE task);
short WINAPI BDM_TaskCleanWalkList(DM_HANDLE task);
WORD WINAPI BDM_TaskGetSeqNum(DM_HANDLE task);
WORD WINAPI BDM_TaskIncSeqNum(DM_HANDLE task);
void WINAPI BDM_TaskCaptureActivate(int slot, BOOL on);
BOOL WINAPI BDM_TaskSetEdgeNode(DM_HANDLE object);
void WINAPI BDM_TaskSetObjUsed(DM_HANDLE object);
void WINAPI BDM_TaskReportHeapUse(DM_HANDLE task);

// Classes. Entry 0 of the class table holds the defaults, for a class that wants to call one.
void WINAPI BDM_ClassInit(int objClass, const DMClassMethods* methods);
DMClassMethods* WINAPI BDM_GetObjTable();
CLASS_REC_struct* WINAPI BDM_ClassGetCRT(DM_HANDLE task, int objClass);
DMRec* WINAPI BDM_ClassGetDir(int slot, int objClass, int kind);
void WINAPI BDM_IncCount(int slot, int objClass);
void WINAPI BDM_DecCount(int slot, int objClass);
LONG WINAPI BDM_GetCount(int slot, int objClass);

// Objects of any class.
DMRec* WINAPI BDM_IsObj(DM_HANDLE handle);
BOOL WINAPI BDM_IsObjLocked(const DMRec* object);
BOOL WINAPI BDM_IsObjXrefable(const DMRec* object);  // can it have users? Null cannot.
BOOL WINAPI BDM_AreUsersLocked(const DMRec* object); // reports a child or private object and answers TRUE
BOOL WINAPI BDM_IsObjCopyable(const DMRec* object, DM_HANDLE targetTask, WORD reportFlags);
BOOL WINAPI BDM_IsObjRemappable(const DMRec* object, DM_HANDLE targetTask);
DMRec* WINAPI BDM_ObjCopy(const DMRec* object, DM_HANDLE heap, BOOL allowPrivate, LONG index, WORD flags, WORD info,
                          const DMRec* parent);
DMRec* WINAPI BDM_ObjRemap(const DMRec* object, DM_HANDLE targetTask, WORD reportFlags);
short WINAPI BDM_ObjDestroy(DMRec* object); // also takes null, and frees a record that is merely taken
short WINAPI BDM_ObjAddUser(DMRec* object, DMRec* user);
short WINAPI BDM_ObjDropUser(DMRec* object, DMRec* user);
short WINAPI BDM_ObjDropSource(DMRec* object, DMRec* source, BOOL query);
short WINAPI BDM_ObjDerefAll(DM_HANDLE object, DM_HANDLE usersList);
DMRec* WINAPI BDM_ObjGetDF(const DMRec* object);
DWORD WINAPI BDM_ObjGetSize(const DMRec* object, BOOL withParts);
short WINAPI BDM_CurFilled(DM_HANDLE cursor, short value);
short WINAPI BDM_ObjChange(const DMRec* object, const DMRec* other, short value, int flag);
short WINAPI BDM_DimUpdate(const DMRec* object, const DMRec* other, LONG first, LONG second, int flag);
DWORD WINAPI BDM_ObjGetViews(DM_HANDLE object, DM_HANDLE list, WORD first, DWORD second);
short WINAPI BDM_ObjSetDirty(DMRec* object, int dirty, int first, int second);
DM_HANDLE WINAPI BDM_ObjGetHeap(DM_HANDLE object);
DM_HANDLE WINAPI BDM_ObjDecodeHeap(DM_HANDLE taskHeapOrView);

// Heaps. `kind` is the class of the heap's owner. The record after a heap is its object list.
DMRec* WINAPI BDM_IsHeap(DM_HANDLE handle);
DMRec* WINAPI BDM_HeapCreate(int slot, DWORD initialSize, int kind, LONG index, DM_HANDLE parent);
DWORD WINAPI BDM_HeapGetHMHeap(DM_HANDLE heap); // the pool behind it

// Handle lists.
DMRec* WINAPI BDM_IsHandleList(DM_HANDLE handle);
DMRec* WINAPI BDM_HandleListCreate(int elementClass, WORD listFlags, WORD objFlags, DM_HANDLE heap, DM_HANDLE parent,
                                   LONG index);
short WINAPI BDM_HandleListInsert(DMRec* list, LONG position, DMRec* element, BOOL addUser);
short WINAPI BDM_HandleListInsertNulls(DMRec* list, LONG position, LONG count);
short WINAPI BDM_HandleListReplace(DMRec* list, LONG n, DMRec* element, BOOL addUser, BOOL destroyOld);
short WINAPI BDM_HandleListDelete(DMRec* list, LONG start, LONG count, BOOL dropUsers, BOOL destroyOwned);
LONG WINAPI BDM_HandleListLookup(const DMRec* list, LONG start, LONG count, const DMRec* element, BOOL report);
DMRec* WINAPI BDM_HandleListExtract(const DMRec* list, LONG start, LONG count, int elementClass, BOOL copyChildren,
                                    DM_HANDLE heap);
LONG WINAPI BDM_HandleListGetCount(const DMRec* list);
DMRec* WINAPI BDM_HandleListGetNth(const DMRec* list, LONG n);
int WINAPI BDM_HandleListGetRestrict(const DMRec* list);

// Text lines. A null line reads as an empty one.
DMRec* WINAPI BDM_IsTextLine(DM_HANDLE handle);
DMRec* WINAPI BDM_TextLineCreate(const char* string, DWORD reserved, DM_HANDLE heap, DM_HANDLE parent, WORD objFlags,
                                 LONG index);
DMRec* WINAPI BDM_TextLineChildCreate(const char* string, DWORD reserved, DMRec* list, LONG position);
WORD WINAPI BDM_TextLineGetCharCount(const DMRec* line);
WORD WINAPI BDM_TextLineGetLength(const DMRec* line);
short WINAPI BDM_TextLineReplaceStr(DMRec* line, const char* string);
short WINAPI BDM_TextLineReplaceText(DMRec* line, const DMRec* sourceLine);
short WINAPI BDM_TextLineTruncate(DMRec* line, short charCount);
short WINAPI BDM_TextLineExtractStr(const DMRec* line, char* buffer, DWORD length);
short WINAPI BDM_TextLineExtractStrEscChar(const DMRec* line, char escaped, char* buffer, DWORD length);

// Texts and scripts. A null text reads as one empty line.
DMRec* WINAPI BDM_IsText(DM_HANDLE handle);
DMRec* WINAPI BDM_IsScript(DM_HANDLE handle);
DMRec* WINAPI BDM_ScriptCreate(const char* string, DWORD reserved, DM_HANDLE heap, DM_HANDLE parent, WORD objFlags,
                               LONG index);
short WINAPI BDM_ScriptInsertStr(DMRec* script, LONG position, const char* string, DWORD reserved);
short WINAPI BDM_ScriptInsertText(DMRec* script, LONG position, const DMRec* source);
short WINAPI BDM_TextDelete(DMRec* text, LONG start, LONG count);
short WINAPI BDM_TextReplaceStr(DMRec* text, LONG line, const char* string, DWORD reserved);
DMRec* WINAPI BDM_TextExtractScript(const DMRec* text, LONG start, LONG count, DM_HANDLE heap);
DMRec* WINAPI BDM_TextExtractText(const DMRec* text, LONG start, LONG count, DM_HANDLE heap);
LONG WINAPI BDM_TextGetCount(const DMRec* text);
DMRec* WINAPI BDM_TextGetTextLine(const DMRec* text, LONG n);
LONG WINAPI BDM_TextGetLength(const DMRec* text, LONG start, LONG count);
LONG WINAPI BDM_TextGetCharCount(const DMRec* text, LONG start, LONG count);
BOOL WINAPI BDM_IsTextRangeLocked(const DMRec* text, LONG start, LONG count);
// Answers 1 for a null text, a `length` above DMTEXT_MAXLINE or a line that could not be read.
short WINAPI BDM_TextExtractStr(const DMRec* text, LONG start, LONG count, char* buffer, DWORD length);
// The form for a quoted server argument: apostrophes escaped (backslashes are not), "-" at the line ends.
// Running out of room is no error; a continued line takes its escaped characters plus three.
short WINAPI BDM_TextExtractPVNStr(const DMRec* text, LONG start, LONG count, char* buffer, DWORD length);

// Data lists.
DMRec* WINAPI BDM_IsDataList(DM_HANDLE handle);
DMRec* WINAPI BDM_DataListCreate(DM_HANDLE heap, WORD objFlags, WORD listFlags, WORD capacity, LONG index,
                                 DM_HANDLE parent);
short WINAPI BDM_DataListDelete(DMRec* list, LONG start, LONG count, BOOL dropUsers, BOOL destroyOwned);
short WINAPI BDM_DataListExpand(DMRec* list, LONG position, LONG count, DM_DATA value);
DMRec* WINAPI BDM_DataListExtract(const DMRec* list, LONG start, LONG count, BOOL copyChildren, DM_HANDLE heap);
LONG WINAPI BDM_DataListGetCount(const DMRec* list);
short WINAPI BDM_DataListGetNth(const DMRec* list, LONG n, DM_DATA* value);
short WINAPI BDM_DataListInsert(DMRec* list, LONG position, DM_DATA value, BOOL addUser);
LONG WINAPI BDM_DataListLookup(const DMRec* list, LONG start, LONG count, DM_DATA value, BOOL report);
short WINAPI BDM_DataListReplace(DMRec* list, LONG n, DM_DATA value, BOOL addUser, BOOL destroyOld);

// Record lists.
DMRec* WINAPI BDM_IsRecordList(DM_HANDLE handle);
DMRec* WINAPI BDM_RecordListCreate(WORD listFlags, WORD width, DM_HANDLE heap, WORD objFlags, WORD capacity,
                                   DM_HANDLE parent, LONG index);
short WINAPI BDM_RecordListDelete(DMRec* list, LONG start, LONG count);
LONG WINAPI BDM_RecordListGetCount(const DMRec* list);
short WINAPI BDM_RecordListGetNth(const DMRec* list, LONG n, void* buffer);
WORD WINAPI BDM_RecordListGetWidth(const DMRec* list);
short WINAPI BDM_RecordListInsert(DMRec* list, LONG position, const void* bytes);
LONG WINAPI BDM_RecordListLookup(const DMRec* list, LONG start, LONG count, WORD keyOffset, short keyLength,
                                 const void* key, BOOL report);
short WINAPI BDM_RecordListReplace(DMRec* list, LONG n, const void* bytes);
short WINAPI BDM_RecordListResize(DMRec* list, LONG count, DWORD insertValue);

// Names. A name block is a pool block that holds a name's stored form; its receiver frees it or hands it on.
DWORD WINAPI BDM_NameValidate(const char* name, int kind, DM_HANDLE heap);
DWORD WINAPI BDM_NameCopy(const char* name, DM_HANDLE heap, int kind);
DMRec* WINAPI BDM_ObjLookup(int slot, int objClass, int kind, DWORD nameBlock);
DMRec* WINAPI BDM_ObjGetName(const DMRec* object, int kind);
short WINAPI BDM_ObjSetName(DMRec* object, int kind, DWORD nameBlock, int classValue);

// Name directories. Their entries are name records: the object is one (short) or two (long) records before.
DMRec* WINAPI BDM_IsDir(DM_HANDLE handle);
DMRec* WINAPI BDM_DirCreate(DM_HANDLE task, int kind);
short WINAPI BDM_DirDestroy(DMRec* directory);
short WINAPI BDM_DirInsert(DMRec* directory, DMRec* nameRecord);
short WINAPI BDM_DirDelete(DMRec* directory, const DMRec* nameRecord);
DMRec* WINAPI BDM_DirLookup(const DMRec* directory, const char* name);
LONG WINAPI BDM_DirSearch(const DMRec* directory, const DMRec* nameRecord);
LONG WINAPI BDM_DirGetCount(const DMRec* directory);
DMRec* WINAPI BDM_DirGetNth(const DMRec* directory, LONG n);
}
