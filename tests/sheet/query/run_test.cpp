// Queries of DEMO run on the server, fetched and laid out; the figures are those of the database file.
#include "tests/sheet/query/query_client.h"

TEST_F(QueryClient, RunsTheDefaultQueryAndFetchesItsDataBlock)
{
    const std::unique_ptr<CQueryDoc> query = DefaultQuery();
    EXPECT_EQ((Names{query->acrossNames, query->downNames, query->pageNames}),
              (Names{"VN_MEASUREDIM!TIME!", "PRODUCT!", "GEOG!"}));
    EXPECT_EQ(query->dimensionCount, 4);
    EXPECT_EQ(query->measureList->names, Names{"SALES"});
    EXPECT_EQ(query->measureList->labels, Names{"Sales"});
    EXPECT_EQ(query->measureList->databases, Names{"DEMO"});

    ASSERT_TRUE(RunAndFetch(*query)) << testing::PrintToString(client.Host().TakeShownErrors());
    EXPECT_EQ(query->measureDimIndex, 1);
    EXPECT_EQ((std::vector<long>{query->cellCount, query->valueColumns, query->measureStride, query->dataColumns,
                                 query->dataRows, query->firstDataRow, query->firstDataColumn}),
              (std::vector<long>{8, 1, 2, 2, 2, 4, 1}));
    EXPECT_EQ(query->dimMembers[0].memberNames, (Names{"FY96", "FY97"}));
    EXPECT_EQ(query->dimMembers[1].memberNames, (Names{"SALES"}));
    EXPECT_EQ(query->dimMembers[2].memberNames, (Names{"CAMPING", "SPORTS"}));
    EXPECT_EQ(query->dimMembers[3].memberNames, (Names{"EAST", "WEST"}));
    EXPECT_EQ(query->dimMembers[0].memberLabels, (Names{"Year 1996", "Year 1997"}));
    EXPECT_EQ(Values(*query),
              (Names{"294932.5", "57524.5", "168212", "30926", "259995", "49667.5", "196556.5", "36108.5"}));
    EXPECT_EQ(query->DataCellAt(0)->valueKind, VALUEKIND_DOUBLE);
    EXPECT_FALSE(query->resultQuery);
}
