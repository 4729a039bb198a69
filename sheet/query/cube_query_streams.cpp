// The components' persisted states, as hex text for the definition sheet.
#include <objidl.h>

#include "framework/framework.h"
#include "sheet/query/cube_query.h"
#include "sheet/query/hex_text.h"
#include "sheet/session/session.h"

namespace
{

// CreateStreamOnHGlobal needs a movable block.
constexpr UINT EMPTY_BLOCK_FLAGS = GMEM_MOVEABLE | GMEM_NODISCARD | GMEM_DDESHARE;

// Lets the component write itself to a stream in memory and encodes the bytes written. The stream
// owns its block and frees it on release, so the encoding has to happen while `stream` is alive.
BOOL SaveStream(IComponent* component, std::string& hex)
{
    hex.clear();
    const ComPtr<IPersistStream> persist = ComPtr<IPersistStream>::Query(component, IID_IPersistStream);
    if (!persist)
        return FALSE;
    ComPtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put())) || FAILED(persist->Save(stream.Get(), FALSE)))
        return FALSE;

    STATSTG status{};
    HGLOBAL block = nullptr;
    // The length comes from the stream, since the memory block behind it can be larger than what
    // was written.
    if (FAILED(stream->Stat(&status, STATFLAG_NONAME)) || FAILED(GetHGlobalFromStream(stream.Get(), &block)))
        return FALSE;
    const auto* const bytes = static_cast<const uint8_t*>(GlobalLock(block));
    if (!bytes && status.cbSize.QuadPart > 0)
        return FALSE;
    hex = HexEncode({bytes, static_cast<size_t>(status.cbSize.QuadPart)});
    GlobalUnlock(block);
    return TRUE;
}

// Undoes SaveStream: decodes the text, copies the bytes to a global block and has the component
// read them through a stream. Bad hex or a component without IPersistStream fails before anything
// is allocated.
BOOL LoadStream(IComponent* component, std::string_view hex)
{
    const std::optional<std::vector<uint8_t>> bytes = HexDecode(hex);
    const ComPtr<IPersistStream> persist = ComPtr<IPersistStream>::Query(component, IID_IPersistStream);
    if (!bytes || !persist)
        return FALSE;
    const HGLOBAL block = GlobalAlloc(EMPTY_BLOCK_FLAGS, bytes->size());
    if (!block)
        return FALSE;
    if (void* const target = GlobalLock(block))
    {
        std::copy(bytes->begin(), bytes->end(), static_cast<uint8_t*>(target));
        GlobalUnlock(block);
    }
    // The stream frees the block.
    ComPtr<IStream> stream;
    // Ownership passes to the stream only on success, so a failure here has to free the block.
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, stream.Put())))
    {
        GlobalFree(block);
        return FALSE;
    }
    return SUCCEEDED(persist->Load(stream.Get()));
}

bool SessionConnected()
{
    const CAddInSession* const session = Session();
    return session && session->IsConnected();
}

} // namespace

BOOL CCubeQuery::SaveCubeStream(std::string& hex) const
{
    hex.clear();
    return HasCube() && SaveStream(cube.Get(), hex);
}

BOOL CCubeQuery::SaveSelectorStream(std::string& hex) const
{
    hex.clear();
    return HasSelector() && SaveStream(selector.Get(), hex);
}

// Without a connection the present cube stays. Past that check it is dropped first, so a failed
// load leaves the query with no cube. The member and its flag are set only once the state has been
// read, which keeps HasCube false for a half-loaded component.
BOOL CCubeQuery::LoadCubeStream(std::string_view hex)
{
    if (!SessionConnected())
        return FALSE;
    cube.Reset();
    cubeValid = false;
    ComPtr<IComponent> loaded = CompCreate(CLASSID_CUBE);
    if (!loaded || !LoadStream(loaded.Get(), hex))
        return FALSE;
    cube = std::move(loaded);
    cubeValid = true;
    return TRUE;
}

// Follows the same steps as LoadCubeStream, with the binding to the cube added. Load the cube
// before the Selector: the target is set here from the cube held at this moment, and
// LoadCubeStream does not set it again.
BOOL CCubeQuery::LoadSelectorStream(std::string_view hex)
{
    if (!SessionConnected())
        return FALSE;
    selector.Reset();
    selectorValid = false;
    ComPtr<IComponent> loaded = CompCreate(CLASSID_SELECTOR, SELECTOR_NAME);
    if (!loaded || !LoadStream(loaded.Get(), hex))
        return FALSE;
    // Without a cube the Selector is still accepted, with no target set here; with one, a refused
    // binding fails the load.
    if (HasCube() && !CompSetObject(loaded.Get(), SELECTOR_TARGET, cube.Get()))
        return FALSE;
    selector = std::move(loaded);
    selectorValid = true;
    return TRUE;
}
