// The cube's conversation with a Guide control, which a window that records its messages stands for.
#include "include/cube/guide.h"

#include <map>

#include "standins/vngrid/vngrid.h"
#include "support/text.h"
#include "tests/cube/cubes/demo_cube.h"

namespace
{
// Makes the test itself the receiver of a real window's messages. The cube sends to Window(),
// Receive records each message and answers from `answers`, and a test takes the record and
// compares it.
class Guide : public DemoCube
{
protected:
    Guide()
    {
        // The pointer is stored before the procedure is replaced, because Receive follows it
        // without a check for every message from WM_USER up.
        SetWindowLongPtrA(Window(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SetWindowLongPtrA(Window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Receive));
        DefineSmallCube();
    }

    HWND Window() const { return m_window.Get(); }

    // " 1054:1 1124:0=3": message, wParam, and for a page its number.
    std::string TakeMessages() { return std::exchange(m_messages, {}); }

    // A message that is not listed gets 0, since operator[] adds a zero entry for it. A test that
    // needs another answer sets it before the call.
    std::map<UINT, LRESULT> answers{
        {GUIDE_FINISH_SETUP, 1}, {GUIDE_MOVE_NODE, 1}, {GUIDE_SWAP_EDGES, 1}, {GUIDE_APPLY, 1}};
    char cacheScript[200] = "";

private:
    static LRESULT CALLBACK Receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // System messages lie below WM_USER and go to the default procedure, so they never appear
        // in the record.
        if (message < WM_USER)
            return DefWindowProcA(window, message, wParam, lParam);
        Guide& guide = *reinterpret_cast<Guide*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        guide.m_messages += Format(" %u:%d", message, static_cast<int>(wParam));
        if (message == GUIDE_SET_PAGE)
            guide.m_messages += "=" + std::to_string(lParam);
        if (message == GUIDE_SET_CACHE_SCRIPT)
            DM_TextExtractStr(static_cast<DM_HANDLE>(lParam), 0, -1, guide.cacheScript, sizeof guide.cacheScript);
        return guide.answers[message];
    }

    OwnedWindow m_window{CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)};
    std::string m_messages;
};
} // namespace

TEST_F(Guide, IsHandedTheLayoutAndToldOfMoves)
{
    // The page that the control answers here comes back to it as "1124:0=2" in the messages below.
    answers[GUIDE_GET_PAGE] = 2;
    EXPECT_TRUE(cube->GuideInitialize(Window(), 0));
    EXPECT_TRUE(TakeMessages().starts_with(" 1054:1 1123:0 1036:1 1124:0=2 1134:1 1208:1 1080:1"));
    EXPECT_STREQ(cacheScript, "Call VN_BridgeCache('SALES')");

    EXPECT_TRUE(cube->GuideMoveNode(Window(), 1, 0, 1, 0, FALSE, nullptr));
    EXPECT_TRUE(cube->GuideMoveNode(Window(), 0, -1, 2, -1, TRUE, nullptr));
    EXPECT_EQ(TakeMessages(), " 1054:1 1035:1 1124:0=1 1039:1 1124:0=1 1037:0");

    // The cube has moved first. TIME arrives behind GEOG, which stays on its second value.
    long positions[] = {1, 1};
    ASSERT_TRUE(cube->MoveNode(2, 1, 0, 1, FALSE));
    EXPECT_TRUE(cube->GuideMoveNode(Window(), 2, 1, 0, 1, FALSE, positions));
    const std::string messages = TakeMessages();
    EXPECT_TRUE(
        messages.starts_with(" 1054:1 1035:1 1124:0=1 1061:1 1134:1 1208:1 1080:2 1061:0 1134:4 1208:1 1080:2 1031:0"));
    EXPECT_TRUE(messages.ends_with(" 1124:0=3 1037:0")) << messages;

    EXPECT_FALSE(cube->GuideMoveNode(Window(), 1, 0, 0, 0, TRUE, nullptr));
    EXPECT_TRUE(TakeMessages().ends_with(" 1032:0"));
    EXPECT_TRUE(cube->GuideApplySelection(Window(), 1, 0, FALSE));
    EXPECT_TRUE(TakeMessages().starts_with(" 1054:1 1035:1 1134:2 1208:1 1080:1 1041:0 1037:0"));
}

TEST_F(Guide, GetsTheLinesOfTheNodeShownLastWhileThatLives)
{
    Labels(AXIS_DOWN);
    Labels(AXIS_PAGE);
    EXPECT_EQ(cube->GuideFindValue(nullptr, 0, "CANOES"), -1);
    EXPECT_EQ(cube->GuideShowValues(Window(), "PRODUCT"), 2);
    EXPECT_STREQ(cube->GuideGetLine(Window(), TRUE, 1), "CANOES");
    EXPECT_STREQ(cube->GuideGetLine(Window(), TRUE, 5), "");

    EXPECT_EQ(cube->GuideShowValuesAt(Window(), CUBE_EDGE_PAGE, 0, CUBE_EDGE_PAGE, 0), 2);
    EXPECT_STREQ(cube->GuideGetLine(Window(), TRUE, 0), "BOSTON");
    EXPECT_EQ(cube->GuideFindValue(nullptr, 0, "DENVER"), 1);

    // Replacing the edge hands back the old one, which is released at once. The lines shown last
    // belonged to a node on it, so the line now reads empty and DENVER, found at 1 before, gives
    // -1.
    ComPtr<IEdge>::Adopt(cube->ReplaceEdge(CUBE_EDGE_PAGE)).Reset();
    EXPECT_STREQ(cube->GuideGetLine(Window(), TRUE, 0), "");
    EXPECT_EQ(cube->GuideFindValue(nullptr, 0, "DENVER"), -1);
}

TEST_F(Guide, AnswersWhatTheControlAnsweredToTheSetupAndToTheChange)
{
    // Both numbers differ from the usual 1, so a method that returned a plain TRUE instead of the
    // control's answer would fail here.
    answers[GUIDE_FINISH_SETUP] = 5;
    answers[GUIDE_APPLY] = 7;
    EXPECT_EQ(cube->GuideInitialize(Window(), 2), 5);
    EXPECT_EQ(cube->GuideMoveNode(Window(), 0, -1, 1, -1, FALSE, nullptr), 7);
    EXPECT_EQ(cube->GuideApplySelection(Window(), 1, 0, FALSE), 7);
}

TEST_F(Guide, HearsOfEveryNodeOfAnEdgeEvenAfterOneFails)
{
    const auto down = ComPtr<IEdge>::Adopt(cube->GetEdge(CUBE_EDGE_DOWN));
    // The new node is given no dimension. The edge answers FALSE for it, yet the messages for the
    // other node and the closing 1063 must still arrive.
    ComPtr<IEdgeNode>::Adopt(down->InsertNode(0)).Reset();
    EXPECT_FALSE(down->GuideInitialize(Window(), DDCEDGE_DOWN));
    const std::string messages = TakeMessages();
    EXPECT_TRUE(messages.starts_with(" 1134:2 1208:1 1080:1 1080:2 1063:0")) << messages;
    // The failure above is expected, so the errors it left are taken away.
    TakeErrors();
}
