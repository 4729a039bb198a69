// Aggregates along relations, alone and in chains, and the formats of a cube's measures.

#include "include/dataobjs/dimension.h"
#include "standins/vnmodel/vnmodel.h"
#include "tests/cube/cubes/demo_cube.h"

namespace
{
// Four shops in three towns in two lands, which sold 1, 2, 4 and 8 on one day and ten times that on the next.
constexpr char CHAIN[] = R"(database 'Chain'
dimension DAY text 'Day'
member 'MON'
member 'TUE'
dimension SHOP text 'Shop'
member 'A'
member 'B'
member 'C'
member 'D'
dimension TOWN text 'Town'
member 'OSLO'
member 'BERGEN'
member 'LUND'
dimension LAND text 'Land'
member 'NO'
member 'SE'
variable SOLD integer 'Sold' DAY SHOP
row 'A' 1 10
row 'B' 2 20
row 'C' 4 40
row 'D' 8 80
variable FAIRS integer 'Fairs' TOWN
row 1 2 3
relation SHOP.TOWN TOWN 'Town of the shop' SHOP
cell 'A' 'OSLO'
cell 'B' 'OSLO'
cell 'C' 'BERGEN'
cell 'D' 'LUND'
relation TOWN.LAND LAND 'Land of the town' TOWN
cell 'OSLO' 'NO'
cell 'BERGEN' 'NO'
cell 'LUND' 'SE'
)";

class Aggregates : public DemoCube
{
protected:
    void SetUp() override
    {
        client.Server().AddDatabase("CHAIN", CHAIN);
        ASSERT_TRUE(Dictionary().AttachDatabase("CHAIN", ATTACH_READ_ONLY, &database))
            << testing::PrintToString(TakeErrors());
        ASSERT_TRUE(cube->DefineFromMeasureName("SOLD"));
        ASSERT_EQ(Cells(), "1 10 / 2 20 / 4 40 / 8 80");
    }

    bool Add(const char* dimension, short kind, const char* target, const char* relation)
    {
        return bool(ComPtr<IDispatch>::Adopt(cube->AddAggregate(TEXT_ARG(dimension), kind, TEXT_ARG(target),
                                                                TEXT_ARG(relation), Arg(Variant::Bool(true)), Arg())));
    }

    bool Remove(const char* dimension)
    {
        return bool(ComPtr<IDispatch>::Adopt(cube->RemoveAggregateEntry(TEXT_ARG(dimension))));
    }

    ComPtr<IEdgeNode> Entry(const char* dimension)
    {
        return QueryAs<IEdgeNode>(cube->FindNodeByProperty(NODEPROP_NAME, dimension));
    }

    std::string Formula()
    {
        return CompString(cube->FindNodeByProperty(NODEPROP_NAME, "VN_MEASUREDIM"), NODEPROP_FORMULA_TEXT);
    }
};

TEST_F(Aggregates, FollowAChainOfRelationsAndComeBackInTurn)
{
    const std::string layout = Layout();
    EXPECT_FALSE(Add("SHOP", AGGREGATE_TOTAL, "LAND", "TOWN.LAND"));
    EXPECT_FALSE(Add("SHOP", AGGREGATE_MEDIAN, "TOWN", "SHOP.TOWN"));
    TakeErrors();

    ASSERT_TRUE(Add("SHOP", AGGREGATE_TOTAL, "TOWN", "SHOP.TOWN")) << testing::PrintToString(TakeErrors());
    EXPECT_EQ(Cells(), "3 30 / 4 40 / 8 80");
    ASSERT_TRUE(Add("TOWN", AGGREGATE_LARGEST, "LAND", "TOWN.LAND")) << testing::PrintToString(TakeErrors());
    EXPECT_EQ(Formula(), "LARGEST(TOTAL(SOLD DAY,SHOP.TOWN) DAY,TOWN.LAND)");
    EXPECT_EQ(Cells(), "4 40 / 8 80");
    EXPECT_EQ(Taken(Entry("LAND")->GetDisplayText()), "Land (2) <-- Largest : Town (3) <-- Total : Shop (4)");
    EXPECT_EQ(Taken(Entry("LAND")->GetAggregateList(nullptr)), "Shop and Town aggregated to Land");

    ASSERT_TRUE(Remove("LAND")) << testing::PrintToString(TakeErrors());
    EXPECT_EQ(Cells(), "3 30 / 4 40 / 8 80");
    ASSERT_TRUE(Remove("TOWN")) << testing::PrintToString(TakeErrors());
    EXPECT_EQ(Layout(), layout);
    EXPECT_EQ(Cells(), "1 10 / 2 20 / 4 40 / 8 80");
    EXPECT_EQ(TakeErrors(), Errors{});
}

TEST_F(Aggregates, AnEntryThatJoinsAChainIsAppliedBeforeThoseThatItLeadsTo)
{
    BOOL added = FALSE;
    ASSERT_TRUE(cube->AddMeasureByName("FAIRS", &added));
    ASSERT_TRUE(Add("TOWN", AGGREGATE_LARGEST, "LAND", "TOWN.LAND")) << testing::PrintToString(TakeErrors());
    ASSERT_TRUE(Add("SHOP", AGGREGATE_TOTAL, "TOWN", "SHOP.TOWN")) << testing::PrintToString(TakeErrors());
    EXPECT_EQ(Formula(), "LARGEST(TOTAL(SOLD DAY,SHOP.TOWN) DAY,TOWN.LAND)/nLARGEST(FAIRS TOWN.LAND)");
    EXPECT_TRUE(cube->ValidateDefinition(TRUE, FALSE)) << testing::PrintToString(TakeErrors());
}

TEST_F(Aggregates, KeepTheLinkedSelectionsInStep)
{
    Select("SHOP", "'A' 'D'");
    ASSERT_TRUE(Add("SHOP", AGGREGATE_TOTAL, "TOWN", "SHOP.TOWN"));
    EXPECT_EQ(Labels(AXIS_DOWN), "OSLO,LUND");

    Select("TOWN", "'OSLO' 'BERGEN'");
    EXPECT_EQ(Entry("SHOP")->GetSelCount(), 3);
    EXPECT_EQ(Cells(), "3 30 / 4 40");

    ASSERT_TRUE(Entry("SHOP")->SetSelectionScript("LIMIT SHOP TO 'B'"));
    EXPECT_EQ(Labels(AXIS_DOWN), "OSLO");
    EXPECT_EQ(Cells(), "2 20");
}

TEST_F(Aggregates, ACycleOfNamesFailsInsteadOfRunningForEver)
{
    ASSERT_TRUE(Add("SHOP", AGGREGATE_TOTAL, "TOWN", "SHOP.TOWN"));
    IComponent* town = cube->FindNodeByProperty(NODEPROP_NAME, "TOWN");
    CompSetString(town, NODEPROP_AGGREGATE_NAME, "SHOP");
    CompSetString(town, NODEPROP_AGGREGATE_TEXT, "SHOP.TOWN");

    const ComPtr<IEdgeNode> node = Entry("TOWN");
    EXPECT_EQ(node->GetDisplayText(), nullptr);
    EXPECT_EQ(node->GetAggregateList(nullptr), nullptr);
    EXPECT_FALSE(node->BuildContextScript());
    EXPECT_FALSE(node->NotifyAggregateChanged());
    EXPECT_FALSE(Entry("SHOP")->CanDefineAggregate("TOWN", "SHOP.TOWN"));
    EXPECT_FALSE(CompWriteBool(town, NODEPROP_AGGREGATE_FLAGS, true));
}

TEST_F(Aggregates, KeepTheMeasuresOnTheFormulaWhenTheirSelectionChanges)
{
    ASSERT_TRUE(Add("SHOP", AGGREGATE_TOTAL, "TOWN", "SHOP.TOWN"));
    Select(MEASURE_DIMENSION_NAME, "'SOLD'");
    EXPECT_EQ(Cells(), "3 30 / 4 40 / 8 80");
    EXPECT_EQ(Formula(), "TOTAL(SOLD DAY,SHOP.TOWN)");
}

TEST_F(Aggregates, WrapTheMeasureInTheKeywordOfAnyKindThatHasOne)
{
    ASSERT_TRUE(Add("SHOP", AGGREGATE_TOTAL, "TOWN", "SHOP.TOWN"));
    IComponent* shop = cube->FindNodeByProperty(NODEPROP_NAME, "SHOP");
    const ComPtr<IEdgeNode> measures = Entry(MEASURE_DIMENSION_NAME);

    ASSERT_TRUE(CompWriteShort(shop, NODEPROP_AGGREGATE_KIND, 17));
    EXPECT_TRUE(measures->ApplyFormula()) << testing::PrintToString(TakeErrors());
    EXPECT_EQ(Formula(), "Total(SOLD DAY,SHOP.TOWN)");

    ASSERT_TRUE(CompWriteShort(shop, NODEPROP_AGGREGATE_KIND, 7));
    EXPECT_FALSE(measures->ApplyFormula());
    EXPECT_EQ(TakeErrorLocations(), (Locations{6054, 5553, 5252, 5503}));
}

TEST_F(Aggregates, NameTheLastTwoDimensionsWithAndWhateverTheirDescriptionsHold)
{
    ASSERT_TRUE(Add("SHOP", AGGREGATE_TOTAL, "TOWN", "SHOP.TOWN"));
    ASSERT_TRUE(Add("TOWN", AGGREGATE_LARGEST, "LAND", "TOWN.LAND"));
    CompSetString(cube->FindNodeByProperty(NODEPROP_NAME, "TOWN"), NODEPROP_DESCRIPTION, "Town, or city");
    EXPECT_EQ(Taken(Entry("LAND")->GetAggregateList(nullptr)), "Shop and Town, or city aggregated to Land");
}

TEST_F(Aggregates, TakeANodeThatCannotBeGivenItsDimensionAwayAgain)
{
    const std::string layout = Layout();
    EXPECT_EQ(Entry("SHOP")->SetAggregate(AGGREGATE_TOTAL, "NOWHERE", "SHOP.NOWHERE", TRUE, FALSE), nullptr);
    // The dictionary's own entries about the name that it lacks come first.
    const Locations errors = TakeErrorLocations();
    EXPECT_EQ(Locations(errors.end() - std::min<size_t>(errors.size(), 2), errors.end()), (Locations{5407, 5055}));
    EXPECT_EQ(Layout(), layout);
    EXPECT_EQ(Cells(), "1 10 / 2 20 / 4 40 / 8 80");
}

TEST_F(Aggregates, LeaveTheFormulaAloneWhenThereIsNoEntryToApply)
{
    SessionHandles handles{};
    ASSERT_TRUE(client.Session().GetHandles(&handles));
    const DM_HANDLE formula = DM_ExprCreate(handles.database, "SOLD", 0);
    const ComPtr<IEdgeNode> measures = Entry(MEASURE_DIMENSION_NAME);
    ASSERT_TRUE(measures->SetFormula(formula));
    ASSERT_TRUE(measures->ApplyFormula());
    EXPECT_EQ(measures->GetFormula(), formula);
    EXPECT_TRUE(DM_IsExpr(formula));
    EXPECT_EQ(Cells(), "1 10 / 2 20 / 4 40 / 8 80");
}

TEST_F(DemoCube, GivesEachMeasureAFormatVariableOfItsOwn)
{
    ASSERT_TRUE(cube->DefineFromMeasureName("SALES\nCOST\nUNITS"));
    const ComPtr<IEdgeNode> measures = Node("VN_MEASUREDIM");
    EXPECT_FALSE(measures->HasAltList());

    BOOL changed = FALSE;
    for (const char* measure : {"GONE", "COST", "SALES"})
        ASSERT_TRUE(measures->SetFormatEntry(measure, "NOTE", &changed));
    EXPECT_TRUE(measures->HasAltList()) << testing::PrintToString(TakeErrors());
    IComponent* node = cube->FindNodeByProperty(NODEPROP_NAME, "VN_MEASUREDIM");
    EXPECT_EQ(CompString(node, NODEPROP_FORMAT_LIST), "SALES;NOTE|COST;NOTE");
    EXPECT_EQ(DM_HandleListGetCount(CompLong(node, NODEPROP_ALT_HANDLES)), 2);
}
} // namespace
