#include "tests/services/services_fixture.h"

#include "standins/vnpool/testing.h"
#include "standins/vnvalue/vnvalue.h"
#include "support/text.h"

TaskTest::TaskTest()
    : window(CreateWindowA("Static", "Host", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr)),
      task(DM_TaskRegister(1, window.Get()))
{
}

TaskTest::~TaskTest()
{
    EXPECT_EQ(TakeErrors(), Errors{});
    EXPECT_EQ(DM_TaskDeregister(task), 0);
    EXPECT_EQ(Heap_TestLiveCount(), 0);
}

DM_HANDLE TaskTest::Register(const char* connectText, int kind, const char* name)
{
    return DM_DBRegister(task, 0, 0, connectText, name, nullptr, kind, 1);
}

void ConnectedTest::SetUp()
{
    database = Register();
    ASSERT_NE(database, 0u) << testing::PrintToString(TakeErrors());
    probe.Reset();
}

DM_HANDLE ConnectedTest::Send(const std::string& text) const
{
    const dm::OwnedHandle script(Text(text));
    return DM_XmitCreate(database, script.Get(), nullptr, task);
}

Lines ConnectedTest::Ask(const std::string& text) const
{
    const dm::OwnedHandle transmission(Send(text));
    return transmission ? ValuesOf(DM_ResponseGetData(DM_XmitGetResponse(transmission.Get()))) : Lines{"failed"};
}

DM_HANDLE ConnectedTest::AttachDemo(const std::string& options) const
{
    return DM_DFAttach(database, (server.DemoPath() + options).c_str(), nullptr, nullptr, 0);
}

Lines LinesOf(DM_HANDLE text)
{
    Lines lines;
    for (LONG index = 0; text != 0 && index < DM_TextGetCount(text); ++index)
    {
        std::vector<char> line(DM_TextGetLength(text, index, 1));
        DM_TextExtractStr(text, index, 1, line.data(), line.size());
        lines.push_back(line.data());
    }
    return lines;
}

std::string Describe(DM_DATA value)
{
    switch (DM_PDataGetDataClass(&value))
    {
    case DM_DATACLASS_LONG:
        return std::to_string(DM_DataToLong(value));
    case DM_DATACLASS_DOUBLE:
        return Format("%.1f", value.AsDouble());
    case DM_DATACLASS_NA:
        return value.Tag() == DM_NAN_FILL ? "fill" : "NA";
    }
    std::string text;
    for (const std::string& line : LinesOf(DM_DataToHandle(value)))
        text += (text.empty() ? "" : "|") + line;
    return text;
}

Lines ValuesOf(DM_HANDLE dataList)
{
    Lines values;
    for (LONG index = 0; dataList != 0 && index < DM_DataListGetCount(dataList); ++index)
    {
        DM_DATA value{};
        DM_DataListGetNth(dataList, index, &value);
        values.push_back(Describe(value));
    }
    return values;
}

wire::Reply ReplyOf(const std::vector<std::vector<wire::Cell>>& rows)
{
    wire::Reply reply;
    for (const std::vector<wire::Cell>& row : rows)
        reply.results.push_back({static_cast<uint32_t>(row.size()), row});
    return reply;
}
