// The objects run time (VNWATCH.DLL) as its clients and component libraries see it: IModule, the host's service
// interfaces and those of its standard objects. Objects and texts that a getter hands out are lent.
#pragma once

#include "include/component.h"

inline constexpr char HOST_LIBRARY_NAME[] = "VNWATCH.DLL";

// The one export of the run time and of every component library: it hands out the library's interfaces by id.
inline constexpr char MODULE_ENTRY_NAME[] = "_VnEntry@8";
using ModuleEntry = HRESULT(STDAPICALLTYPE*)(REFIID iid, void** object);

inline constexpr IID IID_IModule = SuiteGuid(0x000025C6);
inline constexpr IID IID_IHostAux = SuiteGuid(0x00025C03);
inline constexpr IID IID_IEnvironment = SuiteGuid(0x00025C04);
inline constexpr IID IID_IRarizaDervices = SuiteGuid(0x00025C05);
inline constexpr IID IID_IProjectFile = SuiteGuid(0x00025C10);
inline constexpr IID IID_IEventServices = SuiteGuid(0x00025C20);
inline constexpr IID IID_IGlobalModule = SuiteGuid(0x00025C24);
inline constexpr IID IID_IGlobalModuleClass = SuiteGuid(0x00025C25);
inline constexpr IID IID_IWindowObject = SuiteGuid(0x00025C39);
inline constexpr IID IID_IHostView = SuiteGuid(0x00025C3C);
inline constexpr IID IID_ISelector = SuiteGuid(0x00025C40);
inline constexpr IID IID_IBridge = SuiteGuid(0x00025C41);
// The zero fourth group is how the run time spells this id.
inline constexpr IID IID_IViewContent = {0x00025C12, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0x46}};

// Host texts other than the class names.
inline constexpr WORD HOSTTEXT_SELECTION_FOLDER = 1812;
inline constexpr WORD HOSTTEXT_MODULE_SECTION = 2002;
inline constexpr WORD HOSTTEXT_SETTINGS_SECTION = 2003;
inline constexpr WORD HOSTTEXT_PROGRESS_CAPTION = 2004;
inline constexpr WORD HOSTTEXT_PROJECT_NAME = 2006;
inline constexpr WORD HOSTTEXT_CAPTION = 5000;

// Properties of the context object, which is also the settings object.
inline constexpr PropId CTXPROP_MODE = 0x2000000d;            // short
inline constexpr PropId CTXPROP_CONNECT_MODE = 0x2000001e;    // short
inline constexpr PropId CTXPROP_OPTION_1F = 0x2000001f;       // short
inline constexpr PropId CTXPROP_WARN_OTHER_PATH = 0x20000020; // short
inline constexpr PropId CTXPROP_OPTION_21 = 0x20000021;       // short
inline constexpr PropId CTXPROP_PROJECT_PATH = 0x20000033;    // directories separated by ';'
inline constexpr PropId CTXPROP_CONTEXT_TEXT = 0x20000034;
inline constexpr PropId CTXPROP_SECOND_TEXT = 0x20000035;
inline constexpr PropId CTXPROP_CURRENT_OBJECT = 0x2000003c;

inline constexpr short CONNECT_ON_DEMAND = 2; // a value of CTXPROP_CONNECT_MODE

// Properties of the application object and of window objects.
inline constexpr PropId APPPROP_FILE = 0x20000002;
inline constexpr PropId APPPROP_HAS_WINDOW_OWNER = 0x20000003; // long
inline constexpr PropId WINPROP_FLAG = 0x20000074;             // short

// Script events. In a format, a tab stands for an IDispatch* and 'K' for a short* that a handler sets to object.
inline constexpr DWORD EVT_DISCONNECTING = 0x32000017;      // "K"
inline constexpr DWORD EVT_DATABASE_DETACHING = 0x32000018; // "\tK"
inline constexpr DWORD EVT_DATA_SOURCE_SET = 0x32000047;    // "\t"

// Flags of IProjectFile.
inline constexpr DWORD PROJECT_QUIET = 0x10;
inline constexpr DWORD PROJECT_HIDDEN = 0x80;

struct IHostApplication;

struct IModule : IUnknown
{
    static constexpr const IID& kIid = IID_IModule;

    // Answers the new lock count, 0 when it refuses. A null host makes the library load the run time itself.
    virtual WORD STDMETHODCALLTYPE Attach(HINSTANCE host) = 0;
    virtual WORD STDMETHODCALLTYPE Detach() = 0;
    // Registers the class of that name with the run time, or all classes when no name is given.
    virtual BOOL STDMETHODCALLTYPE FindClass(TextOrId name) = 0;
    virtual WORD STDMETHODCALLTYPE GetLockCount() = 0;
};

struct IHostAux : IUnknown
{
    static constexpr const IID& kIid = IID_IHostAux;
};

struct IRarizaDervices : IUnknown
{
    static constexpr const IID& kIid = IID_IRarizaDervices;

    // The four Create operations hand out one reference. A core without an outer object stands alone.
    virtual BOOL STDMETHODCALLTYPE CreateCore(IComponent* outer, DWORD flags, IComponent** core) = 0;
    VN_RESERVED_SLOT(4);
    virtual BOOL STDMETHODCALLTYPE CreatePersistStorage(IUnknown* map, IUnknown** part) = 0;
    virtual BOOL STDMETHODCALLTYPE CreatePersistStream(IUnknown* map, IUnknown** part) = 0;
    virtual BOOL STDMETHODCALLTYPE CreateDispatch(IUnknown* map, DWORD flags, IDispatch** part) = 0;
    VN_RESERVED_SLOT(8);
    VN_RESERVED_SLOT(9);
    virtual BOOL STDMETHODCALLTYPE LoadText(WORD id, const char** text) = 0;
    VN_RESERVED_SLOT(11);
    VN_RESERVED_SLOT(12);
    VN_RESERVED_SLOT(13);
    VN_RESERVED_SLOT(14);
    // The class number names the class's definition resource in that module.
    virtual BOOL STDMETHODCALLTYPE RegisterClass(IComponent* classObject, HINSTANCE resources, WORD classNumber) = 0;
    VN_RESERVED_SLOT(16);
    VN_RESERVED_SLOT(17);
    virtual BOOL STDMETHODCALLTYPE RunDialog(IComponent* object, HWND window, LONG value, WORD dialogId, BOOL save) = 0;
    VN_RESERVED_SLOT(19);
    VN_RESERVED_SLOT(20);
    VN_RESERVED_SLOT(21);
    VN_RESERVED_SLOT(22);
    VN_RESERVED_SLOT(23);
    // A null file is the profile file; the keys are the properties' names.
    virtual BOOL STDMETHODCALLTYPE ReadProfileProperties(const char* file, const char* section, IComponent* object,
                                                         const PropId* ids, WORD count) = 0;
    VN_RESERVED_SLOT(25);
    virtual BOOL STDMETHODCALLTYPE WriteProfileProperties(const char* file, const char* section, IComponent* object,
                                                          const PropId* ids, WORD count) = 0;
    VN_RESERVED_SLOT(27);
    VN_RESERVED_SLOT(28);
    VN_RESERVED_SLOT(29);
    VN_RESERVED_SLOT(30);
    VN_RESERVED_SLOT(31);
    VN_RESERVED_SLOT(32);
    VN_RESERVED_SLOT(33);
    VN_RESERVED_SLOT(34);
    VN_RESERVED_SLOT(35);
    VN_RESERVED_SLOT(36);
    VN_RESERVED_SLOT(37);
    VN_RESERVED_SLOT(38);
    VN_RESERVED_SLOT(39);
    // Shows the error stack to the user, unless it is empty, and clears it.
    virtual BOOL STDMETHODCALLTYPE ShowErrors() = 0;
    VN_RESERVED_SLOT(41);
    VN_RESERVED_SLOT(42);
    VN_RESERVED_SLOT(43);
    VN_RESERVED_SLOT(44);
    VN_RESERVED_SLOT(45);
    VN_RESERVED_SLOT(46);
    VN_RESERVED_SLOT(47);
    VN_RESERVED_SLOT(48);
    virtual BOOL STDMETHODCALLTYPE IsTerminating() = 0;
};

struct IEnvironment : IUnknown
{
    static constexpr const IID& kIid = IID_IEnvironment;

    virtual BOOL STDMETHODCALLTYPE SetProfileFile(const char* path) = 0;
    virtual BOOL STDMETHODCALLTYPE GetProfileFile(const char** path) = 0;
    virtual BOOL STDMETHODCALLTYPE GetSettingsObject(IComponent** settings) = 0;
    virtual BOOL STDMETHODCALLTYPE LoadModule(const char* file) = 0;
    // Loads the component libraries listed in that section of the profile file.
    virtual BOOL STDMETHODCALLTYPE PreloadRarizad(const char* section) = 0;
    // Drops the host's objects and unloads the component libraries.
    virtual BOOL STDMETHODCALLTYPE CloseAll() = 0;
    VN_RESERVED_SLOT(9);
    virtual BOOL STDMETHODCALLTYPE FindClass(TextOrId classIdOrName, IComponent** classObject) = 0;
    // Knows registered classes only, and asks no library.
    virtual BOOL STDMETHODCALLTYPE FindClassByName(const char* name, IComponent** classObject) = 0;
    virtual BOOL STDMETHODCALLTYPE RegisterClassObject(IComponent* classObject) = 0;
    VN_RESERVED_SLOT(13);
    virtual BOOL STDMETHODCALLTYPE FindProject(const char* name, DWORD flags, IComponent** project) = 0;
    virtual BOOL STDMETHODCALLTYPE GetContext(IComponent** context) = 0;
    virtual BOOL STDMETHODCALLTYPE GetApplication(IHostApplication** application) = 0;
    virtual BOOL STDMETHODCALLTYPE GetCurrentDatabase(IComponent** session) = 0;
    virtual BOOL STDMETHODCALLTYPE SetCurrentDatabase(IComponent* session) = 0;
};

struct IEventServices : IUnknown
{
    static constexpr const IID& kIid = IID_IEventServices;

    virtual BOOL STDMETHODCALLTYPE CreateEventSource(IUnknown* map, IUnknown** part) = 0;
    VN_RESERVED_SLOT(4);
    VN_RESERVED_SLOT(5);
    VN_RESERVED_SLOT(6);
    VN_RESERVED_SLOT(7);
    VN_RESERVED_SLOT(8);
    virtual BOOL __cdecl FireEvent(IComponent* object, DWORD event, const char* format, ...) = 0;
};

inline constexpr UINT DESTROY_FREE_MEMORY = 1;

// A component as the run time sees it at the end of its life: the slot after those of IComponent destroys it.
struct IDeletableComponent : IComponent
{
    virtual void STDMETHODCALLTYPE Destroy(UINT flags) = 0;
};

struct IHostApplication : IUnknown
{
    VN_RESERVED_SLOT(3);
    VN_RESERVED_SLOT(4);
    VN_RESERVED_SLOT(5);
    VN_RESERVED_SLOT(6);
    VN_RESERVED_SLOT(7);
    virtual BOOL STDMETHODCALLTYPE GetStandardObject(ClassId classId, IComponent** object) = 0;
    VN_RESERVED_SLOT(9);
    VN_RESERVED_SLOT(10);
    VN_RESERVED_SLOT(11);
    VN_RESERVED_SLOT(12);
    VN_RESERVED_SLOT(13);
    VN_RESERVED_SLOT(14);
    VN_RESERVED_SLOT(15);
    VN_RESERVED_SLOT(16);
    VN_RESERVED_SLOT(17);
    VN_RESERVED_SLOT(18);
    virtual BOOL STDMETHODCALLTYPE IsEventHookOn() = 0;
    VN_RESERVED_SLOT(20);
    virtual BOOL STDMETHODCALLTYPE HandleObjectEvent(EventRecord* event) = 0;
    VN_RESERVED_SLOT(22);
    virtual BOOL STDMETHODCALLTYPE HasDataDictionary() = 0;
    virtual BOOL STDMETHODCALLTYPE QueryDisconnect() = 0;
    virtual BOOL STDMETHODCALLTYPE GetDatabaseSession(IComponent** session) = 0;
    virtual BOOL STDMETHODCALLTYPE GetDataDictionary(IComponent** dictionary) = 0;
    virtual BOOL STDMETHODCALLTYPE GetHelpContext(DWORD* id) = 0;
    VN_RESERVED_SLOT(28);
    virtual BOOL STDMETHODCALLTYPE SetHelpContext(DWORD id) = 0;
    VN_RESERVED_SLOT(30);
    VN_RESERVED_SLOT(31);
    virtual BOOL STDMETHODCALLTYPE ShowHelp() = 0;
    VN_RESERVED_SLOT(33);
    VN_RESERVED_SLOT(34);
    virtual BOOL STDMETHODCALLTYPE GetViewObject(IComponent** view) = 0;
    // Succeeds with a null window when the host has none.
    virtual BOOL STDMETHODCALLTYPE GetMainWindow(HWND* window) = 0;
    VN_RESERVED_SLOT(37);
    virtual BOOL STDMETHODCALLTYPE SetStatusText(const char* text) = 0;
    // FALSE before a server request, TRUE after it. A flag, not a count.
    virtual BOOL STDMETHODCALLTYPE SetIdle(BOOL idle) = 0;
    virtual BOOL STDMETHODCALLTYPE SetModal(BOOL modal) = 0;
    virtual BOOL STDMETHODCALLTYPE IsModal() = 0;
    // This and the next nest.
    virtual BOOL STDMETHODCALLTYPE EnableModeless(BOOL enable) = 0;
    virtual BOOL STDMETHODCALLTYPE EnableWindows(BOOL enable) = 0;
    VN_RESERVED_SLOT(44);
    VN_RESERVED_SLOT(45);
    VN_RESERVED_SLOT(46);
    VN_RESERVED_SLOT(47);
    VN_RESERVED_SLOT(48);
    VN_RESERVED_SLOT(49);
    VN_RESERVED_SLOT(50);
    VN_RESERVED_SLOT(51);
    VN_RESERVED_SLOT(52);
    VN_RESERVED_SLOT(53);
    VN_RESERVED_SLOT(54);
    VN_RESERVED_SLOT(55);
    VN_RESERVED_SLOT(56);
    VN_RESERVED_SLOT(57);
    VN_RESERVED_SLOT(58);
    VN_RESERVED_SLOT(59);
    VN_RESERVED_SLOT(60);
    VN_RESERVED_SLOT(61);
    VN_RESERVED_SLOT(62);
    // The caller frees the text.
    virtual BOOL STDMETHODCALLTYPE GetServerOverride(BSTR* server) = 0;
    VN_RESERVED_SLOT(64);
    VN_RESERVED_SLOT(65);
    VN_RESERVED_SLOT(66);
    VN_RESERVED_SLOT(67);
    VN_RESERVED_SLOT(68);
    VN_RESERVED_SLOT(69);
    VN_RESERVED_SLOT(70);
    VN_RESERVED_SLOT(71);
    // Destroys the component as soon as the run time is no longer inside a call.
    virtual BOOL STDMETHODCALLTYPE DeferDelete(IDeletableComponent* component) = 0;

    // The data components know three of the operations by these names.
    BOOL GetObjectFolder(ClassId classId, IComponent** folder) { return GetStandardObject(classId, folder); }
    BOOL Notify(EventRecord* event) { return HandleObjectEvent(event); }
    BOOL SetReady(BOOL ready) { return SetIdle(ready); }
};

struct IProjectFile : IUnknown
{
    static constexpr const IID& kIid = IID_IProjectFile;

    VN_RESERVED_SLOT(3);
    VN_RESERVED_SLOT(4);
    virtual BOOL STDMETHODCALLTYPE Create(DWORD flags, const char* path) = 0;
    virtual BOOL STDMETHODCALLTYPE Load(DWORD flags, const char* path) = 0;
    // Saves the project to its file.
    virtual BOOL STDMETHODCALLTYPE Op7(DWORD flags) = 0;
    virtual BOOL STDMETHODCALLTYPE SaveAs(DWORD flags, const char* path) = 0;
    VN_RESERVED_SLOT(9);
    VN_RESERVED_SLOT(10);
    VN_RESERVED_SLOT(11);
    VN_RESERVED_SLOT(12);
    VN_RESERVED_SLOT(13);
    VN_RESERVED_SLOT(14);
    VN_RESERVED_SLOT(15);
    VN_RESERVED_SLOT(16);
    VN_RESERVED_SLOT(17);
    // Whether any project of that file is open.
    virtual BOOL STDMETHODCALLTYPE IsOpen(const char* path) = 0;
};

struct IGlobalModule : IUnknown
{
    static constexpr const IID& kIid = IID_IGlobalModule;

    virtual BOOL STDMETHODCALLTYPE Op3(IComponent* object, ULONG_PTR argument, BOOL initialize) = 0;
};

struct IGlobalModuleClass : IUnknown
{
    static constexpr const IID& kIid = IID_IGlobalModuleClass;

    virtual BOOL STDMETHODCALLTYPE Op3(ULONG_PTR argument) = 0;
    VN_RESERVED_SLOT(4);
    VN_RESERVED_SLOT(5);
    VN_RESERVED_SLOT(6);
    virtual BOOL STDMETHODCALLTYPE Op7(ULONG_PTR argument) = 0;
};

struct IWindowObject : IUnknown
{
    static constexpr const IID& kIid = IID_IWindowObject;

    VN_RESERVED_SLOT(3);
    VN_RESERVED_SLOT(4);
    // The view is lent.
    virtual BOOL STDMETHODCALLTYPE CreateView(IComponent* viewClass, IComponent** view, DWORD a, DWORD b, DWORD c) = 0;
};

struct IViewContent : IUnknown
{
    static constexpr const IID& kIid = IID_IViewContent;

    VN_RESERVED_SLOT(3);
    VN_RESERVED_SLOT(4);
    VN_RESERVED_SLOT(5);
    VN_RESERVED_SLOT(6);
    virtual BOOL STDMETHODCALLTYPE Op7(ULONG_PTR argument) = 0;
};

// Of the object that IHostApplication::GetViewObject hands out.
struct IHostView : IUnknown
{
    static constexpr const IID& kIid = IID_IHostView;

    virtual BOOL STDMETHODCALLTYPE GetWindow(HWND* window) = 0;
};

// Of the children of the standard object CLASSID_BRIDGE_FOLDER.
struct IBridge : IUnknown
{
    static constexpr const IID& kIid = IID_IBridge;

    VN_RESERVED_SLOT(3);
    VN_RESERVED_SLOT(4);
    VN_RESERVED_SLOT(5);
    virtual BOOL STDMETHODCALLTYPE AddDatabase(IComponent* database, BOOL flag) = 0;
};
