#include "tests/core/task_fixture.h"

using Texts = TaskTest;

TEST_F(Texts, LongTextsAreKeptAndCutsAreReported)
{
    const std::string manyLines = std::string(70000, '\n') + "last";
    const DM_HANDLE script = Script(manyLines.c_str());
    EXPECT_EQ(DM_TextSearch(script, 0, -1, "last"), 70000);
    EXPECT_EQ(DM_TextGetLength(script, 0, -1), 70005);

    std::string buffer(70005, '?');
    EXPECT_EQ(DM_TextExtractStr(script, 0, -1, buffer.data(), 70005), 1);
    EXPECT_EQ(buffer.find('\0'), 64998u);
    EXPECT_EQ(DM_TextGetLength(Script(std::string(70000, 'x').c_str()), 0, -1), 65000);
    EXPECT_EQ(TakeErrorLocations(), (Locations{5510, 4813}));
}

TEST_F(Texts, ATextMayBeItsOwnSource)
{
    const DM_HANDLE script = Script("a\n\nb");
    EXPECT_EQ(DM_ScriptInsertText(script, 1, script), 0);
    EXPECT_EQ(LinesOf(script), (Lines{"a", "a", "", "b", "", "b"}));
    EXPECT_EQ(DM_TextReplaceText(script, 1, script), 0);
    EXPECT_EQ(LinesOf(script), (Lines{"a", "a", "a", "", "b", ""}));
    const DM_HANDLE line = Line("same");
    EXPECT_EQ(DM_TextReplaceText(line, 0, line), 0);
    EXPECT_EQ(LinesOf(line), Lines{"same"});
}

TEST_F(Texts, RangesAreReplacedTruncatedSearchedAndExtracted)
{
    const DM_HANDLE script = Script("one\ntwo\nthree");
    DM_TextReplaceStr(script, 1, "\n0123456789\ndropped", 0);
    EXPECT_EQ(DM_TextLineSearch(DM_TextGetTextLine(script, 2), 2, 3, "34"), 3);
    EXPECT_EQ(DM_TextLineSearch(DM_TextGetTextLine(script, 2), 2, 3, "45"), -1);
    DM_TextTruncate(script, 0, -1, 4);
    EXPECT_EQ(LinesOf(script), (Lines{"one", "", "0123"}));
    EXPECT_EQ(LinesOf(DM_TextExtractText(script, 0, -1, task)), (Lines{"one", "0123"}));
    EXPECT_TRUE(DM_IsTextLine(DM_TextExtractText(script, 2, -1, task)));

    DM_ObjLock(DM_TextGetTextLine(script, 2));
    DM_TextDelete(script, 1, 2);
    DM_TextDestroy(script);
    EXPECT_EQ(TakeErrors(), (Errors{ArgumentError(39, 9906), ArgumentError(41, 10002)}));
}

TEST_F(Texts, AChildScriptDisplacesAnEntryAndItsUserLink)
{
    const DM_HANDLE line = Line();
    const DM_HANDLE list = List(0, {line});
    EXPECT_EQ(DM_ObjGetParent(DM_TextChildCreate("a\nb", 0, list, 0)), list);
    EXPECT_EQ(DM_ObjGetUserCount(line, 0), 0);
}

TEST_F(Texts, JoiningNeverPassesTheRoom)
{
    const struct
    {
        DWORD room;
        std::string plain, quoted;
    } cases[] = {
        {1, "", ""},
        {4, "it'", "it"},
        {6, "it's\n", "it\\'s"},
        {8, "it's\n\na", "it\\'s-\n"},
        {20, "it's\n\na\\b", "it\\'s-\n-\na\\b"},
    };
    const DMRec* const script = BDM_IsText(Script("it's\n\na\\b"));
    for (const auto& [room, plain, quoted] : cases)
    {
        std::vector<char> buffer(room, '?');
        EXPECT_EQ(BDM_TextExtractStr(script, 0, -1, buffer.data(), room), 0);
        EXPECT_EQ(buffer.data(), plain);
        EXPECT_EQ(BDM_TextExtractPVNStr(script, 0, -1, buffer.data(), room), 0);
        EXPECT_EQ(buffer.data(), quoted);
    }
}
