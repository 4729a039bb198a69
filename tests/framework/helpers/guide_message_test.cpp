/*
 * Checks what becomes of an error that a control pushes while it handles a message sent with
 * SendGuideMessage: depending on its severity the entry is dropped or shown together with a line
 * about the sender. FailingControl makes the error, and RunningHost collects what is shown.
 */
#include "framework/guide_message.h"

#include <gtest/gtest.h>

#include "standins/vnfault/vnfault.h"
#include "support/window.h"
#include "tests/host_fixture/running_host.h"

namespace
{
// Pushes an entry of the severity in wParam, and answers lParam.
class FailingControl : public Window
{
public:
    FailingControl()
    {
        RegisterWindowClass("FailingControl");
        Create("FailingControl", {});
    }

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_USER)
            return Window::OnMessage(message, wParam, lParam);
        EH_StackPush(nullptr, "From the control", "GUIDE", 9, static_cast<long>(wParam), 0);
        return lParam;
    }
};
} // namespace

TEST(GuideMessage, MinorErrorsAreDroppedAndEarlierOnesStay)
{
    RunningHost host;
    EH_StackPush(nullptr, "Earlier", "TEST", 5, -1, 0);
    // 768 is still dropped and 769 is shown in the next test, so the limit lies right between
    // them. The large lParam shows that the answer comes back whole.
    EXPECT_EQ(SendGuideMessage(FailingControl().Handle(), WM_USER, 768, INTPTR_MAX, "vnedge", 12), INTPTR_MAX);
    EXPECT_EQ(TakeErrorLocations(), std::vector<unsigned>{5});
    EXPECT_TRUE(host.TakeShownErrors().empty());
}

TEST(GuideMessage, SeriousErrorsAreShownWithTheSender)
{
    RunningHost host;
    // A negative severity is shown too, although -2 is less than 768.
    for (const long severity : {769, -2})
    {
        EXPECT_EQ(SendGuideMessage(FailingControl().Handle(), WM_USER, severity, 3, "vnedge", 12), 3);
        const Errors expected = {{"From the control", 9, severity, 0},
                                 {"Message to Guide control sent from vnedge, line 12:", 1, 16, 768}};
        EXPECT_EQ(host.TakeShownErrors(), expected);
    }
}
