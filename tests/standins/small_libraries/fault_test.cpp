#include <gtest/gtest.h>

#include "standins/vnfault/vnfault.h"
#include "support/module.h"
#include "tests/harness/error_stack.h"

TEST(ErrorStack, LastsUntilEveryStartHasEnded)
{
    EXPECT_LT(EH_GetNumErrors(), 0);
    EH_Terminate();
    EXPECT_EQ(EH_Initialize(), EH_OK);
    EH_StackPush(nullptr, "kept", "A", 1, 8, 768);
    EH_InitializeWithFlags(1);
    EH_Terminate();
    EXPECT_EQ(EH_GetNumErrors(), 1);
    EH_Terminate();
    EXPECT_LT(EH_GetNumErrors(), 0);

    EH_Initialize();
    EH_StackPop(nullptr);
    EXPECT_EQ(EH_GetNumErrors(), 0);
    EH_Terminate();
}

TEST(ErrorStack, CopiesTextsAndStringsOldestFirst)
{
    const ErrorStackScope stack;
    EH_StackPush(ThisModule(), MAKEINTRESOURCEA(10), "VNSOURCE.DLL", 65000, -2, 768);
    EH_StackPushEx(ThisModule(), std::string(600, 'x').c_str(), 20, 2, -1, 16, 256);
    EH_StackPush(nullptr, "popped", "A", 3, 8, 0);
    EH_StackPop(nullptr);

    WORD severity = 0;
    char message[7];
    EXPECT_NE(EH_StackGetError(2, nullptr), EH_OK);
    ASSERT_EQ(EH_StackGetError(0, nullptr), EH_OK);
    EH_StackGetSeverity(EH_CURRENT, &severity);
    EH_StackGetMessage(0, message, sizeof message);
    EXPECT_EQ(severity, 65534);
    EXPECT_STREQ(message, "Cannot");

    EH_ENTRY entry;
    EH_StackGetEntry(0, &entry);
    EXPECT_STREQ(entry.module, "VNSOURCE.DL");
    EH_StackGetEntry(1, &entry);
    EXPECT_STREQ(entry.module, "TESTMODULE");
    EXPECT_EQ(TakeErrors(), (Errors{{"Cannot open %s in %s.", 65000, -2, 768}, {std::string(512, 'x'), 2, 16, 256}}));
}
