// The run time and the libraries call each other by slot, so an operation must never move.
#include "tests/framework/box_test.h"
#include "tests/harness/slots.h"

// Prints the name of the operation when a slot is wrong, and lets the test go on, so that one run
// shows every operation that has moved.
#define SLOT(Interface, Operation, slot) EXPECT_EQ(SlotOf(&Interface::Operation), slot) << #Operation

namespace
{
TEST(Slots, OfAComponent)
{
    // Slots count from 0, and the three operations of IUnknown take 0 to 2, so the first one that
    // an interface adds is at 3. Where the numbers jump, the slots between are not checked here.
    SLOT(IComponent, Edit, 3);
    SLOT(IComponent, Execute, 5);
    SLOT(IComponent, CreateInstance, 7);
    SLOT(IComponent, Copy, 8);
    SLOT(IComponent, NotifyChanged, 9);
    SLOT(IComponent, HandleEvent, 10);
    SLOT(IComponent, MoveTo, 11);
    SLOT(IComponent, Delete, 12);
    SLOT(IComponent, Open, 13);
    SLOT(IComponent, Close, 14);
    SLOT(IComponent, ReleaseResources, 15);
    SLOT(IComponent, GetFlags, 16);
    SLOT(IComponent, SetFlags, 17);
    SLOT(IComponent, GetEventMask, 18);
    SLOT(IComponent, GetString, 22);
    SLOT(IComponent, GetBitmap, 23);
    SLOT(IComponent, GetResourceHandle, 25);
    SLOT(IComponent, GetCapabilities, 26);
    SLOT(IComponent, GetModuleObject, 27);
    SLOT(IComponent, SetModuleObject, 28);
    SLOT(IComponent, GetClassID, 30);
    SLOT(IComponent, GetParent, 32);
    SLOT(IComponent, GetClass, 33);
    SLOT(IComponent, GetOwner, 36);
    // An operation called Op and a number is named after its slot, which makes the two easy to
    // compare.
    SLOT(IComponent, Op39, 39);
    SLOT(IComponent, Load, 44);
    SLOT(IComponent, InitNew, 45);
    SLOT(IComponent, Save, 46);
    SLOT(IComponent, GetCount, 50);
    SLOT(IComponent, FindById, 52);
    SLOT(IComponent, FindByName, 53);
    SLOT(IComponent, GetById, 55);
    SLOT(IComponent, GetAt, 56);
    SLOT(IComponent, GetByName, 57);
    SLOT(IComponent, SetById, 58);
    SLOT(IComponent, SetAt, 59);
    SLOT(IComponent, SetByName, 60);
    SLOT(IComponent, InsertAt, 61);
    SLOT(IComponent, RemoveAt, 62);
    SLOT(IComponent, RemoveAll, 63);
    SLOT(IComponent, MoveItem, 64);
    SLOT(IComponent, Op66, 66);
    SLOT(IComponent, GetIdAt, 67);
    SLOT(IComponent, GetItemFlags, 71);
    SLOT(IComponent, SetItemFlags, 73);
    SLOT(IComponent, Op77, 77);

    // The virtual functions that CComponent adds follow directly on the last slot of IComponent,
    // 77. One more operation in the interface would shift all of these.
    SLOT(CComponent, Destroy, 78);
    SLOT(CComponent, CreateDefaultObject, 79);
    SLOT(CComponent, OnCopied, 80);
    SLOT(CComponent, OnBeforeGet, 81);
    SLOT(CComponent, OnAfterGet, 82);
    SLOT(CComponent, OnBeforeSet, 83);
    SLOT(CComponent, OnAfterSet, 84);
}

TEST(Slots, OfTheHost)
{
    // Each interface has a table of its own, so the count begins again at 3 for each group.
    SLOT(IModule, Attach, 3);
    SLOT(IModule, Detach, 4);
    SLOT(IModule, FindClass, 5);
    SLOT(IModule, GetLockCount, 6);

    // Only some slots of the larger interfaces are listed. A new operation put between two of them
    // still shows, because all those after it move up by one.
    SLOT(IRarizaDervices, CreateCore, 3);
    SLOT(IRarizaDervices, CreatePersistStorage, 5);
    SLOT(IRarizaDervices, CreatePersistStream, 6);
    SLOT(IRarizaDervices, CreateDispatch, 7);
    SLOT(IRarizaDervices, LoadText, 10);
    SLOT(IRarizaDervices, RegisterClass, 15);
    SLOT(IRarizaDervices, RunDialog, 18);
    SLOT(IRarizaDervices, ReadProfileProperties, 24);
    SLOT(IRarizaDervices, WriteProfileProperties, 26);
    SLOT(IRarizaDervices, ShowErrors, 40);
    SLOT(IRarizaDervices, IsTerminating, 49);

    SLOT(IEnvironment, GetProfileFile, 4);
    SLOT(IEnvironment, LoadModule, 6);
    // FindClass has another slot here than in IModule. A slot number means something only together
    // with its interface.
    SLOT(IEnvironment, FindClass, 10);
    SLOT(IEnvironment, FindClassByName, 11);
    SLOT(IEnvironment, RegisterClassObject, 12);
    SLOT(IEnvironment, FindProject, 14);
    SLOT(IEnvironment, GetContext, 15);
    SLOT(IEnvironment, GetApplication, 16);
    SLOT(IEnvironment, GetCurrentDatabase, 17);

    SLOT(IEventServices, CreateEventSource, 3);
    SLOT(IEventServices, FireEvent, 9);

    SLOT(IHostApplication, GetStandardObject, 8);
    SLOT(IHostApplication, IsEventHookOn, 19);
    SLOT(IHostApplication, HandleObjectEvent, 21);
    SLOT(IHostApplication, QueryDisconnect, 24);
    SLOT(IHostApplication, GetDataDictionary, 26);
    SLOT(IHostApplication, GetHelpContext, 27);
    SLOT(IHostApplication, SetHelpContext, 29);
    SLOT(IHostApplication, ShowHelp, 32);
    SLOT(IHostApplication, GetMainWindow, 36);
    SLOT(IHostApplication, SetIdle, 39);
    SLOT(IHostApplication, SetModal, 40);
    SLOT(IHostApplication, IsModal, 41);
    SLOT(IHostApplication, EnableModeless, 42);
    SLOT(IHostApplication, EnableWindows, 43);
    SLOT(IHostApplication, GetServerOverride, 63);
    SLOT(IHostApplication, DeferDelete, 72);

    SLOT(IProjectFile, Load, 6);
    SLOT(IProjectFile, Op7, 7);
    SLOT(IProjectFile, IsOpen, 18);

    // Even a single operation is worth checking, since it would move if another were put before
    // it.
    SLOT(IGlobalModule, Op3, 3);

    SLOT(IGlobalModuleClass, Op3, 3);
    SLOT(IGlobalModuleClass, Op7, 7);

    SLOT(IWindowObject, CreateView, 5);

    SLOT(IViewContent, Op7, 7);

    SLOT(IBridge, AddDatabase, 6);
}

TEST(Slots, EndWithTheOneThatDestroys)
{
    using ModulePart = InterfacePart<IModule, CModuleApp>;
    // The part's own virtual function comes after all that it implements: IModule ends at slot 6,
    // so Destroy is at 7. The alias is needed because the comma between the template arguments
    // would split the macro's first argument.
    SLOT(ModulePart, Destroy, 7);
    // The map adds nothing before Destroy, so it comes right after the three operations of
    // IUnknown.
    SLOT(CInterfaceMap, Destroy, 3);
}

// Calls as a client would that has only the number.
template <class Result, class... Arguments>
Result CallSlot(void* object, int slot, Arguments... arguments)
{
    using Operation = Result(STDMETHODCALLTYPE*)(void*, Arguments...);
    // The first pointer in a COM object leads to its table of functions, and the object itself is
    // passed as the hidden first argument. Nothing checks the slot or the types: both must fit the
    // operation, or the call goes wrong at run time.
    return (*static_cast<Operation**>(object))[slot](object, arguments...);
}

// The other tests compare the declarations with the numbers. This one calls through the tables of
// live objects and recognizes each operation by its effect.
TEST_F(BoxTest, IsReachedByNumberInTheTablesOfTheLoadedLibraries)
{
    const char* text = nullptr;
    IComponent* found = nullptr;
    // Slot 22 is GetString, which gives the name of the box for 0.
    EXPECT_TRUE(CallSlot<BOOL>(box, 22, 0, &text));
    EXPECT_STREQ(text, "Crate");
    // Slot 10 of the host's services is LoadText, and the text it gives for 1004 is known to the
    // test.
    EXPECT_TRUE(CallSlot<BOOL>(HostServices(), 10, 1004, &text));
    EXPECT_STREQ(text, "EdgeNode");
    // The argument types are taken from the call, so the class number is widened to the size of a
    // pointer by hand; as a plain number it could be passed too narrow. The result is the class
    // object, the parent of the fixture's box.
    EXPECT_TRUE(CallSlot<BOOL>(HostEnvironment(), 10, ULONG_PTR{CLASSID_BOX}, &found));
    EXPECT_EQ(found, ParentOf(box));
    // Slot 39 is SetIdle. It returns nothing that would tell it apart, so the host's record of
    // calls confirms that this operation was reached, with FALSE as its argument.
    EXPECT_TRUE(CallSlot<BOOL>(HostApplication(), 39, FALSE));
    EXPECT_EQ(host.TakeCalls(), Names{"SetIdle(0)"});
}
} // namespace
