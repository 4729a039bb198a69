#include "standins/vngrid/vngrid.h"
#include "standins/vnmodel/vnmodel.h"
#include "standins/vnpicklg/vnpicklg.h"
#include "standins/vnshim/vnshim.h"
#include "support/ole_values.h"
#include "tests/services/services_fixture.h"

namespace
{

class Grid : public ConnectedTest
{
protected:
    void SetUp() override
    {
        ConnectedTest::SetUp();
        Ask("DTB ATTACH " + server.DemoPath() + " RO");
    }

    DM_HANDLE Select(const std::string& dimension, const std::string& values) const
    {
        return DMCreateScriptSel(("LIMIT " + dimension + " TO " + values).c_str(), dimension.c_str(), task);
    }

    DM_HANDLE SelectVariables(std::initializer_list<DM_HANDLE> variables) const
    {
        const DM_HANDLE selection = DM_SelCreate(DM_TaskGetVarDim(task), 0, 0, 0, 0, 0, task);
        for (const DM_HANDLE variable : variables)
            EXPECT_EQ(DM_SelInsertIndex(selection, -1, DM_ObjGetClassIndex(variable, DMSL_SHORT), 0), 0);
        return selection;
    }

    static DM_HANDLE AddEdge(DM_HANDLE frame, int code, std::initializer_list<DM_HANDLE> selections)
    {
        const DM_HANDLE edge = DM_EdgeChildCreate(frame, code, 0, 0);
        const DM_HANDLE segment = DM_EdgeSegInsert(edge, 0, 0, 0);
        for (const DM_HANDLE selection : selections)
            EXPECT_EQ(DM_EdgeSegInsertSel(segment, DM_EdgeGetDepth(edge), selection, 0), 0);
        return edge;
    }

    Lines NamesOf(DM_HANDLE list) const { return LinesOf(dm::OwnedHandle(DM_DimElGetNames(0, list, task)).Get()); }

    static Lines RowOf(DM_HANDLE cursor, LONG down)
    {
        Lines row;
        for (LONG across = 0; across < DDM_CurGetWidth(DDM_IsCur(cursor)); ++across)
            row.push_back(Describe(DDM_CurGetValue(DDM_IsCur(cursor), across, down)));
        return row;
    }
};

} // namespace

TEST_F(Grid, KnowsEachNameOnceAndRefusesWhatTheServerLacks)
{
    const DM_HANDLE sales = DM_VarRegister(database, "SALES", 0);
    const DM_HANDLE several = DM_VarRegister(database, "UNITS\n\nsales\nUNITS", 0);
    EXPECT_TRUE(DM_IsVar(sales));
    EXPECT_EQ(DM_HandleListGetCount(several), 3);
    EXPECT_EQ(DM_HandleListGetNth(several, 1), sales);
    const DM_HANDLE file = DM_VarGetDF(sales);
    EXPECT_EQ(file, DM_DFLookup(database, "DEMO.DB", DMSL_SHORT, TRUE));

    EXPECT_EQ(DM_DimRegister(database, "SALES", 0), 0u);
    EXPECT_EQ(DM_VarRegister(database, "SALES\nNOTHING", 0), 0u);
    EXPECT_EQ(TakeErrors(), (Errors{{"The server has no dimension of that name.", 300, 8, 768},
                                    {"The server has no variable, formula or relation of that name.", 300, 8, 768}}));
}

TEST_F(Grid, ExpressionsGoWithTheirListAndLeaveTheirSelections)
{
    const DM_HANDLE list = DM_ExprCreate(database, "SALES\nTOTAL(SALES TIME)\nUNITS", 0);
    const DM_HANDLE total = DM_HandleListGetNth(list, 1);
    EXPECT_EQ(LinesOf(DM_VarGetFormula(total)), Lines{"TOTAL(SALES TIME)"});
    EXPECT_EQ(DM_VarRegister(database, LinesOf(DM_ObjGetName(total, DMSL_SHORT))[0].c_str(), 0), total);
    const DM_HANDLE selection = SelectVariables({total, DM_VarRegister(database, "UNITS", 0)});

    EXPECT_EQ(DM_ObjDestroy(DM_HandleListGetNth(list, 0)), 0);
    EXPECT_EQ(DM_HandleListGetNth(list, 0), total);
    EXPECT_EQ(DM_ObjDestroy(list), 0);
    EXPECT_FALSE(DM_IsExpr(total));
    EXPECT_EQ(NamesOf(DM_SelGetDef(selection)), Lines{"UNITS"});
}

TEST_F(Grid, EvaluatesSelectionsTogetherAndWritesThemOutAgain)
{
    const DM_HANDLE requests = DM_HandleListCreate(DMCLASS_SELECTION, 0xC800, task);
    DM_HandleListInsert(requests, -1, Select("TIME", "'FEB96' 'JAN96'"));
    DM_HandleListInsert(requests, -1, Select("PRODUCT", "NULL"));
    probe.Reset();
    const DM_HANDLE results = DM_SelEvaluate(requests, 0, 0, task);
    EXPECT_EQ(probe.Sent().size(), 1u);
    const DM_HANDLE months = DM_HandleListGetNth(results, 0);
    EXPECT_EQ(NamesOf(months), (Lines{"FEB96", "JAN96"}));
    EXPECT_EQ(DM_IndexListGetCount(DM_HandleListGetNth(results, 1)), 0);

    const DM_HANDLE byList = DM_ObjCopy(DM_SelCreate(DM_IndexListGetDim(months), 0, 0, months, 0, 0, task), task);
    BOOL tooLong = TRUE;
    const Bstr limit(DMMakeSLLimit(DMRunSelection(byList, 0, 0), 0, &tooLong));
    EXPECT_EQ(BstrText(limit.Get()), "CALL VN_SLLIMIT('TIME','SELECT', 'FEB96\\nJAN96')");
    EXPECT_FALSE(tooLong);
    EXPECT_EQ(BstrText(Bstr(MakeLngScript(0, months, 0, "Time")).Get()), "Time: FEB96, JAN96");

    const DM_HANDLE faulty = Select("TIME", "'NEVER'");
    const LONG objects = Count(DMCLASS_BASE);
    EXPECT_EQ(DMRunSelection(faulty, 0, 0), 0u);
    EXPECT_EQ(TakeErrorLocations(), Locations{10300});
    EXPECT_EQ(Count(DMCLASS_BASE), objects);
}

TEST_F(Grid, ACursorReadsItsPageAndFollowsItsSelections)
{
    const DM_HANDLE months = Select("TIME", "'JAN96' 'FEB96'");
    const DM_HANDLE measures =
        SelectVariables({DM_VarRegister(database, "SALES", 0), DM_VarRegister(database, "UNITS", 0)});
    const DM_HANDLE products = Select("PRODUCT", "'TENTS' 'CANOES'");
    const DM_HANDLE places = Select("GEOG", "'BOSTON' 'DENVER'");
    const LONG objects = Count(DMCLASS_BASE);

    const DM_HANDLE frame = DM_DDCCreate(task, 0, 0, 0);
    const DM_HANDLE across = AddEdge(frame, DDCEDGE_ACROSS, {measures, months});
    const DM_HANDLE down = AddEdge(frame, DDCEDGE_DOWN, {products});
    AddEdge(frame, DDCEDGE_PAGE, {places});
    const DM_HANDLE cursor = DM_CurCreate(frame, 1, nullptr, TRUE, 0);
    EXPECT_EQ(DM_DDCFrame(frame, DDCEDGE_ALL, 0, 0), 0);
    EXPECT_EQ(DM_EdgeGetCellCount(across), 4);
    ASSERT_EQ(DM_CurRead(cursor), 0);
    EXPECT_EQ(RowOf(cursor, CURROW_NAMES), (Lines{"JAN96", "FEB96", "JAN96", "FEB96"}));
    EXPECT_EQ(RowOf(cursor, 0), (Lines{"4050.0", "4350.0", "27", "29"}));
    EXPECT_EQ(RowOf(cursor, 1), Lines(4, "fill"));
    EXPECT_EQ(RowOf(cursor, 2), Lines(4, "NA"));

    DM_SelSetDef(months, dm::OwnedHandle(Text("LIMIT TIME TO 'FEB96'")).Get(), 0);
    EXPECT_EQ(DM_DDCGetFrameState(frame), 0);
    EXPECT_NE(DM_ObjGetInfo(cursor) & CURINFO_NEEDS_READ, 0);
    ASSERT_EQ(DM_CurRead(cursor), 0);
    EXPECT_EQ(RowOf(cursor, 0), (Lines{"4350.0", "29"}));

    EXPECT_EQ(DM_ObjDestroy(products), 0);
    EXPECT_EQ(DM_EdgeGetSeg(down, 0), 0u);
    EXPECT_EQ(DM_DDCDestroy(frame, 0), 0);
    EXPECT_FALSE(DM_IsCur(cursor));
    EXPECT_EQ(Count(DMCLASS_BASE), objects - 2);
}
