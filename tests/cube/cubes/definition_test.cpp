// Defining, rearranging, copying, storing and validating cubes, against the sample database.
#include "include/cube/automation.h"
#include "include/dataobjs/dimension.h"
#include "tests/cube/cubes/demo_cube.h"

// Layout lists the edges across, down and page with bars between them, outermost dimension first,
// and M stands for the measures. A single measure puts M outermost across.
TEST_F(DemoCube, LaysTheDimensionsOfAMeasureOut)
{
    ASSERT_TRUE(cube->DefineFromMeasureName("SALES")) << testing::PrintToString(TakeErrors());
    EXPECT_EQ(Layout(), "M TIME | PRODUCT | GEOG");
    EXPECT_STREQ(cube->GetMeasureList(), "SALES");
    EXPECT_EQ(Node(MEASURE_DIMENSION_NAME)->GetSelCount(), 1);
    EXPECT_EQ(Node("time")->GetSelCount(), 2);
    EXPECT_EQ(TakeErrors(), Errors{});
}

// With more than one measure M moves to the innermost place across, so the measures of one period
// stand next to each other. The repeated PRICE is dropped and the order of first mention is kept.
TEST_F(DemoCube, PutsSeveralMeasuresInnermostAndDropsRepeatedOnes)
{
    ASSERT_TRUE(cube->DefineFromMeasureName("PRICE\nNOTE\nPRICE"));
    EXPECT_EQ(Layout(), "TIME M | PRODUCT");
    EXPECT_STREQ(cube->GetMeasureList(), "PRICE\nNOTE");
}

TEST_F(DemoCube, AddsMeasuresOnceAndTheirNewDimensionsToThePage)
{
    // The cube is still undefined here, and AddMeasureVariant builds the first definition itself.
    ASSERT_TRUE(cube->AddMeasureVariant(TEXT_ARG("SKU")));
    EXPECT_EQ(Layout(), "PRODUCT | M");

    // Each step starts from the layout of the one before. A measure that is already there succeeds
    // with added set to FALSE, and a list counts as added when at least one name is new, as with
    // PROFIT after SKU. A new dimension goes to the front of the page, GEOG before TIME.
    const struct
    {
        const char* measure;
        BOOL added;
        const char* layout;
    } steps[] = {
        {"PRICE", TRUE, "PRODUCT | M | TIME"},
        {"PRICE", FALSE, "PRODUCT | M | TIME"},
        {"SKU\nPROFIT", TRUE, "PRODUCT | M | GEOG TIME"},
    };
    for (const auto& [measure, expected, layout] : steps)
    {
        // Starting from the opposite value proves that the call writes the result.
        BOOL added = !expected;
        EXPECT_TRUE(cube->AddMeasureByName(measure, &added)) << testing::PrintToString(TakeErrors());
        EXPECT_EQ(added, expected) << measure;
        EXPECT_EQ(Layout(), layout);
    }
    EXPECT_STREQ(cube->GetMeasureList(), "SKU\nPRICE\nPROFIT");
    EXPECT_EQ(Node(MEASURE_DIMENSION_NAME)->GetSelCount(), 3);
}

TEST_F(DemoCube, RefusesWhatIsNoMeasure)
{
    EXPECT_FALSE(cube->DefineFromMeasureName("TIME"));
    EXPECT_EQ(TakeErrorLocations(), (Locations{8154, 9202}));
    EXPECT_FALSE(cube->DefineFromMeasureName("NOTHING"));
    EXPECT_EQ(TakeErrorLocations().back(), 9200u);
    BOOL added = FALSE;
    // SALES is a real measure, but AddMeasureByName needs a cube that is already defined, and the
    // two attempts above have left none. The three refusals from here on record two errors between
    // them.
    EXPECT_FALSE(cube->AddMeasureByName("SALES", &added));
    EXPECT_FALSE(cube->AddMeasureVariant(Arg(Variant::Long(3))));
    EXPECT_FALSE(cube->CheckMeasureVariant(TEXT_ARG("SALES")));
    EXPECT_EQ(TakeErrorLocations(), (Locations{9251, 9250}));
    EXPECT_EQ(Layout(), "");
}

TEST_F(DemoCube, PlacesNodesAndSwapsEdges)
{
    DefineSmallCube();
    // The rows are cumulative, so their order matters. Anchors may stand on another edge: swapping
    // TIME with PRODUCT exchanges them across and down. The last three rows are refused and must
    // leave the layout as it was; the first of them would take the only dimension from the edge
    // down. A bar at the end means that the page is empty.
    const struct
    {
        short how;
        const char* node;
        const char* anchor;
        const char* layout;
        Locations errors;
    } steps[] = {
        {PLACE_AFTER_ANCHOR, "GEOG", "TIME", "M TIME GEOG | PRODUCT |", {}},
        {PLACE_BEFORE_ANCHOR, MEASURE_DIMENSION_NAME, "GEOG", "TIME M GEOG | PRODUCT |", {}},
        {PLACE_AFTER_ANCHOR, "TIME", MEASURE_DIMENSION_NAME, "M TIME GEOG | PRODUCT |", {}},
        {PLACE_SWAP_WITH_ANCHOR, MEASURE_DIMENSION_NAME, "GEOG", "GEOG TIME M | PRODUCT |", {}},
        {PLACE_SWAP_WITH_ANCHOR, "TIME", "PRODUCT", "GEOG PRODUCT M | TIME |", {}},
        {PLACE_PAGE, "TIME", "", "GEOG PRODUCT M | TIME |", {9516, 9105}},
        {PLACE_BEFORE_ANCHOR, "TIME", "SUPPLIER", "GEOG PRODUCT M | TIME |", {9103}},
        {7, "TIME", "", "GEOG PRODUCT M | TIME |", {9104}},
    };
    for (const auto& [how, node, anchor, layout, errors] : steps)
    {
        EXPECT_EQ(data->PlaceNode(how, node, anchor), errors.empty() ? S_OK : E_FAIL) << layout;
        EXPECT_EQ(Layout(), layout);
        EXPECT_EQ(TakeErrorLocations(), errors);
    }

    // The page is empty, so the swap would leave the edge down without a dimension.
    EXPECT_FALSE(cube->SwapEdges(2, 3, FALSE));
    EXPECT_EQ(TakeErrorLocations(), (Locations{9516, 9152}));
    // The target edge and position come first, then the source, with positions counted from 0:
    // PRODUCT at position 1 across goes to the end of the page. That leaves GEOG M | TIME |
    // PRODUCT for the swap that follows.
    EXPECT_TRUE(cube->MoveNode(CUBE_EDGE_PAGE, NODE_POSITION_END, CUBE_EDGE_ACROSS, 1, FALSE));
    EXPECT_TRUE(cube->SwapEdges(1, 3, FALSE));
    EXPECT_EQ(Layout(), "PRODUCT | TIME | GEOG M");

    IComponent* cubeClass = HostFindClass(CLASSID_CUBE);
    // The class object offers the same swap, with the cube passed as its first argument.
    EXPECT_TRUE(QueryAs<ICubeAutomation>(cubeClass)->SwapEdges(object.Get(), 2, 1));
    EXPECT_EQ(Layout(), "TIME | PRODUCT | GEOG M");
}

TEST_F(DemoCube, KeepsEdgesWithinTheirLimitsEvenWhenTheProductWraps)
{
    DefineSmallCube();
    // The move puts TIME and GEOG on one edge, so their counts multiply. 65536 x 65536 is 2^32,
    // which wraps to 0 in 32 bits and would look small enough; 60 x 100 = 6000 is simply too many,
    // and 50 x 100 = 5000 fits. The fitting case comes last because it really moves the node,
    // which is moved back below.
    const struct
    {
        long time;
        long geography;
        BOOL fits;
    } cases[] = {{65536, 65536, FALSE}, {60, 100, FALSE}, {50, 100, TRUE}};
    for (const auto& [time, geography, fits] : cases)
    {
        Node("TIME")->SetSelCount(time);
        Node("GEOG")->SetSelCount(geography);
        EXPECT_EQ(cube->MoveNode(CUBE_EDGE_ACROSS, 0, CUBE_EDGE_PAGE, 0, FALSE), fits) << time;
        EXPECT_EQ(TakeErrorLocations(), fits ? Locations{} : Locations{9519});
    }

    // The page takes no more elements than a long can count.
    ASSERT_TRUE(cube->MoveNode(CUBE_EDGE_PAGE, 0, CUBE_EDGE_ACROSS, 0, FALSE));
    Node("TIME")->SetSelCount(65536);
    Node("GEOG")->SetSelCount(65536);
    EXPECT_FALSE(cube->MoveNode(CUBE_EDGE_PAGE, 0, CUBE_EDGE_ACROSS, 1, FALSE));
    EXPECT_EQ(TakeErrorLocations(), Locations{9519});
    EXPECT_EQ(Layout(), "M TIME | PRODUCT | GEOG");
}

namespace
{
class Listener : public CComponent
{
public:
    using CComponent::CComponent;

    // The event data is read as a NotifyRecord for cube events alone; events of other kinds pass
    // without being recorded.
    BOOL STDMETHODCALLTYPE HandleEvent(EventRecord* event) override
    {
        if (event->value == EVENTKIND_CUBE)
            codes.push_back(reinterpret_cast<NotifyRecord*>(event->data)->code);
        return TRUE;
    }

    std::vector<WORD> codes;
};
} // namespace

TEST_F(DemoCube, AnnouncesChangesExceptWhileItValidates)
{
    DefineSmallCube();
    const ComPtr<IComponent> listener = NewComponent<Listener>(0);
    object->NotifyChanged(listener.Get(), 0, EVENT_NOTIFICATION);
    cube->PlaceNode(PLACE_DOWN, TEXT_ARG("GEOG"), Arg(), TRUE);
    cube->SwapEdges(1, 2, FALSE);
    EXPECT_TRUE(cube->ValidateDefinition(TRUE, FALSE)) << testing::PrintToString(TakeErrors());
    cube->SetLinkValue(0);
    CompWriteLong(object.Get(), CUBEPROP_STATUS, 5);
    cube->Refresh(Arg(Variant::Bool(true)));
    // The list is compared as a whole and in order, so a notification sent while validating would
    // show up as an extra code.
    EXPECT_EQ(static_cast<Listener*>(listener.Get())->codes, (std::vector<WORD>{2, 259, 4, 269, 263, 266, 267}));
}

TEST_F(DemoCube, CopiesLeaveTheCubeIntactAndHaveFramesOfTheirOwn)
{
    DefineSmallCube();
    const std::string cells = Cells();
    // Releasing the clones at once must not touch the nodes they were copied from.
    ComPtr<IComponent>::Adopt(cube->CopyNodes()).Reset();
    // Both ways of duplicating a cube have to give one that can read its data without being
    // defined again.
    for (const auto make : {&IComponent::Copy, &IComponent::CreateInstance})
    {
        DWORD flags = 0;
        ComPtr<IComponent> copy;
        ASSERT_TRUE((object.Get()->*make)(&flags, copy.Put()));
        const ComPtr<ICubeData> copyData = QueryAs<ICubeData>(copy.Get());
        ComPtr<ICubeCursor> cursor;
        ASSERT_EQ(copyData->GetCursor(AXIS_DOWN, 1, 0, cursor.Put()), S_OK) << testing::PrintToString(TakeErrors());
        EXPECT_EQ(ValueAt(*cursor, 2, 2), "Canoes");
        EXPECT_EQ(copyData->SwapEdges(1, 2, 0), S_OK);
        ASSERT_EQ(copyData->GetCursor(AXIS_CELLS, 1, 0, cursor.Put()), S_OK) << testing::PrintToString(TakeErrors());
        // Column 2 of row 1 is canoes in the first quarter once the copy is swapped; in the
        // original, which stays unswapped, the same position holds 22500.
        EXPECT_EQ(ValueAt(*cursor, 2, 1), "12180");
        EXPECT_NE(CompLong(copy.Get(), CUBEPROP_DDC), CompLong(object.Get(), CUBEPROP_DDC));
    }
    EXPECT_EQ(Cells(), cells);
    EXPECT_TRUE(Drill("TIME", "Q1.96", 1, DRILL_ADD)) << testing::PrintToString(TakeErrors());
    // DRILL_ADD keeps the two quarters and adds the three months, 2 + 3 = 5.
    EXPECT_EQ(Node("TIME")->GetSelCount(), 5);
}

TEST_F(DemoCube, MergesClonesBackAndDropsTheUnmarkedNodes)
{
    DefineSmallCube();
    Cells();
    IComponent* clones = cube->CopyNodes();
    ASSERT_EQ(clones->GetCount(ITEM_CHILD), 4);
    EXPECT_TRUE(QueryAs<IEdgeNode>(CompChildren(clones)[1])->SetSelectionScript("LIMIT TIME TO 'JAN96'"));
    // Writing the property, even as 0, marks a clone as one to keep, and PRODUCT at index 2 is
    // left out. The 1 goes to TIME, whose clone carries the new limit to January.
    for (const int kept : {0, 1, 3})
        CompWriteLong(CompChildren(clones)[kept], NODEPROP_KEEP_SELECTION, kept == 1);
    ASSERT_TRUE(cube->MergeNodes(clones, TRUE)) << testing::PrintToString(TakeErrors());
    // Dropping PRODUCT empties the edge down, so TIME, the last node across, moves there.
    EXPECT_EQ(Layout(), "M | TIME | GEOG");
    EXPECT_EQ(Labels(AXIS_DOWN), "JAN96");
}

TEST_F(DemoCube, FillsAnEmptiedEdgeWithADimensionEvenWhenAnEntryStandsLast)
{
    DefineSmallCube();
    ASSERT_TRUE(cube->MoveNode(CUBE_EDGE_ACROSS, -1, CUBE_EDGE_PAGE, 0, FALSE)) << testing::PrintToString(TakeErrors());
    // An unnamed aggregate entry is no dimension of its edge: moving it alone would leave the edge down without one.
    ASSERT_TRUE(CompWriteShort(QueryAs<IComponent>(Node("GEOG").Get()).Get(), NODEPROP_AGGREGATE_SEQUENCE, 0));
    ASSERT_EQ(Layout(), "M TIME GEOG | PRODUCT |");

    IComponent* clones = cube->CopyNodes();
    for (IComponent* clone : CompChildren(clones))
    {
        if (CompString(clone, NODEPROP_NAME) != "PRODUCT")
            CompWriteLong(clone, NODEPROP_KEEP_SELECTION, 0);
    }
    ASSERT_TRUE(cube->MergeNodes(clones, TRUE)) << testing::PrintToString(TakeErrors());
    // GEOG stands last across but does not count as a dimension, so TIME has to move down with it.
    EXPECT_EQ(Layout(), "M | TIME GEOG |");
}

TEST(StoredCube, GivesTheSameLayoutAndCellsAfterARestart)
{
    // The first client is destroyed at the end of the block, so the stored bytes are the one thing
    // that reaches the second.
    std::string bytes;
    {
        CubeClient first;
        first.DefineSmallCube();
        BOOL added = FALSE;
        EXPECT_TRUE(first.cube->AddMeasureByName("COST", &added));
        EXPECT_TRUE(first.Drill("TIME", "Q1.96", 1, DRILL_SELECT));
        EXPECT_TRUE(first.cube->SwapEdges(2, 3, FALSE));
        first.Cells();
        bytes = SaveToBytes(first.object.Get());
    }
    CubeClient second;
    ASSERT_TRUE(LoadFromBytes(second.object.Get(), bytes));
    EXPECT_EQ(second.Layout(), "M TIME | GEOG | PRODUCT");
    EXPECT_TRUE(second.cube->ValidateDefinition(TRUE, FALSE)) << testing::PrintToString(TakeErrors());
    EXPECT_EQ(second.Labels(AXIS_ACROSS), "SALES/JAN96,SALES/FEB96,SALES/MAR96,COST/JAN96,COST/FEB96,COST/MAR96");
    // The page is now TENTS with a row for each city. Boston's months still add up to the stored
    // quarter: 3150 + 4050 + 4950 = 12150.
    EXPECT_EQ(second.Cells(), "3150 4050 4950 1890 2430 2970 / 4050 4350 5400 2430 2610 3240");
}

TEST_F(DemoCube, FailsValidationWhenAMeasureOrADimensionHasGone)
{
    const std::string shop = "database 'Shop'\ndimension SHELF text 'Shelf'\nmember 'TOP'\n";
    const std::string bins = "dimension BIN text 'Bin'\nmember 'LEFT'\n";
    const std::string stock = "variable STOCK integer 'Stock' SHELF";
    const std::string waste = "\nvariable WASTE integer 'Waste' SHELF\n";
    IComponent* attached = nullptr;
    // A database that is attached is detached first, so the new text under the same name replaces
    // it. A failed assertion in here leaves the lambda and not the test.
    const auto attach = [&](const std::string& text) {
        short result = 0;
        if (attached)
            Dictionary().DetachDatabase(attached, 0, &result);
        client.Server().AddDatabase("SHOP", text);
        ASSERT_TRUE(Dictionary().AttachDatabase("SHOP", ATTACH_READ_ONLY, &attached));
    };
    attach(shop + bins + stock + " BIN" + waste);
    ASSERT_TRUE(cube->DefineFromMeasureName("STOCK\nWASTE"));

    // WASTE is gone while STOCK is unchanged, so one missing measure is enough to make the whole
    // cube invalid.
    attach(shop + bins + stock + " BIN\n");
    EXPECT_FALSE(cube->ValidateDefinition(TRUE, FALSE));
    Errors errors = TakeErrors();
    // The checks look at the last two errors, the cause and then the verdict, because others may
    // come before them.
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(errors.end()[-2], (ErrorEntry{"The measure WASTE is not in any attached database.", 9416, 16, 768}));
    EXPECT_EQ(errors.back(), (ErrorEntry{"The definition of the cube is no longer valid.", 9420, 16, 1024}));
    EXPECT_TRUE(cube->GetState() & STATE_INVALID);
    long count = 0;
    EXPECT_EQ(data->GetDimensionCount(AXIS_CELLS, &count), E_FAIL);

    // WASTE is back, but STOCK has lost its BIN dimension, so the measures exist and the layout no
    // longer fits them. With FALSE as the first argument the errors are shown through the host,
    // which is why they are taken from there.
    attach(shop + stock + waste);
    EXPECT_FALSE(cube->ValidateDefinition(FALSE, FALSE));
    errors = client.Host().TakeShownErrors();
    ASSERT_GE(errors.size(), 2u);
    EXPECT_NE(errors.end()[-2].text.find("dimension"), std::string::npos);
    EXPECT_EQ(errors.back().location, 9420u);
}
