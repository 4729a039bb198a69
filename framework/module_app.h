// The application object of a library that works with the objects run time. It binds the library to the run time
// and keeps the host's interfaces for all of the library's code. Each library defines one, as a global.
#pragma once

#include <memory>
#include <span>

#include "framework/interface_map.h"
#include "support/handles.h"

// A class that a library offers to the run time.
struct ComponentClass
{
    ClassId id;
    DWORD flags;                               // of the class object
    ComPtr<IComponent> (*create)(DWORD flags); // NewComponent<Class>
};

class CModuleInterface;

class CModuleApp : Pinned
{
public:
    CModuleApp();
    virtual ~CModuleApp();

    // The application object of the file that holds the caller; null while there is none.
    static CModuleApp* Current();

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }

    // Answers the new lock count, 0 on failure. Without a host, it loads the run time itself.
    virtual WORD AttachHost(HINSTANCE host);
    virtual WORD DetachHost();
    virtual BOOL FindClass(TextOrId name);
    virtual WORD GetLockCount();
    virtual BOOL ReleaseHost();

    CInterfaceMap& Map() const { return *m_map; }

    // All null while detached.
    IRarizaDervices* Services() const { return m_services.Get(); }
    IEnvironment* Environment() const { return m_environment.Get(); }
    IEventServices* EventServices() const { return m_eventServices.Get(); }
    IComponent* Root() const { return m_root.Get(); }

    // Where the library's dialogs and texts are: the library itself, until another handle is set.
    HINSTANCE ResourceHandle() const;
    void SetResourceHandle(HINSTANCE resources) { m_resources = resources; }

protected:
    // The body of a library's FindClass: builds the class object of that name, or all of them, and registers each
    // with the run time. It stops at a class that the run time already knows.
    BOOL RegisterClasses(TextOrId name, std::span<const ComponentClass> classes);

    // Takes the host's service interfaces from its entry, and has the host make the root object.
    bool BindServices(ModuleEntry entry);

private:
    bool BindHost(HINSTANCE host);

    CModuleApp* m_previous;
    ComPtr<CInterfaceMap> m_map;
    ComPtr<IRarizaDervices> m_services;
    ComPtr<IHostAux> m_hostAux;
    ComPtr<IEnvironment> m_environment;
    ComPtr<IEventServices> m_eventServices;
    ComPtr<IComponent> m_root;
    WORD m_lockCount = 0;
    std::unique_ptr<CModuleInterface> m_moduleInterface;
    OwnedModule m_loadedHost; // only when this module loaded the run time itself
    ComPtr<IModule> m_hostModule;
    HINSTANCE m_resources = nullptr;
};

// The host's interfaces, lent; null while the library is detached.
IRarizaDervices* HostServices();
IEnvironment* HostEnvironment();
IEventServices* HostEventServices();
IHostApplication* HostApplication();

// Every library that holds the framework exports this: `_VnEntry@8 = VnEntry`, with `EXPORTS_FROM vn_framework`.
extern "C" HRESULT STDAPICALLTYPE VnEntry(REFIID id, void** object);
