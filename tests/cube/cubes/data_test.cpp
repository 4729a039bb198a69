// Cells and labels of a framed cube. The expected numbers are those in samples/DEMO.DB.
#include <olectl.h>

#include "include/dataobjs/dimension.h"
#include "include/selector.h"
#include "tests/cube/cubes/demo_cube.h"
#include "tests/host_fixture/selector_answers.h"

// Cells(n) reads page n and puts " / " between its rows, so page 1 is Boston and page 2 Denver,
// with tents above canoes and a column for each quarter. The steps build on one another: each
// works on the layout and selection that the steps before it have left.
TEST_F(DemoCube, ReadsCellsThroughEveryChangeOfLayoutAndSelection)
{
    DefineSmallCube();
    EXPECT_EQ(Cells(1), "12150 22500 / 12180 23100");
    EXPECT_EQ(Cells(2), "13800 26400 / NA NA");

    // Neither re-evaluating the whole cube nor resetting one node may lose the selection, so the
    // same four numbers have to come back without a new definition.
    ASSERT_TRUE(cube->ReevaluateNodes());
    EXPECT_EQ(Cells(1), "12150 22500 / 12180 23100");
    ASSERT_TRUE(Node("TIME")->ResetEvaluation());
    EXPECT_EQ(Cells(1), "12150 22500 / 12180 23100");

    BOOL added = FALSE;
    ASSERT_TRUE(cube->AddMeasureByName("COST", &added));
    EXPECT_EQ(Labels(AXIS_ACROSS), "SALES/Q1.96,SALES/Q2.96,COST/Q1.96,COST/Q2.96");
    EXPECT_EQ(Cells(2), "13800 26400 8280 15840 / NA NA NA NA");

    // The swap brings geography in front of time and sends the measures to the page. Page 1 is now
    // SALES, and the two former pages stand side by side: Boston's 12150 22500, then Denver's
    // 13800 26400.
    ASSERT_EQ(data->PlaceNode(PLACE_SWAP_WITH_ANCHOR, "GEOG", MEASURE_DIMENSION_NAME), S_OK);
    EXPECT_EQ(Cells(1), "12150 22500 13800 26400 / 12180 23100 NA NA");

    // Drilling down replaces the quarters with the months of Q1.96, which add up to the quarter
    // read before: 3150 + 4050 + 4950 = 12150 for Boston. The step of -1 then climbs from February
    // to its quarter, so Q2.96 is no longer selected.
    ASSERT_TRUE(Drill("TIME", "Q1.96", 1, DRILL_SELECT)) << testing::PrintToString(TakeErrors());
    EXPECT_EQ(Cells(1), "3150 4050 4950 4050 4350 5400 / 4200 3780 4200 NA NA NA");
    ASSERT_TRUE(Drill("TIME", "FEB96", -1, DRILL_SELECT)) << testing::PrintToString(TakeErrors());
    EXPECT_EQ(Labels(AXIS_ACROSS, DIMENSION_TEXT_DESCRIPTION), "Boston/Quarter 1 1996,Denver/Quarter 1 1996");

    // The page edge is left without a node.
    ASSERT_EQ(data->PlaceNode(PLACE_DOWN, MEASURE_DIMENSION_NAME, ""), S_OK);
    Select("PRODUCT", "'TENTS'");
    // The rows are now SALES and COST for tents, with one column for each city, and page 1 stays
    // readable although nothing is on the page edge.
    EXPECT_EQ(Cells(1), "12150 13800 / 7290 8280");
    EXPECT_EQ(TakeErrors(), Errors{});
}

TEST_F(DemoCube, AggregatesADimensionAndGivesItBack)
{
    DefineSmallCube();
    const auto entry =
        ComPtr<IDispatch>::Adopt(cube->AddAggregate(TEXT_ARG("GEOG"), AGGREGATE_TOTAL, Arg(), Arg(), Arg(), Arg()));
    ASSERT_TRUE(entry) << testing::PrintToString(TakeErrors());
    // The total folds both cities into one page: 12150 + 13800 = 25950 for tents in the first
    // quarter. Denver's missing canoe cells are skipped and do not spoil the sum, so 12180 + NA
    // stays 12180.
    EXPECT_EQ(Cells(), "25950 48900 / 12180 23100");

    IComponent* geography = cube->FindNodeByProperty(NODEPROP_NAME, "geog");
    // GetAggregate(0) still finds the single entry after its sequence is written as 2, while an
    // index beyond the entries gives null and records an error. The node itself is found whatever
    // the case of its name.
    CompWriteShort(geography, NODEPROP_AGGREGATE_SEQUENCE, 2);
    EXPECT_EQ(cube->GetAggregate(0), geography);
    EXPECT_EQ(cube->GetAggregate(7), nullptr);
    EXPECT_EQ(TakeErrorLocations(), Locations{5206});

    EXPECT_TRUE(ComPtr<IDispatch>::Adopt(cube->RemoveAggregateEntry(TEXT_ARG("GEOG"))));
    // The count starts at 1 so that the 0 has to come from the call.
    unsigned count = 1;
    EXPECT_TRUE(cube->CountAggregates(&count));
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(Cells(2), "13800 26400 / NA NA");
}

// SHELF has members but no variable that holds descriptions for them, so asking for the
// description has to fall back to the member names.
TEST_F(DemoCube, ReadsADimensionWithoutLabelVariables)
{
    client.Server().AddDatabase("SHOP", "database 'Shop'\ndimension SHELF text 'Shelf'\nmember 'TOP'\nmember 'LOW'\n"
                                        "variable STOCK integer 'Stock' SHELF\nrow 7 NA\n");
    ASSERT_TRUE(Dictionary().AttachDatabase("SHOP", ATTACH_READ_ONLY, &database));
    ASSERT_TRUE(cube->DefineFromMeasureName("STOCK"));
    EXPECT_EQ(Cells(), "7 NA");
    EXPECT_EQ(Labels(AXIS_ACROSS, DIMENSION_TEXT_DESCRIPTION), "TOP,LOW");
}

// Cursors are numbered from the outermost dimension of the edge, here geography and then product.
// In a cursor over labels the first index picks the column, 1 for the member and 2 for its
// description, and the second picks the row.
TEST_F(DemoCube, ReadsAnEdgeThroughItsCursor)
{
    DefineSmallCube();
    ASSERT_EQ(data->PlaceNode(PLACE_DOWN, "GEOG", ""), S_OK);
    const ComPtr<ICubeCursor> outer = Cursor(AXIS_DOWN, 1);
    const ComPtr<ICubeCursor> inner = Cursor(AXIS_DOWN, 2);
    ASSERT_TRUE(outer && inner);
    EXPECT_EQ(ValueAt(*inner, 1, 2), "CANOES");
    EXPECT_EQ(ValueAt(*inner, 2, 2), "Canoes");
    // Read by value, a cursor ends with its own dimension's selection, so row 3 fails with two
    // products selected.
    EXPECT_EQ(ValueAt(*inner, 1, 3), "failed");

    std::string elements;
    // Read by element, a cursor runs over the whole edge: 2 cities x 2 products give four
    // elements. The outer value repeats while the inner one cycles, and element 5 fails in both.
    for (long element = 1; element <= 5; ++element)
        elements +=
            ValueAt(*outer, 1, element, CURSOR_BY_ELEMENT) + "/" + ValueAt(*inner, 1, element, CURSOR_BY_ELEMENT) + " ";
    EXPECT_EQ(elements, "BOSTON/TENTS BOSTON/CANOES DENVER/TENTS DENVER/CANOES failed/failed ");

    // The cursor is already open here, yet it has to notice that the node's count has become zero
    // and refuse the read.
    Node("PRODUCT")->SetSelCount(0);
    EXPECT_EQ(inner->GetValue(1, 1, CURSOR_BY_ELEMENT, Arg()), E_FAIL);
}

TEST_F(DemoCube, ReadsTheDimensionBehindAnAggregateEntry)
{
    DefineSmallCube();
    Select("GEOG", "'BOSTON' 'DENVER' 'SEATTLE'");
    ASSERT_EQ(data->PlaceNode(PLACE_DOWN, "GEOG", ""), S_OK);
    ASSERT_TRUE(
        ComPtr<IDispatch>::Adopt(cube->AddAggregate(TEXT_ARG("GEOG"), AGGREGATE_TOTAL, Arg(), Arg(), Arg(), Arg())));
    // The entry keeps its place in front, but the first dimension of the edge is PRODUCT.
    EXPECT_EQ(Layout(), "M TIME | GEOG PRODUCT |");
    const ComPtr<ICubeCursor> products = Cursor(AXIS_DOWN, 1);
    ASSERT_TRUE(products);
    // Element 2 is CANOES and element 3 fails, so the edge has two elements. If the three selected
    // cities still counted, there would be 3 x 2 = 6, and element 3 would be TENTS again.
    EXPECT_EQ(ValueAt(*products, 1, 2, CURSOR_BY_ELEMENT), "CANOES");
    EXPECT_EQ(ValueAt(*products, 1, 3, CURSOR_BY_ELEMENT), "failed");
}

TEST_F(DemoCube, HandsACursorOutAgainUntilItsFrameIsGone)
{
    DefineSmallCube();
    const ComPtr<ICubeCursor> cells = Cursor(AXIS_CELLS, 1);
    const ComPtr<ICubeCursor> products = Cursor(AXIS_DOWN, 1);
    ASSERT_TRUE(cells && products);
    // A second request for the same axis gives the same object, not a new cursor.
    EXPECT_EQ(Cursor(AXIS_CELLS, 1), cells);
    // The first index of a cell cursor is the column, and the edge across has two elements, so 3
    // is out of range.
    EXPECT_EQ(cells->GetValue(3, 1, CURSOR_BY_VALUE, Arg()), E_INVALIDARG);
    EXPECT_EQ(data->GetCursor(4, 1, 0, ComPtr<ICubeCursor>().Put()), E_INVALIDARG);

    // The swap transposes the table, and reading it again builds on the new layout. Both cursors
    // are still held and remain valid objects, but they belong to the old layout and must fail
    // instead of giving numbers from it.
    ASSERT_TRUE(cube->SwapEdges(1, 2, FALSE));
    EXPECT_EQ(Cells(), "12150 12180 / 22500 23100");
    EXPECT_EQ(ValueAt(*cells, 1, 1), "failed");
    EXPECT_EQ(ValueAt(*products, 1, 1), "failed");
}

TEST_F(DemoCube, LabelsCellsRowsAndPages)
{
    DefineSmallCube();
    Select("GEOG", "'BOSTON' 'DENVER' 'SEATTLE'");
    ASSERT_EQ(data->PlaceNode(PLACE_DOWN, "GEOG", ""), S_OK);
    ASSERT_EQ(data->PlaceNode(PLACE_PAGE, MEASURE_DIMENSION_NAME, ""), S_OK);
    // The cells are read and each edge is refreshed before labels are asked for, so the table
    // below runs against a fully evaluated layout: time across, geography and product down,
    // measures on the page.
    Cells();
    for (short edge = 0; edge < CUBE_EDGE_COUNT; ++edge)
        ASSERT_TRUE(cube->RefreshEdge(edge)) << testing::PrintToString(TakeErrors());

    const struct
    {
        short kind;
        long b, c, d;
        const char* node;
        const char* labels;
        Locations errors;
    } cases[] = {
        {LABELS_OF_CELL, 4, 2, 0, "", "TIME;Q2.96;GEOG;DENVER;PRODUCT;CANOES", {}},
        {LABELS_OF_CELL, 5, 1, 1, "geog", "SEATTLE", {}},
        {LABELS_OF_ROW, 2, 4, 0, "", "GEOG;DENVER", {}},
        {LABELS_OF_ROW, 2, 9, 0, "", "GEOG;SEATTLE;PRODUCT;CANOES", {}},
        {LABELS_OF_ROW, 2, 2, 0, "PRODUCT", "TENTS", {}},
        {LABELS_OF_PAGE, 0, 0, 1, "", "VN_MEASUREDIM;SALES", {}},
        {LABELS_OF_CELL, 7, 1, 0, "", "", {14004, 9056}},
        {LABELS_OF_CELL, 0, 0, 0, "", "", {9053}},
        {LABELS_OF_ROW, 2, 10, 0, "", "", {14104, 9059}},
        {3, 1, 1, 1, "", "", {}},
        {6, 1, 1, 1, "", "", {9064}},
    };
    for (const auto& [kind, b, c, d, node, labels, errors] : cases)
    {
        EXPECT_EQ(Taken(cube->GetLabels(kind, b, c, d, TEXT_ARG(node))), labels);
        EXPECT_EQ(TakeErrorLocations(), errors) << labels;
    }
}

TEST_F(DemoCube, TurnsPages)
{
    DefineSmallCube();
    ASSERT_EQ(data->PlaceNode(PLACE_PAGE, "TIME", ""), S_OK);
    Cells();
    ASSERT_TRUE(cube->RefreshEdge(CUBE_EDGE_PAGE));
    // Time was placed in front of geography, so the four pages are Q1/Boston, Q1/Denver, Q2/Boston
    // and Q2/Denver. Moving time to its second value from page 2 keeps Denver and gives 4. Steps
    // past either end stay where they are. In a list of pairs the unknown name OTHER is passed
    // over, but a name without a value, an empty text or a starting page of 5 gives 0.
    struct
    {
        long from;
        Variant move;
        const char* node;
        long to;
    } cases[] = {
        {3, Variant::Long(CUBE_PAGE_NEXT), "", 4},
        {4, Variant::Long(CUBE_PAGE_NEXT), "", 4},
        {1, Variant::Long(CUBE_PAGE_PREVIOUS), "", 1},
        {3, Variant::Short(CUBE_PAGE_FIRST), "", 1},
        {1, Variant::Long(CUBE_PAGE_LAST), "", 4},
        {2, Variant::Long(2), "TIME", 4},
        {3, Variant::Text("DENVER"), "GEOG", 4},
        {4, Variant::Text("GEOG;BOSTON;OTHER;X;TIME;Q1.96"), "", 1},
        {1, Variant::Text(""), "GEOG", 0},
        {1, Variant::Text("GEOG;DENVER;TIME"), "", 0},
        {2, Variant::Text(""), "", 0},
        {5, Variant::Long(1), "", 0},
    };
    for (auto& [from, move, node, to] : cases)
        EXPECT_EQ(cube->ChangePage(from, &move, TEXT_ARG(node)), to) << from << node;
    EXPECT_EQ(TakeErrorLocations(), (Locations{14257, 14300, 9802, 14250}));
}

// Each round undoes its own swap and drill, so that the counts of live objects can be compared
// exactly. The first round is the baseline because it still starts with two quarters; it ends with
// Q1.96 alone, and from then on each round starts and ends alike.
TEST_F(DemoCube, HoldsNoMoreObjectsAfterAHundredRounds)
{
    DefineSmallCube();
    const auto round = [&] {
        EXPECT_TRUE(cube->SwapEdges(1, 2, FALSE));
        EXPECT_TRUE(Drill("TIME", "Q1.96", 1, DRILL_SELECT));
        EXPECT_TRUE(Drill("TIME", "JAN96", -1, DRILL_SELECT));
        EXPECT_TRUE(cube->SwapEdges(1, 2, FALSE));
        ComPtr<IComponent>::Adopt(cube->CopyNodes()).Reset();
        EXPECT_TRUE(cube->ReevaluateNodes());
        EXPECT_EQ(Cells(), "12150 / 12180");
        EXPECT_EQ(Labels(AXIS_DOWN), "TENTS,CANOES");

        // Counting by object class as well as in total keeps a gain in one class from being hidden
        // by a loss in another.
        std::vector<long> counts{client.Host().Control().CountObjects()};
        for (int objClass = DMCLASS_HEAP; objClass < DMCLASS_ALLOCATED; ++objClass)
            counts.push_back(DM_ClassGetCount(DM_TaskLookup(), objClass, 0, 0));
        return std::pair(counts, client.Run("SHOW SYSINFO(CONTEXTS)"));
    };
    const auto first = round();
    // The loop stops at the first failing round, since later ones would repeat the same
    // difference.
    for (int done = 1; done < 100 && !HasFailure(); ++done)
        EXPECT_EQ(round(), first) << done;
}

TEST_F(DemoCube, AggregatesAlongARelation)
{
    DefineSmallCube();
    const auto entry =
        ComPtr<IDispatch>::Adopt(cube->AddAggregate(TEXT_ARG("PRODUCT"), AGGREGATE_TOTAL, TEXT_ARG("SUPPLIER"),
                                                    TEXT_ARG("PRODUCT.SUPPLIER"), Arg(Variant::Bool(true)), Arg()));
    ASSERT_TRUE(entry) << testing::PrintToString(TakeErrors());
    // The supplier takes the product's place in the layout while the entry exists.
    EXPECT_EQ(Layout(), "M TIME | SUPPLIER | GEOG");
    EXPECT_EQ(Labels(AXIS_DOWN), "ALPINE,HARBOR");
    // The products follow the suppliers, so Alpine's include the children's packs.
    EXPECT_EQ(Cells(), "12150 28600.5 / 12180 23100");

    // The definition is stored and read back into the same object, which shows that the relation
    // behind the entry is part of what is saved.
    const std::string bytes = SaveToBytes(object.Get());
    ASSERT_TRUE(LoadFromBytes(object.Get(), bytes));
    EXPECT_TRUE(cube->ValidateDefinition(TRUE, FALSE)) << testing::PrintToString(TakeErrors());
    EXPECT_EQ(Cells(), "12150 28600.5 / 12180 23100");

    EXPECT_TRUE(ComPtr<IDispatch>::Adopt(cube->RemoveAggregateEntry(TEXT_ARG("SUPPLIER"))))
        << testing::PrintToString(TakeErrors());
    // Removing the entry brings the product back with the selection that the suppliers gave it,
    // three products, and not with the two it had at the start.
    EXPECT_EQ(Labels(AXIS_DOWN), "TENTS,CANOES,KID'S PACKS");
}

TEST_F(DemoCube, ShowsWhatTheSelectorChose)
{
    DefineSmallCube();
    Cells();
    SelectorAnswers answers;
    // The answer has to be in place before the selector runs, because RunSelector takes the choice
    // and applies it before it returns.
    answers.Choose("PRODUCT", {"KID'S PACKS"});
    ASSERT_TRUE(cube->RunSelector(Arg())) << testing::PrintToString(TakeErrors());
    EXPECT_EQ(Labels(AXIS_DOWN), "KID'S PACKS");
    EXPECT_EQ(Cells(), "NA 6100.5");
}

TEST_F(DemoCube, RunsNoSelectorForAnObjectThatIsNone)
{
    DefineSmallCube();
    SelectorAnswers answers;
    // A font is a genuine automation object, so the refusal has to come from finding out what the
    // object is and not from a null or malformed argument.
    FONTDESC font{sizeof font, const_cast<LPOLESTR>(L"Arial"), {}, FW_NORMAL, ANSI_CHARSET, FALSE, FALSE, FALSE};
    ComPtr<IDispatch> foreign;
    ASSERT_EQ(OleCreateFontIndirect(&font, IID_IDispatch, foreign.PutVoid()), S_OK);
    const ComPtr<IEdgeNode> node = Node("PRODUCT");

    Variant automation;
    automation.vt = VT_DISPATCH;
    automation.pdispVal = foreign.Detach();
    Variant unknown;
    unknown.vt = VT_UNKNOWN;
    // The second argument is a component of the cube itself, passed as a plain IUnknown. Detach
    // hands the reference over to the variant, as it does for the font above.
    unknown.punkVal = ComPtr<IUnknown>::Query(node.Get(), IID_IUnknown).Detach();
    for (Variant* given : {&automation, &unknown})
    {
        EXPECT_FALSE(cube->RunSelector(given));
        EXPECT_EQ(TakeErrors(), (Errors{{"The object is not a selector.", 9901, 16, 768}}));
        EXPECT_FALSE(node->RunSelector(given));
        EXPECT_EQ(TakeErrors(), (Errors{{"The object is not a selector.", 6901, 16, 768}}));
    }
    EXPECT_TRUE(answers.Runs().empty());
}

TEST_F(DemoCube, RunsOnANodeTheSelectorThatIsGivenAsAnyObject)
{
    DefineSmallCube();
    Cells();
    SelectorAnswers answers;
    answers.Choose("PRODUCT", {"CANOES"});
    const ComPtr<IComponent> selector = CompCreate(CLASSID_SELECTOR, "Selector");
    ASSERT_TRUE(selector);
    const ComPtr<IEdgeNode> node = Node("PRODUCT");

    Variant given;
    given.vt = VT_UNKNOWN;
    // The selector arrives as IUnknown, so the node has to ask it for the interface it needs.
    given.punkVal = ComPtr<IUnknown>::Query(selector.Get(), IID_IUnknown).Detach();
    ASSERT_TRUE(node->RunSelector(&given)) << testing::PrintToString(TakeErrors());
    // Both sides are compared as IComponent, since two interfaces of one object may have different
    // addresses.
    EXPECT_EQ(CompObject(selector.Get(), SELECTOR_TARGET), QueryAs<IComponent>(node.Get()).Get());
    EXPECT_EQ(Labels(AXIS_DOWN), "CANOES");
}

TEST_F(DemoCube, GivesTextCellsAndDescribesItsAxes)
{
    ASSERT_TRUE(cube->DefineFromMeasureName("PRODUCT.SUPPLIER"));
    Select("PRODUCT", "'TENTS' 'CANOES'");
    EXPECT_EQ(Cells(), "ALPINE HARBOR");

    long count = 0;
    Bstr text;
    EXPECT_EQ(data->GetDimensionCount(AXIS_CELLS, &count), S_OK);
    EXPECT_EQ(count, 2);
    // No dimension is on the page, and its length is reported as a failure and not as zero.
    EXPECT_EQ(data->GetAxisLength(AXIS_PAGE, &count), E_FAIL);
    EXPECT_EQ(data->GetDimensionText(AXIS_ACROSS, 1, DIMENSION_TEXT_LONG_NAME, text.Put()), S_OK);
    EXPECT_EQ(BstrText(text.Get()), "Product");
    EXPECT_EQ(data->GetDimensionText(AXIS_CELLS, 1, DIMENSION_TEXT_NAME, text.Put()), E_INVALIDARG);
    EXPECT_EQ(data->GetTypeCode(AXIS_ACROSS, 1, 16, &count), E_FAIL);
}

// This test has a client of its own because it closes the session.
TEST(LoadedCube, OutlivesItsConnection)
{
    CubeClient first;
    first.DefineSmallCube();
    const std::string bytes = SaveToBytes(first.object.Get());
    first.object = CompCreate(CLASSID_CUBE);
    ASSERT_TRUE(LoadFromBytes(first.object.Get(), bytes));
    // The old interface pointers still refer to the cube that was replaced, so both have to be
    // queried again from the new object.
    first.cube = QueryAs<ICube>(first.object.Get());
    first.data = QueryAs<ICubeData>(first.object.Get());
    EXPECT_EQ(first.Cells(), "12150 22500 / 12180 23100");

    const ComPtr<ICubeCursor> cursor = first.Cursor(AXIS_CELLS, 1);
    first.client.Session().Close(FALSE);
    EXPECT_EQ(ValueAt(*cursor, 1, 1), "failed");
}
