/*
 * Checks the small containers behind a query, and the comparison of cell values, without starting
 * a spreadsheet. Name lists are split by index, measures are looked up and removed across parallel
 * lists, and dimension lists are compared with or without regard to case. The cell tests build
 * XLOPERs by hand; their texts live in a CountedTextStore, which has to outlast every value that
 * points into it.
 */
#include <gtest/gtest.h>

#include "sheet/query/dimensions.h"
#include "sheet/query/measure_list.h"
#include "sheet/session/data_cell.h"

namespace
{

XLOPER Number(double value)
{
    return {{.num = value}, xltypeNum};
}

XLOPER Text(CountedTextStore& store, std::string_view text)
{
    // The value only borrows the pointer; the characters, with their length in front, stay in the
    // store.
    return {{.str = store.Add(text)}, xltypeStr};
}

} // namespace

TEST(NameList, ItemsFollowTheSeparators)
{
    // The "!" ends an item, so a trailing one adds no further name, and the last item may also go
    // without it. An index below zero or past the end gives an empty text.
    const struct
    {
        const char* list;
        int k;
        const char* item;
    } cases[] = {
        {"TIME!PRODUCT!", 0, "TIME"},
        {"TIME!PRODUCT!", 1, "PRODUCT"},
        {"TIME!PRODUCT!", 2, ""},
        {"TIME!PRODUCT!", 3, ""},
        {"A!B", 1, "B"},
        {"", 0, ""},
        {"A!", -1, ""},
    };
    for (const auto& [list, k, item] : cases)
        EXPECT_EQ(ListItem(list, k), item) << list << " " << k;
}

TEST(MeasureList, KeepsItsFourListsTogetherAndComparesExactly)
{
    CMeasureList list;
    list.Add("Sales", "SALES", "DEMO", 1);
    list.Add("Units", "UNITS", "DEMO", 0);
    // The same name and label again, from another database: lookups by name find the first entry
    // until it is removed.
    list.Add("Sales", "SALES", "OTHER", 0);

    std::string label, database;
    EXPECT_FALSE(list.GetLabel(-1, label));
    EXPECT_FALSE(list.GetLabel(3, label));
    EXPECT_EQ(label, "");
    EXPECT_EQ(list.IndexOfName("sales"), -1);
    EXPECT_EQ(list.IndexOfName("SALES"), 0);

    ASSERT_TRUE(list.RemoveAt(0));
    EXPECT_EQ(list.GetFlagOfName("UNITS"), 0);
    // The first SALES had flag 1. Now the entry from OTHER answers, with flag 0, which shows that
    // flags and databases moved up along with the names.
    EXPECT_EQ(list.GetFlagOfName("SALES"), 0);
    ASSERT_TRUE(list.GetDatabaseOfName("SALES", database));
    EXPECT_EQ(database, "OTHER");
    ASSERT_TRUE(list.GetLabelAndDatabase(0, label, database));
    EXPECT_EQ(label + "/" + database, "Units/DEMO");

    EXPECT_TRUE(list.RemoveByLabel("Sales"));
    // One SALES entry was left and the call before took it, so a second removal finds nothing and
    // says so.
    EXPECT_FALSE(list.RemoveByLabel("Sales"));
    EXPECT_FALSE(list.GetDatabaseOfName("SALES", database));
    EXPECT_EQ(database, "");
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.names.size() + list.flags.size() + list.databases.size(), 3u);
}

TEST(DimensionList, IgnoresCaseOnlyWhenAsked)
{
    const CDimensionList list(std::vector<std::string>{"TIME", "Product"});
    EXPECT_EQ(list.IndexOf("PRODUCT", LetterCase::Ignored), 1);
    EXPECT_EQ(list.IndexOf("PRODUCT", LetterCase::Matters), -1);
    // An empty list is contained in any list, even one compared with case.
    EXPECT_TRUE(list.ContainsAll(CDimensionList(), LetterCase::Matters));
    EXPECT_TRUE(list.ContainsAll(CDimensionList({"time"}), LetterCase::Ignored));
    EXPECT_FALSE(list.ContainsAll(CDimensionList({"time", "GEOG"}), LetterCase::Ignored));
}

TEST(CellValues, DifferOnlyWhereTheUserChangedThem)
{
    CountedTextStore store;
    // The text "NA" stands for a missing value and is passed to ValuesDiffer, so it equals an
    // empty cell but differs from a number.
    const XLOPER na = Text(store, "NA");
    const XLOPER empty{{}, xltypeNil};
    const XLOPER twelve = Number(12);
    const XLOPER yes{{.xbool = 1}, xltypeBool};
    const struct
    {
        XLOPER a, b;
        bool differ;
    } cases[] = {
        {na, empty, false},
        {na, twelve, true},
        {twelve, Number(12), false},
        {twelve, Number(12.5), true},
        {Text(store, "12"), twelve, false}, // a text typed over a number is no change
        {Text(store, "O'Brien"), Text(store, "O'Brian"), true},
        {Text(store, "O'Brien"), Text(store, "O'Brien"), false},
        {yes, XLOPER{{.xbool = 0}, xltypeBool}, true},
        {XLOPER{{.w = 3}, xltypeInt}, XLOPER{{.w = 3}, xltypeInt}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ValuesDiffer(cases[i].a, cases[i].b, "NA"), cases[i].differ) << i;

    // Booleans share the kind of whole numbers.
    EXPECT_EQ(ValueKindOf(yes), VALUEKIND_LONG);
    EXPECT_EQ(ValueKindOf(na), VALUEKIND_TEXT);
    EXPECT_EQ(ValueKindOf(empty), VALUEKIND_NONE);
}

TEST(CountedTextStore, KeepsEveryTextInPlaceAndCutsLongOnes)
{
    CountedTextStore store;
    std::vector<char*> texts;
    for (int i = 0; i < 5000; ++i)
        texts.push_back(store.Add("member " + std::to_string(i)));
    // The pointers were collected while the store was still growing, so an early one goes stale if
    // growth moves the texts. The step of 999 samples both ends, from 0 to 4995.
    for (int i = 0; i < 5000; i += 999)
        EXPECT_EQ(TextOf({{.str = texts[i]}, xltypeStr}), "member " + std::to_string(i));

    const char* const cut = store.Add(std::string(300, 'x'));
    // The length is a single byte, so 300 characters are cut to 255; the terminator follows at
    // index 1 + 255 = 256.
    EXPECT_EQ(static_cast<unsigned char>(cut[0]), 255);
    EXPECT_EQ(cut[256], '\0');
}
