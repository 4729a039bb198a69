// A query's cube: drills, layouts and the states kept on the definition sheet.
#include "framework/framework.h"
#include "sheet/query/hex_text.h"
#include "tests/harness/dialogs.h"
#include "tests/host_fixture/selector_answers.h"
#include "tests/sheet/fixture/query_client.h"
#include "tests/sheet/fixture/dimensions_by_hand.h"

// A drill by itself changes no list already fetched: the member names are compared only after
// another RunAndFetch.
TEST_F(QueryClient, DrillsAMemberOpenAndClosedAsTheServerSays)
{
    const std::unique_ptr<CQueryDoc> query = DefaultQuery();
    ASSERT_TRUE(RunAndFetch(*query));
    // Index 2 is the result index of PRODUCT, the same number that is passed to DrillMember below,
    // followed by the zero-based position of the member in this list.
    ASSERT_EQ(query->Members()[2].memberNames, (Names{"CAMPING", "SPORTS"}));

    ASSERT_EQ(query->Cube().DrillMember(*query, "PRODUCT", 2, 0), CCubeQuery::Drill::Done)
        << testing::PrintToString(client.Host().TakeShownErrors());
    query->RefreshDimensions();
    ASSERT_TRUE(RunAndFetch(*query));
    EXPECT_EQ(query->Members()[2].memberNames, (Names{"CAMPING", "TENTS", "CANOES", "KID'S PACKS", "SPORTS"}));
    // PRODUCT alone runs down, so its five members make five data rows; a layout left over from
    // the first run would still say two.
    EXPECT_EQ(query->Layout().DataRows(), 5);
    // A leaf has nothing to drill; its apostrophe reaches the server intact, so the server reports nothing.
    EXPECT_EQ(query->Cube().DrillMember(*query, "PRODUCT", 2, 3), CCubeQuery::Drill::NothingThere);

    // Drilling the open member again closes it; a leaf has nothing to drill.
    ASSERT_EQ(query->Cube().DrillMember(*query, "PRODUCT", 2, 0), CCubeQuery::Drill::Done);
    ASSERT_TRUE(RunAndFetch(*query));
    EXPECT_EQ(query->Members()[2].memberNames, (Names{"CAMPING", "SPORTS"}));
    // The list is back to two members, so position 7 lies past its end; that is answered like a
    // leaf, not as a failure.
    EXPECT_EQ(query->Cube().DrillMember(*query, "PRODUCT", 2, 7), CCubeQuery::Drill::NothingThere);
}

// Every layout applied here must leave at least one dimension on the across and down edges. The
// edges are read only after RefreshDimensions, which brings the document's copy up to the cube.
TEST_F(QueryClient, MovesDimensionsAndKeepsAnEdgeFromRunningEmpty)
{
    const std::unique_ptr<CQueryDoc> query = DefaultQuery();
    // PRODUCT alone on its edge is swapped with what it replaces.
    ASSERT_TRUE(query->Cube().ApplyLayout({{"PRODUCT"}, {}, {}}));
    query->RefreshDimensions();
    // Each edge is one string in which every name is followed by "!". PRODUCT goes across in front
    // of TIME, and VN_MEASUREDIM takes the down edge that PRODUCT would have left empty.
    EXPECT_EQ((Names{query->Edges().AcrossNames(), query->Edges().DownNames(), query->Edges().PageNames()}),
              (Names{"PRODUCT!TIME!", "VN_MEASUREDIM!", "GEOG!"}));

    // Neither start value is a valid place, so the pair compared below can only have been filled
    // in by LocateDimension.
    int edge = -1, position = -1;
    EXPECT_TRUE(query->Cube().LocateDimension("Geography", edge, position));
    EXPECT_EQ(std::pair(edge, position), std::pair(EDGE_PAGE, 0));
    EXPECT_FALSE(query->Cube().LocateDimension("SUPPLIER", edge, position));
    // The measure dimension counts as well: PRODUCT, TIME, VN_MEASUREDIM and GEOG make four.
    EXPECT_EQ(query->Cube().GetDimensionCount(), 4);
    std::string name;
    // Measure indexes start at zero, so 1 asks for a second measure while there is only one; the
    // same call succeeds once COST is added.
    EXPECT_FALSE(query->Cube().GetMeasureName(1, name));
    EXPECT_EQ(name, "");

    ASSERT_TRUE(query->Cube().AddMeasure("COST"));
    EXPECT_EQ(query->Cube().GetMeasureCount(), 2);
    EXPECT_TRUE(query->Cube().GetMeasureName(1, name));
    EXPECT_EQ(name, "COST");
    // This form takes each edge as a "!"-terminated list with its number of names: one across, two
    // down, one on the page.
    ASSERT_TRUE(query->Cube().ApplyLayoutLists("TIME!", 1, "PRODUCT!VN_MEASUREDIM!", 2, "GEOG!", 1));
    query->RefreshDimensions();
    EXPECT_EQ((Names{query->Edges().AcrossNames(), query->Edges().DownNames(), query->Edges().PageNames()}),
              (Names{"TIME!", "PRODUCT!VN_MEASUREDIM!", "GEOG!"}));
}

// The layout and the selections travel in two separate texts, so a query is only whole again after
// both have been loaded.
TEST_F(QueryClient, RestoresTheCubeAndTheSelectorFromTheirHexText)
{
    const std::unique_ptr<CQueryDoc> query = DefaultQuery("SALES\nCOST");
    // Narrows PRODUCT to one member, so that the run of the restored query shows whether the
    // selection came along with the layout.
    Select(*query, EDGE_DOWN, 0, "LIMIT PRODUCT TO 'TENTS'");
    std::string cube, selector;
    ASSERT_TRUE(query->Cube().SaveCubeStream(cube));
    ASSERT_TRUE(query->Cube().SaveSelectorStream(selector));
    EXPECT_EQ(cube.find_first_not_of("0123456789abcdef"), std::string::npos);

    // No cube is created for this document; all it knows of dimensions and measures has to come
    // from the two texts.
    CQueryDoc restored(QUERY_READ_BACK);
    restored.Sheets().name = "VNQUERYDOC";
    ASSERT_TRUE(restored.Cube().LoadCubeStream(cube));
    ASSERT_TRUE(restored.Cube().LoadSelectorStream(selector));
    // Edges and measure names are the document's own copies and have to be filled from the loaded
    // cube before they are compared or used by a run.
    restored.RefreshDimensionsAndMeasures();
    EXPECT_EQ((Names{restored.Edges().AcrossNames(), restored.Edges().DownNames(), restored.Edges().PageNames()}),
              (Names{query->Edges().AcrossNames(), query->Edges().DownNames(), query->Edges().PageNames()}));
    EXPECT_EQ(restored.Measures().names, (Names{"SALES", "COST"}));
    ASSERT_TRUE(RunAndFetch(restored));
    // Result order puts the across dimensions first, so their count is also the index of the first
    // down dimension, here PRODUCT.
    EXPECT_EQ(restored.Members()[restored.Edges().AcrossCount()].memberNames, Names{"TENTS"});

    EXPECT_FALSE(restored.Cube().LoadCubeStream(""));
    // A load that fails also drops the cube held before, so the document doesn't go on with an old
    // one.
    EXPECT_FALSE(restored.Cube().HasCube());
}

TEST(HexText, TurnsBytesIntoDigitsAndBack)
{
    const std::vector<uint8_t> bytes{0x0a, 0xff, 0x00, 0x7b};
    EXPECT_EQ(HexEncode(bytes), "0aff007b");
    EXPECT_EQ(HexDecode("0AfF007b"), bytes);
    // With an odd number of digits the last one becomes the high half of a byte whose low half is
    // zero: "abc" gives ab and c0.
    EXPECT_EQ(HexDecode("abc"), (std::vector<uint8_t>{0xab, 0xc0}));
    EXPECT_EQ(HexDecode(""), std::nullopt);
}

TEST_F(QueryClient, RunsTheSelectorUntilTheSelectionsFitTheBudget)
{
    UseLanguageLibrary();
    CQueryManager& manager = *QueryManager();
    // Both queries of this test are handed to the manager, because the budget is measured over the
    // selections of all the queries it holds.
    CQueryDoc& query = *manager.GetAt(manager.Add(DefaultQuery()));
    long savedMode = 0;
    // Kept for the end of the test: a run uses the mode SELECTOR_RUN_BY_ADD_IN, and the mode found
    // before has to be back afterwards, even when the user cancels.
    CompReadLong(query.Cube().Selector(), SELECTOR_MODE, &savedMode);

    SelectorAnswers answers;
    answers.Choose("PRODUCT", {"TENTS", "CANOES", "FOOTWEAR"});
    EXPECT_NE(query.Cube().RunSelector(query, "PRODUCT"), 0);
    EXPECT_EQ(answers.Runs(), (std::vector<SelectorAnswers::Run>{{"PRODUCT", SELECTOR_RUN_BY_ADD_IN}}));
    EXPECT_EQ(query.Dimensions()[2].selectedCount, 3);
    ASSERT_TRUE(RunAndFetch(query));
    EXPECT_EQ(query.Members()[2].memberNames, (Names{"TENTS", "CANOES", "FOOTWEAR"}));

    // With another query holding nearly the whole budget, the user is asked again until the Selector gives up.
    CQueryDoc& other = *manager.GetAt(manager.Add(std::make_unique<CQueryDoc>(QUERY_NEW)));
    other.Edges().SetDimensionCount(1);
    // This leaves room for eight selections in the query under test. PRODUCT and GEOG alone take
    // six after the answer, and the other dimensions push the sum over the limit.
    SetSelectedCount(other, 0, SELECTION_BUDGET - 8); // one too many after the answer
    // The first run is answered with three members and the next one is cancelled, which ends the
    // asking.
    answers.Choose("GEOG", {"BOSTON", "DENVER", "SEATTLE"}).Cancel();
    DialogScript dialogs;
    for (int shown = 0; shown < 2; ++shown)
        dialogs.Expect([](const OpenDialog& box) {
            EXPECT_NE(box.Text().find("cannot be more than 2500"), std::string::npos) << box.Text();
            box.Click(IDOK);
        });
    // Zero reports the cancelled run, where the completed one above returned a nonzero value.
    EXPECT_EQ(query.Cube().RunSelector(query, ""), 0);
    long mode = 0;
    CompReadLong(query.Cube().Selector(), SELECTOR_MODE, &mode);
    EXPECT_EQ(mode, savedMode);
    TakeErrors();
}
