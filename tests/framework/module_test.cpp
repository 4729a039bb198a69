// Attaching to the run time and leaving it again.
#include "support/checked/heap.h"
#include "support/module.h"
#include "tests/framework/box_test.h"

namespace
{
bool IsLoaded(const char* library)
{
    // GetModuleHandle adds no reference, so asking does not itself keep the library loaded.
    return GetModuleHandleA(library) != nullptr;
}

template <class Interface>
ComPtr<Interface> Ask(const OwnedModule& library, REFIID id = Interface::kIid)
{
    ComPtr<Interface> result;
    // Goes through the library's exported entry, and the result stays null when the entry hands
    // out nothing. The tests use that to see that no component is available before Attach.
    FindExport<ModuleEntry>(library.Get(), MODULE_ENTRY_NAME)(id, result.PutVoid());
    return result;
}

TEST(Module, LoadsTheRunTimeOnceAndFreesItWithTheLastDetach)
{
    // The test's own load keeps the samples in memory throughout, so module stays usable after the
    // last detach. The second round shows that the library can attach again.
    const OwnedModule samples(LoadLibraryA(SAMPLES_LIBRARY));
    const auto module = Ask<IModule>(samples);
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_FALSE(Ask<IComponent>(samples));
        EXPECT_EQ(module->Attach(nullptr), 1);
        EXPECT_EQ(module->Attach(nullptr), 2);
        EXPECT_TRUE(module->FindClass("databaseSESSION"));
        // An unknown name gets a true answer as well, so this result does not tell whether a class
        // exists.
        EXPECT_TRUE(module->FindClass("No such class"));
        EXPECT_EQ(ChildNames(Ask<IComponent>(samples).Get()), Names{"DatabaseSession"});

        // Attaches are counted. The first detach leaves one and keeps the run time, the second
        // frees it, and a further one stays at 0.
        EXPECT_EQ(module->Detach(), 1);
        EXPECT_TRUE(IsLoaded(HOST_LIBRARY_NAME));
        EXPECT_EQ(module->Detach(), 0);
        EXPECT_FALSE(IsLoaded(HOST_LIBRARY_NAME));
        EXPECT_EQ(module->Detach(), 0);
    }
}

TEST(Module, LeavesNoObjectNoMemoryAndNoLibraryBehindAndAttachesAgain)
{
    CModuleApp client;
    // Counted once the client exists, so its own blocks are in both numbers.
    const long blocks = LiveHeapBlocks();
    // The samples are unloaded either by CloseAll or by DetachHost. The last round repeats the
    // first to show that a detach without closing leaves nothing that disturbs the next attach.
    for (const bool closesFirst : {true, false, true})
    {
        ASSERT_EQ(client.AttachHost(nullptr), 1);
        ASSERT_TRUE(client.Environment()->LoadModule(SAMPLES_LIBRARY));
        IComponent* context = nullptr;
        client.Environment()->GetContext(&context);
        // The temporary reference ends with this statement, so the context alone keeps the box,
        // and it must let go before the code of the box is unloaded.
        EXPECT_TRUE(CompSetObject(context, CTXPROP_CURRENT_OBJECT, CompCreate(CLASSID_BOX).Get()));

        if (closesFirst)
        {
            client.Environment()->CloseAll();
            EXPECT_FALSE(IsLoaded(SAMPLES_LIBRARY));
        }
        EXPECT_EQ(client.DetachHost(), 0);
        EXPECT_FALSE(IsLoaded(SAMPLES_LIBRARY));
        EXPECT_FALSE(IsLoaded(HOST_LIBRARY_NAME));
    }
    // The client's map has grown by the root's entry, in a block that replaced the first.
    EXPECT_EQ(LiveHeapBlocks(), blocks);
}

TEST(Module, NeverFreesAHostThatWasPassedIn)
{
    const OwnedModule runTime(LoadLibraryA(HOST_LIBRARY_NAME));
    CModuleApp client;
    // The only load is the one held by runTime. If DetachHost freed the handle it was given, the
    // library would be gone at the check below.
    ASSERT_EQ(client.AttachHost(runTime.Get()), 1);
    EXPECT_EQ(client.DetachHost(), 0);
    ASSERT_TRUE(IsLoaded(HOST_LIBRARY_NAME));
    EXPECT_EQ(Ask<IRunTimeControl>(runTime)->CountObjects(), 0);
    EXPECT_EQ(Ask<IModule>(runTime)->GetLockCount(), 0);
}

TEST(Module, KeepsTheCodeOfAnObjectThatOutlivesIt)
{
    // The run time and the library each abandon one load here, which the test takes over.
    OwnedModule runTime;
    OwnedModule samples;
    CModuleApp client;
    ASSERT_EQ(client.AttachHost(nullptr), 1);
    client.Environment()->LoadModule(SAMPLES_LIBRARY);
    // Declared after both library owners, so on an early exit the box is released before its code
    // is unloaded.
    ComPtr<IComponent> survivor = CompCreate(CLASSID_BOX, "Survivor");
    client.DetachHost();
    // GetModuleHandle adds no load of its own, so each wrapper takes over the one that was left
    // behind and frees it at the end of the test.
    runTime.Reset(GetModuleHandleA(HOST_LIBRARY_NAME));
    samples.Reset(GetModuleHandleA(SAMPLES_LIBRARY));

    ASSERT_TRUE(runTime && samples);
    EXPECT_EQ(NameOf(survivor.Get()), "Survivor");
    survivor.Reset();
    EXPECT_EQ(Ask<IRunTimeControl>(runTime)->CountObjects(), 0);
}

TEST(Module, StaysDetachedAndBalancedWhenTheHostFails)
{
    const OwnedModule faulty(LoadLibraryA("FAULTY.DLL"));
    const auto faultyModule = Ask<IModule>(faulty);
    CModuleApp client;
    EXPECT_EQ(client.AttachHost(GetModuleHandleA("KERNEL32.DLL")), 0) << "no entry";

    EXPECT_EQ(client.AttachHost(faulty.Get()), 0) << "no services";
    EXPECT_EQ(faultyModule->GetLockCount(), 0);

    // This attach belongs to the test. The refused AttachHost must leave the count at exactly 1,
    // neither keeping a lock nor giving back one that is not its own.
    faultyModule->Attach(nullptr);
    EXPECT_EQ(client.AttachHost(faulty.Get()), 0) << "refused";
    EXPECT_EQ(faultyModule->GetLockCount(), 1);
    EXPECT_EQ(client.GetLockCount(), 0);
    EXPECT_EQ(HostApplication(), nullptr);
}

TEST(InterfaceMap, AnswersWithTheFirstEntryThenAsksItsAggregates)
{
    const auto newMap = [] { return ComPtr<CInterfaceMap>::Adopt(new CInterfaceMap); };
    const auto first = newMap();
    const auto second = newMap();
    const auto inner = newMap();
    const auto map = newMap();
    // The reference from the query ends before the pointer is returned. It is used only for
    // comparison, and the maps above keep the objects alive.
    const auto answer = [&](REFIID id) { return ComPtr<IUnknown>::Query(map.Get(), id).Get(); };
    map->Add(IID_IBox, first.Get());
    map->Add(IID_IBox, second.Get());
    inner->Add(IID_IFolder, second.Get());
    map->AddAggregate(inner.Get());

    EXPECT_EQ(answer(IID_IUnknown), map.Get());
    EXPECT_EQ(answer(IID_IBox), first.Get());
    EXPECT_EQ(answer(IID_IFolder), second.Get());
    // Only the first entry for the id is removed, so the second one, hidden until now, answers.
    EXPECT_TRUE(map->Remove(IID_IBox));
    EXPECT_EQ(answer(IID_IBox), second.Get());
    // The map itself answers for IUnknown, so there is no entry to remove. The entry for IFolder
    // belongs to the aggregate, which Remove does not reach.
    EXPECT_FALSE(map->Remove(IID_IUnknown));
    EXPECT_FALSE(map->Remove(IID_IFolder));

    // Starts as a valid pointer, so the null afterwards shows that a failed query clears the
    // result.
    void* object = map.Get();
    EXPECT_EQ(map->QueryInterface(IID_IStream, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
}
} // namespace
