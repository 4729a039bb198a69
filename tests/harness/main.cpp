// The entry of every test program. It sees to it that no test can hang or wait for a person.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "support/handles.h"
#include "tests/harness/dialogs.h"
#include "tests/harness/time_limit.h"

namespace
{
constexpr DWORD TEST_TIME_LIMIT_SECONDS = 120;
// The longest limit that the wait can be given in milliseconds.
constexpr unsigned long LONGEST_TIME_LIMIT_SECONDS = (INFINITE - 1) / 1000;

// The watching thread uses the event until the process ends.
const HANDLE progress = CreateEventA(nullptr, FALSE, FALSE, nullptr);

// A machine known to be slow, such as an emulated one, gives a longer limit in VN_TEST_TIME_LIMIT (seconds).
DWORD TimeLimitSeconds()
{
    const char* const value = std::getenv("VN_TEST_TIME_LIMIT");
    char* end = nullptr;
    const unsigned long seconds = value ? std::strtoul(value, &end, 10) : 0;
    if (!value || end == value || *end != '\0' || seconds == 0 || seconds > LONGEST_TIME_LIMIT_SECONDS)
        return TEST_TIME_LIMIT_SECONDS;
    return seconds;
}

// Ends the process when no test has started, ended or said that it is still going within the time limit.
DWORD WINAPI Watch(void*)
{
    const DWORD limit = TimeLimitSeconds();
    while (WaitForSingleObject(progress, limit * 1000) == WAIT_OBJECT_0)
        continue;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::printf("%s.%s did not end within %lu seconds.\n", test ? test->test_suite_name() : "",
                test ? test->name() : "", limit);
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
