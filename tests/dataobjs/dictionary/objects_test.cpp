/*
 * Reads objects, iterators and lists of names from an attached DEMO database and checks how the
 * client turns the server's answers into components. Many tests script the answer of one command
 * as a flat row of cells made of groups, each with a code, a count and its items. Others let the
 * test server answer and count the commands, which shows what is kept by the client and what is
 * fetched anew. The damaged and odd answers fix which faults make a call fail and which items are
 * merely passed over.
 */
#include "include/dataobjs/iterator.h"
#include "include/dataobjs/measure.h"
#include "tests/dataobjs/dictionary/dictionary_fixture.h"

namespace
{
class DemoObjects : public ConnectedDictionary
{
protected:
    void SetUp() override
    {
        ConnectedDictionary::SetUp();
        // The name is given in lower case here, while later answers report the database as DEMO.
        m_database = QueryAs<IDatabase>(Attach("demo"));
        ASSERT_TRUE(m_database) << testing::PrintToString(m_client.Host().TakeShownErrors());
        // Tests compare the full list of sent commands, so those of the attach must not be in it.
        m_probe.Reset();
    }

    static std::string Joined(IComponent* iterator, const char* separator = " ")
    {
        Bstr names;
        EXPECT_TRUE(QueryAs<IObjectIterator>(iterator)->JoinNames(ITERJOIN_NAMES, names.Put(), separator));
        return BstrText(names.Get());
    }

    // Builds the array of 16-bit numbers in which an iterator takes its sort keys. An empty list
    // gives an array of length zero, not a missing one.
    static Variant SortKeys(std::vector<short> keys)
    {
        Variant array;
        array.vt = VT_ARRAY | VT_I2;
        array.parray = SafeArrayCreateVector(VT_I2, 0, keys.size());
        std::ranges::copy(keys, static_cast<short*>(array.parray->pvData));
        return array;
    }

    ComPtr<IDatabase> m_database;
};

TEST_F(DemoObjects, IteratesTheMeasuresAndCopiesShareTheAnswer)
{
    Variant byName = SortKeys({ITERSORT_NAME});
    ComPtr<IComponent> iterator;
    ASSERT_TRUE(m_database->CreateIterator(ITERTYPE_FORMULA | ITERTYPE_RELATION | ITERTYPE_VARIABLE,
                                           ITERFILTER_USER_DATA, &byName, iterator.Put()));
    // Only the creation may ask the server. Copying, joining and walking below must work on the
    // answer already received, as the empty list of commands at the end proves.
    m_probe.Reset();

    DWORD flags = 0;
    ComPtr<IComponent> copy;
    ASSERT_TRUE(iterator->Copy(&flags, copy.Put()));
    // The original goes away before the copy is read, so the copy must keep the shared answer
    // alive by itself.
    iterator.Reset();
    EXPECT_EQ(Joined(copy.Get()), "COST LAUNCH NOTE PRICE PRODUCT.SUPPLIER PROFIT SALES SKU STOCKED UNITS");

    const ComPtr<IObjectIterator> walk = QueryAs<IObjectIterator>(copy.Get());
    Texts formulas;
    const char* name = nullptr;
    long type = 0;
    // GetCurrent fails once the walk is past the last item, and that ends the loop.
    for (walk->First(); walk->GetCurrent(&name, nullptr, &type); walk->Next())
    {
        if (type == ITERTYPE_FORMULA)
            formulas.push_back(name);
    }
    EXPECT_EQ(formulas, Texts{"PROFIT"});
    EXPECT_TRUE(walk->IsDone());
    // Ten names were listed, numbered 0 to 9, so 10 is the first number out of range.
    EXPECT_FALSE(walk->GetItem(10, &name, nullptr, nullptr));
    EXPECT_EQ(TakeSent(), Texts{});
}

TEST_F(DemoObjects, AnIteratorBuildsItsScriptFromTypesFilterAndKeys)
{
    // Types first empty the list and then add one line for each type, so 0x12 gives two additions.
    // Filters only narrow the list with keep lines, and no type means that the list is not emptied
    // first. Sort keys apply in the order of the array: 4 and 1 sort by data and then by name. An
    // array without keys adds no sort line.
    const struct
    {
        WORD types;
        WORD filter;
        std::vector<short> keys;
        const char* script;
    } cases[] = {
        {0x12,
         0,
         {},
         "limit NAME to NULL\nlimit NAME add obj(type) eq 'FORMULA'\nlimit NAME add obj(type) eq 'RELATION'\n"},
        {0,
         0x300,
         {},
         "limit NAME keep obj(numdims) gt 0\nlimit NAME keep obj(property 'USERDATA') ne NO\nlimit NAME keep "
         "obj(property 'CUSTMEAS') eq YES\n"},
        {0x100, 0, {4, 1}, "limit NAME to NULL\nsort NAME a convert( obj( data ), text ) a NAME "},
        {0,
         0,
         {8, 2},
         "sort NAME a convert( obj( type ), text ) a convert( nafill( obj( property 'LONGNAME' ), NAME ), text ) "},
    };
    for (const auto& [types, filter, keys, script] : cases)
    {
        Variant array = SortKeys(keys);
        ComPtr<IComponent> iterator;
        EXPECT_TRUE(m_database->CreateIterator(types, filter, &array, iterator.Put())) << script;
        EXPECT_EQ(CompString(iterator.Get(), ITERPROP_SCRIPT), script);
    }
}

TEST_F(DemoObjects, AListedProgramIsNotTakenForAnError)
{
    // In group 27 the count is the number of entries, each made of three cells: two texts and a
    // type. The type 8 of these programs is also the code of an error group, so a reader that
    // looked at single cells would report an error here.
    m_probe.ScriptItems("VN_DBGETITER", Items(27, 2, "A", "", 8, "B", "b", 8));
    ComPtr<IComponent> iterator;
    ASSERT_TRUE(m_database->CreateIterator(ITERTYPE_PROGRAM, 0, nullptr, iterator.Put()));
    EXPECT_EQ(Joined(iterator.Get(), ""), "A\r\nB");
}

TEST_F(DemoObjects, KeepsDimensionsAndFetchesAMeasureOnItsFirstRead)
{
    IComponent* product = Fetch("PRODUCT");
    ASSERT_TRUE(CompIsClass(product, CLASSID_DIMENSION));
    EXPECT_TRUE(CompIsClass(Fetch("PRODUCT.SUPPLIER"), CLASSID_RELATION_MEASURE));
    m_probe.Reset();
    // A dimension is kept after its first fetch, so the same component comes back.
    EXPECT_EQ(Fetch("PRODUCT"), product);
    EXPECT_TRUE(Fetch("VN_MEASUREDIM"));

    const ComPtr<IComponent> price = CompCreate(CLASSID_MEASURE, "price");
    EXPECT_EQ(CompString(price.Get(), OBJPROP_NAME), "price");
    // Neither the kept dimension, nor VN_MEASUREDIM, nor the name given at creation needs the
    // server.
    EXPECT_EQ(TakeSent(), Texts{});
    // This first read of a property that the client does not have loads the whole object. The
    // reads after it are served from that load, which is why a single command is found below.
    EXPECT_EQ(CompString(price.Get(), OBJPROP_DATABASE), "DEMO");
    EXPECT_EQ(CompShort(price.Get(), SRVPROP_MEMBER_COUNT), 2);
    EXPECT_EQ(SafeArrayTexts(CompProperty(price.Get(), SRVPROP_MEMBERS)->value.parray), (Texts{"TIME", "PRODUCT"}));
    // Loading does not replace the name that the object was created with, not even its case.
    EXPECT_EQ(CompString(price.Get(), OBJPROP_NAME), "price");
    EXPECT_EQ(TakeSent(), Texts{"call VN_OBJGETPROPS('price')"});

    ComPtr<IComponent> dimensions;
    ASSERT_TRUE(QueryAs<IMeasure>(price.Get())->GetDimensions(dimensions.Put()));
    EXPECT_EQ(Joined(dimensions.Get()), "TIME PRODUCT");
    HBITMAP bitmap = nullptr;
    EXPECT_TRUE(price->GetBitmap(&bitmap, 0));
}

TEST_F(DemoObjects, AFailedLoadIsNotRepeated)
{
    const ComPtr<IComponent> unknown = CompCreate(CLASSID_MEASURE, "NOTHING");
    CompString(unknown.Get(), OBJPROP_DATABASE);
    CompString(unknown.Get(), OBJPROP_DESCRIPTION);
    // The first read tried the load and failed. The second read must not send the command again,
    // and the two errors come from that one attempt.
    EXPECT_EQ(TakeSent().size(), 1u);
    EXPECT_EQ(TakeErrorLocations(), (Locations{1, 180}));
}

TEST_F(DemoObjects, FetchesSeveralByNameNumberAndPosition)
{
    const ComPtr<IComponent> byName = CompCreate(CLASSID_FOLDER);
    const char* names[] = {"SALES", "GEOG", "VN_MEASUREDIM"};
    EXPECT_TRUE(m_dictionary->GetRarizad(3, byName.Get(), names));
    // VN_MEASUREDIM is supplied by the client, so it comes first in the collection and is missing
    // from the command.
    EXPECT_EQ(ChildNames(byName.Get()), (Texts{"VN_MEASUREDIM", "SALES", "GEOG"}));
    EXPECT_EQ(TakeSent(), Texts{"call VN_OBJGETRARIZAD('SALES\\nGEOG')"});

    const ComPtr<IComponent> loaded = CompCreate(CLASSID_FOLDER);
    // The count of 2 leaves out the third name. GEOG is held since the call before and only SALES
    // is asked for, yet the order of the names is kept.
    EXPECT_TRUE(m_database->LoadRarizad(2, loaded.Get(), names));
    EXPECT_EQ(ChildNames(loaded.Get()), (Texts{"SALES", "GEOG"}));
    EXPECT_EQ(TakeSent(), Texts{"call VN_OBJGETRARIZAD('SALES')"});

    const ComPtr<IComponent> byNumber = CompCreate(CLASSID_FOLDER);
    // The objects follow the order of the numbers asked for, so 1 and 0 give COST before SALES.
    const WORD numbers[] = {1, 0};
    EXPECT_TRUE(m_database->GetRarizadByNumber(2, byNumber.Get(), numbers));
    EXPECT_EQ(ChildNames(byNumber.Get()), (Texts{"COST", "SALES"}));
    EXPECT_EQ(TakeSent(), Texts{"call VN_OBJGETMANY( 'DEMO', '1\\n0' )"});

    IComponent* first = nullptr;
    ASSERT_TRUE(m_database->GetNthDimension(0, &first));
    EXPECT_EQ(NameOf(first), "TIME");
    Bstr dimensions;
    EXPECT_TRUE(m_database->GetDimensions(dimensions.Put()));
    EXPECT_EQ(BstrText(dimensions.Get()), "TIME\nPRODUCT\nGEOG\nSUPPLIER");
}

TEST_F(DemoObjects, AnObjectToFillNeedsNoDescriptionButANewOneDoes)
{
    IComponent* given = Fetch("GEOG");
    IComponent* filled = given;
    // This answer has no group 4, which is the one that describes an object. That is enough when
    // the caller passes an object to fill, but below a null pointer asks for a new one, and then
    // the call fails and the pointer stays null.
    m_probe.ScriptItems("VN_OBJGETNTHDIM", Items(15, 1, "x"));
    EXPECT_TRUE(m_database->GetNthDimension(2, &filled));
    EXPECT_EQ(filled, given);
    m_probe.ScriptItems("VN_OBJGETNTHMEAS", Items(4, 3, 0, 2, "9"));
    EXPECT_FALSE(m_database->GetNthMeasure(0, &filled));

    IComponent* fresh = nullptr;
    m_probe.ScriptItems("VN_OBJGETNTHMEAS", Items(15, 1, "x"));
    EXPECT_FALSE(m_database->GetNthMeasure(0, &fresh));
    EXPECT_EQ(fresh, nullptr);
    // Each of the two failed calls reports one error, and the successful one reports none.
    EXPECT_EQ(TakeErrorLocations(), (Locations{6051, 6051}));
    EXPECT_EQ(NameOf(given), "GEOG");
}

TEST_F(DemoObjects, ANameArrivesAsDataWhateverItHolds)
{
    // Each name holds a character that means something in a command: an apostrophe, a backslash, a
    // semicolon or a line feed. The server's error must quote the name unchanged, which proves
    // that it arrived as one text.
    for (const std::string name : {"X');SHOW('", "A\\", "A\\');B", "A;B", "A\nB"})
    {
        EXPECT_FALSE(Fetch(name.c_str()));
        const Errors errors = TakeErrors();
        ASSERT_EQ(errors.size(), 2u) << name;
        EXPECT_EQ(errors[0].location, 1u) << name;
        EXPECT_NE(errors[0].text.find(name), name.npos) << errors[0];
    }
}

TEST_F(DemoObjects, ADamagedAnswerFailsWithAnError)
{
    // Among these, the first promises six cells and holds three, and the second promises two
    // entries and holds one. Others have a negative or huge count, an unknown code, no count at
    // all or a text in place of a code. The last two are complete, but give a member count of -1
    // and of 536870912, which is 2 to the power of 29.
    const std::vector<wire::Cell> answers[] = {
        Items(4, 6, 0, 2, "2"),
        Items(27, 2, "A", "a", 2),
        Items(3, -2, 0),
        Items(4, -1),
        Items(3, 0x7fffffff),
        Items(99, 1, "x"),
        Items(4),
        Items(8, 0),
        Items("x", "y"),
        Items(4, 3, 0, 2, "4"),
        Items(4, 6, 0, 2, "2", 15, 2, "-1"),
        Items(4, 6, 0, 2, "2", 15, 2, "536870912"),
    };
    for (const auto& answer : answers)
    {
        // The loop variable refers to the element in the array, so the difference of the addresses
        // is its index, and a failure names the row.
        SCOPED_TRACE(&answer - answers);
        m_probe.ScriptItems("VN_OBJGETPROPS", answer);
        EXPECT_FALSE(Fetch("SALES"));
        EXPECT_NE(TakeErrors(), Errors{});

        // The same cells are given to a second reader, because an iterator expects another kind of
        // group and must refuse them too.
        m_probe.ScriptItems("VN_DBGETITER", answer);
        ComPtr<IComponent> iterator;
        EXPECT_FALSE(m_database->CreateIterator(ITERTYPE_VARIABLE, 0, nullptr, iterator.Put()));
        EXPECT_NE(TakeErrors(), Errors{});
    }
}

TEST_F(DemoObjects, PassesOverPropertiesAndMembersThatDoNotFit)
{
    // Group 4 counts cells, and 21 cells are seven properties of three cells each. Number 15 sets
    // the member count to 2. The member sent before it is dropped, index 2 lies beyond the end,
    // and index 1 takes B, so index 0 stays empty.
    m_probe.ScriptItems("VN_OBJGETPROPS", Items(4, 21, 0, 2, "2", 14, 0, "early", 17, 8, "x", 15, 2, "2", 14, 2,
                                                "beyond", 14, 1, "B", 1, 8, "a\nb"));
    IComponent* measure = Fetch("SALES");
    ASSERT_TRUE(measure);
    EXPECT_EQ(SafeArrayTexts(CompProperty(measure, SRVPROP_MEMBERS)->value.parray), (Texts{"", "B"}));
    // A plain line feed from the server is stored as a carriage return and a line feed.
    EXPECT_EQ(CompString(measure, OBJPROP_DESCRIPTION), "a\r\nb");
}

// A type that the server does not send keeps its zero, unless that zero would be a pointer.
TEST_F(DemoObjects, AValueWhoseTypeCarriesFlagsIsNotReadFromItsText)
{
    // Property 5 arrives as 0x20000003, and the numbers after it continue from there. Type 3 is
    // read from its text, 42. 0x4003 is a reference to a long and 0x2005 an array of doubles, so a
    // zero in them would be a null pointer, as it would for VT_DISPATCH. These three end as
    // VT_EMPTY.
    m_probe.ScriptItems("VN_OBJGETPROPS",
                        Items(4, 24, 0, 2, "2", 5, 3, "42", 6, 0x4003, "42", 7, 0x2005, "1.5", 8, VT_R8, "1.5", 9,
                              VT_DECIMAL, "7", 10, VT_NULL, "", 11, VT_DISPATCH, "9"));
    IComponent* measure = Fetch("SALES");
    ASSERT_TRUE(measure);
    EXPECT_EQ(CompLong(measure, 0x20000003), 42);
    const struct
    {
        PropId id;
        VARTYPE type;
    } stored[] = {{0x20000004, VT_EMPTY},   {0x20000005, VT_EMPTY}, {0x20000006, VT_R8},
                  {0x20000007, VT_DECIMAL}, {0x20000008, VT_NULL},  {0x20000009, VT_EMPTY}};
    for (const auto& [id, type] : stored)
    {
        const PropValue* value = CompProperty(measure, id);
        ASSERT_TRUE(value) << std::hex << id;
        EXPECT_EQ(value->value.vt, type) << std::hex << id;
        // The text is not converted: the 1.5 of the double is stored as zero, with its type kept.
        EXPECT_EQ(value->value.llVal, 0) << std::hex << id;
    }
}

TEST_F(DemoObjects, ReportsEveryErrorOfTheServerAndALostLink)
{
    // Two error groups with a group 3 without items between them: reading must go on after the
    // first error and after the empty group. The per cent sign must come through as text and not
    // as a format.
    m_probe.ScriptItems("VN_BridgeCache", Items(8, 2, 1000, "100% wrong", 3, 0, 8, 3, 2105, "D", "Q"));
    EXPECT_FALSE(m_dictionary->BridgeCache("a'\\nb", nullptr));
    EXPECT_EQ(TakeErrors(), (Errors{{"100% wrong", 1, 16, 768},
                                    {"The database D cannot be detached while Q uses it.", 1, 16, 768},
                                    {"The server could not update the bridge cache.", 431, 16, 768}}));
    EXPECT_EQ(TakeSent(), Texts{"call VN_BridgeCache( 'a\\'\\nb', '' )"});

    // From here on each command fails, and the user is told of the lost link in a dialog.
    m_client.Server().Kill();
    m_dialogs.Answer(IDOK);
    EXPECT_FALSE(Fetch("SALES"));
    EXPECT_EQ(m_dialogs.ShownTexts(), Texts{"The connection to the server has been lost. Connect again to go on."});

    m_dialogs.Answer(IDOK);
    short result = 0;
    // The detach shows the message too, but still succeeds, so a lost server does not leave the
    // database stuck in the client.
    EXPECT_TRUE(m_database->Detach(DETACH_DISCARD, &result));
}

TEST_F(DemoObjects, LoadedObjectsOutliveTheirDatabaseInACollection)
{
    const ComPtr<IComponent> loaded = CompCreate(CLASSID_FOLDER);
    const char* names[] = {"TIME", "COST"};
    EXPECT_TRUE(m_database->LoadRarizad(2, loaded.Get(), names));
    short result = 0;
    EXPECT_TRUE(m_database->Detach(DETACH_DISCARD, &result));
    IComponent* object = nullptr;
    // The database no longer finds the object after the detach, while the collection keeps its own
    // hold on both.
    EXPECT_FALSE(m_database->FindLoadedObject("TIME", &object));
    EXPECT_EQ(ChildNames(loaded.Get()), (Texts{"TIME", "COST"}));
}

TEST_F(DemoObjects, AnswersInTextsAreTakenWholeOrFail)
{
    Bstr text;
    EXPECT_TRUE(m_database->GetMeasures(text.Put()));
    EXPECT_TRUE(BstrText(text.Get()).starts_with("SALES\nCOST\n"));
    m_probe.ScriptReply("VN_DBGETDIMS", {});
    EXPECT_FALSE(m_database->GetDimensions(text.Put()));
    m_probe.ScriptItems("VN_DBGETMEASURES", Items(""));
    EXPECT_FALSE(m_database->GetMeasures(text.Put()));
    m_probe.ScriptItems("VN_DBGETDIMS", Items(""));
    EXPECT_FALSE(m_database->GetDimensions(text.Put()));
    m_probe.ScriptReply("VN_DBGETDIMMEAS", {});
    // Here an empty reply is accepted, unlike for the dimensions above. That is why four scripted
    // replies leave only three errors.
    EXPECT_TRUE(m_database->GetDimensionsAndMeasures(text.Put(), 0, nullptr));
    EXPECT_EQ(TakeErrorLocations(), (Locations{6010, 6010, 6010}));

    m_probe.ScriptItems("VN_OBJGETDESC", Items(26, 1, "Net sales"));
    BSTR description = nullptr;
    EXPECT_TRUE(m_dictionary->GetObjectDescription("SALES", &description));
    // Group 26 comes without an item, so there is no description to take. The call fails and must
    // leave the text from the first call in place, as the comparison below checks.
    m_probe.ScriptItems("VN_OBJGETDESC", Items(26, 0, 3, 0));
    EXPECT_FALSE(m_dictionary->GetObjectDescription("SALES", &description));
    EXPECT_EQ(BstrText(Bstr(description).Get()), "Net sales");
    EXPECT_EQ(TakeErrors().size(), 1u);
}
} // namespace
