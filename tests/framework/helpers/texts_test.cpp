/*
 * Tests three independent text helpers: one that splits and rebuilds a path, one that walks the
 * tokens of a text, and one that reads a number.
 */
#include <gtest/gtest.h>

#include "framework/path_parts.h"
#include "framework/platform.h"
#include "framework/token_list.h"

TEST(PathParts, SplitsAndRebuilds)
{
    CPathParts parts("c:\\data\\sales.vnj");
    EXPECT_EQ(parts.GetDrive(), "c:");
    EXPECT_EQ(parts.GetDir(), "\\data\\");
    EXPECT_EQ(parts.GetName(), "sales");
    EXPECT_EQ(parts.GetExt(), ".vnj");

    parts.SetExt(".bak");
    EXPECT_EQ(parts.GetPath(), "c:\\data\\sales.bak");
    // Missing punctuation is added: "d" gets its colon, "\old" its closing backslash and "VNJ" its
    // dot.
    parts.SetDrive("d");
    parts.SetDir("\\old");
    parts.SetName("costs");
    parts.SetExt("VNJ");
    EXPECT_EQ(parts.GetPath(), "d:\\old\\costs.VNJ");
}

TEST(PathParts, CutsPartsThatAreTooLong)
{
    CPathParts parts("sales.vnj");
    // An extension is cut to 255 characters with its dot, so 254 of the 300 letters remain.
    parts.SetExt('.' + std::string(300, 'x'));
    EXPECT_EQ(parts.GetPath(), "sales." + std::string(254, 'x'));

    parts.SetPath(std::string(1000, 'n') + ".db");
    EXPECT_EQ(parts.GetName().size(), 255u);
    EXPECT_EQ(parts.GetExt(), ".db");
}

TEST(TokenList, WalksEveryTokenInBothDirections)
{
    using Tokens = std::vector<std::string>;
    // A separator at either end or next to another marks off an empty token, so ".a!!b." has five.
    // An empty text still has one.
    const std::pair<const char*, Tokens> cases[] = {
        {"a!b.c", {"a", "b", "c"}}, {"one", {"one"}}, {".a!!b.", {"", "a", "", "b", ""}}, {"", {""}}};
    for (const auto& [text, expected] : cases)
    {
        CTokenList list(text);
        Tokens forward;
        for (const char* token = list.First(); token; token = list.Next())
            forward.push_back(token);
        Tokens backward;
        for (const char* token = list.Last(); token; token = list.Prev())
            backward.insert(backward.begin(), token);
        EXPECT_EQ(forward, expected) << text;
        EXPECT_EQ(backward, expected) << text;
    }
}

TEST(TokenList, TellsTheSeparatorInFrontOfTheToken)
{
    CTokenList list("a!b.c");
    // A new list already stands on its first token, which has no separator in front of it.
    EXPECT_EQ(list.Separator(), '\0');
    list.Next();
    EXPECT_EQ(list.Separator(), '!');
    list.Next();
    EXPECT_EQ(list.Separator(), '.');
    EXPECT_STREQ(list.Current(), "c");
}

TEST(ParseNumber, ReadsDecimalAndBothHexadecimalForms)
{
    // A decimal number ends at the first character that does not fit, so " -7x" gives -7, but one
    // bad digit voids a hexadecimal number: "0x1G" gives 0. Eight F digits fill a 32-bit long and
    // read as -1.
    const std::pair<const char*, long> cases[] = {{"42", 42}, {" -7x", -7}, {"&hFF", 255}, {"&Hff", 255},
                                                  {"0X1", 1}, {"0x", 0},    {"0x1G", 0},   {"0xFFFFFFFF", -1}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(ParseNumber(text), number) << text;
    EXPECT_EQ(ParseNumber(nullptr), 0);
}
