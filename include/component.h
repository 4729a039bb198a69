// IComponent, the base interface of every component object, with the records and numbers that go with it.
// Object getters lend their result; CreateInstance and Copy hand the caller one reference.
#pragma once

#include <windows.h>

#include <ole2.h>

#include <concepts>
#include <cstddef>

// An id of the suite's family, {00025Cxx-0000-0000-C000-000000000046}, from its first group.
constexpr GUID SuiteGuid(unsigned long firstGroup)
{
    return {firstGroup, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
}

// Keeps the place of an operation that nothing in the suite calls, so that the later ones stay in their slots.
#define VN_RESERVED_SLOT(slot)                                                                                         \
    virtual BOOL STDMETHODCALLTYPE Reserved##slot()                                                                    \
    {                                                                                                                  \
        return FALSE;                                                                                                  \
    }

inline constexpr IID IID_IComponent = SuiteGuid(0x00025C01);
// Answered by the objects whose children form a list: folders and database lists. It has no operations of its own.
inline constexpr IID IID_IFolder = SuiteGuid(0x00025C11);
inline constexpr IID IID_IEventSource = SuiteGuid(0x00025C22);
// The script methods of a class object; the operations differ from class to class.
inline constexpr IID IID_IAutomationMethods = SuiteGuid(0x00025C23);

// One pointer-sized argument that is a text, the number of a host text (below 0x10000), or nothing.
class TextOrId
{
public:
    constexpr TextOrId() = default;
    TextOrId(const char* text) : m_value(reinterpret_cast<ULONG_PTR>(text)) {}
    constexpr TextOrId(std::integral auto id) : m_value(static_cast<WORD>(id)) {}

    constexpr explicit operator bool() const { return m_value != 0; }
    constexpr bool IsId() const { return m_value < 0x10000; }
    constexpr WORD Id() const { return static_cast<WORD>(m_value); }
    const char* Text() const { return reinterpret_cast<const char*>(m_value); }

private:
    ULONG_PTR m_value = 0;
};

// A class id is the number of the host text that holds the class's name.
using ClassId = WORD;

inline constexpr ClassId CLASSID_CUBE = 1002;
inline constexpr ClassId CLASSID_EDGE = 1003;
inline constexpr ClassId CLASSID_EDGE_NODE = 1004;
inline constexpr ClassId CLASSID_DATABASE_SESSION = 1005;
inline constexpr ClassId CLASSID_WINDOW = 1006;
inline constexpr ClassId CLASSID_1013 = 1013;
inline constexpr ClassId CLASSID_PROJECT = 1014;
inline constexpr ClassId CLASSID_APPLICATION = 1015;
inline constexpr ClassId CLASSID_FOLDER = 1016;
inline constexpr ClassId CLASSID_DATA_OBJECT = CLASSID_FOLDER;
inline constexpr ClassId CLASSID_BRIDGE_FOLDER = 1017;
inline constexpr ClassId CLASSID_WINDOW_OWNER = 1020;
inline constexpr ClassId CLASSID_1021 = 1021;
inline constexpr ClassId CLASSID_VIEW_1024 = 1024;
inline constexpr ClassId CLASSID_VIEW_1025 = 1025;
inline constexpr ClassId CLASSID_SELECTOR = 1030;
inline constexpr ClassId CLASSID_BRIDGE = 1033;
inline constexpr ClassId CLASSID_GLOBAL_MODULE = 1040;
inline constexpr ClassId CLASSID_OBJECTITERATOR = 1041;
inline constexpr ClassId CLASSID_REMOTE_QUERY = 1046;
inline constexpr ClassId CLASSID_FILEDIALOG = 1087;
inline constexpr ClassId CLASSID_CUBE_CURSOR = 1088;
inline constexpr ClassId CLASSID_DATA_DICTIONARY = 1800;
inline constexpr ClassId CLASSID_DIMENSION = 1801;
inline constexpr ClassId CLASSID_MEASURE = 1802;
inline constexpr ClassId CLASSID_FORMULA = 1803;
inline constexpr ClassId CLASSID_RELATION_MEASURE = 1805;
inline constexpr ClassId CLASSID_DATABASE = 1809;
inline constexpr ClassId CLASSID_DATABASE_LIST = 1810;
inline constexpr ClassId CLASSID_SELECTION = 1811;

// Object flags: given to the constructor, answered by GetFlags.
inline constexpr DWORD OBJFLAG_CLASS = 0x00000001;
inline constexpr DWORD OBJFLAG_PRIVATE = 0x00000002; // CompFindProject passes over such a project
inline constexpr DWORD OBJFLAG_CONTAINER = 0x00000004;
inline constexpr DWORD OBJFLAG_STORAGE = 0x00000008; // persists through storages, not streams
inline constexpr DWORD OBJFLAG_NO_PERSISTENCE = 0x00000010;
inline constexpr DWORD OBJFLAG_SERVER_OBJECT = 0x00000020;
inline constexpr DWORD OBJFLAG_NO_INSTANCES = 0x00000040; // only the class object makes instances
inline constexpr DWORD OBJFLAG_HAS_CLASS_NUMBER = 0x00000100;
inline constexpr DWORD OBJFLAG_NO_EVENTS = 0x00000400;
inline constexpr DWORD OBJFLAG_NO_MODULE_FILE = 0x00002000;
inline constexpr DWORD OBJFLAG_HIDDEN = 0x00020000;           // kept for bookkeeping, not for the user to see
inline constexpr DWORD OBJFLAG_PRIVATE_CHILDREN = 0x01000000; // data objects loaded under it become private
inline constexpr DWORD OBJFLAG_ROOT_MARK = 0x08000000;
inline constexpr DWORD OBJFLAG_INVALIDATED = 0x40000000;

// Flags of CreateInstance and Copy.
inline constexpr DWORD CREATE_NAMED = 0x01; // the caller names the object, so the run time makes up no name
inline constexpr DWORD CREATE_WITH_CHILDREN = 0x02;
inline constexpr DWORD CREATE_FOR_HOOK = 0x10; // Copy shows it to OnCopied only
inline constexpr DWORD CREATE_WITH_PARENT_PATH = 0x20;
inline constexpr DWORD CREATE_FROM_PATH = 0x40;
inline constexpr DWORD CREATE_NO_CHILDREN = 0x80;

// Item kinds, and the bits that may be added to one.
inline constexpr UINT ITEM_PROPERTY = 1; // items are PropValues
inline constexpr UINT ITEM_CHILD = 8;    // items of this and the next two kinds are ChildItems
inline constexpr UINT ITEM_INSTANCE = 16;
inline constexpr UINT ITEM_HANDLER = 32;
inline constexpr UINT ITEM_FIXED_ORDER = 0x1000;
inline constexpr UINT ITEM_QUIET = 0x8000;

inline constexpr WORD INDEX_END = 0xFFFF;

// Item flags.
inline constexpr WORD ITEMFLAG_HAS_VALUE = 0x0002; // the object's own value, not an inherited one
inline constexpr WORD ITEMFLAG_LINK = 0x0010;      // the object is referred to, not owned
inline constexpr WORD ITEMFLAG_MARKED = 0x0020;
inline constexpr WORD ITEMFLAG_OWNED = 0x4000;

// Value kinds.
inline constexpr WORD VALUEKIND_PLAIN = 0;
inline constexpr WORD VALUEKIND_OBJECT = 1; // VT_UNKNOWN holding an IComponent
inline constexpr WORD VALUEKIND_HANDLE = 3; // VT_I4 holding a data manager handle
inline constexpr WORD VALUEKIND_COLOR = 4;
inline constexpr WORD VALUEKIND_HANDED_OVER =
    0x8000; // the store takes over the BSTR or array, and clears this bit to say so

// What GetString answers.
inline constexpr UINT STRING_NAME = 0;
inline constexpr UINT STRING_DESCRIPTION = 1;
inline constexpr UINT STRING_QUALIFIED_NAME = 5;
inline constexpr UINT STRING_MODULE_FILE = 8;

// The framework's property ids are 0x3000xxxx, those of the components 0x2000xxxx.
using PropId = DWORD;

inline constexpr PropId OBJPROP_NAME = 0x30000001;
inline constexpr PropId OBJPROP_DESCRIPTION = 0x30000002;
inline constexpr PropId OBJPROP_TEXT = 0x30000003;
inline constexpr PropId OBJPROP_PATH = 0x30000004;
inline constexpr PropId OBJPROP_HANDLE_VALUE = 0x30000102;
inline constexpr PropId OBJPROP_HANDLE_KIND = 0x30000104;
inline constexpr PropId OBJPROP_WINDOW_RECT = 0x30000120; // the next four indexes hold x, y, width and height
inline constexpr PropId OBJPROP_TAG = 0x30000180;
inline constexpr PropId OBJPROP_CLASS_NUMBER = 0x30001000;
inline constexpr PropId OBJPROP_DATABASE = 0x30001001;
inline constexpr PropId OBJPROP_DATA_SOURCE = 0x30003700;
inline constexpr PropId OBJPROP_DATA_OBJECT = 0x30003705;

// Every property table starts with these four.
inline constexpr WORD PROPINDEX_NAME = 0;
inline constexpr WORD PROPINDEX_DESCRIPTION = 1;
inline constexpr WORD PROPINDEX_TEXT = 2;
inline constexpr WORD PROPINDEX_PATH = 3;

// Bits of an event word.
inline constexpr DWORD EVENT_CHANGED = 0x00100000;
inline constexpr DWORD EVENT_NOTIFICATION = 0x00800000;
inline constexpr DWORD EVENT_TO_HANDLERS = 0x80000000; // HandleEvent passes the record on to the listeners

// EventRecord::value of an EVENT_NOTIFICATION.
inline constexpr WORD EVENTKIND_MEASURES_CHANGED = 2;
inline constexpr WORD EVENTKIND_CUBE = 4;     // data points at the cube family's record
inline constexpr WORD EVENTKIND_PROPERTY = 8; // data is the property's id

// Bits of GetEventMask: with one of them set, scripts want the object's events.
inline constexpr DWORD EVENTMASK_SCRIPTS = 0x3;

struct IComponent;

struct PropValue
{
    WORD flags; // ITEMFLAG_*
    WORD kind;  // VALUEKIND_*
    DWORD reserved;
    VARIANT value;
};

// A property together with its id: what Op66 hands out and InsertAt(ITEM_PROPERTY) takes.
struct PropertyItem
{
    PropValue value;
    PropId id;
};

struct ChildItem
{
    WORD flags; // ITEMFLAG_*
    WORD unused;
    IComponent* object;
    ULONG_PTR code; // this field and the next are the run time's: zero when inserted
    ULONG_PTR data;
};

// What GetIdAt fills. The name belongs to the object.
struct ItemId
{
    PropId id;
    const char* name;
};

struct EventRecord
{
    DWORD event;
    DWORD reserved;
    IComponent* sender;
    short code; // a code or an index
    WORD value; // a value or an EVENTKIND_*
    ULONG_PTR data;
};

#ifndef _WIN64
static_assert(sizeof(PropValue) == 24 && offsetof(PropValue, value) == 8);
static_assert(sizeof(ChildItem) == 16 && offsetof(ChildItem, object) == 4 && offsetof(ChildItem, data) == 12);
static_assert(sizeof(EventRecord) == 20 && offsetof(EventRecord, sender) == 8 && offsetof(EventRecord, value) == 14);
#endif

// The parent of an object is its prototype, from which it inherits values; its owner is the object that holds it.
// The operations named by their slot have no meaning outside the run time, except where a comment gives one.
struct IComponent : IUnknown
{
    static constexpr const IID& kIid = IID_IComponent;

    virtual BOOL STDMETHODCALLTYPE Edit() = 0;
    virtual BOOL STDMETHODCALLTYPE Op4() = 0;
    virtual BOOL STDMETHODCALLTYPE Execute(ULONG_PTR action) = 0;
    virtual BOOL STDMETHODCALLTYPE Op6(ULONG_PTR a) = 0;
    // Both fill the object in *object, or a new one when that is null.
    virtual BOOL STDMETHODCALLTYPE CreateInstance(DWORD* flags, IComponent** object) = 0;
    virtual BOOL STDMETHODCALLTYPE Copy(DWORD* flags, IComponent** object) = 0;
    // Subscribes the listener to the events that meet the mask; mask 0 unsubscribes.
    virtual BOOL STDMETHODCALLTYPE NotifyChanged(IComponent* listener, DWORD code, DWORD mask) = 0;
    virtual BOOL STDMETHODCALLTYPE HandleEvent(EventRecord* event) = 0;
    virtual BOOL STDMETHODCALLTYPE MoveTo(IComponent* newOwner, WORD position) = 0;
    // An owned object leaves its owner, which may destroy it.
    virtual BOOL STDMETHODCALLTYPE Delete(ULONG_PTR flag) = 0;
    virtual BOOL STDMETHODCALLTYPE Open(ULONG_PTR argument) = 0;
    virtual BOOL STDMETHODCALLTYPE Close(ULONG_PTR flag) = 0;
    // Runs once, when the last reference is about to go.
    virtual BOOL STDMETHODCALLTYPE ReleaseResources() = 0;
    virtual DWORD STDMETHODCALLTYPE GetFlags() = 0;
    virtual BOOL STDMETHODCALLTYPE SetFlags(DWORD mask, BOOL on) = 0;
    virtual DWORD STDMETHODCALLTYPE GetEventMask() = 0;
    virtual BOOL STDMETHODCALLTYPE Op19() = 0;
    virtual BOOL STDMETHODCALLTYPE Op20() = 0;
    virtual BOOL STDMETHODCALLTYPE Op21(ULONG_PTR a) = 0;
    virtual BOOL STDMETHODCALLTYPE GetString(UINT which, const char** text) = 0;
    virtual BOOL STDMETHODCALLTYPE GetBitmap(HBITMAP* bitmap, ULONG_PTR reserved) = 0;
    virtual BOOL STDMETHODCALLTYPE Op24(ULONG_PTR a) = 0;
    virtual BOOL STDMETHODCALLTYPE GetResourceHandle(HINSTANCE* instance) = 0;
    virtual BOOL STDMETHODCALLTYPE GetCapabilities(DWORD mask, int* capabilities) = 0;
    virtual BOOL STDMETHODCALLTYPE GetModuleObject(IComponent** module) = 0;
    virtual BOOL STDMETHODCALLTYPE SetModuleObject(IComponent* module) = 0;
    virtual BOOL STDMETHODCALLTYPE Op29(ULONG_PTR a, ULONG_PTR b) = 0;
    virtual BOOL STDMETHODCALLTYPE GetClassID(GUID* id) = 0;
    virtual BOOL STDMETHODCALLTYPE Op31() = 0;
    virtual BOOL STDMETHODCALLTYPE GetParent(IComponent** parent) = 0;
    virtual BOOL STDMETHODCALLTYPE GetClass(IComponent** classObject) = 0;
    virtual BOOL STDMETHODCALLTYPE Op34(ULONG_PTR a) = 0;
    virtual BOOL STDMETHODCALLTYPE Op35(ULONG_PTR a, ULONG_PTR b) = 0;
    virtual BOOL STDMETHODCALLTYPE GetOwner(IComponent** owner) = 0;
    virtual BOOL STDMETHODCALLTYPE Op37(ULONG_PTR a) = 0;
    virtual BOOL STDMETHODCALLTYPE Op38(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) = 0;
    // The core object itself: its GetAt and SetAt run no hooks.
    virtual BOOL STDMETHODCALLTYPE Op39(IComponent** core) = 0;
    virtual BOOL STDMETHODCALLTYPE Op40(ULONG_PTR a) = 0;
    virtual BOOL STDMETHODCALLTYPE Op41() = 0;
    virtual BOOL STDMETHODCALLTYPE Op42(ULONG_PTR a) = 0;
    virtual BOOL STDMETHODCALLTYPE Op43() = 0;
    virtual BOOL STDMETHODCALLTYPE Load(IStream* stream, ULONG_PTR a, ULONG_PTR b) = 0;
    virtual BOOL STDMETHODCALLTYPE InitNew() = 0;
    virtual BOOL STDMETHODCALLTYPE Save(IStream* stream) = 0;
    virtual BOOL STDMETHODCALLTYPE Op47() = 0;
    virtual BOOL STDMETHODCALLTYPE Op48(ULONG_PTR a) = 0;
    virtual BOOL STDMETHODCALLTYPE Op49(ULONG_PTR a) = 0;
    virtual WORD STDMETHODCALLTYPE GetCount(UINT kind) = 0;
    virtual BOOL STDMETHODCALLTYPE Op51(ULONG_PTR a, ULONG_PTR b) = 0;
    // The id of a child is its IComponent pointer.
    virtual BOOL STDMETHODCALLTYPE FindById(UINT kind, ULONG_PTR id, WORD* index) = 0;
    virtual BOOL STDMETHODCALLTYPE FindByName(UINT kind, const char* name, WORD* index) = 0;
    virtual BOOL STDMETHODCALLTYPE Op54(ULONG_PTR a, ULONG_PTR b) = 0;
    // Access by id and by name ends in the object's own GetAt and SetAt. An item is lent until it is next written.
    virtual BOOL STDMETHODCALLTYPE GetById(UINT kind, ULONG_PTR id, void** item) = 0;
    virtual BOOL STDMETHODCALLTYPE GetAt(UINT kind, WORD index, void** item) = 0;
    virtual BOOL STDMETHODCALLTYPE GetByName(UINT kind, const char* name, void** item) = 0;
    virtual BOOL STDMETHODCALLTYPE SetById(UINT kind, ULONG_PTR id, PropValue* value) = 0;
    virtual BOOL STDMETHODCALLTYPE SetAt(UINT kind, WORD index, PropValue* value) = 0;
    virtual BOOL STDMETHODCALLTYPE SetByName(UINT kind, const char* name, PropValue* value) = 0;
    virtual BOOL STDMETHODCALLTYPE InsertAt(UINT kind, WORD index, ULONG_PTR reserved, void* item) = 0;
    virtual BOOL STDMETHODCALLTYPE RemoveAt(UINT kind, WORD index) = 0;
    virtual BOOL STDMETHODCALLTYPE RemoveAll(UINT kind) = 0;
    // The item ends at index `to`.
    virtual BOOL STDMETHODCALLTYPE MoveItem(UINT kind, WORD from, WORD to) = 0;
    virtual BOOL STDMETHODCALLTYPE Op65(ULONG_PTR a, ULONG_PTR b) = 0;
    // The object's own value only, as a PropertyItem.
    virtual BOOL STDMETHODCALLTYPE Op66(UINT kind, ULONG_PTR id, void** item) = 0;
    virtual BOOL STDMETHODCALLTYPE GetIdAt(UINT kind, WORD index, ItemId* id) = 0;
    virtual BOOL STDMETHODCALLTYPE Op68(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) = 0;
    virtual BOOL STDMETHODCALLTYPE Op69(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) = 0;
    virtual BOOL STDMETHODCALLTYPE Op70(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) = 0;
    virtual BOOL STDMETHODCALLTYPE GetItemFlags(UINT kind, WORD index, WORD* flags) = 0;
    virtual BOOL STDMETHODCALLTYPE Op72(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) = 0;
    virtual BOOL STDMETHODCALLTYPE SetItemFlags(UINT kind, WORD index, WORD flags) = 0;
    virtual BOOL STDMETHODCALLTYPE Op74(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c, ULONG_PTR d) = 0;
    virtual BOOL STDMETHODCALLTYPE Op75() = 0;
    virtual BOOL STDMETHODCALLTYPE Op76(ULONG_PTR a) = 0;
    virtual BOOL STDMETHODCALLTYPE Op77(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) = 0;
};
