#include <gtest/gtest.h>

#include "tests/cube/session_fixture/session_host.h"
#include "tests/server_fixture/wire_probe.h"

using wire::Cell;

namespace
{
class Commands : public testing::Test, protected ConnectedSession
{
protected:
    DM_HANDLE Reply(const wire::Reply& reply)
    {
        m_probe.ScriptReply("call X", reply);
        DM_HANDLE response = 0;
        EXPECT_TRUE(Session().Execute("call X", &response));
        return response;
    }

    std::string ErrorText(DM_HANDLE response)
    {
        unsigned short length = 0;
        EXPECT_TRUE(Session().GetResponseTextLength(response, &length));
        std::string text(length, '?');
        EXPECT_TRUE(Session().GetResponseText(response, text.data()));
        return text.substr(0, length - 1);
    }

    WireProbe m_probe;
};

std::string Lines(size_t characters)
{
    std::string text(characters, 'x');
    for (size_t end = 100; end + 1 < characters; end += 100)
        text[end] = '\n';
    return text;
}
} // namespace

TEST_F(Commands, AReplyIsReadItemByItemUntilItIsReleased)
{
    const DM_HANDLE response = Reply({{{1, {Cell::Integer(5), Cell::Text("one\ntwo")}}}});
    long number = 0;
    BOOL flag = FALSE;
    unsigned short length = 9;
    char text[8] = "old";
    EXPECT_TRUE(Session().GetItemCount(response, &number) && number == 2);
    EXPECT_TRUE(Session().GetItemLong(response, 0, &number) && number == 5);
    EXPECT_TRUE(Session().GetItemBool(response, 0, &flag) && flag == TRUE);
    EXPECT_TRUE(Session().GetItemLength(response, 0, &length) && length == 0);
    EXPECT_FALSE(Session().GetItemText(response, 0, text) || *text);

    EXPECT_TRUE(Session().GetItemLong(response, 1, &number) && number == 0);
    EXPECT_TRUE(Session().GetItemLength(response, 1, &length) && length == 8);
    EXPECT_TRUE(Session().GetItemText(response, 1, text));
    EXPECT_STREQ(text, "one\ntwo");
    EXPECT_FALSE(Session().GetItemLong(response, 2, &number) || Session().GetItemLong(response, -1, &number));
    EXPECT_EQ(LogOf(response), "");

    EXPECT_TRUE(Session().ReleaseResponse(response));
    EXPECT_FALSE(Session().ReleaseResponse(response) || Session().GetItemCount(response, &number));
    EXPECT_FALSE(DM_IsObj(response));
    EXPECT_EQ(TakeErrors(), Errors{});
}

TEST_F(Commands, AnEmptyCommandAndALostServerAreReported)
{
    DM_HANDLE response = 1;
    EXPECT_FALSE(Session().Execute("", &response) || response);
    EXPECT_EQ(TakeErrors(), (Errors{{"The server command is empty.", 12151, 16, 768}}));
    NL_TestDropConnections();
    EXPECT_EQ(Session().ExecuteShowErrors("show 1", &response), 1);
    EXPECT_EQ(TakeErrorLocations().back(), 12150u);
}

TEST_F(Commands, ATextIsReadWholeUpToWhatItsLengthCanSayAndNotAtAllBeyond)
{
    for (const size_t characters : {40000, 65534, 65535})
    {
        const std::string sent = Lines(characters);
        const DM_HANDLE response = Reply({{{1, {Cell::Text(sent)}}}});
        const bool fits = characters < 65535;
        unsigned short length = 1;
        EXPECT_EQ(bool(Session().GetItemLength(response, 0, &length)), fits);
        EXPECT_EQ(length, fits ? characters + 1 : 0);
        std::string read(characters + 1, '\0');
        EXPECT_EQ(bool(Session().GetItemText(response, 0, read.data())), fits);
        EXPECT_TRUE(read.c_str() == (fits ? sent : "")) << characters;
    }
}

TEST_F(Commands, TheServersErrorBufferGivesNumberAndMessage)
{
    const struct
    {
        const char* buffer;
        short number;
        const char* text;
    } cases[] = {
        {"1234\nNo such thing.", 1234, "No such thing."},
        {" 12 apples", 12, ""},
        {"7\n", 7, "7\n"},
        {"word\nrest", 0, "rest"},
    };
    DM_HANDLE response = 0;
    for (const auto& [buffer, number, text] : cases)
    {
        m_probe.ScriptItems("fetch VN_ERRORBUFFER", {Cell::Text(buffer)});
        EXPECT_EQ(Session().ExecuteFetchErrors("call X", &response), number) << buffer;
        EXPECT_EQ(ErrorText(response), text);
    }
    EXPECT_EQ(m_probe.Sent().back(), "ERRORTEXT=''; VN_ERRORBUFFER=NA; call X; fetch VN_ERRORBUFFER");

    m_probe.ScriptReply("show VN_ERRORBUFFER", {{}, "88\nShown."});
    EXPECT_EQ(Session().ExecuteShowErrors("call X", &response), 88);
    EXPECT_EQ(ErrorText(response), "Shown.");

    EXPECT_EQ(Session().ExecuteFetchErrors("dtb attach DEMO", &response), 0);
    EXPECT_EQ(Session().ExecuteShowErrors("limit TIME to all", &response), 0);
    EXPECT_EQ(ErrorText(response), "");
    EXPECT_EQ(TakeErrors(), Errors{});
}
