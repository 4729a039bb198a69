// What the services add to a large reply, against reading it straight from the network layer.
#include <cstdlib>

#include "bench/ratios.h"
#include "include/vnsrv.h"
#include "standins/vnwire/vnwire.h"
#include "support/text.h"
#include "tests/server_fixture/test_server.h"

namespace
{

constexpr int ROWS = 12500;
constexpr int COLUMNS = 4;
constexpr char FETCH[] = "fetch AMOUNT PIECES NOTE ITEM using <ITEM>";

std::string MixedDatabase()
{
    std::string members, amounts, pieces, notes;
    for (int row = 0; row < ROWS; ++row)
    {
        members += Format("  member 'ITEM%d'\n", row);
        amounts += Format(" %d.5", row);
        pieces += Format(" %d", row);
        notes += Format(" 'A note on item %d'", row);
    }
    return "database 'Mixed'\ndimension ITEM text 'Item'\n" + members + "variable AMOUNT decimal 'Amount' ITEM\n  row" +
           amounts + "\nvariable PIECES integer 'Pieces' ITEM\n  row" + pieces +
           "\nvariable NOTE text 'Note' ITEM\n  row" + notes + '\n';
}

void Require(bool condition)
{
    if (!condition)
    {
        std::puts("The reply did not have all its items.");
        std::exit(1);
    }
}

void ReadFromLayer(NL_HANDLE connection)
{
    const NL_HANDLE query = NL_QueryOpen(connection, FETCH);
    NL_QueryExecute(query);
    const NL_HANDLE result = NL_QueryGetResult(query, 1);
    int items = 0;
    char text[64];
    do
    {
        for (int column = 1, columns = NL_ResultGetColumnCount(result); column <= columns; ++column, ++items)
        {
            const short type = NL_ResultGetColumnType(result, column);
            if (type == NLTYPE_TEXT)
                NL_ResultGetText(result, column, text, NL_ResultGetValueLength(result, column) + 1);
            else
                NL_ResultGetDouble(result, column);
        }
    } while (NL_ResultSeekB(result, 0) == NL_OK);
    NL_QueryClose(query);
    Require(items == ROWS * COLUMNS);
}

void ReadThroughServices(DM_HANDLE database, DM_HANDLE script, DM_HANDLE task)
{
    const dm::OwnedHandle transmission(DM_XmitCreate(database, script, nullptr, task));
    const DM_HANDLE values = DM_ResponseGetData(DM_XmitGetResponse(transmission.Get()));
    Require(DM_DataListGetCount(values) == ROWS * COLUMNS);
    char text[64];
    for (LONG index = 0; index < ROWS * COLUMNS; ++index)
    {
        DM_DATA value;
        DM_DataListGetNth(values, index, &value);
        if (DM_IsDataText(value))
            DM_TextExtractStr(DM_DataToHandle(value), 0, -1, text, sizeof text);
    }
}

} // namespace

int main()
{
    const TestServer server;
    const OwnedWindow window(CreateWindowA("Static", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
    const DM_HANDLE task = DM_TaskRegister(1, window.Get());
    const DM_HANDLE database = DM_DBRegister(task, 0, 0, "", nullptr, nullptr, VDMCONNECT_PERSONAL, 1);
    DM_DFAttach(database, server.AddDatabase("MIXED", MixedDatabase()).c_str(), nullptr, nullptr, 0);
    const DM_HANDLE script = DM_TextCreate(FETCH, 0, task);

    // On a busy machine the ratio of neighbouring samples itself moves for some seconds at a time, though both sides
    // slow alike from moment to moment: over one minute of samples the single ratios lay from 1.73 to 2.11 between
    // their quartiles, the medians of its 4-second stretches from 1.78 to 2.06, those of its 12-second ones from 1.82
    // to 2.00. Sampling four times as long lets the median settle.
    const double servicesToLayer = RatioPerRunInTurn(
        [&] { return Seconds([&] { ReadThroughServices(database, script, task); }); },
        [] { return Seconds([] { ReadFromLayer(DM_GetServerHandle()); }); }, 4 * LEAST_SAMPLING_SECONDS);
    Ratios ratios;
    ratios.Report("services_reply_over_network_layer", servicesToLayer, 3);
    return ratios.ExitCode();
}
