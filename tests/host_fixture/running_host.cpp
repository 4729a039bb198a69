#include "tests/host_fixture/running_host.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/module.h"
#include "support/text.h"

namespace
{
constexpr char PRELOAD_SECTION[] = "PreLoadRarizad";

bool IsLoaded(const std::string& library)
{
    return GetModuleHandleA(library.c_str()) != nullptr;
}

ComPtr<IStream> NewStream()
{
    ComPtr<IStream> stream;
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put()), S_OK);
    return stream;
}
} // namespace

ComPtr<IRunTimeControl> LoadedRunTimeControl()
{
    ComPtr<IRunTimeControl> control;
    if (const auto entry = FindExport<ModuleEntry>(GetModuleHandleA(HOST_LIBRARY_NAME), MODULE_ENTRY_NAME))
        entry(IID_IRunTimeControl, control.PutVoid());
    return control;
}

RunningHost::RunningHost(const std::vector<std::string>& libraries)
    : m_libraries(libraries), m_wasLoaded(IsLoaded(HOST_LIBRARY_NAME))
{
    if (m_client.AttachHost(nullptr) == 0)
        throw std::runtime_error("VNWATCH.DLL cannot be attached.");
    m_control = LoadedRunTimeControl();
    m_control->SetObserver(this);
    WriteWholeFile(ProfileFile(), "");
    m_client.Environment()->SetProfileFile(ProfileFile().c_str());

    for (const std::string& library : libraries)
        SetProfileValue(PRELOAD_SECTION, library.c_str(), library);
    if (!libraries.empty() && !m_client.Environment()->PreloadRarizad(PRELOAD_SECTION))
        ADD_FAILURE() << "The libraries do not load: " << testing::PrintToString(TakeErrors());
}

RunningHost::~RunningHost()
{
    m_client.Environment()->CloseAll();
    m_control->SetObserver(nullptr);
    m_control.Reset();
    m_client.DetachHost();
    if (m_wasLoaded)
        return;

    if (const auto control = LoadedRunTimeControl())
        ADD_FAILURE() << "The run time stays loaded, with " << control->CountObjects() << " objects alive.";
    for (const std::string& library : m_libraries)
        EXPECT_FALSE(IsLoaded(library)) << library << " stays loaded.";
}

void RunningHost::SetProfileValue(const char* section, const char* key, const std::string& value) const
{
    EXPECT_TRUE(WritePrivateProfileStringA(section, key, value.c_str(), ProfileFile().c_str()));
}

IComponent* RunningHost::Context() const
{
    IComponent* context = nullptr;
    m_client.Environment()->GetContext(&context);
    return context;
}

IComponent* RunningHost::Session() const
{
    IComponent* session = nullptr;
    HostApplication()->GetDatabaseSession(&session);
    return session;
}

IComponent* RunningHost::Dictionary() const
{
    IComponent* dictionary = nullptr;
    HostApplication()->GetDataDictionary(&dictionary);
    return dictionary;
}

IComponent* RunningHost::AddClassObject(IComponent* classObject, const char* definition)
{
    if (m_control->DefineClass(classObject, definition) && m_client.Environment()->RegisterClassObject(classObject))
        return classObject;
    ADD_FAILURE() << "The class is refused: " << definition;
    return nullptr;
}

void RunningHost::OnCall(const char* operation, long argument)
{
    m_calls.push_back(Format("%s(%ld)", operation, argument));
}

void RunningHost::OnScriptEvent(IComponent* object, DWORD event, IDispatch* argument, short* result)
{
    if (onScriptEvent)
        onScriptEvent(object, event, argument, result);
}

BOOL RunningHost::OnShowErrors()
{
    for (ErrorEntry& entry : TakeErrors())
        m_shownErrors.push_back(std::move(entry));
    return !showsErrorBoxes;
}

BOOL RunningHost::OnRunDialog(IComponent* object, HWND window, LONG value, WORD dialogId, BOOL save)
{
    return !onRunDialog || onRunDialog(object, window, value, dialogId, save);
}

std::string SaveToBytes(IComponent* object)
{
    const auto persist = ComPtr<IPersistStream>::Query(object, IID_IPersistStream);
    const ComPtr<IStream> stream = NewStream();
    if (!persist || FAILED(persist->Save(stream.Get(), FALSE)))
    {
        ADD_FAILURE() << "The object cannot be saved.";
        return {};
    }
    ULARGE_INTEGER size{};
    stream->Seek({}, STREAM_SEEK_CUR, &size);
    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    std::string bytes(size.LowPart, '\0');
    stream->Read(bytes.data(), size.LowPart, nullptr);
    return bytes;
}

bool LoadFromBytes(IComponent* object, std::string_view bytes)
{
    const ComPtr<IStream> stream = NewStream();
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    const auto persist = ComPtr<IPersistStream>::Query(object, IID_IPersistStream);
    return persist && SUCCEEDED(persist->Load(stream.Get()));
}

std::string NameOf(IComponent* object)
{
    const char* name = nullptr;
    return object && object->GetString(STRING_NAME, &name) ? name : "(none)";
}

std::vector<std::string> ChildNames(IComponent* parent)
{
    std::vector<std::string> names;
    for (IComponent* child : CompChildren(parent))
        names.push_back(NameOf(child));
    return names;
}
