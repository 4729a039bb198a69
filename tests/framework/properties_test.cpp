/*
 * Reads and writes properties of the sample boxes through the Comp functions and through the
 * component's own operations. A read looks at the object, then at the chain of its prototypes and
 * last at the definition of the class, while a write stores a record in the object itself. The
 * tests follow a value along that path, through the hooks of CBox, and through the conversions
 * between the stored record and the type that the caller asks for. Many of them lean on the
 * defaults in the box's definition, such as a width of 5.
 */
#include "support/ole_values.h"
#include "tests/framework/box_test.h"

namespace
{
using Properties = BoxTest;

// No property of a box has this id, so a call that uses it must fail.
constexpr PropId UNKNOWN_ID = 0x20000fff;

TEST_F(Properties, ComeFromTheObjectThenItsPrototypesThenTheDefinition)
{
    const ComPtr<IComponent> heir = InstanceOf(box);
    EXPECT_EQ(ParentOf(heir.Get()), box);
    EXPECT_EQ(CompString(heir.Get(), BOXPROP_LABEL), "this way up");
    // The contents have no default, so the search ends without any record and gives null.
    EXPECT_EQ(CompProperty(heir.Get(), BOXPROP_CONTENTS), nullptr);

    CompWriteLong(box, BOXPROP_WIDTH, 8);
    // The heir looks the width up when asked, so it sees a change made to its prototype after its
    // creation.
    EXPECT_EQ(CompLong(heir.Get(), BOXPROP_WIDTH), 8);
    EXPECT_FALSE(HasOwnValue(heir.Get(), BOXPROP_WIDTH));

    CompWriteLong(heir.Get(), BOXPROP_WIDTH, 9);
    EXPECT_EQ(CompLong(heir.Get(), BOXPROP_WIDTH), 9);
    EXPECT_TRUE(HasOwnValue(heir.Get(), BOXPROP_WIDTH));
    EXPECT_EQ(CompLong(box, BOXPROP_WIDTH), 8);

    // Removing the heir's own record uncovers the prototype's 8 again. The index comes from the
    // box, which works because a property has the same index in both.
    EXPECT_TRUE(heir->RemoveAt(ITEM_PROPERTY, CompPropertyIndex(box, BOXPROP_WIDTH)));
    EXPECT_EQ(CompLong(heir.Get(), BOXPROP_WIDTH), 8);
}

TEST_F(Properties, RunTheHooksByIdByNameAndAtAnIndexButNotOnTheCore)
{
    void* item = nullptr;
    PropValue negative = LongProp(-1);
    // The hook refuses -1 before it is stored, so the width stays at its default of 5 and the area
    // is 5 * 5 = 25.
    EXPECT_FALSE(CompWriteLong(box, BOXPROP_WIDTH, -1));
    EXPECT_FALSE(box->SetByName(ITEM_PROPERTY, "WIDTH", &negative));
    EXPECT_EQ(CompLong(box, BOXPROP_AREA), 25);
    EXPECT_EQ(CompShort(box, BOXPROP_AREA), 25);
    ASSERT_TRUE(box->GetByName(ITEM_PROPERTY, "area", &item));
    EXPECT_EQ(PropToLong(*static_cast<PropValue*>(item)), 25);

    IComponent* core = nullptr;
    ASSERT_TRUE(box->Op39(&core));
    // The core is reached without the hooks of CBox. It finds the stored area, which is 0, and not
    // the computed 25 or the -1 passed in.
    EXPECT_EQ(CompLong(core, BOXPROP_AREA, -1), 0);
    std::string name;
    EXPECT_TRUE(CompGetLinkedName(box, name));
    EXPECT_EQ(name, "Crate");
}

TEST_F(Properties, ReadSixteenBitValuesWithTheirSign)
{
    // Any value other than 0 counts as true and is stored as the 16-bit -1. Widened without its
    // sign it would read as 65535, and the -2 below as 65534.
    const BOOL yes = 7;
    CompSetBool(box, BOXPROP_SEALED, &yes);
    CompWriteShort(box, OBJPROP_HANDLE_KIND, -2);
    long value = 0;
    EXPECT_TRUE(CompReadLong(box, BOXPROP_SEALED, &value));
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(CompGetLong(box, OBJPROP_HANDLE_KIND, &value));
    EXPECT_EQ(value, -2);
}

TEST_F(Properties, ThatAreMissingOrOfAnotherTypeGiveEmptyOutputs)
{
    // All outputs start with something in them, so the last check shows that each call cleared its
    // output and did not just leave it alone.
    short number = 3;
    float weight = 3;
    std::string text = "old";
    IComponent* object = box;
    EXPECT_FALSE(CompReadShort(box, UNKNOWN_ID, &number));
    EXPECT_FALSE(CompReadFloat(nullptr, BOXPROP_WEIGHT, &weight));
    // Text asked of a number counts as read, but comes out empty. An object asked of a number is a
    // failure.
    EXPECT_TRUE(CompGetString(box, BOXPROP_WIDTH, text));
    EXPECT_FALSE(CompGetObject(box, BOXPROP_WIDTH, &object));
    EXPECT_FALSE(CompSetString(box, UNKNOWN_ID, "x"));
    EXPECT_EQ(std::tuple(number, weight, text, object), std::tuple(0, 0.0f, "", nullptr));
}

TEST_F(Properties, KeepTheKindAndTypeOfWhatWasWritten)
{
    CompSetStringByName(box, "Label", "");
    const PropValue* label = CompProperty(box, BOXPROP_LABEL);
    // An empty text is stored as a null BSTR, which by convention equals an empty string. The type
    // still says that it is text.
    EXPECT_EQ(std::tuple(label->kind, label->value.vt, label->value.bstrVal), std::tuple(0, VT_BSTR, nullptr));

    CompWriteLong(box, BOXPROP_HANDLE, 0);
    // Writing a plain number changes the value only; the property remains a handle.
    EXPECT_EQ(CompProperty(box, BOXPROP_HANDLE)->kind, VALUEKIND_HANDLE);

    float weight = 0;
    CompWriteFloat(box, BOXPROP_WEIGHT, 2.5f);
    EXPECT_TRUE(CompReadFloat(box, BOXPROP_WEIGHT, &weight));
    EXPECT_EQ(weight, 2.5f);

    // With its top bit set, a color is an index into the system colors, so 0x80000005 reads as
    // system color 5. A plain color reads as it was written.
    for (const auto& [stored, seen] : {std::pair<COLORREF, COLORREF>{0x80000005, GetSysColor(5)}, {0x123456, 0x123456}})
    {
        COLORREF color = 0;
        EXPECT_TRUE(CompSetColor(box, BOXPROP_COLOR, stored) && CompGetColor(box, BOXPROP_COLOR, &color));
        EXPECT_EQ(color, seen);
    }
}

TEST_F(Properties, TakeOverAnArrayThatIsHandedOver)
{
    PropValue record{.kind = VALUEKIND_HANDED_OVER};
    record.value.vt = VT_ARRAY | VT_BSTR;
    record.value.parray = SafeArrayCreateVector(VT_BSTR, 0, 2);
    ASSERT_TRUE(box->SetById(ITEM_PROPERTY, BOXPROP_CONTENTS, &record));
    // The same pointer shows that the array was taken over and not copied, so the test must not
    // destroy it. The record is stored as a plain one.
    EXPECT_EQ(CompProperty(box, BOXPROP_CONTENTS)->value.parray, record.value.parray);
    EXPECT_EQ(CompProperty(box, BOXPROP_CONTENTS)->kind, VALUEKIND_PLAIN);
}

TEST_F(Properties, HoldRectanglesAsPositionAndSize)
{
    // RECT has no comparison of its own, so the fields are compared as a vector.
    const auto fields = [](const RECT& r) { return std::vector<LONG>{r.left, r.top, r.right, r.bottom}; };
    const RECT rect{-10, 20, 30, 70};
    RECT read{};
    ASSERT_TRUE(CompSetRect(box, OBJPROP_WINDOW_RECT, &rect));
    EXPECT_TRUE(CompGetQuad16(box, OBJPROP_WINDOW_RECT, &read));
    // The raw fields show the stored form: the width is 30 - (-10) = 40 and the height 70 - 20 =
    // 50. CompGetRect adds them back to the position.
    EXPECT_EQ(fields(read), (std::vector<LONG>{-10, 20, 40, 50}));
    EXPECT_TRUE(CompGetRect(box, OBJPROP_WINDOW_RECT, &read));
    EXPECT_EQ(fields(read), fields(rect));

    // Neither 100000 nor -100000 fits into 16 bits, so this passes only if the values are kept in
    // full. The quad calls store the four numbers as they are.
    const RECT wide{100000, 2, 3, -100000};
    EXPECT_TRUE(CompSetQuad32(box, OBJPROP_WINDOW_RECT, &wide) && CompGetQuad32(box, OBJPROP_WINDOW_RECT, &read));
    EXPECT_EQ(fields(read), fields(wide));

    // Only three properties follow this one.
    EXPECT_FALSE(CompGetRect(box, OBJPROP_WINDOW_RECT + 1, &read));
    // A rectangle takes four properties with successive ids. If the fourth does not exist, the
    // call must fail.
    EXPECT_FALSE(CompSetQuad16(box, OBJPROP_WINDOW_RECT + 1, &rect));
    EXPECT_FALSE(CompSetRect(box, UNKNOWN_ID, &rect));
    EXPECT_EQ(NameOf(box), "Crate");
}

TEST_F(Properties, AreCopiedOneByOneWithoutTakingAnObjectFromItsOwner)
{
    const ComPtr<IComponent> target = NewBox();
    CompSetString(box, BOXPROP_LABEL, "fragile");
    CompSetObjectEx(box, BOXPROP_LID, NewBox("Lid").Get(), 0);

    const PropId ids[] = {BOXPROP_LID, UNKNOWN_ID, BOXPROP_LABEL};
    // The unknown id makes the result FALSE, but does not stop the loop: the label comes after it
    // and is still copied.
    EXPECT_FALSE(CompCopyProperties(target.Get(), box, ids, 3));
    EXPECT_EQ(CompString(target.Get(), BOXPROP_LABEL), "fragile");
    // The target only links to the lid, which stays with the box that owns it.
    EXPECT_EQ(OwnerOf(CompObject(target.Get(), BOXPROP_LID)), box);
    // The id in the target comes before the id in the source, so the name is written into the
    // description.
    EXPECT_TRUE(CompCopyPropertyAs(target.Get(), box, OBJPROP_DESCRIPTION, OBJPROP_NAME));
    EXPECT_EQ(CompString(target.Get(), OBJPROP_DESCRIPTION), "Crate");
}

TEST_F(Properties, PassFromObjectToObjectAsItemsWhenTheyAreOwn)
{
    const ComPtr<IComponent> target = NewBox();
    void* item = nullptr;
    // The width can be read from the definition at this point, but Op66 hands out only a record
    // that the object has itself.
    EXPECT_FALSE(box->Op66(ITEM_PROPERTY, BOXPROP_WIDTH, &item));
    CompWriteLong(box, BOXPROP_WIDTH, 6);
    ASSERT_TRUE(box->Op66(ITEM_PROPERTY, BOXPROP_WIDTH, &item));
    EXPECT_TRUE(target->InsertAt(ITEM_PROPERTY, INDEX_END, 0, item));
    EXPECT_EQ(CompLong(target.Get(), BOXPROP_WIDTH), 6);
}

TEST_F(Properties, AnswerTheQuestionsAboutFlagsClassNumbersAndHandles)
{
    EXPECT_TRUE(CompTestItemFlagById(box, ITEM_PROPERTY, BOXPROP_WIDTH));
    CompWriteLong(box, BOXPROP_WIDTH, 6);
    // The answer is TRUE while the width is the default, FALSE once the box has its own, and TRUE
    // again when that record is marked.
    EXPECT_FALSE(CompTestItemFlagById(box, ITEM_PROPERTY, BOXPROP_WIDTH));
    box->SetItemFlags(ITEM_PROPERTY, CompPropertyIndex(box, BOXPROP_WIDTH), ITEMFLAG_HAS_VALUE | ITEMFLAG_MARKED);
    EXPECT_TRUE(CompTestItemFlagById(box, ITEM_PROPERTY, BOXPROP_WIDTH));

    short number = 0;
    EXPECT_TRUE(CompGetClassNumber(box, &number));
    EXPECT_EQ(number, 7);
    // The constructor of CBox sets this flag on each box. Without it the number is not given out
    // and the output is set to 0.
    box->SetFlags(OBJFLAG_HAS_CLASS_NUMBER, FALSE);
    EXPECT_FALSE(CompGetClassNumber(box, &number));
    EXPECT_EQ(number, 0);

    const ComPtr<IComponent> lid = NewBox();
    CompSetObject(box, BOXPROP_LID, lid.Get());
    CompWriteLong(lid.Get(), OBJPROP_HANDLE_VALUE, 77);
    // The value 77 is stored, but the lid has no handle kind yet, so 0 is returned until the kind
    // is set.
    EXPECT_EQ(CompGetObjectHandleValue(box, BOXPROP_LID), 0);
    CompWriteShort(lid.Get(), OBJPROP_HANDLE_KIND, 1);
    EXPECT_EQ(CompGetObjectHandleValue(box, BOXPROP_LID), 77);
}
} // namespace
