/*
 * Exercises a selection, an object that chooses values of one dimension in the demo database and
 * derives a script from that choice. The fixture makes one selection named Mine; its helpers write
 * properties, hand over lists of values and run the script. Most tests evaluate a dimension first,
 * since the script and the questions to the server need one, then limit or sort and compare
 * script, description and resulting values. The later tests save and delete, and look for the
 * effect in the dimension's folder, in the project and on the server, whose replies the probe can
 * replace.
 */
#include "include/dataobjs/selection.h"

#include "include/dataobjs/dimension.h"
#include "tests/dataobjs/demo/demo_objects.h"

namespace
{
// Splits at the bar: "TENTS|KID'S PACKS" gives two elements, and a value that itself holds a bar
// cannot be written this way.
Variant TextArray(const std::string& lines)
{
    Variant array;
    array.vt = VT_ARRAY | VT_BSTR;
    array.parray = SplitToSafeArray(lines.c_str(), '|');
    return array;
}

class Listener : public CComponent
{
public:
    using CComponent::CComponent;

    // Answers TRUE to whatever arrives but records property events alone, in order of arrival, so
    // that a test can compare the sequence of property ids.
    BOOL STDMETHODCALLTYPE HandleEvent(EventRecord* event) override
    {
        if (event->value == EVENTKIND_PROPERTY)
            changes.push_back(event->data);
        return TRUE;
    }

    std::vector<ULONG_PTR> changes;
};

// Stands where the host's selector would, and chooses one value.
class TentsSelector : public CComponent
{
public:
    using CComponent::CComponent;

    BOOL STDMETHODCALLTYPE CreateInstance(DWORD* flags, IComponent** object) override
    {
        return CreateInstanceAs<TentsSelector>(0, flags, object);
    }

    // Reaches the selection through the object property 0x20000017, which HandsItselfToASelector
    // declares in its class text. An action other than 1 answers FALSE and leaves the selection as
    // it was.
    BOOL STDMETHODCALLTYPE Execute(ULONG_PTR action) override
    {
        Variant choice = TextArray("TENTS");
        return action == 1 && QueryAs<ISelection>(CompObject(this, 0x20000017))->LimitAdd(&choice);
    }
};

class Selection : public DemoObjects
{
protected:
    std::string Text(PropId id) const { return CompString(object.Get(), id); }
    // A failed ASSERT_TRUE leaves this helper but not the test that called it. A literal 0 or
    // FALSE converts equally well to short and to const char*, so passing one would be ambiguous
    // between the two overloads.
    void Set(PropId id, short value) const { ASSERT_TRUE(CompWriteShort(object.Get(), id, value)); }
    void Set(PropId id, const char* text) const { ASSERT_TRUE(CompSetString(object.Get(), id, text)); }

    void SetArray(PropId id, const char* lines) const
    {
        const Variant array = TextArray(lines);
        PropValue record{.value = array};
        ASSERT_TRUE(object->SetById(ITEM_PROPERTY, id, &record));
    }

    // Returns the result instead of asserting it, because some tests expect a list to be refused.
    BOOL Choose(const std::string& lines) const
    {
        Variant array = TextArray(lines);
        return selection->LimitAdd(&array);
    }

    // A failed call gives the single text "failed", which keeps it apart from a selection without
    // values.
    Texts Values(short labelKind = LABEL_KIND_VALUE) const
    {
        Variant values;
        return selection->GetValuesFromScript(&values, labelKind, 0, 0) ? SafeArrayTexts(values.parray)
                                                                        : Texts{"failed"};
    }

    // Searches by the generated name in SELPROP_SAVED_NAME, not by the object name Mine. The tests
    // of deletion rely on null for a name that the folder does not hold.
    IComponent* InFolder(const char* dimension, const std::string& savedName)
    {
        IComponent* found = nullptr;
        QueryAs<IDimension>(Object(dimension))->FindSavedSelection(savedName.c_str(), TRUE, &found);
        return found;
    }

    // Has to be declared before selection, which is queried from it: members are initialised in
    // order of declaration. Both pointers lead to the same component.
    const ComPtr<IComponent> object = CompCreate(CLASSID_SELECTION, "Mine");
    const ComPtr<ISelection> selection = QueryAs<ISelection>(object.Get());
};

TEST_F(Selection, StartsFromTheDefaultOfItsDimension)
{
    EXPECT_FALSE(selection->EvaluateObject("NOWHERE"));
    ASSERT_TRUE(selection->EvaluateObject("TIME"));
    EXPECT_EQ(Text(SELPROP_SCRIPT), "call VN_SELEVALUATE( 'TIME', NA )");
    EXPECT_EQ(Text(SELPROP_TEXT), "Default selection of Time");
    EXPECT_EQ(Text(SELPROP_SORT_CONTEXT), "STANDARD");
    EXPECT_EQ(CompShort(object.Get(), SELPROP_SORT_KIND), SORT_KIND_TIME);
    EXPECT_EQ(Values(LABEL_KIND_LONG), (Texts{"Year 1996", "Year 1997"}));

    // The default is changed on the dimension, so the next evaluation has to read it there, and
    // has to replace the sort kind that TIME left behind.
    CompSetString(Object("PRODUCT"), DIMPROP_DEFAULT_SELECTION, "BIG_TICKET");
    ASSERT_TRUE(selection->Evaluate(Object("PRODUCT")));
    EXPECT_EQ(Text(SELPROP_SCRIPT), "call VN_SELEVALUATE( 'PRODUCT', 'BIG_TICKET' )");
    EXPECT_EQ(Text(SELPROP_TEXT), "Big-ticket items");
    EXPECT_EQ(CompShort(object.Get(), SELPROP_SORT_KIND), SORT_KIND_HIERARCHY);
    EXPECT_EQ(Values(), (Texts{"TENTS", "CANOES"}));
}

TEST_F(Selection, TakesAListOfValuesAndFindsThemAgain)
{
    ASSERT_TRUE(selection->EvaluateObject("PRODUCT"));
    ASSERT_TRUE(Choose("TENTS|KID'S PACKS"));
    // The raw string shows a backslash followed by the letter n between the values, not a real
    // line break. The quote in KID'S is escaped because the whole list is one quoted argument.
    EXPECT_EQ(Text(SELPROP_SCRIPT), R"(CALL VN_SLLIMIT('PRODUCT','SELECT', 'TENTS\nKID\'S PACKS'))");
    EXPECT_FALSE(CompLong(object.Get(), SELPROP_EVALUATED));

    Bstr value;
    ASSERT_TRUE(selection->GetValue(2, value.Put()));
    EXPECT_EQ(BstrText(value.Get()), "KID'S PACKS");
    long position = 0;
    EXPECT_TRUE(selection->GetIndex("KID'S PACKS", &position));
    EXPECT_EQ(position, 2);
    // The backslash, quote and line break must remain part of the sought text. It is then merely
    // not found, which posts no error, as the empty list at the end confirms.
    EXPECT_FALSE(selection->GetIndex("a\\');\nlimit PRODUCT to nothing", &position));
    EXPECT_TRUE(selection->SetContext("it's"));
    EXPECT_TRUE(probe.Sent().back().ends_with("\ncall VN_SETCONTEXT('PRODUCT','it\\'s')"));
    EXPECT_EQ(TakeErrors(), Errors{});
}

TEST_F(Selection, BreaksALongListIntoLinesAndRefusesOneTooLong)
{
    Set(SELPROP_DIMENSION, "D");
    // A line that starts with 31 characters is full when its one value has more than 233.
    const std::string fits(233, 'a');
    // The opening up to the list has 31 characters, so 233 more make 264 and the line still
    // accepts b. After that it is full, and c goes to a second line that says ADD, so as to extend
    // the list that SELECT began.
    ASSERT_TRUE(Choose(fits + "|b|c"));
    EXPECT_EQ(Text(SELPROP_SCRIPT),
              "CALL VN_SLLIMIT('D','SELECT', '" + fits + "\\nb')\nCALL VN_SLLIMIT('D','ADD', 'c')");
    // One character more makes 265, so now b already has to move to the next line.
    ASSERT_TRUE(Choose(fits + "a|b"));
    const std::string script = "CALL VN_SLLIMIT('D','SELECT', '" + fits + "a')\nCALL VN_SLLIMIT('D','ADD', 'b')";
    EXPECT_EQ(Text(SELPROP_SCRIPT), script);

    EXPECT_FALSE(Choose("a|" + std::string(32000, 'b')));
    Variant missing = TextArray("a|b");
    // Exchanges the first string of the array for null to get a list with a missing element. The
    // old string passes to a Bstr, so that it still has an owner.
    Bstr(std::exchange(*static_cast<BSTR*>(missing.parray->pvData), nullptr)).Reset();
    EXPECT_FALSE(selection->LimitAdd(&missing));
    Variant text = Variant::Text("a");
    EXPECT_FALSE(selection->LimitAdd(&text));
    EXPECT_EQ(Text(SELPROP_SCRIPT), script);
}

TEST_F(Selection, SortsInEachOrder)
{
    ASSERT_TRUE(selection->EvaluateObject("GEOG"));
    ASSERT_TRUE(Choose("DENVER|WEST|BOSTON"));
    Set(SELPROP_BASE_TEXT, "Three");
    Set(SELPROP_SORT_ENABLED, TRUE);
    // The last argument depends on the kind: 'SHORT' for names, 'STANDARD' for level and
    // hierarchy, none for the original order. Names descending give WEST, DENVER, BOSTON, whereas
    // the original order keeps DENVER, WEST, BOSTON as chosen, even with 'D'.
    const struct
    {
        short kind, direction;
        const char* arguments;
        const char* text;
        Texts values;
    } cases[] = {
        {SORT_KIND_NAME, SORT_DESCENDING, "'NAME', 'D', 'SHORT'", "name, descending", {"WEST", "DENVER", "BOSTON"}},
        {SORT_KIND_ORIGINAL,
         SORT_DESCENDING,
         "'ORIGINAL', 'D'",
         "original order, descending",
         {"DENVER", "WEST", "BOSTON"}},
        {SORT_KIND_LEVEL, SORT_ASCENDING, "'LEVEL', 'A', 'STANDARD'", "level, ascending", {"WEST", "DENVER", "BOSTON"}},
        {SORT_KIND_HIERARCHY,
         SORT_ASCENDING,
         "'HIERARCHY', 'A', 'STANDARD'",
         "hierarchy Sales regions, ascending",
         {"BOSTON", "WEST", "DENVER"}},
    };
    for (const auto& [kind, direction, arguments, text, values] : cases)
    {
        Set(SELPROP_SORT_KIND, kind);
        Set(SELPROP_SORT_DIRECTION, direction);
        EXPECT_EQ(Text(SELPROP_SORT_SCRIPT), std::string("call VN_SLLIMIT('GEOG', 'SORT', ") + arguments + ")");
        EXPECT_EQ(Text(SELPROP_TEXT), std::string("Three\r\nSort Geography by ") + text);
        EXPECT_EQ(Values(), values) << arguments;
    }

    const std::string lastGood = Text(SELPROP_SORT_SCRIPT);
    // Set asserts that these writes succeed, yet they describe no usable order. The direction
    // becomes valid again while the kind is still 3, so the script of the hierarchy case has to
    // stay.
    Set(SELPROP_SORT_DIRECTION, 2);
    Set(SELPROP_SORT_KIND, 3);
    Set(SELPROP_SORT_DIRECTION, SORT_DESCENDING);
    EXPECT_EQ(Text(SELPROP_SORT_SCRIPT), lastGood);
}

TEST_F(Selection, SortsByTheValuesOfAMeasure)
{
    ASSERT_TRUE(selection->EvaluateObject("GEOG"));
    ASSERT_TRUE(Choose("BOSTON|ATLANTA|EAST"));
    Set(SELPROP_SORT_CONTEXT, "NONE");
    Set(SELPROP_SORT_KIND, SORT_KIND_MEASURE);
    Set(SELPROP_SORT_MEASURE, "SALES");
    Set(SELPROP_LABEL_KIND, LABEL_KIND_LONG);
    // The two arrays run in parallel: TIME goes with FY96 and PRODUCT with KID'S PACKS. The third
    // pair must reach neither the script nor the text.
    SetArray(SELPROP_SORT_DIMENSIONS, "TIME|PRODUCT|spare");
    SetArray(SELPROP_SORT_VALUES, "FY96|KID'S PACKS|spare");
    Set(SELPROP_SORT_REQUEST, TRUE);

    EXPECT_EQ(Text(SELPROP_SORT_SCRIPT),
              R"(call VN_SLLIMIT('GEOG', 'SORTVALS', 'A', 'SALES', 'TIME\nPRODUCT', 'FY96\nKID\'S PACKS'))");
    EXPECT_EQ(Text(SELPROP_SORT_TEXT),
              "Sort Geography by Sales for Time Year 1996 and Product Children's backpacks, ascending");
    EXPECT_EQ(Values(), (Texts{"ATLANTA", "BOSTON", "EAST"}));

    // With the spare pair alone, both lists become NA. CLIMATE then follows as one more argument,
    // where the context NONE added nothing.
    SetArray(SELPROP_SORT_DIMENSIONS, "spare");
    SetArray(SELPROP_SORT_VALUES, "spare");
    Set(SELPROP_SORT_CONTEXT, "CLIMATE");
    EXPECT_EQ(Text(SELPROP_SORT_SCRIPT), "call VN_SLLIMIT('GEOG', 'SORTVALS', 'A', 'SALES', 'NA', 'NA', 'CLIMATE')");

    ASSERT_TRUE(selection->EvaluateObject("GEOG"));
    EXPECT_EQ(Text(SELPROP_SCRIPT), "call VN_SELEVALUATE( 'GEOG', NA )");
}

// Reads the joined script after each change of a part, so a stored result that was not renewed
// would still show "first" after "second" was written.
TEST_F(Selection, NeverGivesAnOldScript)
{
    Set(SELPROP_SORT_ENABLED, TRUE);
    Set(SELPROP_BASE_SCRIPT, "base");
    Set(SELPROP_SORT_SCRIPT, "first");
    EXPECT_EQ(Text(SELPROP_SCRIPT), "base\nfirst");
    Set(SELPROP_SORT_SCRIPT, "second");
    EXPECT_EQ(Text(SELPROP_SCRIPT), "base\nsecond");

    const ComPtr<IComponent> loaded = CompCreate(CLASSID_SELECTION);
    ASSERT_TRUE(LoadFromBytes(loaded.Get(), SaveToBytes(object.Get())));
    EXPECT_EQ(CompString(loaded.Get(), SELPROP_SCRIPT), "base\nsecond");

    Set(SELPROP_SORT_SCRIPT, "");
    EXPECT_EQ(Text(SELPROP_SCRIPT), "base");
}

TEST_F(Selection, TakesOnlyAHierarchyOfItsDimension)
{
    Set(SELPROP_DIMENSION, "GEOG");
    Set(SELPROP_HIERARCHY, "CLIMATE");
    EXPECT_EQ(CompLong(Object("GEOG"), DIMPROP_HIERARCHY), 2);
    // Calls CompSetString directly, since Set would assert success. The refused name leaves
    // CLIMATE in place, while an empty name is accepted and reads back as NONE.
    EXPECT_FALSE(CompSetString(object.Get(), SELPROP_HIERARCHY, "OTHER"));
    EXPECT_EQ(Text(SELPROP_HIERARCHY), "CLIMATE");
    Set(SELPROP_HIERARCHY, "");
    EXPECT_EQ(Text(SELPROP_HIERARCHY), "NONE");
}

TEST_F(Selection, TellsListenersOfChangesButNotOfWhatItDerives)
{
    const ComPtr<IComponent> listener = NewComponent<Listener>(0);
    object->NotifyChanged(listener.Get(), 0, EVENT_NOTIFICATION);
    Set(SELPROP_BASE_SCRIPT, "first");
    Set(SELPROP_SORT_ENABLED, TRUE);
    selection->SetOption(FALSE);
    Set(SELPROP_BASE_SCRIPT, "second");
    selection->SetOption(TRUE);
    // The first two entries come from the writes before SetOption. Writing "second" while notices
    // are off adds no entry of its own, and the two SetOption calls account for the rest. The
    // early writes do not report SELPROP_SCRIPT, which is derived from them.
    EXPECT_EQ(static_cast<Listener&>(*listener).changes,
              (std::vector<ULONG_PTR>{SELPROP_BASE_SCRIPT, SELPROP_SORT_ENABLED, SELPROP_NOTIFY, SELPROP_SCRIPT}));
}

TEST_F(Selection, FailsAQuestionThatCannotBeAskedOrIsBadlyAnswered)
{
    Bstr value;
    EXPECT_FALSE(selection->GetValue(1, value.Put()));
    Set(SELPROP_DIMENSION, "GEOG");
    EXPECT_FALSE(selection->SetContext(nullptr));
    EXPECT_EQ(Values(), Texts{"failed"});
    EXPECT_EQ(TakeErrorLocations(), (Locations{10550, 10551}));

    ASSERT_TRUE(selection->EvaluateObject("GEOG"));
    EXPECT_FALSE(selection->GetValue(3, value.Put()));
    EXPECT_EQ(TakeErrorLocations(), (Locations{1, 10552}));
    // The good reply further down starts with 15 and then the number of values. These replies
    // break that with a count far above the one value sent, a negative count and a different first
    // item.
    for (const auto& items : {Items(15, 2000000000, "EAST"), Items(15, -1, "EAST"), Items(16, 1, "EAST")})
    {
        probe.ScriptItems("VN_VALFROMSCRIPT", items);
        EXPECT_EQ(Values(), Texts{"failed"});
        EXPECT_EQ(LastErrors(1), Locations{10540});
    }
    probe.ScriptItems("VN_VALFROMSCRIPT", Items(15, 2, "", "EAST"));
    EXPECT_EQ(Values(), (Texts{"", "EAST"}));
}

TEST_F(Selection, IsSavedUnderOneNameAndDeletedAgain)
{
    ASSERT_TRUE(selection->EvaluateObject("PRODUCT"));
    ASSERT_TRUE(Choose("KID'S PACKS"));
    Set(OBJPROP_DESCRIPTION, "Kid's \\ things");
    ASSERT_TRUE(selection->Save());
    const std::string name = Text(SELPROP_SAVED_NAME);
    EXPECT_EQ(CompShort(object.Get(), SELPROP_SAVE_KIND), SAVE_KIND_DICTIONARY);
    // Saving other values must update the entry made by the first save, so the folder may show
    // Mine just once.
    ASSERT_TRUE(Choose("KID'S PACKS|TENTS"));
    ASSERT_TRUE(selection->Save());

    EXPECT_EQ(ChildNames(CompChildren(Object("PRODUCT")).at(0)), (Texts{"BIG_TICKET", "Mine"}));
    EXPECT_EQ(CompString(InFolder("PRODUCT", name), SELPROP_SCRIPT), Text(SELPROP_SCRIPT));
    EXPECT_EQ(ChildNames(Project()), Texts{});
    const char* label = nullptr;
    ASSERT_TRUE(QueryAs<IDimension>(Object("PRODUCT"))->GetSelectionLabel(1, &label));
    EXPECT_STREQ(label, "Kid's \\ things");
    // Runs the saved selection by name, so the two values show that the second save reached the
    // server and not merely the local object.
    Set(SELPROP_BASE_SCRIPT, ("call VN_SELEVALUATE( 'PRODUCT', '" + name + "' )").c_str());
    EXPECT_EQ(Values(), (Texts{"KID'S PACKS", "TENTS"}));

    EXPECT_TRUE(QueryAs<ISelection>(InFolder("PRODUCT", name))->Delete());
    EXPECT_EQ(InFolder("PRODUCT", name), nullptr);
    EXPECT_EQ(Values(), Texts{"failed"});
}

TEST_F(Selection, LivesInTheProjectWhileTheDictionaryIsReadOnly)
{
    CompWriteLong(host.Dictionary(), DDPROP_READONLY, TRUE);
    ASSERT_TRUE(selection->EvaluateObject("GEOG"));
    ASSERT_TRUE(selection->Save());
    ASSERT_TRUE(selection->Save());
    ASSERT_EQ(ChildNames(Project()), Texts{"DEMO"});
    // This plain pointer is used again after the delete, so DEMO has to stay in the project when
    // its last selection goes.
    IComponent* database = CompChildren(Project()).front();
    EXPECT_EQ(ChildNames(database), Texts{"Mine"});

    const std::string name = Text(SELPROP_SAVED_NAME);
    EXPECT_TRUE(selection->Delete());
    EXPECT_EQ(ChildNames(database), Texts{});

    // Opening brings it back to the server, from where it can be deleted once more.
    EXPECT_TRUE(object->Open(0));
    EXPECT_NE(InFolder("GEOG", name), nullptr);
    EXPECT_TRUE(selection->Delete());
}

TEST_F(Selection, ReportsASaveOrDeleteThatTheServerRefuses)
{
    ASSERT_TRUE(selection->EvaluateObject("GEOG"));
    // The scripted reply serves one call; the next Save gets the server's ordinary answer and
    // succeeds.
    probe.ScriptItems("VN_SELUPDATE", Items(14, 1));
    EXPECT_FALSE(selection->Save());
    EXPECT_EQ(TakeErrors().back().text, "The selection Mine could not be saved on the server.");
    EXPECT_FALSE(CompLong(object.Get(), SELPROP_SAVED));

    ASSERT_TRUE(selection->Save());
    probe.ScriptError("VN_SELDELETE", "No.");
    EXPECT_FALSE(selection->Delete());
    // Although the delete reports failure, the selection has left the dimension's folder.
    EXPECT_EQ(InFolder("GEOG", Text(SELPROP_SAVED_NAME)), nullptr);
}

TEST_F(Selection, OfMeasuresPutsEveryUserOfADatabaseOutOfDate)
{
    const ComPtr<IComponent> user = CompCreate(CLASSID_FOLDER, "User");
    const ComPtr<IComponent> bystander = CompCreate(CLASSID_FOLDER, "Bystander");
    // The database list among its children is what distinguishes this folder from the bystander.
    CompAddChild(user.Get(), CompCreate(CLASSID_DATABASE_LIST, HostLoadText(CLASSID_DATABASE_LIST)).Get());
    HostAddToApplication(user.Get());
    HostAddToApplication(bystander.Get());

    ASSERT_TRUE(selection->EvaluateObject(MEASURE_DIMENSION_NAME));
    ASSERT_TRUE(selection->Save());
    EXPECT_NE(InFolder(MEASURE_DIMENSION_NAME, Text(SELPROP_SAVED_NAME)), nullptr);
    EXPECT_TRUE(user->GetFlags() & OBJFLAG_INVALIDATED);
    EXPECT_FALSE(bystander->GetFlags() & OBJFLAG_INVALIDATED);
}

TEST_F(Selection, HandsItselfToASelector)
{
    // The class number has to match the CompCreate call below, and the property number the one
    // that TentsSelector reads.
    host.AddClass<TentsSelector>("class 3030 TentsSelector\n0x20000017 Target object");
    ASSERT_TRUE(selection->EvaluateObject("PRODUCT"));
    EXPECT_TRUE(selection->CreateSelector(CompCreate(3030).Get()));
    EXPECT_EQ(Values(), Texts{"TENTS"});
}
} // namespace
