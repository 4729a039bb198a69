// The entry of every test program. It sees to it that no test can hang or wait for a person.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

#include "support/handles.h"
#include "tests/harness/dialogs.h"
#include "tests/harness/time_limit.h"

namespace
{
constexpr DWORD TEST_TIME_LIMIT_SECONDS = 120;

// The watching thread uses the event until the process ends.
const HANDLE progress = CreateEventA(nullptr, FALSE, FALSE, nullptr);

// Ends the process when no test has started, ended or said that it is still going within the time limit.
DWORD WINAPI Watch(void*)
{
    while (WaitForSingleObject(progress, TEST_TIME_LIMIT_SECONDS * 1000) == WAIT_OBJECT_0)
        continue;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::printf("%s.%s did not end within %lu seconds.\n", test ? test->test_suite_name() : "",
                test ? test->name() : "", TEST_TIME_LIMIT_SECONDS);
    std::fflush(stdout);
    return TerminateProcess(GetCurrentProcess(), 1);
}

class Supervisor : public testing::EmptyTestEventListener
{
public:
    Supervisor() { OwnedHandle thread(CreateThread(nullptr, 0, Watch, nullptr, 0, nullptr)); }

    void OnTestStart(const testing::TestInfo&) override
    {
        SetEvent(progress);
        m_strayDialogs.emplace();
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        m_strayDialogs.reset();
        SetEvent(progress);
    }

private:
    std::optional<DialogScript> m_strayDialogs;
};
} // namespace

void StillGoing()
{
    SetEvent(progress);
}

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // A crash goes to the debugger, which prints a backtrace.
    GTEST_FLAG_SET(catch_exceptions, false);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new Supervisor);
    return RUN_ALL_TESTS();
}
