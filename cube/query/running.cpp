#include "cube/host_busy.h"
#include "cube/query/query_part.h"
#include "framework/properties.h"
#include "include/vnsrv.h"
#include "support/text.h"

namespace
{
constexpr int TITLE_SIZE = 255;

// The property is typed as a flag, but holds the number.
BOOL StoreLineCount(IComponent* query, int lines)
{
    PropValue count = BoolProp(false);
    count.value.boolVal = static_cast<short>(lines);
    return query->SetById(ITEM_PROPERTY, QUERYPROP_ROW_VALUE, &count);
}
} // namespace

CRemoteQueryPart::~CRemoteQueryPart()
{
    if (m_statement)
        NL_QueryClose(m_statement);
}

BOOL CRemoteQueryPart::Execute(const char* command)
{
    return Guarded(13351, [&] {
        if (!CompSetString(&Owner(), QUERYPROP_COMMAND, TextOrEmpty(command)))
            return Operation([&] { return BadRequest(MSG_QUERY_CANNOT_STORE); });
        return Run();
    });
}

BOOL CRemoteQueryPart::Run()
{
    const HostBusy busy(CompLong(&Owner(), QUERYPROP_SESSION) != 0);
    return TextOperation(13350, [&] {
        ResetResults();
        return RunStatement();
    });
}

void CRemoteQueryPart::ResetResults()
{
    IComponent* query = &Owner();
    m_row = 0;
    ForgetColumnNames();
    for (const PropId count : {QUERYPROP_ROW, QUERYPROP_ITEM_COUNT, QUERYPROP_COLUMN_COUNT, QUERYPROP_VALUE_COUNT})
        CompWriteShort(query, count, 0);
    CompSetString(query, QUERYPROP_ROW_TEXT, "");
    StoreLineCount(query, 0);
    UpdateStatus();
}

bool CRemoteQueryPart::RunStatement()
{
    std::string command;
    if (!CompGetString(&Owner(), QUERYPROP_COMMAND, command))
        return BadRequest(MSG_QUERY_CANNOT_READ_COMMAND);
    if (command.empty())
        return BadRequest(MSG_QUERY_EMPTY_COMMAND);
    if (!OpenStatement(std::move(command)))
        return false;
    if (const short answer = NL_QueryExecute(m_statement); answer != NL_OK)
        return FailWith(static_cast<short>(answer + 1));

    const int rows = NL_QueryGetResultCount(m_statement);
    if (rows == NL_FAILURE)
        return BadRequest(MSG_QUERY_BAD_STATEMENT);
    if (!CompWriteShort(&Owner(), QUERYPROP_ITEM_COUNT, static_cast<short>(rows)))
        return BadRequest(MSG_QUERY_NO_ROW_COUNT);
    return rows == 0 || Fetch(1);
}

bool CRemoteQueryPart::OpenStatement(std::string command)
{
    if (!m_connection)
        m_connection = DM_GetServerHandle();
    if (!m_connection)
        return FailWith(QUERYSTATUS_NO_CONNECTION);
    if (!CloseStatement())
        return false;

    if (UsesOem())
        CharToOemA(command.data(), command.data());
    m_statement = NL_QueryOpen(m_connection, command.c_str());
    return m_statement || FailWith(QUERYSTATUS_NO_CONNECTION);
}

bool CRemoteQueryPart::CloseStatement()
{
    const short answer = m_statement ? NL_QueryClose(std::exchange(m_statement, 0)) : NL_OK;
    return answer == NL_OK || CallFailed(answer == NL_REFUSED ? MSG_QUERY_CANNOT_CLOSE : MSG_QUERY_BAD_STATEMENT);
}

BOOL CRemoteQueryPart::FetchFirst()
{
    return Operation([&] { return Fetch(1); });
}

BOOL CRemoteQueryPart::FetchNext()
{
    return Operation([&] {
        short row = 0;
        if (!CompReadShort(&Owner(), QUERYPROP_ROW, &row))
            return BadRequest(MSG_QUERY_CANNOT_READ_ROW);
        return Fetch(static_cast<WORD>(row) + 1);
    });
}

bool CRemoteQueryPart::Fetch(int row)
{
    short rows = 0;
    if (!CompReadShort(&Owner(), QUERYPROP_ITEM_COUNT, &rows))
        return BadRequest(MSG_QUERY_NO_ROW_COUNT);
    if (static_cast<WORD>(rows) < row)
        return CallFailed(MSG_QUERY_NO_MORE_ROWS);

    m_row = NL_QueryGetResult(m_statement, row);
    if (!m_row)
        return CallFailed(MSG_QUERY_BAD_STATEMENT);
    if (!CompWriteShort(&Owner(), QUERYPROP_ROW, static_cast<short>(row)))
        return BadRequest(MSG_QUERY_CANNOT_STORE);
    return DescribeRow();
}

bool CRemoteQueryPart::DescribeRow()
{
    IComponent* query = &Owner();
    char title[TITLE_SIZE + 1] = {};
    if (NL_ResultGetTitle(m_row, title, TITLE_SIZE) != NL_OK)
        return BadRequest(MSG_QUERY_BAD_ROW);
    FromServer(title);
    if (!CompSetString(query, QUERYPROP_ROW_TEXT, title))
        return BadRequest(MSG_QUERY_CANNOT_STORE_TITLE);
    if (!StoreLineCount(query, NL_GetOutputLineCount(m_row)))
        return BadRequest(MSG_QUERY_CANNOT_STORE_LINE_COUNT);
    // The values are counted even when a name could not be read, so that the count is this row's.
    const bool named = KeepColumnNames();
    const int values = NL_ResultGetColumnCount(m_row);
    if (values == NL_FAILURE)
        return CallFailed(MSG_QUERY_BAD_ROW);
    const bool counted = CompWriteShort(query, QUERYPROP_VALUE_COUNT, static_cast<short>(values)) ||
                         BadRequest(MSG_QUERY_CANNOT_STORE_VALUE_COUNT);
    return named && counted;
}

bool CRemoteQueryPart::KeepColumnNames()
{
    ForgetColumnNames();
    const int names = NL_ResultGetNameCount(m_row);
    CompWriteShort(&Owner(), QUERYPROP_COLUMN_COUNT, static_cast<short>(names));
    if (names == NL_FAILURE)
        return CallFailed(MSG_QUERY_BAD_ROW);

    for (int column = 1; column <= names; ++column)
    {
        // A name that is too long is kept as far as it fits.
        char name[COLUMN_NAME_SIZE] = {};
        CheckLabelRead(NL_ResultGetName(m_row, column, name, COLUMN_NAME_SIZE), name);
        m_columnNames.emplace_back(name);
    }
    return m_status == QUERYSTATUS_OK;
}

// Only a bad handle and, where given, the end of the values have a message of their own; any other answer but
// success fails with the status as it was.
bool CRemoteQueryPart::CheckSeek(short answer, bool endHasMessage)
{
    if (answer == NL_BAD_HANDLE)
        return CallFailed(MSG_QUERY_BAD_COLUMN);
    if (answer == NL_END_OF_ROWS && endHasMessage)
        return CallFailed(MSG_QUERY_NO_MORE_VALUES);
    return answer == NL_OK;
}

BOOL CRemoteQueryPart::SetOptionA(short value)
{
    return Operation([&] { return CheckSeek(NL_ResultSeekB(m_row, value), true); });
}

BOOL CRemoteQueryPart::SetOptionB(short value)
{
    return Operation([&] { return CheckSeek(NL_ResultSeekA(m_row, value), false); });
}
