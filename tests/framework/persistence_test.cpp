/*
 * Saves filled boxes and loads them into other boxes, to show what comes back, what is left out
 * and which input is refused. Fill builds the box that is saved in all tests but the last. The
 * first test runs two hosts one after the other, so that nothing but the bytes can carry over,
 * while the Persistence fixture saves and loads within one host. The tests on damaged input rely
 * on the layout of a saved box, a framed content with a check sum followed by the two bytes of the
 * stamp.
 */
#include "framework/variants.h"
#include "standins/vnwatch/core/byte_coding.h"
#include "support/ole_values.h"
#include "tests/framework/box_test.h"

namespace
{
// A box with something of every sort in it.
void Fill(IComponent* box, IComponent* outsider)
{
    CompWriteLong(box, BOXPROP_WIDTH, 8);
    CompSetString(box, BOXPROP_LABEL, "caf\xe9");
    CompSetString(box, BOXPROP_PASSWORD, "secret");
    // A handle means nothing in another process, so a number other than 0 is stored here to show
    // that it does not come back.
    CompWriteLong(box, BOXPROP_HANDLE, 0x400123);
    CompSetObjectEx(box, BOXPROP_LID, CompCreate(CLASSID_BOX, "Lid").Get(), 0);
    // Writes the lid over itself. Nothing but this property holds the lid, so a setter that let go
    // of the old value before taking the new one would lose it.
    CompSetObject(box, BOXPROP_LID, CompObject(box, BOXPROP_LID));

    // The box takes the array over, so it is not destroyed here. The middle one of its three
    // elements is empty and has to survive as well.
    PropValue contents{.kind = VALUEKIND_HANDED_OVER};
    contents.value.vt = VT_ARRAY | VT_BSTR;
    contents.value.parray = SplitToSafeArray("nuts,,bolts", ',');
    box->SetById(ITEM_PROPERTY, BOXPROP_CONTENTS, &contents);

    // The folder puts a component of another class between the two boxes, so loading has to create
    // objects of more than one class.
    const ComPtr<IComponent> folder = CompCreate(CLASSID_FOLDER, "Folder");
    const ComPtr<IComponent> inner = CompCreate(CLASSID_BOX);
    QueryAs<IBox>(inner.Get())->SetStamp(-3);
    CompSetObjectEx(inner.Get(), BOXPROP_LID, CompCreate(CLASSID_BOX, "InnerLid").Get(), 0);
    CompAddChild(folder.Get(), inner.Get());
    CompAddChild(box, folder.Get());
    // The outsider is linked, not owned, and is expected to be absent after loading.
    CompAddChildLink(box, outsider);
}

TEST(Restart, GivesBackAllThatASavedObjectOwned)
{
    std::string bytes;
    {
        // The host is declared before the box and so ends after it. The box must be released while
        // its host is still running.
        const RunningHost host({SAMPLES_LIBRARY});
        const ComPtr<IComponent> box = CompCreate(CLASSID_BOX, "Crate");
        Fill(box.Get(), CompCreate(CLASSID_BOX, "Outsider").Get());
        bytes = SaveToBytes(box.Get());
    }
    EXPECT_EQ(bytes.find("secret"), std::string::npos);

    const RunningHost host({SAMPLES_LIBRARY});
    // The target starts with a name, a value and a child of its own, all of which the load has to
    // replace.
    const ComPtr<IComponent> box = CompCreate(CLASSID_BOX, "Old");
    CompWriteBool(box.Get(), BOXPROP_SEALED, true);
    CompAddChild(box.Get(), CompCreate(CLASSID_BOX, "Old child").Get());
    // The bytes at the end belong to no object. A load reads its own part and ignores what
    // follows.
    ASSERT_TRUE(LoadFromBytes(box.Get(), bytes + "slack"));

    EXPECT_EQ(NameOf(box.Get()), "Crate");
    EXPECT_EQ(CompLong(box.Get(), BOXPROP_WIDTH), 8);
    EXPECT_EQ(CompLong(box.Get(), BOXPROP_SEALED), 0);
    EXPECT_EQ(CompString(box.Get(), BOXPROP_LABEL), "caf\xe9");
    const Bstr contents(JoinSafeArray(CompProperty(box.Get(), BOXPROP_CONTENTS)->value.parray, '|'));
    EXPECT_EQ(BstrText(contents.Get()), "nuts||bolts");
    // The record of the handle comes back with its kind, but its value is 0 instead of 0x400123.
    const PropValue* handle = CompProperty(box.Get(), BOXPROP_HANDLE);
    EXPECT_EQ(std::tuple(handle->flags, handle->kind, handle->value.lVal),
              std::tuple(ITEMFLAG_HAS_VALUE, VALUEKIND_HANDLE, 0));

    ASSERT_EQ(ChildNames(box.Get()), Names{"Folder"});
    IComponent* folder = CompChildren(box.Get())[0];
    EXPECT_TRUE(ComPtr<IUnknown>::Query(folder, IID_IFolder));
    ASSERT_EQ(ChildNames(folder), Names{"Box1"});
    // The name Box1 came in with the bytes. This host must count it as taken and go on with Box2.
    EXPECT_EQ(NameOf(CompCreate(CLASSID_BOX).Get()), "Box2");

    // Each box has had its InitNew, and so listens to its lid.
    IComponent* inner = CompChildren(folder)[0];
    EXPECT_EQ(QueryAs<IBox>(inner)->GetStamp(), -3);
    for (IComponent* loaded : {box.Get(), inner})
    {
        // The change to the lid reaches the box only through the subscription that InitNew makes,
        // so a count of 1 proves that InitNew ran with the lid already in place.
        EXPECT_TRUE(CompWriteLong(CompObject(loaded, BOXPROP_LID), BOXPROP_WIDTH, 1));
        EXPECT_EQ(QueryAs<IBox>(loaded)->CountChangesHeard(), 1);
    }
}

class Persistence : public BoxTest
{
protected:
    // The target is a member and so exists before this body fills the box. The outsider lives on
    // only through the link.
    Persistence() { Fill(box, NewBox().Get()); }

    const ComPtr<IComponent> target = NewBox("Untouched");
};

// The saved instance has no width or lid of its own. Both must be written all the same, because
// the target has the class as its parent and could not find them there. A value that comes from
// the definition is not written.
TEST_F(Persistence, KeepsWhatAnObjectInheritedFromAnotherInstance)
{
    ASSERT_TRUE(LoadFromBytes(target.Get(), SaveToBytes(InstanceOf(box).Get())));
    EXPECT_EQ(CompLong(target.Get(), BOXPROP_WIDTH), 8);
    EXPECT_EQ(OwnerOf(CompObject(target.Get(), BOXPROP_LID)), target.Get());
    EXPECT_FALSE(HasOwnValue(target.Get(), BOXPROP_SEALED));
}

TEST_F(Persistence, RefusesEveryTruncationAndEveryAlteredByte)
{
    const std::string bytes = SaveToBytes(box);
    // The stamp follows the frame and is not covered by the check sum, so a changed stamp would
    // load without complaint. The loop therefore stops before it.
    const size_t frameSize = bytes.size() - sizeof(short);
    const long before = Alive();
    for (size_t at = 0; at < frameSize; ++at)
    {
        std::string altered = bytes;
        // The mask is not 0, so the byte differs from the old one whatever it was.
        altered[at] ^= 0x81;
        EXPECT_FALSE(LoadFromBytes(target.Get(), altered)) << at;
        EXPECT_FALSE(LoadFromBytes(target.Get(), bytes.substr(0, at))) << at;
    }
    EXPECT_FALSE(LoadFromBytes(target.Get(), SaveToBytes(CompCreate(CLASSID_FOLDER).Get())));
    EXPECT_EQ(NameOf(target.Get()), "Untouched");
    // Hundreds of failed loads must leave the target as it was and no half-built object behind.
    EXPECT_EQ(Alive(), before);
    // This has to come last: the frame is whole, and only the second byte of the stamp is lacking,
    // so the target may have changed before the load fails.
    EXPECT_FALSE(LoadFromBytes(target.Get(), bytes.substr(0, frameSize + 1)));
}

// A workbook may come from anybody, and a check sum is easily made to fit.
TEST_F(Persistence, SurvivesDamageUnderAFittingCheckSum)
{
    const std::string content = *ReadFrame(MemoryStream(SaveToBytes(box)).Get());
    // Wraps the content in a new frame, whose check sum fits whatever the content is, and adds two
    // bytes to serve as the stamp.
    const auto loadFramed = [&](const std::string& damaged) {
        const ComPtr<IStream> stream = MemoryStream();
        WriteFrame(stream.Get(), damaged);
        return LoadFromBytes(target.Get(), *WrittenBytes(stream.Get()) + "st");
    };
    // Proves that the wrapping itself is right. Otherwise the refusals below would say nothing.
    ASSERT_TRUE(loadFramed(content));
    EXPECT_FALSE(loadFramed(content.substr(0, content.size() - 1)));

    for (size_t at = 0; at < content.size(); ++at)
    {
        for (const char byte : {'\0', '\1', '\2', '\3', '\x08', '\x0c', '\x0d', '\x20', '\x40', '\xff'})
        {
            std::string damaged = content;
            damaged[at] = byte;
            // A damaged content may load or be refused, and either will do. If it loads, the
            // result must be sound enough to be saved again.
            if (loadFramed(damaged))
                SaveToBytes(target.Get());
        }
    }
}

TEST_F(Persistence, WorksThroughAStorageToo)
{
    const auto newStored = [] { return NewComponent<CComponent>(OBJFLAG_STORAGE); };
    const auto persistOf = [](IComponent* object) {
        return ComPtr<IPersistStorage>::Query(object, IID_IPersistStorage);
    };
    ComPtr<ILockBytes> memory;
    ComPtr<IStorage> storage;
    // The null handle lets the system allocate the memory, and TRUE frees it with the last
    // reference, so the storage needs no file on disk.
    CreateILockBytesOnHGlobal(nullptr, TRUE, memory.Put());
    ASSERT_EQ(StgCreateDocfileOnILockBytes(memory.Get(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                           storage.Put()),
              S_OK);

    const ComPtr<IComponent> saved = newStored();
    const ComPtr<IComponent> loaded = newStored();
    AddBox(saved.Get(), "Stored");
    // The storage is still empty, so there is nothing to load and the call has to report a
    // failure.
    EXPECT_TRUE(FAILED(persistOf(loaded.Get())->Load(storage.Get())));
    EXPECT_EQ(persistOf(saved.Get())->Save(storage.Get(), FALSE), S_OK);
    EXPECT_EQ(persistOf(loaded.Get())->Load(storage.Get()), S_OK);
    EXPECT_EQ(ChildNames(loaded.Get()), Names{"Stored"});
}
} // namespace
