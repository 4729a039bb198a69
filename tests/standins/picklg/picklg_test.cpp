#include <windows.h>

#include <gtest/gtest.h>

#include "standins/vnpicklg/vnpicklg.h"
#include "support/handles.h"
#include "support/module.h"
#include "tests/harness/heaps.h"

namespace
{
void DescribeADrill()
{
    const OwnedModule library(LoadLibraryA("VNPICKLG.DLL"));
    ASSERT_TRUE(library);
    const auto describe = FindExport<decltype(&DrillDescFillBuf)>(library.Get(), PICKLG_DRILL_DESCRIPTION);
    ASSERT_TRUE(describe);
    const DrillRecord drill{.mode = DRILL_ADD, .values = "CAMPING", .hierarchy = "Standard", .depth = 1};
    char text[500] = "";
    ASSERT_TRUE(describe(&drill, text, sizeof text));
    EXPECT_STREQ(text, "Add the descendants of CAMPING in Standard");
}
} // namespace

// Callers load the library for each description and free it again, all day long. What it imports stays loaded, as
// it does in the add-in, so that only the library itself comes and goes.
TEST(LanguageLibrary, LeavesNothingOnTheHeapsWhenItIsFreedAfterADescription)
{
    const OwnedModule imports[] = {OwnedModule(LoadLibraryA("OLEAUT32.DLL")), OwnedModule(LoadLibraryA("VNMODEL.DLL"))};
    DescribeADrill();
    const long before = BusyHeapEntries();
    for (int round = 0; round < 5; ++round)
        DescribeADrill();
    EXPECT_EQ(BusyHeapEntries(), before);
}
