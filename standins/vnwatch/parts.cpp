#include "standins/vnwatch/parts.h"

#include <algorithm>

#include "framework/interface_map.h"
#include "standins/vnwatch/core/byte_coding.h"

namespace
{
constexpr wchar_t CONTENTS_STREAM[] = L"Contents";

template <class Interface>
class HostPart : public Interface, Pinned
{
public:
    explicit HostPart(IUnknown* map) : m_map(map) {}
    virtual ~HostPart() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        return m_map->QueryInterface(id, object);
    }

    ULONG STDMETHODCALLTYPE AddRef() override
    {
        ++m_sharedReferences;
        return m_map->AddRef();
    }

    ULONG STDMETHODCALLTYPE Release() override
    {
        if (m_sharedReferences == 0)
        {
            delete this;
            return 0;
        }
        --m_sharedReferences;
        return m_map->Release();
    }

protected:
    ComPtr<IComponent> Component() const { return QueryAs<IComponent>(m_map); }

private:
    IUnknown* m_map;
    ULONG m_sharedReferences = 0;
};

template <class Interface>
class PersistPart : public HostPart<Interface>
{
public:
    using HostPart<Interface>::HostPart;

    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* id) override
    {
        return this->Component()->GetClassID(id) ? S_OK : E_FAIL;
    }

    // Changes are not tracked, so saving is always worth while.
    HRESULT STDMETHODCALLTYPE IsDirty() override { return S_OK; }

protected:
    HRESULT SaveTo(IStream* stream) { return this->Component()->Save(stream) ? S_OK : STG_E_CANTSAVE; }

    HRESULT LoadFrom(IStream* stream)
    {
        const ComPtr<IComponent> component = this->Component();
        if (!component->Load(stream, 0, 0))
            return E_FAIL;
        component->InitNew();
        return S_OK;
    }
};

class StreamPart final : public PersistPart<IPersistStream>
{
public:
    using PersistPart::PersistPart;

    HRESULT STDMETHODCALLTYPE Load(IStream* stream) override { return LoadFrom(stream); }
    HRESULT STDMETHODCALLTYPE Save(IStream* stream, BOOL) override { return SaveTo(stream); }

    HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) override
    {
        const ComPtr<IStream> trial = MemoryStream();
        const HRESULT result = SaveTo(trial.Get());
        return FAILED(result) ? result : trial->Seek({}, STREAM_SEEK_CUR, size);
    }
};

class StoragePart final : public PersistPart<IPersistStorage>
{
public:
    using PersistPart::PersistPart;

    HRESULT STDMETHODCALLTYPE InitNew(IStorage*) override { return Component()->InitNew() ? S_OK : E_FAIL; }

    HRESULT STDMETHODCALLTYPE Load(IStorage* storage) override
    {
        ComPtr<IStream> stream;
        const HRESULT opened =
            storage->OpenStream(CONTENTS_STREAM, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Put());
        return FAILED(opened) ? opened : LoadFrom(stream.Get());
    }

    HRESULT STDMETHODCALLTYPE Save(IStorage* storage, BOOL) override
    {
        ComPtr<IStream> stream;
        const HRESULT made =
            storage->CreateStream(CONTENTS_STREAM, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, stream.Put());
        return FAILED(made) ? made : SaveTo(stream.Get());
    }

    // No storage is held between calls.
    HRESULT STDMETHODCALLTYPE SaveCompleted(IStorage*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE HandsOffStorage() override { return S_OK; }
};

// There is no script engine: the part only lets a component travel in a VARIANT.
class DispatchPart final : public HostPart<IDispatch>
{
public:
    using HostPart::HostPart;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override
    {
        *info = nullptr;
        return DISP_E_BADINDEX;
    }

    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* ids) override
    {
        std::fill_n(ids, count, DISPID_UNKNOWN);
        return DISP_E_UNKNOWNNAME;
    }

    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return DISP_E_MEMBERNOTFOUND;
    }
};
} // namespace

IUnknown* NewPersistStreamPart(IUnknown* map)
{
    return new StreamPart(map);
}

IUnknown* NewPersistStoragePart(IUnknown* map)
{
    return new StoragePart(map);
}

IDispatch* NewDispatchPart(IUnknown* map)
{
    return new DispatchPart(map);
}

IUnknown* NewEventSourcePart(IUnknown* map)
{
    return new HostPart<IUnknown>(map);
}
