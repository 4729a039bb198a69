#include "sheet/session/component_client.h"

#include "framework/framework.h"
#include "include/cube/remote_query.h"
#include "include/cube/session.h"
#include "sheet/excel/excel_session.h"
#include "sheet/query/query_doc.h"
#include "support/ole_values.h"

namespace
{

// Result column types of the server.
constexpr short COLUMN_BOOL = 0;
constexpr short COLUMN_DATE = 1;
constexpr short COLUMN_ID = 2;
constexpr short COLUMN_LONG = 4;
constexpr short COLUMN_FLOAT = 5;
constexpr short COLUMN_DOUBLE = 6;
constexpr short COLUMN_TEXT = 7;

// Excel counts days from 1, the server from 0.
constexpr double EXCEL_DAY_OFFSET = 1;

short InterfaceColumn(int column)
{
    return static_cast<short>(column + 1);
}

void ShowHostErrors()
{
    if (IRarizaDervices* services = HostServices())
        services->ShowErrors();
}

ComPtr<IDatabaseSession> CurrentDatabaseSession()
{
    IEnvironment* environment = HostEnvironment();
    IComponent* current = nullptr;
    if (!environment || !environment->GetCurrentDatabase(&current))
        return nullptr;
    return QueryAs<IDatabaseSession>(current);
}

void SetNumber(XLOPER& value, double number)
{
    value.xltype = xltypeNum;
    value.val.num = number;
}

// What a reader of a column answers: whether it worked, and the value unless it is missing.
struct Reading
{
    bool ok = false;
    bool isNull = true;
};

template <class Value, class Reader>
Reading ReadColumn(Reader reader, Value& value)
{
    BOOL isNull = TRUE;
    const bool ok = reader(&value, &isNull) != FALSE;
    return {ok, isNull != FALSE};
}

} // namespace

BOOL CComponentClient::RunServerCommand(CQueryDoc& document, std::string_view text)
{
    const std::string command(text);
    if (document.resultQuery && document.resultQuery->Execute(command.c_str()))
        return TRUE;
    if (!document.resultQuery)
    {
        const ComPtr<IDatabaseSession> session = CurrentDatabaseSession();
        if (session && session->OpenQuery(command.c_str(), document.resultComponent.Put()) && document.resultComponent)
        {
            document.resultQuery = QueryAs<IRemoteQuery>(document.resultComponent.Get());
            if (document.resultQuery)
                return TRUE;
        }
    }
    ReleaseResult(document);
    ShowHostErrors();
    return FALSE;
}

void CComponentClient::ReleaseResult(CQueryDoc& document)
{
    document.resultQuery.Reset();
    document.resultComponent.Reset();
}

BOOL CComponentClient::FetchCommandResult(CQueryDoc& document, int& flag, std::string& message)
{
    flag = 0;
    message.clear();
    IRemoteQuery* query = document.resultQuery.Get();
    if (!query || !query->FetchFirst())
        return FALSE;
    short answer = 0;
    BOOL isNull = TRUE;
    if (!query->GetBool(1, &answer, &isNull) || isNull)
        return FALSE;
    flag = answer;
    BSTR text = nullptr;
    isNull = TRUE;
    if (query->GetTextBstr(2, &text, &isNull) && !isNull)
        message = BstrText(text);
    const Bstr owned(text);
    return TRUE;
}

BOOL CComponentClient::CheckCommandResult(CQueryDoc& document)
{
    int flag = 0;
    std::string message;
    BOOL answer = TRUE;
    if (FetchCommandResult(document, flag, message) && flag == 0)
    {
        if (!message.empty())
            CExcelSession::ReportText(message);
        answer = FALSE;
    }
    ReleaseResult(document);
    return answer;
}

BOOL CComponentClient::RewindResult(CQueryDoc& document, int skip)
{
    IRemoteQuery* query = document.resultQuery.Get();
    if (!query)
        return FALSE;
    query->FetchFirst();
    for (int step = 0; step < skip; ++step)
        query->FetchNext();
    document.resultPosition = 0;
    return TRUE;
}

BOOL CComponentClient::SeekResultRow(CQueryDoc& document, unsigned position)
{
    IRemoteQuery* query = document.resultQuery.Get();
    if (!query)
        return FALSE;
    if (static_cast<unsigned long>(document.resultPosition) > position)
    {
        if (!query->SetOptionB(0))
            return FALSE;
        document.resultPosition = 0;
    }
    while (static_cast<unsigned long>(document.resultPosition) < position)
    {
        if (!query->SetOptionA(0))
        {
            ShowHostErrors();
            return FALSE;
        }
        ++document.resultPosition;
    }
    return TRUE;
}

BOOL CComponentClient::ReadResultValue(CQueryDoc& document, int column, DataCell& out, CountedTextStore& texts)
{
    out.value = document.naText;
    IRemoteQuery* query = document.resultQuery.Get();
    if (!query)
        return FALSE;
    const short at = InterfaceColumn(column);
    short type = -1;
    if (!query->GetColumnType(at, &type))
    {
        ShowHostErrors();
        return FALSE;
    }
    out.valueKind = type;

    Reading reading{true, true};
    XLOPER value{};
    std::string text;
    switch (type)
    {
    case COLUMN_BOOL:
    {
        short answer = 0;
        reading = ReadColumn([&](short* v, BOOL* n) { return query->GetBool(at, v, n); }, answer);
        value.xltype = xltypeBool;
        value.val.xbool = answer != 0;
        break;
    }
    case COLUMN_DATE:
    {
        long day = 0;
        reading = ReadColumn([&](long* v, BOOL* n) { return query->GetDate(at, v, n); }, day);
        SetNumber(value, day + EXCEL_DAY_OFFSET);
        break;
    }
    case COLUMN_LONG:
    {
        long number = 0;
        reading = ReadColumn([&](long* v, BOOL* n) { return query->GetLong(at, v, n); }, number);
        SetNumber(value, number);
        break;
    }
    case COLUMN_FLOAT:
    {
        float number = 0;
        reading = ReadColumn([&](float* v, BOOL* n) { return query->GetFloat(at, v, n); }, number);
        SetNumber(value, number);
        break;
    }
    case COLUMN_DOUBLE:
    {
        double number = 0;
        reading = ReadColumn([&](double* v, BOOL* n) { return query->GetDouble(at, v, n); }, number);
        SetNumber(value, number);
        break;
    }
    case COLUMN_ID:
    case COLUMN_TEXT:
    {
        BSTR read = nullptr;
        reading = ReadColumn(
            [&](BSTR* v, BOOL* n) {
                return type == COLUMN_ID ? query->GetIdBstr(at, v, n) : query->GetTextBstr(at, v, n);
            },
            read);
        const Bstr owned(read);
        text = BstrText(read);
        value.xltype = xltypeStr;
        break;
    }
    default:
        return TRUE;
    }

    if (!reading.ok)
    {
        ShowHostErrors();
        return FALSE;
    }
    if (reading.isNull)
        return TRUE;
    if (value.xltype == xltypeStr)
    {
        value.val.str = texts.Add(text);
        if (!value.val.str)
            return FALSE;
    }
    out.value = value;
    return TRUE;
}

BOOL CComponentClient::ReadResultText(CQueryDoc& document, int column, std::string& out)
{
    out.clear();
    IRemoteQuery* query = document.resultQuery.Get();
    BSTR text = nullptr;
    // The text of the current answer row is its first output line, so the column goes to the server as it is.
    if (!query || !query->GetOutputLine(static_cast<short>(column), &text))
        return FALSE;
    const Bstr owned(text);
    out = BstrText(text);
    return TRUE;
}

short CComponentClient::ResultColumnCount(CQueryDoc& document)
{
    short count = 0;
    return document.resultComponent && CompReadShort(document.resultComponent.Get(), QUERYPROP_COLUMN_COUNT, &count)
               ? count
               : 0;
}

short CComponentClient::ResultValueCount(CQueryDoc& document)
{
    short count = 0;
    return document.resultComponent && CompReadShort(document.resultComponent.Get(), QUERYPROP_VALUE_COUNT, &count)
               ? count
               : 0;
}

long CComponentClient::ResultMemberCount(CQueryDoc& document, int column)
{
    long count = 0;
    if (!document.resultQuery || !document.resultQuery->GetColumnAttributeA(InterfaceColumn(column), &count))
    {
        ShowHostErrors();
        return 0;
    }
    return count;
}

long CComponentClient::ResultCellCount(CQueryDoc& document)
{
    long cells = 1;
    const short columns = ResultColumnCount(document);
    for (int column = 0; column < columns; ++column)
        cells *= ResultMemberCount(document, column);
    return cells;
}
