// Queries of DEMO run on the server, fetched and laid out; the figures are those of the database file.
#include "sheet/base/settings/settings.h"
#include "sheet/render/page_controls.h"
#include "sheet/session/server_result.h"
#include "standins/server/generator.h"
#include "tests/sheet/fixture/query_client.h"

TEST_F(QueryClient, RunsTheDefaultQueryAndFetchesItsDataBlock)
{
    const std::unique_ptr<CQueryDoc> query = DefaultQuery();
    EXPECT_EQ((Names{query->Edges().AcrossNames(), query->Edges().DownNames(), query->Edges().PageNames()}),
              (Names{"VN_MEASUREDIM!TIME!", "PRODUCT!", "GEOG!"}));
    EXPECT_EQ(query->Edges().DimensionCount(), 4);
    EXPECT_EQ(query->Measures().names, Names{"SALES"});
    EXPECT_EQ(query->Measures().labels, Names{"Sales"});
    EXPECT_EQ(query->Measures().databases, Names{"DEMO"});

    ASSERT_TRUE(RunAndFetch(*query)) << testing::PrintToString(client.Host().TakeShownErrors());
    // Result order runs across, down, page, and reverses the names within an edge:
    // VN_MEASUREDIM!TIME! puts TIME at 0 and the measures at 1. Members() follows this order.
    EXPECT_EQ(query->Edges().MeasureDimIndex(), 1);
    // The 8 cells are 2 years by 1 measure by 2 products by 2 regions. The measure stride is 2
    // because the two years vary ahead of the measure. Rows and columns count from 0: two page
    // rows and two label rows put the first data row at 4, and one label column puts the first
    // data column at 1.
    EXPECT_EQ(
        (std::vector<long>{query->Data().CellCount(), query->Layout().ValueColumns(), query->Layout().MeasureStride(),
                           query->Layout().DataColumns(), query->Layout().DataRows(), query->Layout().FirstDataRow(),
                           query->Layout().FirstDataColumn()}),
        (std::vector<long>{8, 1, 2, 2, 2, 4, 1}));
    EXPECT_EQ(query->Members()[0].memberNames, (Names{"FY96", "FY97"}));
    EXPECT_EQ(query->Members()[1].memberNames, (Names{"SALES"}));
    EXPECT_EQ(query->Members()[2].memberNames, (Names{"CAMPING", "SPORTS"}));
    EXPECT_EQ(query->Members()[3].memberNames, (Names{"EAST", "WEST"}));
    EXPECT_EQ(query->Members()[0].memberLabels, (Names{"Year 1996", "Year 1997"}));
    // TIME varies fastest, then PRODUCT, then GEOG: the third value is SPORTS in FY96 for EAST,
    // and the fifth begins the WEST page.
    EXPECT_EQ(Values(*query),
              (Names{"294932.5", "57524.5", "168212", "30926", "259995", "49667.5", "196556.5", "36108.5"}));
    EXPECT_EQ(query->Data().CellAt(0)->valueKind, VALUEKIND_DOUBLE);
    // The fetch has copied the values into the data block and released the server's result, so
    // later reads of the data need no open result.
    EXPECT_FALSE(query->Result());
    // A cell map for the whole area (page rows, two label rows and two data rows by one label and two data
    // columns), though the area's size is stored only when values are copied.
    EXPECT_EQ(query->Data().MapSize(), 6u * 3 + 1);
    EXPECT_EQ(query->Layout().AreaWidth(), 0);
}

// Works on the open result directly, without FetchDataBlock, because the fetch would release it.
TEST_F(QueryClient, StepsBackThroughAResultByStartingAgain)
{
    const std::unique_ptr<CQueryDoc> query = DefaultQuery();
    ASSERT_TRUE(query->RunQuery());
    ServerResult& result = query->Result();
    CountedTextStore texts;
    // Moves to a row, counted from 0, and reads its first value. It gives nullopt if the move or
    // the read fails, so a failure cannot pass for a figure.
    const auto valueAt = [&](unsigned row) {
        DataCell cell{};
        return result.SeekRow(row) && result.ReadValue(0, cell, texts, query->Data().NaText()) ? NumberOf(cell.value)
                                                                                               : std::nullopt;
    };
    ASSERT_TRUE(result.Rewind(0));
    // Row 5 is the sixth of the eight values. The next call goes back to row 1, and the one after
    // it asks for the row that the result already stands on.
    EXPECT_EQ(valueAt(5), 49667.5);
    EXPECT_EQ(valueAt(1), 57524.5);
    EXPECT_EQ(valueAt(1), 57524.5);
    // Reading a value leaves the position on its row; otherwise this would be 2 after the last
    // read.
    EXPECT_EQ(result.Position(), 1);
    EXPECT_EQ(result.ColumnCount(), 3);
    EXPECT_EQ(result.CellCount(), 8);
}

// The layout is computed for 8 cells, but three products make 2 years by 3 products by 2 regions,
// 12 cells. Running the query alone does not adjust the layout, so the fetch has to notice the
// difference.
TEST_F(QueryClient, RefusesToFetchAResultThatNoLongerFitsTheLayout)
{
    const std::unique_ptr<CQueryDoc> query = DefaultQuery();
    ASSERT_TRUE(RunAndFetch(*query));
    Select(*query, EDGE_DOWN, 0, "LIMIT PRODUCT TO 'TENTS' 'CANOES' 'RACQUETS'");
    ASSERT_TRUE(query->RunQuery());
    EXPECT_FALSE(query->FetchDataBlock());
    // The refused fetch also drops the values of the earlier one, so no stale figures can be read.
    // The cell count stays at 8, because it belongs to the layout and not to the fetch.
    EXPECT_FALSE(query->Data().IsFetched());
    EXPECT_EQ(query->Data().CellAt(0), nullptr);
    EXPECT_EQ(query->Data().CellCount(), 8);

    // Laid out anew, the result fits.
    ASSERT_TRUE(query->RunQuery());
    // Must stand between the run and the fetch: it takes the new sizes from the open result, and
    // the fetch then checks the result against them.
    query->ComputeLayout();
    EXPECT_TRUE(query->FetchDataBlock());
    EXPECT_EQ(query->Data().CellCount(), 12);
}

// Calls DataBlock::ReadFrom with sizes given by hand, to reach combinations that ComputeLayout
// would not be expected to produce.
TEST_F(QueryClient, ADataBlockReadsOnlyAResultThatFitsItsLayout)
{
    const std::unique_ptr<CQueryDoc> query = DefaultQuery();
    Select(*query, EDGE_DOWN, 0, "LIMIT PRODUCT TO 'TENTS' 'CANOES' 'RACQUETS'");
    ASSERT_TRUE(query->RunQuery());
    // The result is rewound once for the whole table. The fitting case stands last, so it also
    // shows that the refusals before it leave the result readable.
    ASSERT_TRUE(query->Result().Rewind(0));
    // The result holds 12 cells of one value.
    const struct
    {
        int valueColumns;
        long measureStride, cellCount;
        // The refused rows differ from the fitting 1, 2, 12 in one number at a time: too few
        // cells, two value columns where the result has one, a stride of 5 that does not divide
        // 12, and a zero in each place.
        bool fits;
    } cases[] = {
        {1, 2, 8, false},  {2, 2, 12, false}, {1, 5, 12, false}, {0, 2, 12, false},
        {1, 0, 12, false}, {1, 2, 0, false},  {1, 2, 12, true},
    };
    for (const auto& [valueColumns, measureStride, cellCount, fits] : cases)
    {
        DataBlock block;
        block.SetCellCount(cellCount);
        EXPECT_EQ(block.ReadFrom(query->Result(), valueColumns, measureStride, "NA"), fits)
            << valueColumns << " " << measureStride << " " << cellCount;
        EXPECT_EQ(block.IsFetched(), fits);
        // The count set beforehand survives a refusal as well as a successful read.
        EXPECT_EQ(block.CellCount(), cellCount);
    }
}

TEST_F(QueryClient, ReadsEveryTypeAndKeepsMissingValuesAndApostrophes)
{
    const std::unique_ptr<CQueryDoc> query = DefaultQuery("SKU\nLAUNCH");
    // With two measures, the measures go down.
    ASSERT_EQ((Names{query->Edges().AcrossNames(), query->Edges().DownNames(), query->Edges().PageNames()}),
              (Names{"PRODUCT!", "VN_MEASUREDIM!", ""}));
    Select(*query, EDGE_ACROSS, 0, "LIMIT PRODUCT TO 'CAMPING' 'KID\\'S PACKS'");
    ASSERT_TRUE(RunAndFetch(*query)) << testing::PrintToString(client.Host().TakeShownErrors());

    // The backslash in the script only protects the apostrophe inside the quoted literal; the
    // member name comes back without it.
    EXPECT_EQ(query->Members()[0].memberNames, (Names{"CAMPING", "KID'S PACKS"}));
    EXPECT_EQ(query->Members()[0].memberLabels, (Names{"Camping equipment", "Children's backpacks"}));
    // A date is the server's day number plus one: 1 March 1988 and 1 April 1996.
    EXPECT_EQ(Values(*query), (Names{"NA", "'KP-15'", "32202", "35155"}));
    // Cell 0 is the missing SKU of CAMPING, yet it has the kind of its measure. PRODUCT varies
    // fastest, so cells 0 and 1 are SKU, and cells 2 and 3 are LAUNCH.
    EXPECT_EQ((std::vector{query->Data().CellAt(0)->valueKind, query->Data().CellAt(2)->valueKind}),
              (std::vector{VALUEKIND_ID, VALUEKIND_DATE}));
}

TEST_F(QueryClient, SpellsMissingValuesAsTheSettingSaysAtEachFetch)
{
    const std::unique_ptr<CQueryDoc> query = DefaultQuery();
    // Position 1 is TIME, because Select counts along the edge as it is laid out, where the
    // measures stand at 0. This is not the index in result order, where TIME is 0.
    Select(*query, EDGE_ACROSS, 1, "LIMIT TIME TO 'JAN96'");
    Select(*query, EDGE_DOWN, 0, "LIMIT PRODUCT TO 'KID\\'S PACKS' 'TENTS'");
    Select(*query, EDGE_PAGE, 0, "LIMIT GEOG TO 'DENVER'");
    ASSERT_TRUE(RunAndFetch(*query));
    EXPECT_EQ(Values(*query), (Names{"NA", "4050"}));

    ASSERT_TRUE(CSettings::SetNASpell("n/a"));
    // The setting is not part of the query and would carry over to later tests. The guard puts it
    // back even when an assertion leaves the test early.
    ScopeExit back([] { CSettings::SetNASpell(""); });
    ASSERT_TRUE(RunAndFetch(*query));
    EXPECT_EQ(TextOf(query->Data().CellAt(0)->value), "n/a");
    // The cell now holds a text, but its kind is still that of the measure. Code that needs to
    // know whether a number is there must look at the value and not at valueKind.
    EXPECT_EQ(query->Data().CellAt(0)->valueKind, VALUEKIND_DOUBLE);
}

TEST_F(QueryClient, DropsThePageControlsOfAQuery)
{
    const std::unique_ptr<CQueryDoc> query = DefaultQuery();
    ASSERT_TRUE(RunAndFetch(*query));
    // The layout is tied to the active sheet before the controls are made, so that they land on
    // the sheet whose controls are counted below.
    query->Layout().MoveToSheet(*ActiveSheetId());
    CreatePageControls(*query, PageState::Reset);
    // GEOG is the one page dimension, hence one control; its entry in result order is 3.
    ASSERT_EQ(excel.ActiveSheet().controls.size(), 1u);
    ASSERT_TRUE(query->Members()[3].pageControl);

    // Keep takes the control off the sheet but leaves the mark that the dimension has one. Reset
    // also clears the mark, and works when the control is already gone.
    query->DropPageNames(PageState::Keep);
    EXPECT_TRUE(excel.ActiveSheet().controls.empty());
    EXPECT_TRUE(query->Members()[3].pageControl);
    query->DropPageNames(PageState::Reset);
    EXPECT_FALSE(query->Members()[3].pageControl);
}

TEST_F(QueryClient, GrowsItsDimensionArraysToTheCubesDimensions)
{
    const std::unique_ptr<CQueryDoc> query = DefaultQuery();
    // Past the slots that a document starts with, an entry or a member count grows both arrays to hold it.
    const size_t past = DEFAULT_DIMENSION_SLOTS + 2;
    // Writing at index past - 1 makes both arrays exactly past long. The member count set below at
    // index past makes them one longer, so the two arrays stay the same length whichever of them
    // is written through.
    query->PlaceDimension(past - 1, {"EXTRA", "Extra", 1, false});
    ASSERT_EQ((std::vector{query->Dimensions().size(), query->Members().size()}), (std::vector{past, past}));
    query->SetMemberCount(past, 1);
    ASSERT_EQ((std::vector{query->Dimensions().size(), query->Members().size()}), (std::vector{past + 1, past + 1}));
    // Fills the entries from the cube again, so the made-up EXTRA dimension does not disturb the
    // run that follows.
    query->RefreshDimensions();
    ASSERT_GE(query->Dimensions().size(), 4u);
    ASSERT_GE(query->Members().size(), 4u);
    // Dimensions() follows the layout order, so the measure dimension is at 0 here, although
    // Members()[0] belongs to TIME.
    EXPECT_EQ((Names{query->Dimensions()[0].name, query->Dimensions()[3].name}), (Names{"VN_MEASUREDIM", "GEOG"}));
    EXPECT_EQ(query->Dimensions()[3].selectedCount, 2);
    ASSERT_TRUE(RunAndFetch(*query));
    EXPECT_EQ(query->Members()[3].memberNames, (Names{"EAST", "WEST"}));
}

TEST_F(QueryClient, RefreshesACubeOfMoreDimensionsThanTheSlotsItStartsWith)
{
    // Fourteen dimensions and the measure dimension, three more than the slots that a document starts with. The figures
    // count the cells from 1 with D1 fastest; D3, D13 and D14 have more than one member.
    client.Server().AddDatabase("WIDE", server::GenerateDatabase({1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3}));
    Attach("WIDE");
    const std::unique_ptr<CQueryDoc> query = DefaultQuery("M1");
    ASSERT_EQ(query->Edges().DimensionCount(), 15);
    EXPECT_EQ((Names{query->Edges().AcrossNames(), query->Edges().DownNames(), query->Edges().PageNames()}),
              (Names{"VN_MEASUREDIM!D1!", "D2!", "D14!D13!D12!D11!D10!D9!D8!D7!D6!D5!D4!D3!"}));
    ASSERT_EQ((std::vector{query->Dimensions().size(), query->Members().size()}), (std::vector<size_t>{15, 15}));
    // The last entry in layout order is D3, the last name of the page edge, whereas index 14 in
    // result order is D14, as the checks below show.
    const CDimEntry& last = query->Dimensions()[14];
    EXPECT_EQ((std::tuple{last.name, last.description, last.selectedCount, last.isMeasure}),
              (std::tuple{"D3", "Dimension 3", 2L, false}));

    ASSERT_TRUE(RunAndFetch(*query)) << testing::PrintToString(client.Host().TakeShownErrors());
    // The 12 cells come from the three dimensions with several members: 2 of D3 by 2 of D13 by 3
    // of D14.
    EXPECT_EQ(Values(*query), (Names{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    EXPECT_EQ((std::vector{query->Edges().DimNameByResultIndex(12), query->Edges().DimNameByResultIndex(14)}),
              (Names{"D12", "D14"}));
    EXPECT_EQ(query->Edges().EdgeOfResultIndex(14), EDGE_PAGE);
    EXPECT_EQ(query->Members()[12].memberNames, (Names{"D12M1"}));
    EXPECT_EQ(query->Members()[14].memberNames, (Names{"D14M1", "D14M2", "D14M3"}));
    EXPECT_EQ(query->Members()[14].memberLabels, (Names{"D14 member 1", "D14 member 2", "D14 member 3"}));

    // The page shows the third member of D14 and the second of D13 and D3: the last cell.
    for (int d = query->Edges().FirstPageIndex(); d < 15; ++d)
        query->ResetPageStride(d, PageState::Reset);
    // A stride is the number of cells from one member to the next. D3 moves by 1, the size of a
    // page here; D13 by 2, past both members of D3; D14 by 4, past 2 by 2 cells.
    EXPECT_EQ((std::vector{query->Members()[3].stride, query->Members()[13].stride, query->Members()[14].stride}),
              (std::vector{1, 2, 4}));
    for (const auto& [d, member] : {std::pair{14, 2}, {13, 1}, {3, 1}})
        query->ChoosePageMember(d, member);
    // The chosen members give 2 * 4 + 1 * 2 + 1 * 1 = 11, counted from 0, which is the last of the
    // 12 cells.
    EXPECT_EQ(query->Layout().PageOffset(), 11);
    Names names, members;
    int measureIndex = 0;
    ASSERT_TRUE(query->MembersAtPosition(EDGE_PAGE, 0, names, members, measureIndex));
    // The lists follow result order, so among the twelve page dimensions D3 is at 0, D13 at 10 and
    // D14 at 11.
    EXPECT_EQ((std::vector{names.back(), members.back(), members[10], members[0]}),
              (Names{"D14", "D14M3", "D13M2", "D3M2"}));

    // D14 goes down after D2, which makes it the first result dimension of the rows; the page now ends with D13.
    ASSERT_TRUE(query->Cube().MoveNode(EDGE_DOWN, -1, EDGE_PAGE, 0, FALSE));
    query->RefreshDimensions();
    ASSERT_TRUE(RunAndFetch(*query)) << testing::PrintToString(client.Host().TakeShownErrors());
    EXPECT_EQ(query->Edges().DownNames(), "D2!D14!");
    EXPECT_EQ(query->Layout().DataRows(), 3);
    // D2!D14! reversed puts D14 at index 2 and D2 at 3. The page dimensions shift up by one, which
    // leaves D12 at 13 and D13 at 14.
    EXPECT_EQ(query->Members()[2].memberNames, (Names{"D14M1", "D14M2", "D14M3"}));
    EXPECT_EQ((std::vector{query->Members()[14].memberNames, query->Members()[13].memberNames}),
              (std::vector<Names>{{"D13M1", "D13M2"}, {"D12M1"}}));
    EXPECT_FALSE(query->Members()[14].pageControl);
    // D14 now varies fastest and steps by 4 in the original numbering: 1, 5, 9. Then D3 adds 1 (2,
    // 6, 10), and D13 adds 2 (3, 7, 11).
    EXPECT_EQ(Values(*query), (Names{"1", "5", "9", "2", "6", "10", "3", "7", "11", "4", "8", "12"}));
}

TEST_F(QueryClient, KeepsTheMembersReadWhenTheResultEndsBeforeTheirCount)
{
    const std::unique_ptr<CQueryDoc> query = DefaultQuery();
    ASSERT_TRUE(query->RunQuery());
    query->ComputeLayout();
    query->RefreshMemberLists(PageState::Reset);
    // A copy, not a reference, because the lists in the document are read again below and are
    // compared with this first state.
    const CDimMembers first = query->Members()[0];
    ASSERT_FALSE(first.memberNames.empty());

    // One member more than the result holds: the lists keep what was read, and the dimensions after it are not read.
    query->SetMemberCount(0, first.memberCount + 1);
    // A marker that no server result contains: if reading went on to dimension 1 after the
    // failure, these entries would be replaced.
    query->SetMemberList(1, {"KEPT"}, {"Kept"});
    query->RefreshMemberLists(PageState::Keep);
    EXPECT_EQ(client.Host().TakeShownErrors().size(), 1u); // the server's word that the list has no more values
    Names names = first.memberNames, labels = first.memberLabels;
    // The lists have as many entries as the count asked for, so the member that could not be read
    // remains as a blank third entry after FY96 and FY97.
    names.emplace_back();
    labels.emplace_back();
    EXPECT_EQ(query->Members()[0].memberNames, names);
    EXPECT_EQ(query->Members()[0].memberLabels, labels);
    EXPECT_EQ((std::vector{query->Members()[1].memberNames, query->Members()[1].memberLabels}),
              (std::vector<Names>{{"KEPT"}, {"Kept"}}));
    // No fetch follows in this test to release the result, so it is released by hand.
    query->Result().Release();
}

TEST_F(QueryClient, CutsTheColumnsAtTheSheetsEdgeAndStartsTheLabelsHigherWithoutAPage)
{
    const std::unique_ptr<CQueryDoc> query = DefaultQuery();
    // Columns count from 0, so the down labels take the last column but one, and a single column
    // is left for the data.
    query->Layout().MoveStartTo({query->Layout().StartRef().sheetId, 3, 3, xlSheetColumns - 2, xlSheetColumns - 2});
    ASSERT_TRUE(RunAndFetch(*query)) << testing::PrintToString(client.Host().TakeShownErrors());
    // One data column fits beside the down labels; the block keeps its full rows.
    EXPECT_EQ((std::vector<long>{query->Layout().FirstDataColumn(), query->Layout().DataColumns(),
                                 query->Layout().DataColumnsFull(), query->Layout().FirstLabelRow(),
                                 query->Layout().FirstDataRow()}),
              (std::vector<long>{xlSheetColumns - 1, 1, 2, 5, 7}));
    // Six rows by one label column and the one data column that fits. The map follows the columns
    // cut at the edge, while the data block below still holds its 8 values.
    EXPECT_EQ(query->Data().MapSize(), 6u * 2 + 1);
    EXPECT_EQ(Values(*query).size(), 8u);

    // GEOG goes down beside PRODUCT: no page rows above the labels.
    ASSERT_TRUE(query->Cube().MoveNode(EDGE_DOWN, -1, EDGE_PAGE, 0, FALSE));
    query->RefreshDimensions();
    const SheetRange start = query->Layout().StartRef();
    // Goes back to column 0, so that the cut at the sheet's edge plays no part in the second half.
    query->Layout().MoveStartTo({start.sheetId, start.firstRow, start.lastRow, 0, 0});
    ASSERT_EQ(query->Edges().PageCount(), 0);
    ASSERT_TRUE(RunAndFetch(*query)) << testing::PrintToString(client.Host().TakeShownErrors());
    // Without page rows the labels begin on the start row 3 itself, and the data two label rows
    // below. The 4 data rows are 2 products by 2 regions.
    EXPECT_EQ((std::vector<long>{query->Layout().FirstLabelRow(), query->Layout().FirstDataRow(),
                                 query->Layout().DataRows()}),
              (std::vector<long>{3, 5, 4}));
    // Six rows, two for labels and four for data, by four columns, two for the down labels and two
    // for the years.
    EXPECT_EQ(query->Data().MapSize(), 6u * 4 + 1);
}
