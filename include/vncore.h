// The client interface of the data manager (VNCORE.DLL): a store of objects named by 32-bit handles.
// Objects belong to the task that made them and go with it. Every entry checks its arguments and pushes what it
// refuses on the error stack. An entry that acts answers the number of entries it pushed (0 = success); one that makes
// or reads something answers 0, -1 or NA on failure.
//
// A `heap` argument is a task, a heap or a view. A `count` of -1 runs to the end, a `position` of -1 appends.
// Libraries that work on records or add object classes use vncore_unchecked.h and vncore_sibling.h.
#pragma once

#include <windows.h>

#include "include/dm_data.h"
#include "support/handles.h"

// Task slot (1 to 15) in bits 22-31, record index in bits 0-21. Index 0 is the task itself; 0 is no object.
using DM_HANDLE = DWORD;

enum DM_OBJCLASS : int
{
    DMCLASS_BASE = 0, // a free record; as a filter, any class
    DMCLASS_TASK = 1,
    DMCLASS_HEAP = 2,
    DMCLASS_TEXTLINE = 3,
    DMCLASS_HANDLELIST = 4,
    DMCLASS_EXTERNAL5 = 5,
    DMCLASS_EXTERNAL6 = 6,
    DMCLASS_EXTERNAL7 = 7,
    DMCLASS_EXTERNAL8 = 8,
    DMCLASS_EXTERNAL9 = 9,
    DMCLASS_VIEW = 10,
    DMCLASS_EDGE = 11,
    DMCLASS_EXTERNAL12 = 12,
    DMCLASS_CURSOR = 13,
    DMCLASS_SELECTION = 14,
    DMCLASS_DB = 15,
    DMCLASS_DF = 16,
    DMCLASS_XMIT = 17,
    DMCLASS_RESPONSE = 18,
    DMCLASS_RECORDLIST = 19,
    DMCLASS_EXTERNAL20 = 20,
    DMCLASS_DIR = 21,
    DMCLASS_DATALIST = 22,
    DMCLASS_EXTERNAL23 = 23,
    DMCLASS_EXTERNAL24 = 24,
    DMCLASS_ALLOCATED = 25, // a record that is taken but holds no object yet
};

enum DM_SLTYPE : int
{
    DMSL_OBJLIST = -1, // where allowed: the class's object list instead of a name directory
    DMSL_SHORT = 0,
    DMSL_LONG = 1,
};

// Object flags, above the class number in a record's `classFlags`.
constexpr WORD DMOBJ_CLASS_MASK = 0x03FF;
constexpr WORD DMOBJ_FLAG_MASK = 0xFC00;
constexpr WORD DMOBJ_WALKED = 0x0400;
constexpr WORD DMOBJ_DIRTY = 0x0800;
constexpr WORD DMOBJ_NAMED = 0x1000;
constexpr WORD DMOBJ_LOCKED = 0x2000;
constexpr WORD DMOBJ_CHILD = 0x4000;
constexpr WORD DMOBJ_PRIVATE = 0x8000;

// List flags, in a list's `info` word. A handle list keeps its element class in the bits below them.
constexpr WORD DMLIST_CHILDREN = 0x0400; // may hold children; set whenever DMLIST_ONE_KIND is not given
constexpr WORD DMLIST_ONE_KIND = 0x0800; // alone: no children at all; with DMLIST_CHILDREN: nothing but children
constexpr WORD DMLIST_OWNING = DMLIST_CHILDREN | DMLIST_ONE_KIND;
constexpr WORD DMLIST_SELF = 0x1000;       // may hold itself or its parent
constexpr WORD DMLIST_EMPTIES = 0x2000;    // handle and record lists: empty entries are allowed
constexpr WORD DMLIST_HANDLES = 0x2000;    // data lists: values may carry objects (always set)
constexpr WORD DMLIST_REPEATS = 0x4000;    // equal entries are allowed
constexpr WORD DMLIST_POSITIONAL = 0x8000; // insertions go where they are told

constexpr WORD DMSCRIPT_INFO = DMLIST_POSITIONAL | DMLIST_EMPTIES | DMLIST_OWNING | DMCLASS_TEXTLINE;
constexpr WORD DMTEXT_MAXLINE = 64999;
constexpr size_t DMNAME_MAXSHORT = 16;
constexpr size_t DMNAME_MAXLONG = 119;

// What the searches answer instead of a position.
constexpr LONG DM_NOT_FOUND = -1;
constexpr LONG DM_REFUSED = -2;

enum DM_CAPTUREMODE : int
{
    DMCAPTURE_OFF = 1,
    DMCAPTURE_ON = 2,
    DMCAPTURE_WHILE_WAITING = 3,
};

// Sent to the host window of a task whose deregistration was refused.
constexpr UINT WM_DM_DEREGISTER_REFUSED = WM_USER + 0x3005;

extern "C" {
// Tasks. A process has one; registering again answers it and moves its host window.
DM_HANDLE WINAPI DM_TaskRegister(UINT_PTR hostTask, HWND hostWindow);
short WINAPI DM_TaskDeregister(DM_HANDLE task);
DM_HANDLE WINAPI DM_TaskLookup();
BOOL WINAPI DM_IsTask(DM_HANDLE handle);
BOOL WINAPI DM_IsTaskWaiting(DM_HANDLE task);
HWND WINAPI DM_TaskGetHostWin(DM_HANDLE task);
HWND WINAPI DM_TaskGetHostChild(DM_HANDLE task);
DWORD WINAPI DM_TaskGetHostTask(DM_HANDLE task);
HCURSOR WINAPI DM_TaskSetCursor(DM_HANDLE task, HCURSOR cursor);
int WINAPI DM_TaskCaptureInput(DM_HANDLE task, int mode);

// Classes. An object passes a filter when its flags (or `info` word) under the mask equal the value.
BOOL WINAPI DM_IsClassValid(int objClass);
LONG WINAPI DM_ClassGetCount(DM_HANDLE task, int objClass, WORD flagValue, WORD flagMask);
DM_HANDLE WINAPI DM_ClassGetDir(int objClass, LONG start, LONG count, int kind, DM_HANDLE heap);
DM_HANDLE WINAPI DM_ClassGetObjList(int objClass, WORD flagValue, WORD flagMask, WORD infoValue, WORD infoMask,
                                    DM_HANDLE heap);
LONG WINAPI DM_ClassGetObjSize(DM_HANDLE task, int objClass, WORD flagValue, WORD flagMask, WORD infoValue,
                               WORD infoMask);
DM_HANDLE WINAPI DM_ClassGetNth(DM_HANDLE task, int objClass, int kind, LONG n);

// Objects of any class.
BOOL WINAPI DM_IsObj(DM_HANDLE handle);
BOOL WINAPI DM_IsObjChild(DM_HANDLE object);
BOOL WINAPI DM_IsObjDirty(DM_HANDLE object);
BOOL WINAPI DM_IsObjLocked(DM_HANDLE object);
BOOL WINAPI DM_IsObjPrivate(DM_HANDLE object);
BOOL WINAPI DM_IsObjCopyable(DM_HANDLE object);
BOOL WINAPI DM_IsObjEligible(DM_HANDLE object, int childClass);
int WINAPI DM_ObjGetClass(DM_HANDLE object);
WORD WINAPI DM_ObjGetInfo(DM_HANDLE object);
DM_HANDLE WINAPI DM_ObjGetTask(DM_HANDLE object);
DM_HANDLE WINAPI DM_ObjGetParent(DM_HANDLE object);
DM_HANDLE WINAPI DM_ObjGetHeap(DM_HANDLE object);
DWORD WINAPI DM_ObjGetSize(DM_HANDLE object, BOOL withParts);
DM_HANDLE WINAPI DM_ObjCopy(DM_HANDLE object, DM_HANDLE heap);
short WINAPI DM_ObjDestroy(DM_HANDLE object);
short WINAPI DM_ObjLock(DM_HANDLE object);
short WINAPI DM_ObjUnlock(DM_HANDLE object);
LONG WINAPI DM_ObjGetUserCount(DM_HANDLE object, int objClass);
DM_HANDLE WINAPI DM_ObjGetUserList(DM_HANDLE object, int objClass, DM_HANDLE heap);
LONG WINAPI DM_ObjGetSourceCount(DM_HANDLE object, int objClass);
DM_HANDLE WINAPI DM_ObjGetSourceList(DM_HANDLE object, int objClass, DM_HANDLE heap);

// Names. Only objects of a class with a name directory can have them.
BOOL WINAPI DM_IsNameValid(DM_HANDLE task, const char* name, int kind);
BOOL WINAPI DM_IsObjNamed(DM_HANDLE object);
DM_HANDLE WINAPI DM_ObjGetName(DM_HANDLE object, int kind);
short WINAPI DM_ObjSetName(DM_HANDLE object, const char* name, int kind, int classValue);
// Upper-cases `name` in place.
DM_HANDLE WINAPI DM_ObjLookup(DM_HANDLE task, int objClass, char* name, int kind, BOOL report);
DM_HANDLE WINAPI DM_ObjLookupNoUpper(DM_HANDLE task, int objClass, const char* name, int kind, BOOL report);
LONG WINAPI DM_ObjGetClassIndex(DM_HANDLE object, int kind);
LONG WINAPI DM_ObjGetTaskIndex(DM_HANDLE object, int kind);

// Heaps. Destroying one destroys every object in it.
BOOL WINAPI DM_IsHeap(DM_HANDLE handle);
DM_HANDLE WINAPI DM_HeapCreate(DM_HANDLE task, DWORD initialSize);
short WINAPI DM_HeapDestroy(DM_HANDLE heap, BOOL force);
short WINAPI DM_HeapCompact(DM_HANDLE heap);
DWORD WINAPI DM_HeapGetSize(DM_HANDLE heap);
LONG WINAPI DM_HeapGetCount(DM_HANDLE heap, int objClass, WORD flagValue, WORD flagMask);
DM_HANDLE WINAPI DM_HeapGetObjList(DM_HANDLE heap, int objClass, WORD flagValue, WORD flagMask, DM_HANDLE targetHeap);

// Handle lists: ordered references to objects. Element 0 is an empty entry.
BOOL WINAPI DM_IsHandleList(DM_HANDLE handle);
DM_HANDLE WINAPI DM_HandleListCreate(int elementClass, WORD listFlags, DM_HANDLE heap);
DM_HANDLE WINAPI DM_HandleListChildCreate(int elementClass, WORD listFlags, DM_HANDLE parent, LONG position);
short WINAPI DM_HandleListDestroy(DM_HANDLE list);
LONG WINAPI DM_HandleListGetCount(DM_HANDLE list);
DM_HANDLE WINAPI DM_HandleListGetNth(DM_HANDLE list, LONG n);
int WINAPI DM_HandleListGetRestrict(DM_HANDLE list);
short WINAPI DM_HandleListInsert(DM_HANDLE list, LONG position, DM_HANDLE element);
short WINAPI DM_HandleListInsertNulls(DM_HANDLE list, LONG position, LONG count);
short WINAPI DM_HandleListReplace(DM_HANDLE list, LONG n, DM_HANDLE element);
short WINAPI DM_HandleListDelete(DM_HANDLE list, LONG start, LONG count);
LONG WINAPI DM_HandleListLookup(DM_HANDLE list, LONG start, LONG count, DM_HANDLE element, BOOL report);
DM_HANDLE WINAPI DM_HandleListExtract(DM_HANDLE list, LONG start, LONG count, int elementClass, BOOL copyChildren,
                                      DM_HANDLE heap);

// Text lines. A length is the character count plus one. Pass 0 for `reserved`.
BOOL WINAPI DM_IsTextLine(DM_HANDLE handle);
DM_HANDLE WINAPI DM_TextLineCreate(const char* string, DWORD reserved, DM_HANDLE heap);
DM_HANDLE WINAPI DM_TextLineChildCreate(const char* string, DWORD reserved, DM_HANDLE list, LONG position);
short WINAPI DM_TextLineDestroy(DM_HANDLE line);
LONG WINAPI DM_TextLineGetCharCount(DM_HANDLE line);
WORD WINAPI DM_TextLineGetLength(DM_HANDLE line);
short WINAPI DM_TextLineReplaceStr(DM_HANDLE line, const char* string);
short WINAPI DM_TextLineReplaceText(DM_HANDLE line, DM_HANDLE sourceLine);
short WINAPI DM_TextLineSearch(DM_HANDLE line, short start, short count, const char* pattern);
short WINAPI DM_TextLineTruncate(DM_HANDLE line, short charCount);
short WINAPI DM_TextLineExtractStr(DM_HANDLE line, char* buffer, DWORD length);

// Texts. A text is a text line or a script; a script is a handle list that owns its lines.
BOOL WINAPI DM_IsText(DM_HANDLE handle);
BOOL WINAPI DM_IsScript(DM_HANDLE handle);
DM_HANDLE WINAPI DM_TextCreate(const char* string, DWORD reserved, DM_HANDLE heap);
DM_HANDLE WINAPI DM_ScriptCreate(const char* string, DWORD reserved, DM_HANDLE heap);
DM_HANDLE WINAPI DM_TextChildCreate(const char* string, DWORD reserved, DM_HANDLE list, LONG position);
short WINAPI DM_TextDestroy(DM_HANDLE text);
LONG WINAPI DM_TextGetCount(DM_HANDLE text);
DM_HANDLE WINAPI DM_TextGetTextLine(DM_HANDLE text, LONG n);
LONG WINAPI DM_TextGetLength(DM_HANDLE text, LONG start, LONG count);
LONG WINAPI DM_TextGetCharCount(DM_HANDLE text, LONG start, LONG count);
BOOL WINAPI DM_IsTextRangeLocked(DM_HANDLE text, LONG start, LONG count);
// These two leave out the empty entries of a script.
DM_HANDLE WINAPI DM_TextExtractText(DM_HANDLE text, LONG start, LONG count, DM_HANDLE heap);
DM_HANDLE WINAPI DM_TextExtractScript(DM_HANDLE text, LONG start, LONG count, DM_HANDLE heap);
// Joins lines with line feeds. A `length` above DMTEXT_MAXLINE is cut to that, which counts as an error.
short WINAPI DM_TextExtractStr(DM_HANDLE text, LONG start, LONG count, char* buffer, DWORD length);
short WINAPI DM_TextDelete(DM_HANDLE text, LONG start, LONG count);
short WINAPI DM_TextTruncate(DM_HANDLE text, LONG start, LONG count, short charCount);
short WINAPI DM_TextReplaceStr(DM_HANDLE text, LONG line, const char* string, DWORD reserved);
short WINAPI DM_TextReplaceText(DM_HANDLE text, LONG start, DM_HANDLE source);
// Finds the first line that equals the string as a whole.
LONG WINAPI DM_TextSearch(DM_HANDLE text, LONG start, LONG count, const char* string);
short WINAPI DM_ScriptInsertStr(DM_HANDLE script, LONG position, const char* string, DWORD reserved);
short WINAPI DM_ScriptInsertText(DM_HANDLE script, LONG position, DM_HANDLE source);

// Data values that carry an object. Plain values are vnvalue's business.
DM_DATA WINAPI DM_DataFromHandle(DM_HANDLE object);
DM_DATA* WINAPI DM_PDataFromHandle(DM_HANDLE object, DM_DATA* value);
DM_HANDLE WINAPI DM_DataToHandle(DM_DATA value);
DM_HANDLE WINAPI DM_PDataToHandle(const DM_DATA* value);
BOOL WINAPI DM_IsDataText(DM_DATA value);
BOOL WINAPI DM_PIsDataText(const DM_DATA* value);
DM_DATA WINAPI DM_DataCopy(DM_DATA value, DM_HANDLE heap);
DM_DATA* WINAPI DM_PDataCopy(const DM_DATA* source, DM_DATA* destination, DM_HANDLE heap);

// Data lists. Values are equal when their bytes are.
BOOL WINAPI DM_IsDataList(DM_HANDLE handle);
DM_HANDLE WINAPI DM_DataListCreate(WORD listFlags, DM_HANDLE heap);
short WINAPI DM_DataListDestroy(DM_HANDLE list);
short WINAPI DM_DataListDelete(DM_HANDLE list, LONG start, LONG count);
short WINAPI DM_DataListExpand(DM_HANDLE list, LONG position, LONG count, DM_DATA value);
DM_HANDLE WINAPI DM_DataListExtract(DM_HANDLE list, LONG start, LONG count, BOOL copyChildren, DM_HANDLE heap);
LONG WINAPI DM_DataListGetCount(DM_HANDLE list);
short WINAPI DM_DataListGetNth(DM_HANDLE list, LONG n, DM_DATA* value);
short WINAPI DM_DataListInsert(DM_HANDLE list, LONG position, DM_DATA value);
LONG WINAPI DM_DataListLookup(DM_HANDLE list, LONG start, LONG count, DM_DATA value, BOOL report);
short WINAPI DM_DataListReplace(DM_HANDLE list, LONG n, DM_DATA value);

// Record lists: byte records of one width. Null bytes stand for a record of zeros.
BOOL WINAPI DM_IsRecordList(DM_HANDLE handle);
DM_HANDLE WINAPI DM_RecordListCreate(WORD listFlags, WORD width, DM_HANDLE heap);
short WINAPI DM_RecordListDestroy(DM_HANDLE list);
short WINAPI DM_RecordListDelete(DM_HANDLE list, LONG start, LONG count);
DM_HANDLE WINAPI DM_RecordListExtract(DM_HANDLE list, LONG start, LONG count, DM_HANDLE heap);
LONG WINAPI DM_RecordListGetCount(DM_HANDLE list);
short WINAPI DM_RecordListGetNth(DM_HANDLE list, LONG n, void* buffer);
WORD WINAPI DM_RecordListGetWidth(DM_HANDLE list);
short WINAPI DM_RecordListInsert(DM_HANDLE list, LONG position, const void* bytes);
LONG WINAPI DM_RecordListLookup(DM_HANDLE list, LONG start, LONG count, WORD keyOffset, short keyLength,
                                const void* key, BOOL report);
short WINAPI DM_RecordListReplace(DM_HANDLE list, LONG n, const void* bytes);
}

namespace dm
{

// An object may have gone already, with its task or its heap.
inline void DestroyIfAlive(DM_HANDLE object)
{
    if (DM_IsObj(object))
        DM_ObjDestroy(object);
}

// Owns a public object.
using OwnedHandle = Owned<DM_HANDLE, DestroyIfAlive>;

} // namespace dm
