// Instances, copies, children and events of the sample library's boxes.
#include "tests/framework/box_test.h"

namespace
{
using Objects = BoxTest;

long ChangesHeard(IComponent* box)
{
    return QueryAs<IBox>(box)->CountChangesHeard();
}

// The fixture's box is itself an instance of the class, so the counts and indexes below include
// it. A box created without a name takes the class name and a running number.
TEST_F(Objects, AreCreatedWithTheGivenOrAUniqueNameAndListedUnderTheirClass)
{
    IComponent* boxClass = ParentOf(box);
    ComPtr<IComponent> named;
    ASSERT_TRUE(CompCreate(CLASSID_BOX, "Named", "its text", named.Put()));
    EXPECT_EQ(CompString(named.Get(), OBJPROP_TEXT), "its text");
    // Each of these two boxes is a temporary that ends with its statement. The second still
    // becomes Box2, so the number of a box that is gone is not given out again.
    EXPECT_EQ(NameOf(NewBox().Get()), "Box1");
    EXPECT_EQ(NameOf(InstanceOf(box).Get()), "Box2");
    EXPECT_EQ(NameOf(boxClass), "Box");
    EXPECT_EQ(ParentOf(boxClass), nullptr);

    // The two are the fixture's box and the named one. The temporaries have left the list, which
    // keeps the order of creation, so the named box is at index 1.
    EXPECT_EQ(boxClass->GetCount(ITEM_INSTANCE), 2);
    EXPECT_EQ(CompItemAt(boxClass, ITEM_INSTANCE, 1)->object, named.Get());
    EXPECT_FALSE(CompCreateClass1013(nullptr, nullptr, named.Put()));

    EXPECT_FALSE(CompIsRootMarked(box));
    // The mark is set on the class alone. The new instance has the box as its parent and the class
    // one step further up, yet it answers as marked.
    boxClass->SetFlags(OBJFLAG_ROOT_MARK, TRUE);
    EXPECT_TRUE(CompIsRootMarked(InstanceOf(box).Get()));
}

// The box gets one thing of each sort: an owned child with a child of its own, a linked child, an
// owned object in a property, a cached object, a plain value and the stamp. The copy must treat
// each in its own way.
TEST_F(Objects, AreCopiedWithAllTheyOwnAndShareWhatTheyLinkTo)
{
    const ComPtr<IComponent> outsider = NewBox("Outsider");
    AddBox(AddBox(box, "Inner"), "Innermost");
    CompAddChildLink(box, outsider.Get());
    CompSetObjectEx(box, BOXPROP_LID, NewBox("Lid").Get(), 0);
    CompSetObjectEx(box, BOXPROP_CACHE, NewBox().Get(), 0);
    CompWriteLong(box, BOXPROP_WIDTH, 8);
    QueryAs<IBox>(box)->SetStamp(42);

    ComPtr<IComponent> copy;
    ASSERT_TRUE(box->Copy(nullptr, copy.Put()));
    // The original changes after the copy was taken. The copy keeps 8, because it has a value of
    // its own and its parent is the class, not the box it was copied from.
    CompWriteLong(box, BOXPROP_WIDTH, 9);
    EXPECT_EQ(CompLong(copy.Get(), BOXPROP_WIDTH), 8);
    // The label was never written, so the copy must go on taking it from the definition instead of
    // storing it as its own.
    EXPECT_FALSE(HasOwnValue(copy.Get(), BOXPROP_LABEL));
    // The stamp is a C++ field outside the properties, so it gets here only because CBox::Copy
    // carries it over.
    EXPECT_EQ(QueryAs<IBox>(copy.Get())->GetStamp(), 42);
    EXPECT_EQ(ParentOf(copy.Get()), ParentOf(box));

    ASSERT_EQ(ChildNames(copy.Get()), (Names{"Inner", "Outsider"}));
    const std::vector<IComponent*> children = CompChildren(copy.Get());
    EXPECT_EQ(OwnerOf(children[0]), copy.Get());
    EXPECT_EQ(ChildNames(children[0]), Names{"Innermost"});
    // The linked child is the very same object in both boxes, while Inner is a new one that
    // belongs to the copy.
    EXPECT_EQ(children[1], outsider.Get());
    EXPECT_EQ(OwnerOf(CompObject(copy.Get(), BOXPROP_LID)), copy.Get());
    EXPECT_EQ(OwnerOf(CompObject(box, BOXPROP_LID)), box);
    EXPECT_EQ(CompObject(copy.Get(), BOXPROP_CACHE), nullptr);

    // A new instance also receives the children of its prototype unless it is told not to. The
    // cached object stays behind in either case.
    EXPECT_EQ(ChildNames(InstanceOf(box).Get()), (Names{"Inner", "Outsider"}));
    EXPECT_EQ(ChildNames(InstanceOf(box, CREATE_NO_CHILDREN).Get()), Names{});
    EXPECT_EQ(CompObject(InstanceOf(box).Get(), BOXPROP_CACHE), nullptr);
}

// Alive counts the living components, so each comparison with the first count shows whether
// something ended too late or too early.
TEST_F(Objects, LiveAsLongAsAnOwnerALinkOrAnHeirHoldsThem)
{
    const long before = Alive();
    ComPtr<IComponent> linker = NewBox();
    IComponent* child = AddBox(box, "Child");
    AddBox(child, "Grandchild");
    CompAddChildLink(linker.Get(), child);
    // Without its children the heir adds exactly one object, which the count below relies on.
    ComPtr<IComponent> heir = InstanceOf(child, CREATE_NO_CHILDREN);

    const char* qualified = nullptr;
    CompChildren(child)[0]->GetString(STRING_QUALIFIED_NAME, &qualified);
    EXPECT_STREQ(qualified, "Crate.Child.Grandchild");

    // The child loses its owner here but lives on, held by the link and by the heir that has it as
    // parent.
    EXPECT_TRUE(CompRemoveChild(box, child));
    EXPECT_EQ(OwnerOf(child), nullptr);
    EXPECT_TRUE(CompRemoveChildAt(linker.Get(), 0));
    EXPECT_FALSE(CompRemoveChildAt(linker.Get(), 0));
    linker.Reset();
    // The linker is gone. The three left over are the child, its grandchild and the heir, and
    // releasing the heir ends them all.
    EXPECT_EQ(Alive(), before + 3);
    heir.Reset();
    EXPECT_EQ(Alive(), before);

    // Delete ends the very object that it is called on.
    EXPECT_TRUE(AddBox(box, "Child")->Delete(0));
    CompSetObjectEx(box, BOXPROP_LID, NewBox().Get(), 0);
    EXPECT_TRUE(CompObject(box, BOXPROP_LID)->Delete(0));
    EXPECT_EQ(Alive(), before);
}

TEST_F(Objects, MoveWithinAndBetweenOwnersButNeverIntoThemselves)
{
    IComponent* a = AddBox(box, "A");
    IComponent* b = AddBox(box, "B");
    IComponent* c = AddBox(box, "C");
    // The second index is the place where the item ends up: A goes from 0 to 2, and B and C move
    // up.
    EXPECT_TRUE(box->MoveItem(ITEM_CHILD | ITEM_FIXED_ORDER, 0, 2));
    EXPECT_EQ(ChildNames(box), (Names{"B", "C", "A"}));
    // With three children the last index is 2, so 3 is refused.
    EXPECT_FALSE(box->MoveItem(ITEM_CHILD, 3, 0));

    EXPECT_TRUE(b->MoveTo(a, INDEX_END));
    EXPECT_TRUE(c->MoveTo(a, 0));
    EXPECT_EQ(ChildNames(a), (Names{"C", "B"}));
    EXPECT_EQ(OwnerOf(b), a);
    // Box owns A, and A now owns B. Putting A or the box itself under B would close a ring of
    // owners, and both are refused.
    EXPECT_FALSE(a->MoveTo(b, 0));
    EXPECT_FALSE(CompAddChild(b, box));
    EXPECT_EQ(ChildNames(box), Names{"A"});

    // A second owner leaves the first with a link.
    EXPECT_TRUE(CompAddChild(box, b));
    EXPECT_TRUE(CompRemoveChild(a, b));
    EXPECT_EQ(ChildNames(box), (Names{"A", "B"}));
    EXPECT_EQ(OwnerOf(b), box);
}

TEST_F(Objects, AreFoundByTheNameTheyHaveNow)
{
    // A failed search leaves the pointer null, which the lambda then returns.
    const auto find = [&](TextOrId name) {
        IComponent* child = nullptr;
        CompFindChild(box, name, &child);
        return child;
    };
    IComponent* first = AddBox(box, "Sales");
    EXPECT_EQ(find("SALES"), first);
    IComponent* second = AddBox(box, "Cube");
    // This child is a box, so the class number can match only by way of the name Cube.
    EXPECT_EQ(find(CLASSID_CUBE), second);

    CompSetName(first, "Costs");
    EXPECT_EQ(find("Sales"), nullptr);
    // A search by name must still hit after the child has changed its index.
    box->MoveItem(ITEM_CHILD, 0, 1);
    EXPECT_EQ(find("costs"), first);

    CompSetName(second, "Costs");
    // Both children are called Costs now, and the second stands first in the list. The removal has
    // to go by the object, not by the name.
    EXPECT_TRUE(CompRemoveChild(box, first));
    EXPECT_EQ(CompChildren(box), std::vector{second});
}

TEST_F(Objects, HearTheEventsTheySubscribedToUntilEitherSideGoes)
{
    ComPtr<IComponent> listener = NewBox();
    const ComPtr<IComponent> deaf = NewBox();
    box->NotifyChanged(listener.Get(), 0, EVENT_NOTIFICATION);
    // Subscribing twice for the same event must neither add a second handler nor deliver the event
    // twice.
    box->NotifyChanged(listener.Get(), 0, EVENT_NOTIFICATION);
    box->NotifyChanged(deaf.Get(), 0, EVENT_CHANGED);
    // An event is not passed on from listener to listener.
    listener->NotifyChanged(deaf.Get(), 0, EVENT_NOTIFICATION);

    // Of the two writes only this one is heard, since the second happens while events are switched
    // off. The deaf box asked the box for another kind of event, so it counts nothing.
    CompWriteLong(box, BOXPROP_WIDTH, 1);
    box->SetFlags(OBJFLAG_NO_EVENTS, TRUE);
    CompWriteLong(box, BOXPROP_WIDTH, 2);
    box->SetFlags(OBJFLAG_NO_EVENTS, FALSE);
    EXPECT_EQ(ChangesHeard(listener.Get()), 1);
    EXPECT_EQ(ChangesHeard(deaf.Get()), 0);

    short index = 0;
    EXPECT_EQ(CompCountItemPairs(ITEM_HANDLER, box), 2);
    EXPECT_TRUE(CompFindItemPair(ITEM_HANDLER, box, deaf.Get(), EVENT_CHANGED, &index));
    EXPECT_EQ(index, 1);
    // An event mask of 0 ends the subscription. The search that fails afterwards sets the index to
    // -1.
    box->NotifyChanged(deaf.Get(), 0, 0);
    EXPECT_FALSE(CompFindItemPair(ITEM_HANDLER, box, deaf.Get(), EVENT_CHANGED, &index));
    EXPECT_EQ(index, -1);

    // A listener that ends takes its handler entry with it, so the next write finds nobody to
    // call.
    listener.Reset();
    EXPECT_EQ(box->GetCount(ITEM_HANDLER), 0);
    EXPECT_TRUE(CompWriteLong(box, BOXPROP_WIDTH, 3));
}

TEST_F(Objects, FireEventsAtTheHostOnlyWhileItsHookIsOn)
{
    EXPECT_TRUE(CompFireChanged(1, box));
    host.Settings().eventHookOn = TRUE;
    EXPECT_FALSE(CompFireChanged(0x10, box));
    // Firing for the class succeeds but leaves no record at the host, as the count of two below
    // shows.
    EXPECT_TRUE(CompFireChanged(1, ParentOf(box)));
    CompFireEvent(box, 0x81000000, 0x108, 0x10002);
    const ComPtr<IComponent> listener = NewBox();
    box->NotifyChanged(listener.Get(), 0, EVENT_CHANGED);
    CompFireChanged(3, box);

    const std::vector<EventRecord> events = host.TakeObjectEvents();
    ASSERT_EQ(events.size(), 2u);
    // The host sees reduced numbers: 0x108 arrives as code 8, which is also merged into the event,
    // 0x10002 arrives as value 2, and the top bit of 0x81000000 is gone.
    EXPECT_EQ(std::tuple(events[0].event, events[0].sender, events[0].code, events[0].value),
              std::tuple(0x01000008u, box, 8, 2));
    EXPECT_EQ(events[1].event, 0x80100003);
}
} // namespace
