#include "include/cube/remote_query.h"

#include <gtest/gtest.h>

#include "support/ole_values.h"
#include "support/text.h"
#include "tests/cube/session_fixture/session_host.h"
#include "tests/server_fixture/wire_probe.h"

using wire::Cell;
using wire::Type;

namespace
{
class RemoteQuery : public testing::Test, protected ConnectedSession
{
protected:
    BOOL Open(const char* command)
    {
        const BOOL result = Session().OpenQuery(command, m_object.Put());
        m_query = QueryAs<IRemoteQuery>(m_object.Get());
        return result;
    }

    BOOL OpenWith(std::vector<wire::Result> results)
    {
        m_probe.ScriptReply("call X", {std::move(results)});
        return Open("call X");
    }

    long Property(PropId id) { return CompLong(m_object.Get(), id, -99); }

    void ExpectFailure(BOOL result, short status, const std::string& text)
    {
        EXPECT_FALSE(result);
        EXPECT_EQ(Property(QUERYPROP_STATUS), status);
        EXPECT_EQ(CompString(m_object.Get(), QUERYPROP_ERROR_CONTEXT), text);
        EXPECT_EQ(TakeErrors(), (Errors{{text, 13000, 16, 768}}));
    }

    WireProbe m_probe;
    ComPtr<IComponent> m_object;
    ComPtr<IRemoteQuery> m_query;
    BOOL m_isNull = FALSE;
};
} // namespace

TEST_F(RemoteQuery, WalksAFetchedMeasureAndTellsMissingValues)
{
    SessionHost::Run("dtb attach DEMO; PRICE(TIME 'JAN96' PRODUCT 'KID\\'S PACKS') = NA");
    SessionHost::Run("limit TIME to 'JAN96'; limit PRODUCT to 'TENTS' 'KID\\'S PACKS'");
    ASSERT_TRUE(Open("fetch PRICE labeled"));
    short product = 0;
    ASSERT_TRUE(m_query->FindColumn("product", &product));
    long members = 0;
    EXPECT_TRUE(m_query->GetColumnAttributeA(product, &members) && members == 2);

    Variant value;
    EXPECT_TRUE(m_query->GetValue(1, value.Put(), &m_isNull) && !m_isNull);
    EXPECT_EQ(VarToDouble(&value), 150);

    ASSERT_TRUE(m_query->SetOptionA(0));
    Bstr member;
    EXPECT_TRUE(m_query->GetOutputLine(product, member.Put()));
    EXPECT_EQ(BstrText(member.Get()), "KID'S PACKS");
    EXPECT_TRUE(m_query->GetValue(1, value.Put(), &m_isNull) && m_isNull && value.vt == VT_EMPTY);
    double number = 1;
    EXPECT_TRUE(m_query->GetDouble(1, &number, &m_isNull) && m_isNull);

    ExpectFailure(m_query->SetOptionA(0), QUERYSTATUS_CALL_FAILED, "There are no more values.");
    EXPECT_TRUE(m_query->SetOptionB(0) && m_query->GetDouble(1, &number, &m_isNull) && number == 150);
    EXPECT_EQ(CompString(m_object.Get(), QUERYPROP_ERROR_CONTEXT), "");
}

TEST_F(RemoteQuery, GivesEachColumnInItsOwnTypeOnly)
{
    ASSERT_TRUE(OpenWith({{7,
                           {Cell::Boolean(true),
                            Cell::Number(Type::Date, 0),
                            {Type::Id, true, 0, "AB"},
                            Cell::Integer(-7),
                            Cell::Number(Type::Float, 1.5),
                            Cell::Decimal(2.25),
                            Cell::Text("a\nb")}}}));
    Variant values[7];
    for (short column = 1; column <= 7; ++column)
        EXPECT_TRUE(m_query->GetValue(column, values[column - 1].Put(), &m_isNull) && !m_isNull);
    EXPECT_TRUE(values[0].vt == VT_BOOL && values[0].boolVal == 1);
    EXPECT_TRUE(values[1].vt == VT_DATE && values[1].date == 2);
    EXPECT_STREQ(VarToString(&values[2]), "AB");
    EXPECT_TRUE(values[3].vt == VT_I4 && values[3].lVal == -7);
    EXPECT_TRUE(values[4].vt == VT_R4 && values[4].fltVal == 1.5);
    EXPECT_TRUE(values[5].vt == VT_R8 && values[5].dblVal == 2.25);
    EXPECT_STREQ(VarToString(&values[6]), "a\r\nb");

    char text[12];
    long day = 1;
    EXPECT_TRUE(m_query->GetDate(2, &day, &m_isNull) && day == 0);
    EXPECT_TRUE(m_query->GetId(3, text, sizeof text, &m_isNull) && text == std::string("AB"));
    EXPECT_TRUE(m_query->GetText(7, text, sizeof text, &m_isNull) && text == std::string("a\nb"));

    double number = 0;
    ExpectFailure(m_query->GetText(7, text, 2, &m_isNull), 7, "The text is longer than its buffer.");
    ExpectFailure(m_query->GetDouble(5, &number, &m_isNull), 7, "The column holds a value of another type.");
    ExpectFailure(m_query->GetDouble(8, &number, &m_isNull), 7, "The row has no value in that column.");
}

TEST_F(RemoteQuery, MovesBetweenRowsAndForgetsThemAtTheNextRun)
{
    wire::Result wide{1, {Cell::Integer(2)}};
    for (int axis = 1; axis <= 40; ++axis)
        wide.axes.push_back({Format("D%d", axis), 1});
    ASSERT_TRUE(OpenWith({{1, {Cell::Integer(1)}}, wide}));
    EXPECT_EQ(Property(QUERYPROP_ITEM_COUNT), 2);

    short column = 0;
    long number = 0;
    ASSERT_TRUE(m_query->FetchNext());
    EXPECT_TRUE(m_query->FindColumn("d40", &column) && column == 40);
    ExpectFailure(m_query->FetchNext(), 7, "There are no more rows.");
    EXPECT_TRUE(m_query->GetLong(1, &number, &m_isNull) && number == 2);
    EXPECT_TRUE(m_query->FetchFirst() && m_query->GetLong(1, &number, &m_isNull) && number == 1);

    ASSERT_TRUE(m_query->Execute("show 3"));
    ExpectFailure(m_query->GetLong(1, &number, &m_isNull), 7, "The description of the row could not be read.");
    ExpectFailure(m_query->FetchFirst(), 7, "There are no more rows.");
}

TEST_F(RemoteQuery, ReportsWhyARunFailed)
{
    ExpectFailure(Open(""), QUERYSTATUS_BAD_REQUEST, "The query has no command.");
    Bstr message;
    ExpectFailure(m_query->GetMessageBstr(message.Put()), 7, "The query has no valid statement.");

    m_probe.ScriptError("call X", "X is unknown.");
    CompWriteLong(SessionObject(), SESSPROP_VALUE, 5);
    ExpectFailure(Open("call X"), QUERYSTATUS_SERVER_ERROR, "X is unknown.");
    EXPECT_EQ(Host().TakeCalls(), (std::vector<std::string>{"SetIdle(0)", "SetIdle(1)"}));

    // A reason in nothing but blanks is no reason, and one longer than the buffer is kept as far as it goes (the
    // error stack cuts what it shows shorter still).
    const std::string longReason(20000, 'w');
    for (const auto& [said, kept] : {std::pair<std::string, std::string>{" \t\r\n", "The server reported an error."},
                                     {"", "The server reported an error."},
                                     {longReason, longReason.substr(0, 10239)}})
    {
        m_probe.ScriptError("call X", said);
        EXPECT_FALSE(Open("call X"));
        EXPECT_EQ(Property(QUERYPROP_STATUS), QUERYSTATUS_SERVER_ERROR);
        EXPECT_EQ(CompString(m_object.Get(), QUERYPROP_ERROR_CONTEXT), kept);
        const Errors errors = TakeErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_FALSE(errors[0].text.empty());
        EXPECT_TRUE(kept.starts_with(errors[0].text)) << errors[0].text;
    }

    NL_TestDropConnections();
    ExpectFailure(Open("show 1"), QUERYSTATUS_NO_CONNECTION, "There is no connection to the server.");
}

TEST_F(RemoteQuery, SpeaksTheCodePageOfItsConnection)
{
    for (const auto& [connection, sent] :
         {std::pair(PERSONAL_CONNECTION, "fetch '\x81'"), {REMOTE_CONNECTION, "fetch '\xfc'"}})
    {
        m_query.Reset();
        m_object.Reset();
        ASSERT_TRUE(Session().Close(FALSE) && Connect(connection) && Open("fetch '\xfc'"));
        EXPECT_EQ(m_probe.Sent().back(), sent);
        Bstr text;
        EXPECT_TRUE(m_query->GetTextBstr(1, text.Put(), &m_isNull));
        EXPECT_EQ(BstrText(text.Get()), "\xfc");
    }
}

TEST_F(RemoteQuery, CountsFromZeroForScripts)
{
    ASSERT_TRUE(OpenWith({{1, {Cell::Integer(4), Cell::Missing(Type::Integer)}, {{"TIME", 2, {"JAN", "FEB"}}}, true}}));
    const auto methods = QueryAs<IRemoteQueryAutomation>(HostFindClass(CLASSID_REMOTE_QUERY));
    IComponent* query = m_object.Get();
    EXPECT_EQ(methods->GetColumnType(query, 0), COLUMNTYPE_LONG);
    EXPECT_EQ(methods->FindColumn(query, MakeBstr("time").Get()), 0);
    EXPECT_EQ(methods->FindColumn(query, MakeBstr("other").Get()), -1);
    EXPECT_EQ(BstrText(Bstr(methods->GetColumnName(query, 0)).Get()), "TIME");
    EXPECT_EQ(methods->GetColumnAttributeA(query, 1), -1);

    VARIANT missing;
    Variant isNull;
    EXPECT_EQ(Variant::Adopt(methods->GetValue(query, 0, &isNull)).lVal, 4);
    EXPECT_TRUE(methods->SetOptionA(query, *MissingVariant(&missing)));
    EXPECT_EQ(methods->GetValue(query, 0, &isNull).vt, VT_EMPTY);
    EXPECT_TRUE(isNull.vt == VT_BOOL && isNull.boolVal == 1);
    EXPECT_EQ(BstrText(Bstr(methods->GetOutputLine(query, 0)).Get()), "FEB");

    EXPECT_TRUE(methods->Execute(query, Variant::Text("show 5")) && methods->Execute(query, missing));
    EXPECT_EQ(BstrText(Bstr(methods->GetMessageBstr(query)).Get()), "5");
}

TEST_F(RemoteQuery, FailsAReadOnlyForTheLayerAnswersThatMeanFailure)
{
    ASSERT_TRUE(OpenWith({{2, {Cell::Text("a\r\nb\nc"), Cell::Integer(1)}}}));
    Bstr text;
    EXPECT_TRUE(m_query->GetTextBstr(1, text.Put(), &m_isNull));
    EXPECT_EQ(BstrText(text.Get()), "a\r\nb\r\nc");

    // An answer that is neither of the two failures stands as a read, of what the layer wrote: here nothing.
    char buffer[20] = "stale";
    m_probe.FailCall(NL_TEST_GET_TEXT);
    EXPECT_TRUE(m_query->GetText(1, buffer, sizeof buffer, &m_isNull));
    EXPECT_STREQ(buffer, "");
    m_probe.FailCall(NL_TEST_GET_TEXT, 1, NL_BAD_HANDLE);
    ExpectFailure(m_query->GetText(1, buffer, sizeof buffer, &m_isNull), 7, "The text could not be read.");

    std::ranges::copy("stale", buffer);
    m_probe.FailCall(NL_TEST_GET_MESSAGE);
    EXPECT_TRUE(m_query->GetMessage(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "");
    m_probe.FailCall(NL_TEST_GET_MESSAGE, 1, NL_BAD_HANDLE);
    ExpectFailure(m_query->GetMessage(buffer, sizeof buffer), 7, "The query has no valid statement.");

    // The seeks fail with no word for an answer that has none.
    m_probe.FailCall(NL_TEST_SEEK);
    EXPECT_FALSE(m_query->SetOptionA(0));
    m_probe.FailCall(NL_TEST_SEEK, 1, NL_END_OF_ROWS);
    EXPECT_FALSE(m_query->SetOptionB(0));
    EXPECT_EQ(Property(QUERYPROP_STATUS), QUERYSTATUS_OK);
    EXPECT_EQ(TakeErrors(), Errors{});
}

TEST_F(RemoteQuery, CountsTheValuesOfARowWhoseNameCannotBeRead)
{
    ASSERT_TRUE(OpenWith({{1, {Cell::Integer(1)}},
                          {3, {Cell::Integer(1), Cell::Integer(2), Cell::Integer(3)}, {{"TIME", 1, {"JAN"}}}}}));
    EXPECT_EQ(Property(QUERYPROP_VALUE_COUNT), 1);
    m_probe.FailCall(NL_TEST_GET_NAME);
    ExpectFailure(m_query->FetchNext(), 7, "The row has no such column or line.");
    EXPECT_EQ(Property(QUERYPROP_ROW), 2);
    EXPECT_EQ(Property(QUERYPROP_VALUE_COUNT), 3);
}
