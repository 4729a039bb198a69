#include <cstring>

#include "include/vnctx.h"
#include "tests/services/services_fixture.h"

class StatusContext : public ConnectedTest
{
protected:
    void Create(const char* name, std::vector<LONG> values) const
    {
        values.push_back(0);
        EXPECT_EQ(VDC_ContextStatusCreate(name, "TIME"), 0);
        EXPECT_EQ(VDC_ContextStatusInsert(name, "TIME", 1, values.data()), 0);
    }

    static std::vector<LONG> StatusOf(const char* name)
    {
        const LONG count = VDC_ContextStatusGetCount(name, "TIME");
        std::vector<LONG> values(std::max(count, 0L) + 1, -9);
        EXPECT_EQ(VDC_ContextStatusGetRange(name, "TIME", 1, count, values.data()), 0);
        return values;
    }
};

TEST_F(StatusContext, IsEditedOnTheServerWhenNextAsked)
{
    AttachDemo();
    probe.Reset();
    Create("O'Neil", {5, 3, 8, 2});
    VDC_ContextStatusDelete("O'Neil", "TIME", 2, 1);
    VDC_ContextStatusReplace("O'Neil", "TIME", 1, 6);
    EXPECT_EQ(probe.Sent(), Lines{});
    EXPECT_EQ(StatusOf("O'Neil"), (std::vector<LONG>{6, 8, 2, 0}));
    EXPECT_EQ(VDC_ContextStatusGetNth("O'Neil", "TIME", 2), 8);
    EXPECT_EQ(VDC_ContextStatusLookup("O'Neil", "TIME", 2), 3);

    Create("B", {2, 4, 6});
    Create("BOTH", {});
    LONG count = 0;
    EXPECT_EQ(VDC_ContextStatusAnd("O'Neil", "TIME", "BOTH", "B", &count), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(StatusOf("BOTH"), (std::vector<LONG>{6, 2, 0}));

    VDC_ContextDiscard("B");
    EXPECT_EQ(VDC_ContextStatusGetCount("B", "TIME"), -1);
    EXPECT_EQ(TakeErrors().back(), (ErrorEntry{"DM_XmitCreate", 15112, -1, 256}));
}

TEST_F(StatusContext, CommandsKeepTheirWordingAndOrder)
{
    const LONG values[] = {100000, 2000000, 0};
    LONG result = 0;
    for (int immediate = 0; immediate < 7; ++immediate)
        probe.ScriptReply("", {});
    VDC_StackPush("D");
    VDC_ContextSave("c", "D");
    VDC_ContextStatusInsert("c", "D", 4, values);
    VDC_ContextStatusSelectAll("c", "D");
    VDC_ContextDrop("c", "D");
    VDC_StackPop("D");
    VDC_ScriptExec(BDM_IsObj(Script("last")), nullptr, task);
    VDC_CONTEXTSTATUSOR("c", "D", "t", "u", &result);
    VDC_ContextStatusCopy("c\\", "D", "t");
    VDC_ContextStatusExtract("c", "D", 5, 3);
    VDC_ContextStatusExtractSave("c", "D", 5, 3, "t");
    VDC_ContextStatusExtractReplace("c", "D", 5, 3, "t");
    VDC_ContextStatusLookupSubset("c", "D", 5, 3, "t");
    EXPECT_EQ(probe.Sent(), (Lines{"PUSH D\nCONTEXT 'c' SAVE D\nCALL _VDCSTATUSINSERT('c','D',4,'100000,2000000')\n"
                                   "CALL _VDCSTATUSSELALL('c','D')\nCONTEXT 'c' DROP D\nPOP D\nlast",
                                   "CALL _VDCCONTEXTANDOR('c','D','u','t', 0)", "CALL _VDCSTATUSCOPY('c\\\\','D','t')",
                                   "CALL _VDCSTATUSEXTRCT('c','D',5,7)", "CALL _VDCSTSEXTRCTSV('c','D',5,7,'t')",
                                   "CALL _VDCEXTRCTRPLCE('c','t','D',5,7)", "CALL _VDCLOOKUPSUBSET('c','t','D',5,7)"}));
}

TEST_F(StatusContext, ACommandTooLongToSendIsRefusedAndHoldsNothingUp)
{
    std::vector<LONG> values(7000, 10000);
    values.push_back(0);
    EXPECT_EQ(VDC_ContextStatusInsert("c", "D", 1, values.data()), 1);
    EXPECT_EQ(TakeErrorLocations(), Locations{15111});
    EXPECT_EQ(Ask("fetch 1"), Lines{"1"});

    // Twice the longest line, so that they have to go as a program.
    const std::string name(VDM_LONGEST_LINE - std::strlen("PUSH "), 'D');
    EXPECT_EQ(VDC_StackPush(name.c_str()), 0);
    EXPECT_EQ(VDC_StackPush(name.c_str()), 0);
    probe.ScriptReply("_DMPGMEXEC", ReplyOf({{wire::Cell::Integer(2)}}));
    EXPECT_EQ(Ask("fetch 2"), Lines{"2"});
}

using WithoutADatabase = TaskTest;

TEST_F(WithoutADatabase, ContextCallsDoNothingAndSayItByTheirValue)
{
    LONG range = 0;
    EXPECT_EQ(VDC_WSGetID(), 0u);
    EXPECT_EQ(VDC_ContextCreate("c"), 0);
    EXPECT_EQ(VDC_ContextStatusGetCount("c", "D"), -1);
    EXPECT_EQ(VDC_ContextStatusGetNth("c", "D", 1), 0);
    EXPECT_EQ(VDC_ContextStatusGetRange("c", "D", 1, 2, &range), 0);
    EXPECT_EQ(range, -2);
    EXPECT_EQ(VDC_ScriptExec(BDM_IsObj(Script("x")), nullptr, task), 0);
}
