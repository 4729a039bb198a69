// CComponent, the base of every object that a component library hands out. The run time's core object keeps its
// properties and children; this class adds identity, lifetime, the copy protocol and the property hooks.
// docs/components.md shows how to write a class on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core_forwarder.h"
#include "framework/interface_map.h"

// The mode argument of CreateDefaultObject and OnCopied.
inline constexpr int MODE_CREATE_INSTANCE = 0;
inline constexpr int MODE_COPY = 1;

class CComponent;

// Holds the component's reference count. The last release does not delete the map but ends the component.
class CComponentMap : public CInterfaceMap
{
public:
    CComponentMap(IUnknown* outer, CComponent& owner) : CInterfaceMap(outer), m_owner(owner) {}

    ULONG STDMETHODCALLTYPE Release() override;

private:
    CComponent& m_owner;
    bool m_resourcesReleased = false;
    bool m_deletionStarted = false;
};

// A new object of a component class, with its one reference.
template <class Class>
ComPtr<IComponent> NewComponent(DWORD flags)
{
    ComPtr<IUnknown> map;
    new Class(nullptr, map.Put(), flags);
    return QueryAs<IComponent>(map.Get());
}

class CComponent : public CCoreForwarder
{
public:
    // The object starts with one reference, which `mapOut` receives.
    CComponent(IUnknown* outer, IUnknown** mapOut, DWORD flags);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    BOOL STDMETHODCALLTYPE CreateInstance(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE Copy(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE GetString(UINT which, const char** text) override;
    BOOL STDMETHODCALLTYPE GetResourceHandle(HINSTANCE* instance) override;
    BOOL STDMETHODCALLTYPE GetAt(UINT kind, WORD index, void** item) override;
    BOOL STDMETHODCALLTYPE SetAt(UINT kind, WORD index, PropValue* value) override;
    void STDMETHODCALLTYPE Destroy(UINT flags) final;

    // Makes the object that CreateInstance or Copy is to fill, when their caller brought none.
    virtual BOOL STDMETHODCALLTYPE CreateDefaultObject(DWORD* flags, int mode, IComponent** object);

    // Runs on the new object, once the core has filled it.
    virtual BOOL STDMETHODCALLTYPE OnCopied(DWORD* flags, int mode);

    // Run for properties only. A hook that clears *proceed answers in the place of the core.
    virtual BOOL STDMETHODCALLTYPE OnBeforeGet(UINT kind, WORD index, void** item, int* proceed);
    virtual BOOL STDMETHODCALLTYPE OnAfterGet(UINT kind, WORD index, void** item);
    virtual BOOL STDMETHODCALLTYPE OnBeforeSet(UINT kind, WORD index, PropValue* value, int* proceed);
    virtual BOOL STDMETHODCALLTYPE OnAfterSet(UINT kind, WORD index, PropValue* value);

    // Null when the library was detached at construction.
    IHostApplication* GetHostApplication() const { return m_hostApplication; }

    // References taken, less those dropped, through IComponent itself.
    LONG ExternalReferences() const { return m_externalReferences; }

    bool IsClassObject() { return GetFlags() & OBJFLAG_CLASS; }

    // The id of the property at that index; 0 when there is none.
    PropId PropertyIdAt(WORD index);

protected:
    // Declared after the hooks, because it takes two slots.
    virtual ~CComponent();

    CInterfaceMap& Map() { return m_map; }

    // Makes an InterfacePart that lives as long as this object, and lists it under each of the ids.
    template <class Part, class Owner, class... Ids>
    Part& AddPart(Owner& owner, Ids&... ids)
    {
        Part* part = new Part(m_map, owner);
        m_parts.emplace_back(part, [](IUnknown* ended) { static_cast<Part*>(ended)->Destroy(DESTROY_FREE_MEMORY); });
        (m_map.Add(ids, part), ...);
        return *part;
    }

    BOOL CreatePersistStoragePart();
    BOOL CreatePersistStreamPart();
    BOOL CreateEventSourcePart();

    // With both arguments a standard dispatch over `object`, else the host's.
    BOOL CreateDispatchPart(void* object = nullptr, INTERFACEDATA* data = nullptr);

    // For a class object: names its definition resource to the run time, which gives it its properties.
    BOOL RegisterClass(HINSTANCE resources, WORD classNumber);

    // The usual body of a class's CreateInstance and Copy. *object is null after a failure.
    template <class Class>
    BOOL CreateInstanceAs(DWORD objectFlags, DWORD* flags, IComponent** object)
    {
        return FillNewObject(NewComponent<Class>(objectFlags), MODE_CREATE_INSTANCE, flags, object);
    }

    template <class Class>
    BOOL CopyAs(DWORD objectFlags, DWORD* flags, IComponent** object)
    {
        return FillNewObject(NewComponent<Class>(objectFlags), MODE_COPY, flags, object);
    }

    BOOL FillNewObject(ComPtr<IComponent> made, int mode, DWORD* flags, IComponent** object);

    // The destructor calls it last.
    void SetCleanUpRoutine(void (*routine)()) { m_cleanUp = routine; }

private:
    BOOL RunCopyProtocol(int mode, DWORD* flags, IComponent** object);
    bool FindModuleFile();

    CComponentMap m_map;
    IHostApplication* m_hostApplication = nullptr;
    LONG m_externalReferences = 0;
    void (*m_cleanUp)() = nullptr;
    ComPtr<IUnknown> m_storagePart;
    ComPtr<IUnknown> m_streamPart;
    ComPtr<IDispatch> m_dispatchPart;
    ComPtr<IUnknown> m_eventSourcePart;
    std::vector<std::unique_ptr<IUnknown, void (*)(IUnknown*)>> m_parts;
    std::string m_moduleFile;
};

// Destroys the component at once, whatever its count.
void CompDelete(IDeletableComponent* component);
