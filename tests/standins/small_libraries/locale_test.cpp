#include <gtest/gtest.h>

#include <set>

#include "standins/vnlocale/vnlocale.h"
#include "support/handles.h"
#include "support/module.h"
#include "tests/harness/files.h"

TEST(Locale, FillsMessagesWhicheverWayTheyAreNamed)
{
    const auto id = [](int number) -> const char* { return MAKEINTRESOURCEA(number); };
    const struct
    {
        const char *a, *b, *first, *second, *expected;
    } cases[] = {
        {"%V1", "%s", "VNSOURCE.DLL", nullptr, "VNSOURCE.DLL"},
        {id(11), id(10), "DEMO", "SALES", "Cannot open SALES in DEMO."},
        {id(10), id(11), "DEMO", "SALES", "Cannot open SALES in DEMO."},
        {id(10), id(0), "%s", nullptr, "Cannot open %s in ."},
        {id(12), id(10), "A", "B", "Cannot open A in B."},
        {"%V1", id(10), "A very long name indeed", "B", "Cannot open A very long name in"},
    };
    char text[32];
    for (const auto& [a, b, first, second, expected] : cases)
    {
        EXPECT_TRUE(StrGetFmtStrEx(ThisModule(), a, b, text, sizeof text, first, second));
        EXPECT_STREQ(text, expected);
    }
    EXPECT_FALSE(StrGetFmtStrEx(ThisModule(), "%V1", id(99), text, sizeof text, "A"));
}

TEST(Locale, PrefersTheCountrysLibraryAndCountsEachLoad)
{
    const std::string translated = BinaryPath("LOCALTST.enu");
    const std::string neutral = BinaryPath("LOCALTST.DLL");
    const ScopeExit remove([&] {
        DeleteFileA(translated.c_str());
        DeleteFileA(neutral.c_str());
    });
    EXPECT_EQ(INTGetLibHandle("LOCALTST"), nullptr);
    CopyFileA(BinaryPath("VNCORER.DLL").c_str(), neutral.c_str(), FALSE);
    CopyFileA(neutral.c_str(), translated.c_str(), FALSE);

    OwnedModule first(INTGetLibHandle("LOCALTST"));
    OwnedModule second(INTGetLibHandle("LOCALTST"));
    first.Reset();
    EXPECT_EQ(ModulePath(second.Get()), translated);
    second.Reset();
    EXPECT_EQ(GetModuleHandleA(translated.c_str()), nullptr);
}

TEST(CoreMessages, AreAllDifferent)
{
    const OwnedModule library(INTGetLibHandle("VNCORER"));
    std::set<std::string> texts;
    for (UINT id = 0; id < 4096; ++id)
    {
        const std::string text = LoadResourceString(library.Get(), id);
        EXPECT_TRUE(text.empty() || texts.insert(text).second) << id;
    }
    EXPECT_TRUE(texts.contains("The handle is not a task."));
}
