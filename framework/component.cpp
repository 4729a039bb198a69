#include "framework/component.h"

#include "framework/module_app.h"
#include "framework/objects.h"
#include "support/module.h"

namespace
{
constexpr DWORD MODULE_FILE_SIZE = 256;
}

ULONG CComponentMap::Release()
{
    // While the deletion is deferred, the object can still be reached and counted up and down again.
    if (m_references == 1 && !std::exchange(m_resourcesReleased, true))
        m_owner.ReleaseResources();
    if (m_references > 0)
        --m_references;
    if (m_references > 0 || std::exchange(m_deletionStarted, true))
        return m_references;

    IRarizaDervices* services = HostServices();
    IHostApplication* application = m_owner.GetHostApplication();
    if (services && !services->IsTerminating() && application)
        application->DeferDelete(&m_owner);
    else
        CompDelete(&m_owner);
    return 0;
}

void CompDelete(IDeletableComponent* component)
{
    if (component)
        component->Destroy(DESTROY_FREE_MEMORY);
}

CComponent::CComponent(IUnknown* outer, IUnknown** mapOut, DWORD flags) : m_map(outer, *this)
{
    m_map.Add(IID_IComponent, this);
    if (IRarizaDervices* services = HostServices())
        services->CreateCore(this, flags, m_core.Put());
    m_hostApplication = HostApplication();

    if (!(flags & (OBJFLAG_CLASS | OBJFLAG_NO_PERSISTENCE)))
    {
        if (flags & OBJFLAG_STORAGE)
            CreatePersistStoragePart();
        else
            CreatePersistStreamPart();
    }
    if (mapOut)
        *mapOut = &m_map;
}

CComponent::~CComponent()
{
    m_parts.clear();
    m_core.Reset();
    m_storagePart.Reset();
    m_streamPart.Reset();
    m_eventSourcePart.Reset();
    m_dispatchPart.Reset();
    if (m_cleanUp)
        m_cleanUp();
}

void CComponent::Destroy(UINT flags)
{
    if (flags & DESTROY_FREE_MEMORY)
        delete this;
    else
        this->~CComponent();
}

HRESULT CComponent::QueryInterface(REFIID id, void** object)
{
    return m_map.ControllingUnknown()->QueryInterface(id, object);
}

ULONG CComponent::AddRef()
{
    ++m_externalReferences;
    return m_map.ControllingUnknown()->AddRef();
}

ULONG CComponent::Release()
{
    --m_externalReferences;
    return m_map.ControllingUnknown()->Release();
}

BOOL CComponent::CreatePersistStoragePart()
{
    IRarizaDervices* services = HostServices();
    return services && services->CreatePersistStorage(&m_map, m_storagePart.Put()) &&
           m_map.Add(IID_IPersistStorage, m_storagePart.Get());
}

BOOL CComponent::CreatePersistStreamPart()
{
    IRarizaDervices* services = HostServices();
    return services && services->CreatePersistStream(&m_map, m_streamPart.Put()) &&
           m_map.Add(IID_IPersistStream, m_streamPart.Get());
}

BOOL CComponent::CreateEventSourcePart()
{
    if (IEventServices* events = HostEventServices(); events && !m_eventSourcePart)
    {
        events->CreateEventSource(&m_map, m_eventSourcePart.Put());
        if (m_eventSourcePart)
            m_map.Add(IID_IEventSource, m_eventSourcePart.Get());
    }
    return static_cast<bool>(m_eventSourcePart);
}

BOOL CComponent::CreateDispatchPart(void* object, INTERFACEDATA* data)
{
    if (object && data)
    {
        ComPtr<ITypeInfo> typeInfo;
        ComPtr<IUnknown> dispatch;
        return SUCCEEDED(CreateDispTypeInfo(data, LOCALE_SYSTEM_DEFAULT, typeInfo.Put())) &&
               SUCCEEDED(CreateStdDispatch(this, object, typeInfo.Get(), dispatch.Put())) &&
               m_map.AddAggregate(dispatch.Get());
    }
    // A class and its base may both ask for the part, and the map keeps pointing at the first.
    if (m_dispatchPart)
        return TRUE;
    IRarizaDervices* services = HostServices();
    return services && services->CreateDispatch(&m_map, GetFlags(), m_dispatchPart.Put()) &&
           m_map.Add(IID_IDispatch, m_dispatchPart.Get());
}

BOOL CComponent::RegisterClass(HINSTANCE resources, WORD classNumber)
{
    IRarizaDervices* services = HostServices();
    return services && services->RegisterClass(this, resources, classNumber);
}

BOOL CComponent::CreateInstance(DWORD* flags, IComponent** object)
{
    if ((GetFlags() & OBJFLAG_NO_INSTANCES) && !IsClassObject())
        return FALSE;
    return RunCopyProtocol(MODE_CREATE_INSTANCE, flags, object);
}

BOOL CComponent::Copy(DWORD* flags, IComponent** object)
{
    return RunCopyProtocol(MODE_COPY, flags, object);
}

BOOL CComponent::RunCopyProtocol(int mode, DWORD* flags, IComponent** object)
{
    if (!object)
        return FALSE;
    const DWORD hidden = mode == MODE_COPY && flags ? *flags & CREATE_FOR_HOOK : 0;
    if (hidden)
        *flags &= ~hidden;

    ComPtr<IComponent> madeHere;
    if (!*object && CreateDefaultObject(flags, mode, madeHere.Put()))
        *object = madeHere.Get();
    BOOL result = FALSE;
    if (*object)
        result =
            mode == MODE_COPY ? CCoreForwarder::Copy(flags, object) : CCoreForwarder::CreateInstance(flags, object);

    if (hidden)
        *flags |= hidden;
    if (result)
        result = static_cast<CComponent*>(*object)->OnCopied(flags, mode);
    if (madeHere)
        *object = result ? madeHere.Detach() : nullptr;
    return result;
}

BOOL CComponent::FillNewObject(ComPtr<IComponent> made, int mode, DWORD* flags, IComponent** object)
{
    if (!object)
        return FALSE;
    *object = nullptr;
    IComponent* target = made.Get();
    if (!target)
        return FALSE;
    const BOOL result =
        mode == MODE_COPY ? CComponent::Copy(flags, &target) : CComponent::CreateInstance(flags, &target);
    if (result)
        *object = made.Detach();
    return result;
}

BOOL CComponent::CreateDefaultObject(DWORD*, int, IComponent** object)
{
    *object = NewComponent<CComponent>(0).Detach();
    return *object != nullptr;
}

BOOL CComponent::OnCopied(DWORD*, int)
{
    return TRUE;
}

BOOL CComponent::GetString(UINT which, const char** text)
{
    if (which != STRING_MODULE_FILE)
        return CCoreForwarder::GetString(which, text);

    *text = nullptr;
    if ((GetFlags() & OBJFLAG_NO_MODULE_FILE) || (m_moduleFile.empty() && !FindModuleFile()))
        return FALSE;
    *text = m_moduleFile.c_str();
    return TRUE;
}

bool CComponent::FindModuleFile()
{
    IComponent* classObject = this;
    if (!IsClassObject() && !GetClass(&classObject))
        return false;

    const char* className = nullptr;
    const char* profile = nullptr;
    const char* section = HostLoadText(HOSTTEXT_MODULE_SECTION);
    classObject->GetString(STRING_NAME, &className);
    if (IEnvironment* environment = HostEnvironment())
        environment->GetProfileFile(&profile);
    if (!className || !profile || !section)
        return false;

    char listed[MODULE_FILE_SIZE];
    const bool isListed = GetPrivateProfileStringA(section, className, "", listed, sizeof listed, profile) > 0;
    m_moduleFile = isListed ? listed : ModulePath(ThisModule());
    return true;
}

BOOL CComponent::GetResourceHandle(HINSTANCE* instance)
{
    *instance = ThisModule();
    return TRUE;
}

BOOL CComponent::GetAt(UINT kind, WORD index, void** item)
{
    if (!(kind & ITEM_PROPERTY))
        return CCoreForwarder::GetAt(kind, index, item);

    int proceed = TRUE;
    const BOOL hookResult = OnBeforeGet(kind, index, item, &proceed);
    if (!proceed)
        return hookResult;
    return CCoreForwarder::GetAt(kind, index, item) ? OnAfterGet(kind, index, item) : FALSE;
}

BOOL CComponent::SetAt(UINT kind, WORD index, PropValue* value)
{
    if (!(kind & ITEM_PROPERTY))
        return CCoreForwarder::SetAt(kind, index, value);

    int proceed = TRUE;
    const BOOL hookResult = OnBeforeSet(kind, index, value, &proceed);
    if (!proceed)
        return hookResult;
    return CCoreForwarder::SetAt(kind, index, value) ? OnAfterSet(kind, index, value) : FALSE;
}

BOOL CComponent::OnBeforeGet(UINT, WORD, void**, int* proceed)
{
    *proceed = TRUE;
    return TRUE;
}

BOOL CComponent::OnAfterGet(UINT, WORD, void**)
{
    return TRUE;
}

BOOL CComponent::OnBeforeSet(UINT, WORD, PropValue*, int* proceed)
{
    *proceed = TRUE;
    return TRUE;
}

BOOL CComponent::OnAfterSet(UINT, WORD, PropValue*)
{
    return TRUE;
}

PropId CComponent::PropertyIdAt(WORD index)
{
    ItemId id{};
    return GetIdAt(ITEM_PROPERTY, index, &id) ? id.id : 0;
}
