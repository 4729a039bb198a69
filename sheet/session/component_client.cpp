/*
 * Runs command text on a query document's remote query and turns the answer into Excel values,
 * texts and counts. A run reuses the query the document holds, or opens one through the current
 * database session. The caller then reads a hook's single answer row, or walks the data:
 * RewindResult picks the result set, SeekResultRow moves to a cell, and the Read methods take
 * values there. RewindResult has to come before the first SeekResultRow of a run, since a run does
 * not itself set resultPosition.
 */
#include "sheet/session/component_client.h"

#include "framework/framework.h"
#include "include/cube/remote_query.h"
#include "include/cube/session.h"
#include "sheet/excel/dialogs.h"
#include "sheet/query/query_doc.h"
#include "standins/vnfault/vnfault.h"
#include "support/ole_values.h"

namespace
{

// A command hook answers one row: whether to go on, and a text for the user.
constexpr short HOOK_FLAG_COLUMN = 1;
constexpr short HOOK_MESSAGE_COLUMN = 2;

void ShowHostErrors()
{
    if (IRarizaDervices* const services = HostServices())
        services->ShowErrors();
}

short InterfaceColumn(int column)
{
    return static_cast<short>(column + 1);
}

// A program that answers no row is no error: what the failed fetch put on the error stack would otherwise be shown
// with the next, unrelated report.
bool FetchAnswerRow(IRemoteQuery& query)
{
    // Only errors above the count taken here are popped: with 2 on the stack before and 3 after
    // the failed fetch, one pop restores the 2 that were already waiting.
    const short before = EH_GetNumErrors();
    if (query.FetchFirst())
        return true;
    while (EH_GetNumErrors() > before)
        EH_StackPop(nullptr);
    return false;
}

// Reads one typed value; false when the reader fails. A missing value leaves `out` alone.
BOOL ReadTyped(IRemoteQuery& query, short type, short column, XLOPER& out, CountedTextStore& texts)
{
    // Both lambdas capture isNull by reference and run after the getter has filled it, because &&
    // evaluates the getter first.
    BOOL isNull = FALSE;
    const auto number = [&](double value) {
        if (!isNull)
            out = {{.num = value}, xltypeNum};
        return TRUE;
    };
    const auto text = [&](const Bstr& value) {
        if (isNull)
            return TRUE;
        char* const stored = texts.Add(BstrText(value.Get()));
        if (!stored)
            return FALSE;
        out = {{.str = stored}, xltypeStr};
        return TRUE;
    };
    switch (type)
    {
    case COLUMNTYPE_BOOL:
    {
        short value = 0;
        if (!query.GetBool(column, &value, &isNull))
            return FALSE;
        if (!isNull)
            out = {{.xbool = static_cast<WORD>(value != 0)}, xltypeBool};
        return TRUE;
    }
    case COLUMNTYPE_DATE:
    {
        // Excel counts its days from one day later.
        long day = 0;
        // The sum is made in double, so day 100 becomes 101.0 and the largest long cannot
        // overflow.
        return query.GetDate(column, &day, &isNull) && number(day + 1.0);
    }
    case COLUMNTYPE_LONG:
    {
        long value = 0;
        return query.GetLong(column, &value, &isNull) && number(value);
    }
    case COLUMNTYPE_FLOAT:
    {
        float value = 0;
        return query.GetFloat(column, &value, &isNull) && number(value);
    }
    case COLUMNTYPE_DOUBLE:
    {
        double value = 0;
        return query.GetDouble(column, &value, &isNull) && number(value);
    }
    case COLUMNTYPE_ID:
    {
        Bstr value;
        return query.GetIdBstr(column, value.Put(), &isNull) && text(value);
    }
    case COLUMNTYPE_TEXT:
    {
        Bstr value;
        return query.GetTextBstr(column, value.Put(), &isNull) && text(value);
    }
    default:
        return TRUE;
    }
}

} // namespace

// A held query gets one Execute; if that fails, no new query is opened in the same call. Only a
// document without a query goes through OpenQuery, which receives the command itself, so no
// separate Execute follows.
BOOL CComponentClient::RunServerCommand(CQueryDoc& document, std::string_view text)
{
    const std::string command(text);
    if (document.resultQuery && document.resultQuery->Execute(command.c_str()))
        return TRUE;

    if (!document.resultQuery)
    {
        IEnvironment* const environment = HostEnvironment();
        IComponent* current = nullptr;
        const ComPtr<IDatabaseSession> session =
            environment && environment->GetCurrentDatabase(&current) ? QueryAs<IDatabaseSession>(current) : nullptr;
        if (session && session->OpenQuery(command.c_str(), document.resultComponent.Put()) && document.resultComponent)
        {
            document.resultQuery = QueryAs<IRemoteQuery>(document.resultComponent.Get());
            if (document.resultQuery)
                return TRUE;
        }
    }
    // The next run starts on a fresh remote query.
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
    IRemoteQuery* const query = document.resultQuery.Get();
    if (!query || !FetchAnswerRow(*query))
        return FALSE;
    short value = 0;
    BOOL isNull = FALSE;
    // A null flag counts as no answer at all, whereas a missing message still lets the flag
    // through with an empty text.
    if (!query->GetBool(HOOK_FLAG_COLUMN, &value, &isNull) || isNull)
        return FALSE;
    flag = value;
    Bstr text;
    if (query->GetTextBstr(HOOK_MESSAGE_COLUMN, text.Put(), &isNull) && !isNull)
        message = BstrText(text.Get());
    return TRUE;
}

BOOL CComponentClient::CheckCommandResult(CQueryDoc& document)
{
    int flag = 0;
    std::string message;
    BOOL answer = TRUE;
    // Only a row that was read and holds a zero flag refuses. A hook that gives no row, or a null
    // flag, leaves answer at TRUE.
    if (FetchCommandResult(document, flag, message) && !flag)
    {
        if (!message.empty())
            ReportText(message);
        answer = FALSE;
    }
    ReleaseResult(document);
    return answer;
}

BOOL CComponentClient::RewindResult(CQueryDoc& document, int skip)
{
    IRemoteQuery* const query = document.resultQuery.Get();
    if (!query)
        return FALSE;
    // With skip 2, FetchNext runs twice after the first set is fetched, which leads to the third
    // set; position 0 is then that set's first cell.
    query->FetchFirst();
    for (int set = 0; set < skip; ++set)
        query->FetchNext();
    document.resultPosition = 0;
    return TRUE;
}

BOOL CComponentClient::SeekResultRow(CQueryDoc& document, unsigned position)
{
    IRemoteQuery* const query = document.resultQuery.Get();
    if (!query)
        return FALSE;
    // The cursor only steps forward; going back starts again from the first cell.
    if (static_cast<unsigned>(document.resultPosition) > position)
    {
        if (!query->SetOptionB(0))
            return FALSE;
        document.resultPosition = 0;
    }
    // From position 5 to 7 takes two steps; from 5 to 3 the reset above sets 0 and three steps
    // follow. The count rises only after a step has succeeded, so after a failure it still matches
    // the steps made.
    while (static_cast<unsigned>(document.resultPosition) < position)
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
    // Set before anything can fail, so an early return, or a null that ReadTyped skips, leaves the
    // NA text. valueKind becomes the column's type before the value is read, so a missing value
    // still carries that type.
    out.value = document.naText;
    out.valueKind = VALUEKIND_UNKNOWN;
    IRemoteQuery* const query = document.resultQuery.Get();
    short type = 0;
    if (!query || !query->GetColumnType(InterfaceColumn(column), &type))
        return FALSE;
    out.valueKind = type;
    if (!ReadTyped(*query, type, InterfaceColumn(column), out.value, texts))
    {
        out.value = document.naText;
        ShowHostErrors();
        return FALSE;
    }
    return TRUE;
}

BOOL CComponentClient::ReadResultText(CQueryDoc& document, int column, std::string& out)
{
    out.clear();
    IRemoteQuery* const query = document.resultQuery.Get();
    Bstr text;
    // The member's text is an output line of the current cell, and lines count as given.
    if (!query || !query->GetOutputLine(static_cast<short>(column), text.Put()))
        return FALSE;
    out = BstrText(text.Get());
    return TRUE;
}

short CComponentClient::ResultColumnCount(CQueryDoc& document)
{
    return document.resultComponent ? CompShort(document.resultComponent.Get(), QUERYPROP_COLUMN_COUNT) : 0;
}

short CComponentClient::ResultValueCount(CQueryDoc& document)
{
    return document.resultComponent ? CompShort(document.resultComponent.Get(), QUERYPROP_VALUE_COUNT) : 0;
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
    // Starts at 1 as the neutral factor: columns of 3, 4 and 5 members give 60. With no columns
    // the loop does not run and the result is 1.
    long cells = 1;
    const short columns = ResultColumnCount(document);
    for (int column = 0; column < columns; ++column)
        cells = CountProduct(cells, ResultMemberCount(document, column));
    return cells;
}
