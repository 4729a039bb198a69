#include "framework/module_app.h"

#include "framework/children.h"
#include "framework/objects.h"
#include "support/module.h"
#include "support/text.h"

namespace
{
CModuleApp* g_currentApp = nullptr;

template <class Interface>
ComPtr<Interface> AskEntry(ModuleEntry entry)
{
    ComPtr<Interface> result;
    entry(Interface::kIid, result.PutVoid());
    return result;
}
} // namespace

class CModuleInterface final : public InterfacePart<IModule, CModuleApp>
{
public:
    using InterfacePart::InterfacePart;

    WORD STDMETHODCALLTYPE Attach(HINSTANCE host) override { return Owner().AttachHost(host); }
    WORD STDMETHODCALLTYPE Detach() override { return Owner().DetachHost(); }
    BOOL STDMETHODCALLTYPE FindClass(TextOrId name) override { return Owner().FindClass(name); }
    WORD STDMETHODCALLTYPE GetLockCount() override { return Owner().GetLockCount(); }
};

CModuleApp::CModuleApp()
    : m_previous(std::exchange(g_currentApp, this)), m_map(ComPtr<CInterfaceMap>::Adopt(new CInterfaceMap)),
      m_moduleInterface(std::make_unique<CModuleInterface>(*m_map, *this))
{
    m_map->Add(IID_IModule, m_moduleInterface.get());
}

CModuleApp::~CModuleApp()
{
    // Still attached means that the process is ending. The run time may have gone first, so it is not called.
    m_services.Detach();
    m_hostAux.Detach();
    m_environment.Detach();
    m_eventServices.Detach();
    m_root.Detach();
    m_hostModule.Detach();
    m_loadedHost.Detach();
    g_currentApp = m_previous;
}

CModuleApp* CModuleApp::Current()
{
    return g_currentApp;
}

WORD CModuleApp::AttachHost(HINSTANCE host)
{
    if (m_lockCount == 0 && !BindHost(host))
    {
        ReleaseHost();
        return 0;
    }
    return ++m_lockCount;
}

bool CModuleApp::BindHost(HINSTANCE host)
{
    if (!host)
        m_loadedHost.Reset(LoadLibraryA(HOST_LIBRARY_NAME));
    const auto entry = FindExport<ModuleEntry>(host ? host : m_loadedHost.Get(), MODULE_ENTRY_NAME);
    if (!entry)
        return false;

    ComPtr<IModule> hostModule = AskEntry<IModule>(entry);
    if (!hostModule || hostModule->Attach(host) == 0)
        return false;
    // Kept only now, because ReleaseHost detaches from the module that it finds.
    m_hostModule = std::move(hostModule);
    return BindServices(entry);
}

bool CModuleApp::BindServices(ModuleEntry entry)
{
    m_services = AskEntry<IRarizaDervices>(entry);
    m_hostAux = AskEntry<IHostAux>(entry);
    m_environment = AskEntry<IEnvironment>(entry);
    m_eventServices = AskEntry<IEventServices>(entry);
    if (!m_services || !m_services->CreateCore(nullptr, OBJFLAG_NO_EVENTS, m_root.Put()))
        return false;
    m_map->Add(IID_IComponent, m_root.Get());
    return true;
}

WORD CModuleApp::DetachHost()
{
    if (m_lockCount > 0 && --m_lockCount == 0)
        ReleaseHost();
    return m_lockCount;
}

BOOL CModuleApp::FindClass(TextOrId)
{
    return FALSE;
}

WORD CModuleApp::GetLockCount()
{
    return m_lockCount;
}

BOOL CModuleApp::ReleaseHost()
{
    if (m_root)
    {
        m_root->RemoveAll(ITEM_CHILD);
        m_map->Remove(IID_IComponent);
        m_root.Reset();
    }
    m_services.Reset();
    m_hostAux.Reset();
    m_environment.Reset();
    m_eventServices.Reset();

    if (m_hostModule)
    {
        m_hostModule->Detach();
        if (m_hostModule->GetLockCount() != 0)
            m_loadedHost.Detach();
        m_hostModule.Reset();
    }
    m_loadedHost.Reset();
    return TRUE;
}

HINSTANCE CModuleApp::ResourceHandle() const
{
    return m_resources ? m_resources : ThisModule();
}

BOOL CModuleApp::RegisterClasses(TextOrId name, std::span<const ComponentClass> classes)
{
    if (!m_environment)
        return FALSE;
    const std::string wanted(TextOrEmpty(HostLoadText(name)));

    BOOL result = TRUE;
    for (const ComponentClass& entry : classes)
    {
        const std::string className(TextOrEmpty(HostLoadText(entry.id)));
        if (name && !EqualsNoCase(wanted, className))
            continue;
        IComponent* known = nullptr;
        if (m_environment->FindClassByName(className.c_str(), &known))
            return TRUE;

        if (const ComPtr<IComponent> classObject = entry.create(entry.flags))
        {
            result = CompAddChild(m_root.Get(), classObject.Get(), INDEX_END) &&
                     m_environment->RegisterClassObject(classObject.Get());
        }
        if (name)
            break;
    }
    return result;
}

IRarizaDervices* HostServices()
{
    return g_currentApp ? g_currentApp->Services() : nullptr;
}

IEnvironment* HostEnvironment()
{
    return g_currentApp ? g_currentApp->Environment() : nullptr;
}

IEventServices* HostEventServices()
{
    return g_currentApp ? g_currentApp->EventServices() : nullptr;
}

IHostApplication* HostApplication()
{
    IEnvironment* environment = HostEnvironment();
    IHostApplication* application = nullptr;
    return environment && environment->GetApplication(&application) ? application : nullptr;
}

HRESULT STDAPICALLTYPE VnEntry(REFIID id, void** object)
{
    if (g_currentApp)
        return g_currentApp->Map().QueryInterface(id, object);
    if (object)
        *object = nullptr;
    return E_NOINTERFACE;
}
