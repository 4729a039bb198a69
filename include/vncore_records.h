// The records behind the data manager's handles, and the table through which classes supply their operations.
// Shared with the sibling libraries, which build objects of their own classes in these records.
#pragma once

#include "include/vncore.h"

constexpr int DM_SLOT_SHIFT = 22;
constexpr DWORD DM_INDEX_MASK = 0x003FFFFF;
constexpr int DM_SLOT_COUNT = 16;  // slot 0 is no task
constexpr int DM_CLASS_COUNT = 25; // classes 0 to 24

namespace dm
{

constexpr int SlotOf(DM_HANDLE handle)
{
    return static_cast<int>(handle >> DM_SLOT_SHIFT);
}

constexpr LONG IndexOf(DM_HANDLE handle)
{
    return static_cast<LONG>(handle & DM_INDEX_MASK);
}

constexpr DM_HANDLE TaskOf(DM_HANDLE handle)
{
    return handle & ~DM_INDEX_MASK;
}

constexpr DM_HANDLE MakeHandle(int slot, LONG index = 0)
{
    return static_cast<DM_HANDLE>(slot) << DM_SLOT_SHIFT | static_cast<DM_HANDLE>(index);
}

} // namespace dm

struct HANDLE_REC_struct;
using DMRec = HANDLE_REC_struct;

// The record behind a handle, whatever it holds; null when the task's table has no such record.
extern "C" DMRec* WINAPI BDM_HndGetPtr(DM_HANDLE handle);

// A record's address kept in four bytes on every build: it stores the record's handle. Use it wherever a record or a
// pool block refers to a record. It reads and assigns like a `DMRec*`; `RecRef{}` is null.
struct RecRef
{
    DM_HANDLE handle;

    RecRef() = default;
    RecRef(const DMRec* record);

    DMRec* get() const { return handle != 0 ? BDM_HndGetPtr(handle) : nullptr; }
    DMRec* operator->() const { return get(); }
    operator DMRec*() const { return get(); }
};

// An object is its record. Records never move, and a freed one is reused at once.
// A named object holds three in a row: itself, its short-name record and its long-name record.
struct HANDLE_REC_struct
{
    DWORD classFlags; // class number and DMOBJ_ flags
    WORD info;        // the class's own word
    DWORD dataBlock;  // pool block or record set, 0 when none; in a task's record, the slot
    union
    {
        DM_HANDLE heap;
        LONG nextFree; // while free: index of the next free record
    };
    union
    {
        RecRef link;       // a child's parent; otherwise the users list, null while there is none
        LONG previousFree; // while free: index of the previous free record
    };
    DM_HANDLE self;
    DWORD classData; // for sibling classes; never a pointer

    int Class() const { return static_cast<int>(classFlags & DMOBJ_CLASS_MASK); }
    WORD Flags() const { return static_cast<WORD>(classFlags & DMOBJ_FLAG_MASK); }
    bool IsLive() const { return Class() > DMCLASS_BASE && Class() < DMCLASS_ALLOCATED; }
    bool IsChild() const { return (classFlags & DMOBJ_CHILD) != 0; }
    bool IsPrivate() const { return (classFlags & DMOBJ_PRIVATE) != 0; }
    bool IsNamed() const { return (classFlags & DMOBJ_NAMED) != 0; }
    // Public objects are on the object lists of their class and heap; the others are only counted.
    bool IsPublic() const { return !IsChild() && !IsPrivate(); }
    bool HasInfo(WORD bits) const { return (info & bits) == bits; }
    int Slot() const { return dm::SlotOf(self); }
    LONG Index() const { return dm::IndexOf(self); }
    DM_HANDLE Task() const { return dm::TaskOf(self); }
    DMRec* Parent() const { return IsChild() ? link.get() : nullptr; }
    DMRec* Users() const { return IsChild() ? nullptr : link.get(); }
    // The record `distance` places further on, such as a name record or a heap's object list.
    DMRec* After(DWORD distance = 1) const { return BDM_HndGetPtr(self + distance); }
};
static_assert(sizeof(HANDLE_REC_struct) == 28);

inline RecRef::RecRef(const DMRec* record) : handle(record != nullptr ? record->self : 0) {}

// Per task and class. Entry 0 has no objects and anchors the task's chain of free records instead.
struct CLASS_REC_struct
{
    union
    {
        LONG objCount; // children and private objects, which are in no list
        LONG firstFree;
    };
    union
    {
        RecRef objList;
        LONG lastFree;
    };
    union
    {
        RecRef shortDir;
        DWORD tablePool;
    };
    union
    {
        RecRef longDir;
        LONG initialRecordCount;
    };
};
static_assert(sizeof(CLASS_REC_struct) == 16);

struct TASK_REC_struct
{
    LONG taskHeap; // handle of the task heap; while the slot is free, minus the next free slot
    DWORD recordSet;
    RecRef shortNameDir;
    RecRef longNameDir;
    RecRef dirHeap;
    LONG recordCount;
    RecRef walkList;
    HHOOK mouseHook;
    HHOOK keyboardHook;
    CLASS_REC_struct* classRecs; // set exactly while the slot is in use
    DWORD hostTask;
    HWND hostWindow;
    HWND hostChild;
    HWND spyWindow;
    WORD seqNum;
    BOOL ownsErrorStack;
    short waitCount; // siblings raise it around their waits; above 0 the task cannot deregister
    WORD usage;
    HCURSOR waitCursor;
    HCURSOR savedCursor;
    int captureMode;
    BOOL captureActive;
};

// The 26 operations of a class, in slot order. A slot left null falls back to DMObj's default, so a class registers
// just what it has:  BDM_ClassInit(DMCLASS_XMIT, &table)  with  table = {.ObjDestroy = ..., .ObjGetSize = ...}.
// A `short` answer is an error count unless noted.
struct DMClassMethods
{
    // Runs for each new task. The default makes the class's object list; a named class makes its directories.
    short(WINAPI* ClassInit)(DM_HANDLE task, int objClass) = nullptr;
    short(WINAPI* ObjDestroy)(DMRec* object) = nullptr;
    DMRec*(WINAPI* ObjCopy)(const DMRec* source, DM_HANDLE heap, LONG index, WORD flags, WORD info,
                            const DMRec* parent) = nullptr;
    BOOL(WINAPI* ObjIsCopyable)(const DMRec* object, DM_HANDLE targetTask, WORD reportFlags) = nullptr;
    BOOL(WINAPI* ObjIsRemappable)(const DMRec* object, DM_HANDLE targetTask) = nullptr;
    DMRec*(WINAPI* ObjRemap)(const DMRec* object, DM_HANDLE targetTask, WORD reportFlags) = nullptr;
    short(WINAPI* ObjAddUser)(DMRec* object, DMRec* user) = nullptr;
    // `source` is dying and has already forgotten this user once; with `query` it only asks whether it may.
    short(WINAPI* ObjDropSource)(DMRec* object, DMRec* source, BOOL query) = nullptr;
    short(WINAPI* ObjDropUser)(DMRec* object, DMRec* user) = nullptr;
    LONG(WINAPI* ObjGetSrcCnt)(DM_HANDLE object, int objClass) = nullptr;
    DM_HANDLE(WINAPI* ObjGetSrcList)(DM_HANDLE object, int objClass, DM_HANDLE heap) = nullptr;
    DMRec*(WINAPI* ObjGetDF)(const DMRec* object) = nullptr;
    DMRec*(WINAPI* ObjGetName)(const DMRec* object, int kind) = nullptr;
    // Takes over `nameBlock`; 0 removes the name.
    short(WINAPI* ObjSetName)(DM_HANDLE object, int kind, DWORD nameBlock, int classValue) = nullptr;
    DWORD(WINAPI* ObjGetSize)(const DMRec* object, BOOL withParts) = nullptr;
    short(WINAPI* CurFilled)(DM_HANDLE cursor, short value) = nullptr;
    short(WINAPI* ObjChange)(DM_HANDLE object, DM_HANDLE other, short value, int flag) = nullptr;
    short(WINAPI* ObjDimUpdate)(DM_HANDLE object, DM_HANDLE other, LONG first, LONG second, int flag) = nullptr;
    void(WINAPI* unused)() = nullptr;
    DWORD(WINAPI* ObjGetViewList)(DM_HANDLE object, DM_HANDLE list, WORD first, DWORD second) = nullptr;
    short(WINAPI* ObjSetDirty)(DMRec* object, int dirty, int first, int second) = nullptr;
    DMRec*(WINAPI* ObjGetAggLabel)(DMRec* object, WORD value, DMRec* other) = nullptr;
    short(WINAPI* ObjGetAggLabels)(DMRec* object, DMRec* first, DMRec* second) = nullptr;
    short(WINAPI* ObjGetAggNANCtrl)(DMRec* object, DMRec* other) = nullptr;
    DMRec*(WINAPI* ObjGetAggSpec)(DMRec* object, int value, DMRec* other) = nullptr;
    WORD(WINAPI* ObjGetAggType)(DMRec* object, DMRec* other) = nullptr;
};
static_assert(sizeof(DMClassMethods) == 26 * sizeof(void*));

// The exports behind DMObj's members, under names that are the same on every build.
extern "C" {
void WINAPI DMObj_Construct(DMRec* record, DM_HANDLE heap);
void WINAPI DMObj_Destruct(DMRec* record);
DMRec* WINAPI DMObj_New(size_t size, int slot, LONG index);
void WINAPI DMObj_Delete(DMRec* record);
DMRec* WINAPI DMObj_ObjRemap(const DMRec* object, DM_HANDLE targetTask, WORD reportFlags);
}

// Base of every object class. A derived class adds neither data members nor virtual functions: its state goes into
// a pool block. `new (slot, index) Derived(...)` builds it in a record and answers null when there is none:
// index 0 takes any record, -n the first of a run of n, and a positive index that very record.
// `delete` frees the data block and the one record; a class that took a run frees the others itself.
class DMObj : public HANDLE_REC_struct
{
public:
    DMObj() { DMObj_Construct(this, 0); }
    explicit DMObj(DM_HANDLE owningHeap) { DMObj_Construct(this, owningHeap); }
    DMObj(const DMObj&) = delete;
    DMObj& operator=(const DMObj&) = delete;
    ~DMObj() { DMObj_Destruct(this); }

    static void* operator new(size_t size, int slot, LONG index) noexcept { return DMObj_New(size, slot, index); }
    static void operator delete(void* record) noexcept { DMObj_Delete(static_cast<DMRec*>(record)); }
    static void operator delete(void* record, int, LONG) noexcept { DMObj_Delete(static_cast<DMRec*>(record)); }

    // The object of the target task that has the same short name and class.
    static DMRec* WINAPI ObjRemap(const DMRec* object, DM_HANDLE targetTask, WORD reportFlags)
    {
        return DMObj_ObjRemap(object, targetTask, reportFlags);
    }

protected:
    // Turns the record into a live object; it is a child exactly when a parent is given.
    void Become(int objClass, WORD flags = 0, DM_HANDLE parent = 0)
    {
        classFlags = static_cast<DWORD>(objClass) | (flags & DMOBJ_FLAG_MASK & ~DMOBJ_CHILD);
        if (parent != 0)
            classFlags |= DMOBJ_CHILD;
        link.handle = parent;
    }
};

// An edge segment. Its operations belong to the grid library.
class DMEdgeSegObj : public DMObj
{
public:
    DMEdgeSegObj() = default;
};
