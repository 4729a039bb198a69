// CComponent itself: parts, the end of an object's life, and the copy protocol.
#include "support/module.h"
#include "support/ole_values.h"
#include "support/text.h"
#include "tests/framework/box_test.h"

namespace
{
// Shared by all probes and global, because the clean-up routine is a lambda without captures and
// has no object through which to reach a log.
Names g_log;

// Notes what happens to it, and does what the test tells it in its hooks.
class Probe : public CComponent
{
public:
    Probe(IUnknown* outer, IUnknown** mapOut, DWORD flags) : CComponent(outer, mapOut, flags)
    {
        SetCleanUpRoutine([] { g_log.push_back("cleaned up"); });
    }

    using CComponent::CreateDispatchPart;

    BOOL STDMETHODCALLTYPE ReleaseResources() override
    {
        g_log.push_back("released");
        return CComponent::ReleaseResources();
    }

    BOOL STDMETHODCALLTYPE CreateDefaultObject(DWORD* flags, int, IComponent** object) override
    {
        // The flags are noted as they arrive, but the new probe gets just the REFUSE_COPY bit of
        // them: a request with 11 makes a probe with 0. Detach passes the reference on to the
        // caller.
        g_log.push_back(Format("made with %lx", *flags));
        *object = NewComponent<Probe>(*flags & REFUSE_COPY).Detach();
        return TRUE;
    }

    BOOL STDMETHODCALLTYPE OnCopied(DWORD* flags, int mode) override
    {
        g_log.push_back(Format("mode %d with %lx", mode, *flags));
        // The flags tested are those of the object the hook runs on, which is the new one. A
        // prototype made with 0 can therefore still produce a copy that refuses.
        return !(GetFlags() & REFUSE_COPY);
    }

    // An empty afterSet accepts the change; a test that sets one decides by its return value.
    BOOL STDMETHODCALLTYPE OnAfterSet(UINT, WORD, PropValue*) override { return !afterSet || afterSet(); }

    static constexpr DWORD REFUSE_COPY = 0x10000;
    std::function<bool()> afterSet;
};

class Component : public BoxTest
{
protected:
    // The body runs after heldProbe is made, so it also drops what an earlier test's probes logged
    // while they were being destroyed.
    Component() { g_log.clear(); }

    const ComPtr<IComponent> heldProbe = NewComponent<Probe>(0);
    Probe& probe = static_cast<Probe&>(*heldProbe);
};

bool Answers(IUnknown* object, REFIID id)
{
    return static_cast<bool>(ComPtr<IUnknown>::Query(object, id));
}

TEST_F(Component, HasThePersistencePartThatItsFlagsAskFor)
{
    const struct
    {
        DWORD flags;
        bool stream;
        bool storage;
    } cases[] = {{0, true, false}, {0x08, false, true}, {0x01, false, false}, {0x18, false, false}};
    // The bits do not simply add up: 0x08 swaps the stream for storage, while 0x18, which contains
    // it, leaves neither.
    for (const auto& [flags, stream, storage] : cases)
    {
        const ComPtr<IComponent> object = NewComponent<CComponent>(flags);
        EXPECT_EQ(Answers(object.Get(), IID_IPersistStream), stream) << flags;
        EXPECT_EQ(Answers(object.Get(), IID_IPersistStorage), storage) << flags;
    }
    EXPECT_TRUE(Answers(ParentOf(box), IID_IEventSource));
    EXPECT_FALSE(Answers(box, IID_IEventSource));
}

TEST_F(Component, IsKeptAliveAndFoundAgainThroughAnyOfItsInterfaces)
{
    const long before = Alive();
    for (const IID& id : {IID_IDispatch, IID_IPersistStream, IID_IBox, IID_IUnknown})
    {
        // The box's first reference is a temporary that ends with this statement. From then on the
        // queried interface alone keeps the object alive, and resetting it must bring the count
        // back.
        auto part = ComPtr<IUnknown>::Query(NewBox("Held").Get(), id);
        EXPECT_EQ(NameOf(QueryAs<IComponent>(part.Get()).Get()), "Held");
        part.Reset();
        EXPECT_EQ(Alive(), before);
    }
}

TEST_F(Component, AggregatesAStandardDispatchMadeFromInterfaceData)
{
    struct Methods
    {
        virtual long STDMETHODCALLTYPE Answer() { return 42; }
    } methods;
    wchar_t name[] = L"Answer";
    // The fourth value, 0, is the method's slot in the virtual table, so Answer has to stay the
    // first virtual function of Methods. The name is a writable array because the structure takes
    // a non-const pointer.
    METHODDATA method{name, nullptr, 1, 0, CC_STDCALL, 0, DISPATCH_METHOD, VT_I4};
    INTERFACEDATA data{&method, 1};
    ASSERT_TRUE(probe.CreateDispatchPart(&methods, &data));

    // The host's own part has no type information.
    const auto dispatch = ComPtr<IDispatch>::Query(&probe, IID_IDispatch);
    ComPtr<ITypeInfo> typeInfo;
    ASSERT_TRUE(dispatch);
    EXPECT_EQ(dispatch->GetTypeInfo(0, LOCALE_SYSTEM_DEFAULT, typeInfo.Put()), S_OK);
}

TEST_F(Component, EndsOnceAndNotBeforeTheRunTimeHasLeftItsCall)
{
    IComponent* doomed = NewComponent<Probe>(0).Detach();
    // The hook runs inside SetById. The first Release ends the object and the calls after it must
    // not release its resources again; "cleaned up" may appear only once SetById has returned.
    probe.afterSet = [&] {
        doomed->Release();
        doomed->Release();
        doomed->AddRef();
        doomed->Release();
        EXPECT_EQ(g_log, Names{"released"});
        return true;
    };
    PropValue value = LongProp(1);
    EXPECT_TRUE(probe.SetById(ITEM_PROPERTY, OBJPROP_TEXT, &value));
    EXPECT_EQ(g_log, (Names{"released", "cleaned up"}));
}

TEST_F(Component, KeepsATextThatItsHookObjectsToAfterTheStore)
{
    probe.afterSet = [] { return false; };
    EXPECT_FALSE(CompSetName(&probe, "Stored all the same"));
    // Has the same length as the name, 19 characters, so it may land in the block a freed name
    // would have left. Had the probe kept a pointer to such a block, the name would now read
    // differently.
    const Bstr reusesFreedMemory = MakeBstr("Something else, too");
    EXPECT_EQ(NameOf(&probe), "Stored all the same");
}

TEST_F(Component, ShowsTheHookFlagOfACopyOnlyToTheHook)
{
    DWORD flags = 0x11;
    ComPtr<IComponent> made;
    EXPECT_TRUE(probe.Copy(&flags, made.Put()));
    // Copy takes the 0x10 bit out for the making, so 11 becomes 1, and shows the full value to the
    // hook. CreateInstance below passes 11 to both.
    EXPECT_EQ(std::exchange(g_log, {}), (Names{"made with 1", "mode 1 with 11"}));
    made.Reset();
    // Cleared after the reset, since the end of the first copy adds entries of its own.
    g_log.clear();
    EXPECT_TRUE(probe.CreateInstance(&flags, made.Put()));
    EXPECT_EQ(g_log, (Names{"made with 11", "mode 0 with 11"}));
}

TEST_F(Component, NeverHandsOutAHalfMadeObject)
{
    DWORD flags = Probe::REFUSE_COPY;
    IComponent* made = nullptr;
    EXPECT_FALSE(probe.CreateInstance(&flags, &made));
    EXPECT_EQ(made, nullptr);
    // The new object was complete enough to be asked, refused, and was then released and cleaned
    // up within the call, so the caller's pointer stays null.
    EXPECT_EQ(std::exchange(g_log, {}), (Names{"made with 10000", "mode 0 with 10000", "released", "cleaned up"}));

    probe.SetFlags(OBJFLAG_NO_INSTANCES, TRUE);
    EXPECT_FALSE(probe.CreateInstance(&flags, &made));
    // An empty log shows that the flag is checked before anything is made.
    EXPECT_EQ(g_log, Names{});
}

TEST_F(Component, NamesItsModuleFileFromTheProfileOrElseItsLibrary)
{
    const auto moduleFile = [](IComponent* object) {
        const char* file = "unset";
        // Tells three outcomes apart: the file on success, "(null)" if the call failed and cleared
        // the pointer, and "unset" if it failed without touching it.
        return object->GetString(STRING_MODULE_FILE, &file) ? file : std::string(file ? file : "(null)");
    };
    const std::string library = ModulePath(GetModuleHandleA(SAMPLES_LIBRARY));
    EXPECT_EQ(moduleFile(box), library);
    host.SetProfileValue("Modules", "Box", "BOXES.DLL");
    EXPECT_EQ(moduleFile(box), library);
    // The profile entry counts for the library object, which is the box's parent, and not for the
    // box.
    EXPECT_EQ(moduleFile(ParentOf(box)), "BOXES.DLL");

    box->SetFlags(OBJFLAG_NO_MODULE_FILE, TRUE);
    EXPECT_EQ(moduleFile(box), "(null)");
    HostEnvironment()->SetProfileFile(nullptr);
    // Needs a new box, because the old one still has the flag that suppresses its module file.
    EXPECT_EQ(moduleFile(NewBox().Get()), "(null)");
}

TEST(DetachedComponent, AnswersZeroAndEndsAtOnce)
{
    // No fixture runs here, so there is no host, and the log has to be cleared by hand.
    g_log.clear();
    ComPtr<IComponent> object = NewComponent<Probe>(OBJFLAG_CONTAINER);
    EXPECT_EQ(object->GetFlags(), 0u);
    EXPECT_FALSE(CompSetName(object.Get(), "Nobody"));
    object.Reset();
    EXPECT_EQ(g_log, (Names{"released", "cleaned up"}));
}
} // namespace
