/*
 * Tests the conversions between VARIANTs and plain values, the comparison of two variants, and the
 * splitting and joining of text arrays. Small helpers build references and currency values, or
 * turn the arrays and strings that come back into plain C++ texts for comparison.
 */
#include "framework/variants.h"

#include <gtest/gtest.h>

#include "support/ole_values.h"

namespace
{
using Texts = std::vector<std::string>;

VARIANT Reference(VARTYPE type, void* target)
{
    VARIANT value{};
    value.vt = VT_BYREF | type;
    // The variant only points to the target, which must live as long as the variant is read.
    value.byref = target;
    return value;
}

VARIANT Currency(LONGLONG raw)
{
    VARIANT value{};
    value.vt = VT_CY;
    // The currency type counts ten-thousandths, so a raw 1 is 0.0001.
    value.cyVal.int64 = raw;
    return value;
}

Texts Elements(SAFEARRAY* array)
{
    // The temporary owner destroys the array once its texts have been copied out.
    return SafeArrayTexts(SafeArray(array).Get());
}

std::string Joined(BSTR text)
{
    return BstrText(Bstr(text).Get());
}
} // namespace

TEST(Variants, NumbersConvertByTypeAndThroughReferences)
{
    long target = 70000;
    // Conversion to a short keeps the low 16 bits: 65536 gives 0 and 70000 gives 4464, while the
    // flag is still TRUE. True is stored as -1. A double is not rounded to an integer but gives 0,
    // and the text "12" is not parsed.
    const struct
    {
        Variant value;
        BOOL flag;
        short asShort;
        long asLong;
        double asDouble;
    } cases[] = {
        {Variant::Short(-2), TRUE, -2, -2, -2},
        {Variant::Bool(true), TRUE, -1, -1, -1},
        {Variant::Long(65536), TRUE, 0, 65536, 65536},
        {Variant::Adopt(Reference(VT_I4, &target)), TRUE, 4464, 70000, 70000},
        {Variant::Double(2.5), FALSE, 0, 0, 2.5},
        {Variant::Text("12"), FALSE, 0, 0, 0},
    };
    for (const auto& [value, flag, asShort, asLong, asDouble] : cases)
    {
        SCOPED_TRACE(value.vt);
        EXPECT_EQ(VarToBool(&value), flag);
        EXPECT_EQ(VarToShort(&value), asShort);
        EXPECT_EQ(VarToLong(&value), asLong);
        EXPECT_EQ(VarToDouble(&value), asDouble);
    }
}

TEST(Variants, OnlyTwoConversionsFollowAReferenceToAVariant)
{
    Variant inner = Variant::Long(7);
    const VARIANT outer = Reference(VT_VARIANT, &inner);
    // The first two look through the outer variant and find 7. VarToShort does not know the type
    // VT_BYREF | VT_VARIANT and answers 0.
    EXPECT_EQ(VarRefToShort(&outer), 7);
    EXPECT_EQ(VarToDouble(&outer), 7);
    EXPECT_EQ(VarToShort(&outer), 0);
}

TEST(Variants, TextsShareOneBufferThatOtherTypesEmpty)
{
    Variant text;
    ASSERT_TRUE(StringToVariant("Sales", &text));
    const VARIANT reference = Reference(VT_BSTR, &text.bstrVal);
    const Variant number = Variant::Long(3);

    // Each result is compared before the next call, so the test does not depend on how long a
    // returned text stays valid.
    EXPECT_STREQ(VarToString(&text), "Sales");
    EXPECT_STREQ(VarToString(&number), "");
    EXPECT_STREQ(VarToStringOrNull(&reference), "Sales");
    EXPECT_EQ(VarToStringOrNull(&number), nullptr);

    // A null text is reported as a failure, yet the variant becomes a BSTR that reads as an empty
    // text.
    EXPECT_FALSE(StringToVariant(nullptr, text.Put()));
    EXPECT_EQ(text.vt, VT_BSTR);
    EXPECT_STREQ(VarToString(&text), "");
}

TEST(Variants, AnArrayIsNotMistakenForItsElementType)
{
    const SafeArray texts(SplitToSafeArray("a;b", ';'));
    VARIANT value{};
    // The plain VARIANT borrows the array, which texts destroys. If the VT_ARRAY bit were ignored,
    // the array's address would be followed as a string or as an object.
    value.parray = texts.Get();

    value.vt = VT_ARRAY | VT_BSTR;
    EXPECT_STREQ(VarToString(&value), "");
    EXPECT_EQ(VarCompare(&value, &value), -2);
    value.vt = VT_ARRAY | VT_DISPATCH;
    EXPECT_EQ(VarToComponent(&value), nullptr);
    value.vt = VT_ARRAY | VT_I4;
    EXPECT_EQ(VarToLong(&value), 0);
}

TEST(Variants, AMissingArgumentIsRecognised)
{
    VARIANT value{};
    EXPECT_FALSE(IsMissingVariant(&value));
    // The mark for an omitted argument is an error value, 0x80020004, known in Automation as
    // DISP_E_PARAMNOTFOUND.
    EXPECT_TRUE(IsMissingVariant(MissingVariant(&value)));
    EXPECT_EQ(value.scode, static_cast<SCODE>(0x80020004));
}

TEST(Variants, CompareOrdersValuesOfOneType)
{
    Variant nullText;
    StringToVariant(nullptr, &nullText);
    // The pairs would come out wrong if only part of a value were compared: 65536 has a low word
    // of 0, 256 a low byte of 0, and 1.25 and 1.5 have the same whole part. "apple" comes before
    // "Banana" only when case is ignored, and a null text comes before "a".
    const std::pair<Variant, Variant> ascending[] = {
        {Variant::Short(-1), Variant::Short(1)},
        {Variant::Long(1), Variant::Long(65536)},
        {Variant::Double(1.25), Variant::Double(1.5)},
        {Variant::Adopt(Currency(1)), Variant::Adopt(Currency(256))},
        {Variant::Adopt(Currency(-1)), Variant::Adopt(Currency(0))},
        {Variant::Text("apple"), Variant::Text("Banana")},
        {nullText, Variant::Text("a")},
    };
    for (const auto& [low, high] : ascending)
    {
        SCOPED_TRACE(low.vt);
        EXPECT_EQ(VarCompare(&low, &high), -1);
        EXPECT_EQ(VarCompare(&high, &low), 1);
        EXPECT_EQ(VarCompare(&low, &low), 0);
    }
    // A short 1 and a long 1 hold the same number, but different types give -2 and not 0.
    EXPECT_EQ(VarCompare(&ascending[0].second, &ascending[1].first), -2);
}

TEST(TextArrays, SplittingKeepsEmptyPieces)
{
    EXPECT_EQ(Elements(SplitToSafeArray("", ';')), (Texts{""}));
    EXPECT_EQ(Elements(SplitToSafeArray("a;;caf\xE9;", ';')), (Texts{"a", "", "caf\xE9", ""}));
    EXPECT_EQ(Elements(SplitToSafeArrayStr("a||||b", "||")), (Texts{"a", "", "b"}));
    // The separator is matched from the left, so the third bar begins the next piece. An empty
    // separator leaves the text in one piece.
    EXPECT_EQ(Elements(SplitToSafeArrayStr("a|||b", "||")), (Texts{"a", "|b"}));
    EXPECT_EQ(Elements(SplitToSafeArrayStr("a|b", "")), (Texts{"a|b"}));
}

TEST(TextArrays, JoiningAlternatesSeparatorsWithinAndBetweenPairs)
{
    const SafeArray pairs(SplitToSafeArray("k1 v1 k2 v2", ' '));
    // The first separator stands within a pair and the second between pairs. If one of them is
    // empty or null the other serves throughout, and with neither a semicolon is used.
    EXPECT_EQ(Joined(JoinSafeArrayPairs(pairs.Get(), "=", "&")), "k1=v1&k2=v2");
    EXPECT_EQ(Joined(JoinSafeArrayPairs(pairs.Get(), "", ", ")), "k1, v1, k2, v2");
    EXPECT_EQ(Joined(JoinSafeArrayPairs(pairs.Get(), "=", nullptr)), "k1=v1=k2=v2");
    EXPECT_EQ(Joined(JoinSafeArrayPairs(pairs.Get(), nullptr, "")), "k1;v1;k2;v2");
    // A lock left on the array would keep SafeArrayDestroy from freeing it.
    EXPECT_EQ(pairs.Get()->cLocks, 0u);
}

TEST(TextArrays, JoiningSkipsNullElementsAndRefusesOtherArrays)
{
    // The elements of a new BSTR vector are null. They add no text but keep their separators, so
    // three elements give two semicolons. An empty vector, another element type and a null array
    // all give null.
    EXPECT_EQ(Joined(JoinSafeArray(SafeArray(SafeArrayCreateVector(VT_BSTR, 0, 3)).Get(), ';')), ";;");
    EXPECT_EQ(JoinSafeArray(SafeArray(SafeArrayCreateVector(VT_BSTR, 0, 0)).Get(), ';'), nullptr);
    EXPECT_EQ(JoinSafeArray(SafeArray(SafeArrayCreateVector(VT_I4, 0, 3)).Get(), ';'), nullptr);
    EXPECT_EQ(JoinSafeArray(nullptr, ';'), nullptr);
}
