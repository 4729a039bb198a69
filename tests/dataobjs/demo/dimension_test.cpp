/*
 * Checks what a dimension of DEMO tells about its hierarchies, levels, labels, relations and saved
 * selections, and when it asks the server for them. The lists are fetched on first use and then
 * kept, so a scripted reply has to be in place before the first call that needs its list. A script
 * serves one call; later ones reach the real server again. Failing calls leave their locations on
 * the error stack in the order of the calls, and the tests compare that order.
 */
#include "include/dataobjs/dimension.h"

#include "include/dataobjs/iterator.h"
#include "include/dataobjs/selection.h"
#include "tests/dataobjs/demo/demo_objects.h"

namespace
{
using TextGetter = BOOL (STDMETHODCALLTYPE IDimension::*)(WORD, const char**);
using CountGetter = BOOL (STDMETHODCALLTYPE IDimension::*)(WORD*);

class Dimension : public DemoObjects
{
protected:
    // The reference owns nothing, since the queried pointer is released on return. It is good as
    // long as DEMO stays attached and keeps the dimension.
    IDimension& Named(const char* name) { return *QueryAs<IDimension>(Object(name)); }

    // Starts from a non-null text, so a getter that fails without clearing its output is caught:
    // success and a text must go together.
    static std::string TextAt(IDimension& dimension, TextGetter getter, WORD index)
    {
        const char* text = "left over";
        const BOOL given = (dimension.*getter)(index, &text);
        EXPECT_EQ(given != FALSE, text != nullptr);
        return text ? text : "(none)";
    }

    // Gives -1 for a failed call, which keeps it apart from a successful count of 0. A 99 would
    // mean success without a number written.
    static int Number(IDimension& dimension, CountGetter getter)
    {
        WORD number = 99;
        return (dimension.*getter)(&number) ? number : -1;
    }

    static std::string Label(IDimension& dimension, short kind, Variant value)
    {
        BSTR label = MakeBstr("left over").Detach();
        const BOOL given = dimension.GetValueLabel(kind, &value, &label);
        const Bstr owned(label);
        // A call that fails but leaves a text shows that text here, so the comparison with
        // "(none)" fails.
        return given || label ? BstrText(label) : "(none)";
    }
};

TEST_F(Dimension, TellsItsHierarchiesAndTheLevelsOfTheCurrentOne)
{
    IDimension& geog = Named("GEOG");
    probe.Reset();
    EXPECT_EQ(TextAt(geog, &IDimension::GetHierarchyName, 1), "CLIMATE");
    EXPECT_EQ(TextAt(geog, &IDimension::GetHierarchyLabel, 0), "Sales regions");
    // With no hierarchy chosen there is no index to give, yet the count of levels succeeds with 0.
    // Neither leaves an error on the stack.
    EXPECT_EQ(Number(geog, &IDimension::GetHierarchyIndex), -1);
    EXPECT_EQ(Number(geog, &IDimension::GetLevelCount), 0);

    ASSERT_TRUE(geog.SetHierarchyByName("CLIMATE"));
    // The property holds the number that the server gave the hierarchy, here 2, and not its index,
    // which is 1.
    EXPECT_EQ(CompLong(Object("GEOG"), DIMPROP_HIERARCHY), 2);
    EXPECT_EQ(Number(geog, &IDimension::GetLevelCount), 2);
    EXPECT_EQ(TextAt(geog, &IDimension::GetLevelName, 0), "ZONE");
    EXPECT_EQ(TextAt(geog, &IDimension::GetLevelLabel, 1), "City");
    // Six getters and a choice cost two commands: names and labels come from the same kept list.
    EXPECT_EQ(probe.Sent(), (Texts{"call VN_DIMGETHIERS('GEOG')", "call VN_DIMGETLEVELS('GEOG','CLIMATE')"}));

    // GEOG has hierarchies 0 and 1, so 2 is the first index out of range.
    EXPECT_FALSE(geog.SetHierarchy(2));
    EXPECT_FALSE(geog.SetHierarchyByName("standard"));
    EXPECT_FALSE(geog.SetHierarchyByName(nullptr));
    EXPECT_EQ(TextAt(geog, &IDimension::GetHierarchyName, 2), "(none)");
    EXPECT_EQ(TextAt(geog, &IDimension::GetLevelName, 2), "(none)");
    // One location for each of the five failed calls above, oldest first.
    EXPECT_EQ(TakeErrorLocations(), (Locations{4051, 4042, 4041, 4021, 4071}));
    // The failed choices leave CLIMATE current.
    EXPECT_EQ(Number(geog, &IDimension::GetHierarchyIndex), 1);
}

// The personal server speaks OEM, where \341 is the sharp s that the client reads as \337.
TEST_F(Dimension, ComparesTheNamesOfHierarchiesAndSavedSelectionsAsTheLocaleDoes)
{
    IDimension& time = Named("TIME");
    // A hierarchy takes three lines: name, label and number. These are Strasse with 4 and, spelled
    // with a sharp s, strasse with 5.
    probe.ScriptItems("VN_DIMGETHIERS", Items(9, 1, "Strasse\nStreet\n4\nstra\341e\nsmall\n5\n"));
    const struct
    {
        const char* name;
        // The sharp s equals ss but case counts, so the first two names find the entry with the
        // other spelling, and the capitals find none.
        long number;
    } hierarchies[] = {{"Stra\337e", 4}, {"strasse", 5}, {"STRASSE", -1}};
    for (const auto& [name, number] : hierarchies)
    {
        // Cleared in each round, so that the -1 expected for STRASSE cannot be hidden by the 5 of
        // the round before.
        CompWriteLong(Object("TIME"), DIMPROP_HIERARCHY, -1);
        EXPECT_EQ(time.SetHierarchyByName(name), number >= 0) << name;
        EXPECT_EQ(CompLong(Object("TIME"), DIMPROP_HIERARCHY), number) << name;
    }
    EXPECT_EQ(TakeErrorLocations(), Locations{4042});

    probe.ScriptItems("VN_DIMGETSELS", Items(12, 6, "Stra\341e", "", 0, "", "limit", ""));
    IComponent* selection = nullptr;
    EXPECT_TRUE(time.FindSavedSelection("Strasse", TRUE, &selection));
    EXPECT_FALSE(time.FindSavedSelection("STRASSE", TRUE, &selection));
}

TEST_F(Dimension, RefreshForgetsTheHierarchiesAndCountsTheValuesAgain)
{
    IDimension& geog = Named("GEOG");
    ASSERT_TRUE(geog.SetHierarchy(1));
    // More than 16 bits can hold; cut to a WORD it would read 4464.
    probe.ScriptItems("VN_DIMGETVALCNT", Items(30, 1, 70000));
    ASSERT_TRUE(geog.Refresh());
    EXPECT_EQ(CompLong(Object("GEOG"), DIMPROP_VALUE_COUNT), 70000);

    probe.Reset();
    // The choice is gone as well, and the command below shows that the list had to be fetched
    // anew.
    EXPECT_EQ(Number(geog, &IDimension::GetHierarchyIndex), -1);
    EXPECT_EQ(probe.Sent(), Texts{"call VN_DIMGETHIERS('GEOG')"});
}

TEST_F(Dimension, GivesTheLabelsAndLevelsOfItsValues)
{
    IDimension& product = Named("PRODUCT");
    // The apostrophe has to be escaped on its way into the quoted text of the command.
    EXPECT_EQ(Label(product, LABEL_KIND_LONG, Variant::Text("KID'S PACKS")), "Children's backpacks");
    EXPECT_EQ(Label(product, LABEL_KIND_SHORT, Variant::Short(5)), "Sports");
    // Unless its quotes are escaped, this value would end the text early and its middle would run
    // as a command that detaches DEMO.
    EXPECT_EQ(Label(product, LABEL_KIND_LONG, Variant::Text("');dtb detach DEMO;('")), "(none)");
    EXPECT_EQ(TakeErrorLocations(), (Locations{1, 10540}));

    WORD count = 0;
    EXPECT_TRUE(product.GetLevelValueCount("KID'S PACKS", "STANDARD", &count));
    EXPECT_EQ(count, 2);
    WORD levels[2] = {};
    // Values are separated by line breaks, and the array needs room for a level per value: TENTS
    // is on level 2, SPORTS on level 1.
    EXPECT_TRUE(product.GetLevelValues("TENTS\nSPORTS", "STANDARD", &count, levels));
    EXPECT_EQ((std::vector<WORD>{count, levels[0], levels[1]}), (std::vector<WORD>{2, 2, 1}));
}

TEST_F(Dimension, ListsItsRelations)
{
    IDimension& product = Named("PRODUCT");
    EXPECT_EQ(Number(product, &IDimension::GetRelatedDimCount), 1);
    EXPECT_EQ(TextAt(product, &IDimension::GetRelatedDimName, 0), "SUPPLIER");
    EXPECT_EQ(TextAt(product, &IDimension::GetRelatedDimRelation, 0), "PRODUCT.SUPPLIER");
    EXPECT_EQ(TextAt(product, &IDimension::GetRelatedDimLabel, 0), "Supplier");

    ComPtr<IComponent> iterator;
    ASSERT_TRUE(product.GetRelationIterator("it's", iterator.Put()));
    // The filter is quoted twice, because the call is itself a text within a command: it's becomes
    // 'it\'s', and then each backslash and quote of that gets another backslash.
    EXPECT_PRED_FORMAT2(testing::IsSubstring, R"(call VN_DBGETRELITER( \'PRODUCT\', \'it\\\'s\'))",
                        probe.Sent().back());
    EXPECT_EQ(CompLong(iterator.Get(), ITERPROP_COUNT), 1);
}

TEST_F(Dimension, ReadsListsWithEmptyAndMissingLines)
{
    IDimension& time = Named("TIME");
    // Empty lines are skipped, so A gets the label First and the number 7, read from " 7x". The
    // second A does not replace the first.
    probe.ScriptItems("VN_DIMGETHIERS", Items(9, 1, "\nA\n\nFirst\n 7x\nA\nTwin\n8\nB\nNo number"));
    // Levels come in pairs of name and label. ODD ends the list without a label and is kept all
    // the same.
    probe.ScriptItems("VN_DIMGETLEVELS", Items(10, 1, "TOP\r\nTop\r\nODD"));
    // Entries are name, relation and label. The line with a blank takes the place of X's label but
    // counts as none; the empty line is dropped, so Y begins the second entry.
    probe.ScriptItems("VN_DIMGETRELDIMS", Items(11, 1, "X\nR1\n \n\r\nY"));

    ASSERT_TRUE(time.SetHierarchyByName("A"));
    EXPECT_EQ(CompLong(Object("TIME"), DIMPROP_HIERARCHY), 7);
    EXPECT_EQ(TextAt(time, &IDimension::GetHierarchyName, 2), "(none)");
    EXPECT_EQ(TextAt(time, &IDimension::GetLevelName, 1), "ODD");
    EXPECT_EQ(TextAt(time, &IDimension::GetLevelLabel, 1), "(none)");
    EXPECT_EQ(TextAt(time, &IDimension::GetRelatedDimLabel, 0), "(none)");
    EXPECT_EQ(TextAt(time, &IDimension::GetRelatedDimName, 1), "Y");
    EXPECT_EQ(TextAt(time, &IDimension::GetRelatedDimRelation, 1), "(none)");
    EXPECT_EQ(TakeErrorLocations(), (Locations{4021, 4081, 4122, 4112}));

    // GEOG has not asked for its hierarchies yet, so it gets this reply. An empty list is valid
    // and no failure.
    probe.ScriptItems("VN_DIMGETHIERS", Items(9, 1, ""));
    EXPECT_EQ(Number(Named("GEOG"), &IDimension::GetLevelCount), 0);
}

TEST_F(Dimension, AsksAgainAfterAFailedOrDamagedAnswer)
{
    IDimension& product = Named("PRODUCT");
    // The first reply carries an error in place of a list, the second promises one item and brings
    // none, and the third has a negative count.
    const std::vector<wire::Cell> damaged[] = {Items(8, 2, 1000, "No."), Items(9, 1), Items(9, -2, "A")};
    for (const auto& items : damaged)
    {
        probe.ScriptItems("VN_DIMGETHIERS", items);
        EXPECT_FALSE(product.SetHierarchy(0));
        // Just the two newest entries are compared, since the stack may hold more from below.
        EXPECT_EQ(LastErrors(2), (Locations{4200, 4050}));
    }
    // A bad reply is not kept as an empty list: with the script used up, the same call asks the
    // server again and succeeds.
    ASSERT_TRUE(product.SetHierarchy(0));

    probe.ScriptError("VN_DIMGETLEVELS", "No.");
    // A failed fetch of levels shows as a count of 0, whereas the failed fetch of selections below
    // makes the call itself fail.
    EXPECT_EQ(Number(product, &IDimension::GetLevelCount), 0);
    EXPECT_EQ(Number(product, &IDimension::GetLevelCount), 2);

    // The count has to be held against the two items that are there before anything is sized by
    // it.
    probe.ScriptItems("VN_DIMGETSELS", Items(12, 2000000000, "A", "Label"));
    EXPECT_EQ(Number(product, &IDimension::GetSelectionCount), -1);
    EXPECT_EQ(LastErrors(2), (Locations{4220, 4130}));
    EXPECT_EQ(Number(product, &IDimension::GetSelectionCount), 1);
}

TEST_F(Dimension, ListsItsSavedSelections)
{
    IDimension& product = Named("PRODUCT");
    EXPECT_EQ(TextAt(product, &IDimension::GetSelectionName, 0), "BIG_TICKET");
    EXPECT_EQ(TextAt(product, &IDimension::GetSelectionLabel, 0), "Big-ticket items");
    EXPECT_EQ(TextAt(product, &IDimension::GetSelectionBaseScript, 0), "LIMIT PRODUCT TO 'TENTS' 'CANOES'");
    EXPECT_EQ(TextAt(product, &IDimension::GetSelectionBaseText, 0), "Tents and canoes");
    EXPECT_EQ(TextAt(product, &IDimension::GetSelectionHierarchy, 0), "STANDARD");
    short type = -1;
    EXPECT_TRUE(product.GetSelectionType(0, &type));
    EXPECT_EQ(type, SAVED_SELECTION_VALUE_LIST);
    const char* hierarchy = nullptr;
    ASSERT_TRUE(product.GetSelectionHierarchyByName("BIG_TICKET", &hierarchy));
    EXPECT_STREQ(hierarchy, "STANDARD");
    // Case counts here too. A name that is not found is an ordinary answer and leaves no error, as
    // the next line checks.
    EXPECT_FALSE(product.GetSelectionHierarchyByName("big_ticket", &hierarchy));
    EXPECT_EQ(TakeErrors(), Errors{});
}

TEST_F(Dimension, FillsItsFolderOnceWithSelectionsThatAllCountAsSaved)
{
    IComponent* geog = Object("GEOG");
    // A selection takes six items: name, label, type, hierarchy, script and text. The 13 items
    // make two selections, and the spare one is ignored.
    probe.ScriptItems("VN_DIMGETSELS", Items(12, 13, "LIST", "", 0, "", "limit", "", //
                                             "RULE", "By rule", 1, "CLIMATE", "limit GEOG to all", "All", "spare"));
    IComponent* list = nullptr;
    IComponent* rule = nullptr;
    ASSERT_TRUE(Named("GEOG").FindSavedSelection("LIST", FALSE, &list));
    ASSERT_TRUE(Named("GEOG").FindSavedSelection("RULE", TRUE, &rule));
    EXPECT_FALSE(Named("GEOG").FindSavedSelection("rule", TRUE, &rule));

    EXPECT_TRUE(CompLong(list, SELPROP_SAVED) && CompLong(rule, SELPROP_SAVED));
    EXPECT_FALSE(CompLong(list, SELPROP_EVALUATED));
    // The value list does not take over its base script "limit", while the rule below does get its
    // script.
    EXPECT_EQ(CompString(list, SELPROP_SCRIPT), "");
    // An empty hierarchy in the reply becomes NONE.
    EXPECT_EQ(CompString(list, SELPROP_HIERARCHY), "NONE");
    EXPECT_EQ(CompString(rule, SELPROP_SCRIPT), "limit GEOG to all");
    EXPECT_EQ(CompString(rule, SELPROP_HIERARCHY), "CLIMATE");
    EXPECT_EQ(CompString(rule, OBJPROP_DATABASE), "DEMO");

    ComPtr<IComponent> copy;
    ASSERT_TRUE(geog->Copy(nullptr, copy.Put()));
    probe.Reset();
    // The copy brings the filled folder along and must not fill it again, which would double the
    // names or send a command.
    EXPECT_EQ(ChildNames(CompChildren(copy.Get()).at(0)), (Texts{"LIST", "RULE"}));
    EXPECT_EQ(probe.Sent(), Texts{});
}

// Every new dimension starts from the class object's folder, which must hold no dimension's selections.
TEST_F(Dimension, TheClassObjectNeverFillsItsFolder)
{
    IComponent* dimensionClass = HostFindClass(CLASSID_DIMENSION);
    probe.Reset();
    void* item = nullptr;
    ASSERT_TRUE(dimensionClass->GetAt(ITEM_CHILD, 0, &item));
    EXPECT_EQ(probe.Sent(), Texts{});
    EXPECT_EQ(CompChildren(CompChildren(dimensionClass).at(0)).size(), 0u);
}

TEST_F(Dimension, OffersMoreThanItsClassObject)
{
    int capabilities = 0;
    Object("TIME")->GetCapabilities(3, &capabilities);
    // The dimension has the 0x20 of its class object and 0x4000 besides.
    EXPECT_EQ(capabilities, 0x4020);
    HostFindClass(CLASSID_DIMENSION)->GetCapabilities(3, &capabilities);
    EXPECT_EQ(capabilities, 0x20);
    HBITMAP bitmap = nullptr;
    EXPECT_TRUE(Object("TIME")->GetBitmap(&bitmap, 0) && bitmap);
}
} // namespace
