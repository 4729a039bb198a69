// Qualified data references of a query's data cells.
#include "sheet/query/data_reference.h"
#include "sheet/session/server_result.h"
#include "tests/sheet/fixture/query_client.h"

namespace
{

// Gathers what one BuildCellQDR call hands back, so that a test compares text, database and flag
// in a single expectation.
struct Reference
{
    std::string text;
    std::string database;
    // Starts at -1, which no expectation here names, so a flag that was never filled in shows as a
    // mismatch.
    int flag = -1;

    bool operator==(const Reference&) const = default;
};

// A build that fails is reported through the text alone, so the checks for failure compare only
// text and not the whole Reference.
Reference Of(CQueryDoc& query, int row, int column, Quoting quoting = Quoting::Plain)
{
    Reference reference;
    if (!BuildCellQDR(query, row, column, reference.text, reference.database, reference.flag, quoting))
        reference.text = "failed";
    return reference;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Reference; without it a failed comparison prints raw bytes.
void PrintTo(const Reference& reference, std::ostream* out)
{
    *out << reference.text << " in " << reference.database << " flag " << reference.flag;
}

} // namespace

TEST_F(QueryClient, NamesEachDataCellByItsMeasureAndMembers)
{
    const std::unique_ptr<CQueryDoc> query = DefaultQuery("SALES\nPRICE\nPROFIT");
    EXPECT_EQ(query->Measures().labels, (Names{"Sales", "List price", "Profit"}));
    EXPECT_EQ(query->Measures().flags, (std::vector<BYTE>{0, 0, 1}));
    // With one product across, the columns are the measures: 0 is SALES, 1 PRICE, 2 PROFIT. The
    // rows are JAN96 and FEB96.
    ASSERT_TRUE(query->Cube().ApplyLayout({{"PRODUCT", "VN_MEASUREDIM"}, {"TIME"}, {"GEOG"}}));
    query->RefreshDimensions();
    Select(*query, EDGE_ACROSS, 0, "LIMIT PRODUCT TO 'KID\\'S PACKS'");
    Select(*query, EDGE_DOWN, 0, "LIMIT TIME TO 'JAN96' 'FEB96'");
    Select(*query, EDGE_PAGE, 0, "LIMIT GEOG TO 'DENVER' 'SEATTLE'");
    ASSERT_EQ((Names{query->Edges().AcrossNames(), query->Edges().DownNames(), query->Edges().PageNames()}),
              (Names{"PRODUCT!VN_MEASUREDIM!", "TIME!", "GEOG!"}));
    ASSERT_TRUE(RunAndFetch(*query));
    // Index 3 is GEOG, after two dimensions across and one down. Members count from 0, so 1 is
    // SEATTLE.
    query->ChoosePageMember(3, 1);

    EXPECT_EQ(Of(*query, 1, 0), (Reference{"SALES(PRODUCT 'KID\\'S PACKS' TIME 'FEB96' GEOG 'SEATTLE' )", "DEMO", 0}));
    // PRICE is not kept by region, and PROFIT is a formula.
    EXPECT_EQ(Of(*query, 0, 1), (Reference{"PRICE(PRODUCT 'KID\\'S PACKS' TIME 'JAN96' )", "DEMO", 0}));
    EXPECT_EQ(Of(*query, 0, 2), (Reference{"PROFIT(PRODUCT 'KID\\'S PACKS' TIME 'JAN96' GEOG 'SEATTLE' )", "DEMO", 1}));
    // Inside a quoted argument the server undoes one level more.
    EXPECT_EQ(Of(*query, 0, 0, Quoting::InsideQuotedArgument).text,
              "SALES(PRODUCT \\'KID\\\\\\'S PACKS\\' TIME \\'JAN96\\' GEOG \\'SEATTLE\\' )");
    // Only rows 0 and 1 exist; a position past the data fails instead of naming a cell.
    EXPECT_EQ(Of(*query, 2, 0).text, "failed");

    // The server finds the value by it.
    ServerResult& result = query->Result();
    ASSERT_TRUE(result.Run("fetch " + Of(*query, 0, 1).text));
    DataCell price{};
    CountedTextStore texts;
    ASSERT_TRUE(result.Rewind(0) && result.ReadValue(0, price, texts, query->Data().NaText()));
    EXPECT_EQ(NumberOf(price.value), 24.5);
    result.Release();
    EXPECT_EQ(Of(*query, 0, 3).text, "failed");
}

TEST_F(QueryClient, TakesTheMeasureOfThePageWhenTheMeasuresAreThere)
{
    const std::unique_ptr<CQueryDoc> query = DefaultQuery("SALES\nCOST");
    ASSERT_TRUE(query->Cube().ApplyLayout({{"TIME"}, {"PRODUCT"}, {"GEOG", "VN_MEASUREDIM"}}));
    query->RefreshDimensions();
    ASSERT_EQ((Names{query->Edges().AcrossNames(), query->Edges().DownNames(), query->Edges().PageNames()}),
              (Names{"TIME!", "PRODUCT!", "GEOG!VN_MEASUREDIM!"}));
    Select(*query, EDGE_ACROSS, 0, "LIMIT TIME TO 'Q1.96'");
    ASSERT_TRUE(RunAndFetch(*query));
    // Within an edge the last dimension named comes first in result order, so index 2 is
    // VN_MEASUREDIM and not GEOG. Member 1 is COST, while GEOG stays on its first member, EAST.
    query->ChoosePageMember(2, 1);

    EXPECT_EQ(Of(*query, 1, 0).text, "COST(TIME 'Q1.96' PRODUCT 'SPORTS' GEOG 'EAST' )");
}
