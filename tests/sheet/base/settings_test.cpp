/*
 * Checks the add-in's settings and command hooks through their public functions. Settings go
 * through the registry, so a value written by keyword can also be read as profile text, and the
 * fixture clears the key around each test. The hooks are tested without the fixture.
 */
#include <gtest/gtest.h>

#include "sheet/base/settings/command_hooks.h"
#include "sheet/base/settings/profile.h"
#include "sheet/base/settings/settings.h"

class Settings : public testing::Test
{
protected:
    Settings() { Forget(); }
    ~Settings() override { Forget(); }

    static void Forget() { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Tarvic\\ZOVI\\ExcelAddin"); }
};

TEST_F(Settings, AreReadAndWrittenByKeyword)
{
    // Each row gives the value before any write, the one written and the one read back. These can
    // differ: no reads back as 1, and anything as RW.
    const struct
    {
        const char *keyword, *fresh, *written, *read;
    } cases[] = {
        {"DateFormat", "m/d/yy", "d.m.yyyy", "d.m.yyyy"},
        {"naspell", "", "n/a", "n/a"},
        {"SHOWDROPDOWN", "1", "0", "0"},
        {"PRESERVEFORMAT", "1", "no", "1"},
        {"DEFAULTATTACHMODE", "RO", "anything", "RW"},
    };
    // Sets the starting point for HaveFormatsChanged, which must then notice the writes of the
    // loop.
    CSettings::MarkFormatsApplied();
    for (const auto& [keyword, fresh, written, read] : cases)
    {
        EXPECT_EQ(CSettings::ReadOption(keyword), fresh);
        EXPECT_TRUE(CSettings::WriteOption(keyword, written));
        EXPECT_EQ(CSettings::ReadOption(keyword), read);
    }
    EXPECT_EQ(ReadProfileText("PVNWizard", "DefaultAttachMode", ""), "RW");
    EXPECT_TRUE(CSettings::HaveFormatsChanged());
    EXPECT_FALSE(CSettings::WriteOption("GAUGETHRESHOLD", "1"));
}

TEST_F(Settings, TheGaugeThresholdIsEightDigitsOrNone)
{
    EXPECT_EQ(CSettings::GetGaugeThreshold(), 500);
    // Nine digits are cut to the first eight. Unusable text gives no threshold, not the 500 that
    // applies when nothing is stored.
    const std::pair<const char*, std::optional<long>> cases[] = {
        {"1000", 1000}, {"123456789", 12345678}, {"12a", {}}, {"-5", {}}};
    for (const auto& [text, threshold] : cases)
    {
        WriteProfileText("PVNWizard", "GaugeThreshold", text);
        EXPECT_EQ(CSettings::GetGaugeThreshold(), threshold) << text;
    }
}

TEST(CommandHooks, KeepTheirTextOnANullOneAndAreClearedByAnEmptyOne)
{
    const struct
    {
        int(WINAPI* set)(const char*);
        std::string (*get)();
    } hooks[] = {
        {VNSetCustomWriteCommand, CCommandHooks::GetCustomWriteCommand},
        {VNSetPreUpdateCommand, CCommandHooks::GetPreUpdateCommand},
        {VNSetPostUpdateCommand, CCommandHooks::GetPostUpdateCommand},
        {VNSetPreCommitCommand, CCommandHooks::GetPreCommitCommand},
        {VNSetPostAttachCommand, CCommandHooks::GetPostAttachCommand},
    };
    // A setter answers 1 when it took the text and 0 for null. Ending on the empty text also
    // leaves no hook set for later tests.
    for (const auto& [set, get] : hooks)
    {
        EXPECT_EQ(set("CHECK"), 1);
        EXPECT_EQ(set(nullptr), 0);
        EXPECT_EQ(get(), "CHECK");
        EXPECT_EQ(set(""), 1);
        EXPECT_EQ(get(), "");
    }
    EXPECT_FALSE(CCommandHooks::HasCustomWriteCommand());
}
