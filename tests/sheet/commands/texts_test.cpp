// The texts that the write-back sends, and where a drill reshapes an area: worked out without a server.
#include <gtest/gtest.h>

#include <algorithm>

#include "sheet/commands/server_texts.h"
#include "sheet/query/changed_cell.h"
#include "sheet/render/layout_change.h"

namespace
{

XLOPER Number(double number)
{
    XLOPER value{};
    value.val.num = number;
    value.xltype = xltypeNum;
    return value;
}

// Gives the cells one shared reference and the old value 0, so a case varies only in value and
// type.
ChangedCellList Cells(std::initializer_list<std::pair<std::string, int>> values, std::string_view reference = "R")
{
    ChangedCellList list;
    for (const auto& [value, type] : values)
        list.push_back(std::make_unique<CChangedCell>(reference, value, Number(0), type));
    return list;
}

} // namespace

TEST(ChangedCell, AssignsByTypeAndEscapesTexts)
{
    // The plain form puts a backslash before a quote or backslash in a text: Joe's becomes
    // 'Joe\'s'. Inside a quoted argument that result is escaped once more, enclosing quotes
    // included, which gives \'Joe\\\'s\'. Numbers and TRUE go out as typed in both forms.
    const struct
    {
        int type;
        const char* value;
        const char* plain;
        const char* quoted;
    } cases[] = {
        {DATATYPE_UNKNOWN, "12.5", "X=12.5", "X=12.5"},
        {6, "7", "X=7", "X=7"},
        {0, "TRUE", "X=TRUE", "X=TRUE"},
        {DATATYPE_TEXT, "Joe's", "X='Joe\\'s'", "X=\\'Joe\\\\\\'s\\'"},
        {DATATYPE_ID, "a\\b", "X='a\\\\b'", "X=\\'a\\\\\\\\b\\'"},
        {DATATYPE_NONE, "7", "", ""},
        {9, "7", "", ""},
    };
    for (const auto& [type, value, plain, quoted] : cases)
    {
        const CChangedCell cell("X", value, Number(1), type);
        EXPECT_EQ(cell.ValueAssignment(Quoting::Plain), plain) << type;
        EXPECT_EQ(cell.ValueAssignment(Quoting::InsideQuotedArgument), quoted) << type;
        // Holds for the rows with an empty assignment too, so valid does not tell whether there is
        // a text to send.
        EXPECT_TRUE(cell.valid);
    }
}

TEST(ChangedCell, KeepsItsOwnCopyOfTheOldText)
{
    CountedText fetched("before");
    const CChangedCell cell("X", "after", fetched, DATATYPE_TEXT);
    // A text XLOPER points to its characters, so a cell that copied only the struct would now read
    // the new text.
    fetched.Assign("overwritten");
    EXPECT_EQ(TextOf(cell.oldValue), "before");
}

TEST(ChangedCell, ReadsAnAssignmentText)
{
    // The outer blanks and enclosing quotes of the value go, but the doubled quote inside it stays
    // doubled.
    const CChangedCell text("SALES(TIME 'JAN' )= 'it''s' ");
    EXPECT_EQ(text.reference, "SALES(TIME 'JAN' )");
    EXPECT_EQ(text.value, "it''s");
    EXPECT_TRUE(text.valid);
    const CChangedCell none("no equals sign");
    EXPECT_EQ(none.reference, "");
    EXPECT_EQ(none.dataType, DATATYPE_NO_VALUE);
    EXPECT_FALSE(none.valid);
    EXPECT_EQ(AssignmentAt(Cells({{"1", 4}}), 0), "R=1");
    EXPECT_EQ(AssignmentAt(Cells({{"1", 4}}), 1), "");
}

TEST(WriteTexts, BatchAssignmentsBelowTheLimit)
{
    // 5000 cells whose references are 30 characters long: each line is 33 characters with its line feed.
    ChangedCellList list;
    for (int i = 0; i < 5000; ++i)
        list.push_back(std::make_unique<CChangedCell>(std::string(30, 'r'), "1", Number(0), 4));
    const std::vector<std::string> batches = AssignmentBatches(list);
    ASSERT_EQ(batches.size(), 3u);
    size_t lines = 0;
    for (const std::string& batch : batches)
    {
        EXPECT_LT(batch.size(), BATCH_LENGTH);
        lines += std::ranges::count(batch, '\n');
    }
    // Counted over the batches together, so a line lost or repeated where one batch ends and the
    // next begins would show.
    EXPECT_EQ(lines, 5000u);
    EXPECT_EQ(batches[0].substr(0, 34), std::string(30, 'r') + "=1\nr");
}

TEST(WriteTexts, VerifyFromTheLastRecordToTheFirst)
{
    ChangedCellList list;
    for (const char* reference : {"A", "B", "C"})
        list.push_back(std::make_unique<CChangedCell>(reference, "1", Number(0), 4));
    const std::vector<FetchBatch> batches = VerificationBatches(list);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].text, "fetch C\nfetch B\nfetch A\n");
    EXPECT_EQ(batches[0].records, (std::vector<size_t>{2, 1, 0}));

    // A reference as long as the limit cannot share a batch, yet it is not dropped: each gets one
    // of its own.
    ChangedCellList huge;
    huge.push_back(std::make_unique<CChangedCell>(std::string(BATCH_LENGTH, 'h'), "1", Number(0), 4));
    huge.push_back(std::make_unique<CChangedCell>(std::string(BATCH_LENGTH, 'g'), "1", Number(0), 4));
    EXPECT_EQ(VerificationBatches(huge).size(), 2u);
}

TEST(WriteTexts, CallsACustomCommandWithDatabasesAndAssignments)
{
    const ChangedCellList list = Cells({{"5", 4}, {"O'Neil", DATATYPE_TEXT}});
    // Two quoted arguments, the databases and the assignments, whose items are joined by a hyphen
    // and a line feed. The assignments take the form for a quoted argument, hence the three
    // backslashes in O'Neil.
    EXPECT_EQ(CustomWriteText("MYWRITE", {"DEMO", "PLAN'S"}, list),
              "CALL MYWRITE('DEMO-\nPLAN\\'S',-\n'R=5-\nR=\\'O\\\\\\'Neil\\'')");
    EXPECT_EQ(CustomWriteText("MYWRITE", {}, list), "");
    EXPECT_EQ(CustomWriteText("", {"DEMO"}, list), "");
    EXPECT_EQ(HookCalls("PRE", {"DEMO", "A'B"}), "CALL PRE('DEMO')\nCALL PRE('A\\'B')\n");
}

TEST(WriteTexts, ComparesServerValuesWithTheFetchedOnes)
{
    // The second text begins with the first, so comparing over the shorter length alone would miss
    // the change.
    CountedText text("abc"), longer("abcd");
    XLOPER flag{};
    flag.val.xbool = 1;
    flag.xltype = xltypeBool;
    EXPECT_FALSE(ServerValueChanged(Number(2), Number(2)));
    EXPECT_TRUE(ServerValueChanged(Number(2), Number(3)));
    EXPECT_TRUE(ServerValueChanged(Number(2), text));
    EXPECT_TRUE(ServerValueChanged(text, longer));
    EXPECT_FALSE(ServerValueChanged(text, CountedText("abc")));
    EXPECT_FALSE(ServerValueChanged(flag, flag));
}

TEST(Reshape, PlacesAChangeAfterTheMemberInEveryRepeat)
{
    // first data line 1, two members of an outer dimension around an inner one of two members.
    const struct
    {
        ReshapeGeometry geometry;
        bool grow;
        std::vector<int> places;
    } cases[] = {
        // Drilling the first inner member adds 3 after it in both outer blocks, the last block first.
        {{1, 1, 2, 2, 0, true, 3}, true, {3, 1}},
        // Collapsing it again deletes the 3 lines that follow it.
        {{1, 1, 2, 5, 0, true, 3}, false, {7, 2}},
        // An outer member spans two lines: its children follow its own span.
        {{1, 2, 1, 2, 1, true, 4}, true, {4}},
        // With the Selector, each block grows or shrinks at its end.
        {{1, 1, 2, 2, 0, false, 3}, true, {4, 2}},
        {{1, 1, 2, 5, 0, false, 3}, false, {8, 3}},
    };
    for (const auto& [geometry, grow, places] : cases)
        EXPECT_EQ(ReshapePlaces(geometry, grow), places) << geometry.member << geometry.drilledMember << grow;
}
