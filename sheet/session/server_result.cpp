/*
 * Runs command text on a remote query of the host's current database and reads the answer cell by
 * cell. Run opens the query the first time and executes later texts on the same one; when either
 * fails, both interfaces are released and the next run opens anew. Rewind sets the position to 0,
 * so it belongs between a run and the first SeekRow, and SeekRow comes before the reads, which
 * take whatever cell the cursor stands on. The hook methods need no rewind, as they fetch their
 * one row themselves.
 */
#include "sheet/session/server_result.h"

#include <utility>

#include "framework/framework.h"
#include "include/cube/remote_query.h"
#include "include/cube/session.h"
#include "sheet/base/excel/dialogs.h"
#include "sheet/session/data_cell.h"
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
    const short before = EH_GetNumErrors();
    if (query.FetchFirst())
        return true;
    // Pops just the errors above the count taken beforehand: with 2 before the fetch and 3 after
    // it, one goes and the older two stay for their own report.
    while (EH_GetNumErrors() > before)
        EH_StackPop(nullptr);
    return false;
}

// The query's typed readers share this shape, so a null is handled in one place for the numeric
// types.
template <class Value>
using Reader = BOOL (STDMETHODCALLTYPE IRemoteQuery::*)(short column, Value* value, BOOL* isNull);

// Hands a value that is there to `store`; false when the reader or the store fails.
template <class Value, class Store>
BOOL ReadColumn(IRemoteQuery& query, Reader<Value> reader, short column, Store store)
{
    Value value{};
    BOOL isNull = FALSE;
    // A null is a success that skips `store`, which leaves the caller's missing value standing.
    return (query.*reader)(column, &value, &isNull) && (isNull || store(value));
}

// A text goes into `texts`; false when the reader fails or the store is full.
BOOL ReadTextColumn(IRemoteQuery& query, Reader<BSTR> reader, short column, XLOPER& out, CountedTextStore& texts)
{
    Bstr value;
    BOOL isNull = FALSE;
    if (!(query.*reader)(column, value.Put(), &isNull))
        return FALSE;
    if (isNull)
        return TRUE;
    // `out` is written only once the store has taken the text. It then holds a bare pointer into
    // `texts`, so the cell must not outlive that store.
    char* const stored = texts.Add(BstrText(value.Get()));
    if (!stored)
        return FALSE;
    out = {{.str = stored}, xltypeStr};
    return TRUE;
}

// Reads one typed value; false when the reader fails. A missing value leaves `out` alone.
BOOL ReadTyped(IRemoteQuery& query, short type, short column, XLOPER& out, CountedTextStore& texts)
{
    // Excel's number type is a double, so long, float and date values are all widened here.
    const auto number = [&out](double value) {
        out = {{.num = value}, xltypeNum};
        return true;
    };
    switch (type)
    {
    case COLUMNTYPE_BOOL:
        return ReadColumn<short>(query, &IRemoteQuery::GetBool, column, [&out](short value) {
            // Whatever is not 0 becomes 1: a boolean that arrives as -1 is stored as 1.
            out = {{.xbool = static_cast<WORD>(value != 0)}, xltypeBool};
            return true;
        });
    // Day 0 gives 1.0. The 1.0 makes the sum a double, so even the largest long does not overflow.
    case COLUMNTYPE_DATE:
        // Excel counts its days from one day later.
        return ReadColumn<long>(query, &IRemoteQuery::GetDate, column, [&](long day) { return number(day + 1.0); });
    case COLUMNTYPE_LONG:
        return ReadColumn<long>(query, &IRemoteQuery::GetLong, column, number);
    case COLUMNTYPE_FLOAT:
        return ReadColumn<float>(query, &IRemoteQuery::GetFloat, column, number);
    case COLUMNTYPE_DOUBLE:
        return ReadColumn<double>(query, &IRemoteQuery::GetDouble, column, number);
    case COLUMNTYPE_ID:
        return ReadTextColumn(query, &IRemoteQuery::GetIdBstr, column, out, texts);
    case COLUMNTYPE_TEXT:
        return ReadTextColumn(query, &IRemoteQuery::GetTextBstr, column, out, texts);
    default:
        // A type without a reader is no failure: the cell keeps its missing value and no error is
        // shown.
        return TRUE;
    }
}

} // namespace

ServerResult::ServerResult() = default;

ServerResult::ServerResult(ServerResult&& other) noexcept
    : m_component(std::move(other.m_component)), m_query(std::move(other.m_query)),
      m_position(std::exchange(other.m_position, 0))
{
}

ServerResult& ServerResult::operator=(ServerResult&& other) noexcept
{
    if (this != &other)
    {
        // The old interfaces go before the new ones come in. Without the self test, assigning a
        // result to itself would release the very query it is meant to keep.
        Release();
        m_component = std::move(other.m_component);
        m_query = std::move(other.m_query);
        m_position = std::exchange(other.m_position, 0);
    }
    return *this;
}

ServerResult::~ServerResult()
{
    Release();
}

BOOL ServerResult::Run(std::string_view text)
{
    // A string_view need not end in a null character, which the interface's C string needs.
    const std::string command(text);
    if (m_query ? m_query->Execute(command.c_str()) : Open(command))
        return TRUE;
    // The next run starts on a fresh remote query.
    Release();
    ShowHostErrors();
    return FALSE;
}

BOOL ServerResult::Open(const std::string& command)
{
    IEnvironment* const environment = HostEnvironment();
    IComponent* current = nullptr;
    const ComPtr<IDatabaseSession> session =
        environment && environment->GetCurrentDatabase(&current) ? QueryAs<IDatabaseSession>(current) : nullptr;
    if (!session || !session->OpenQuery(command.c_str(), m_component.Put()) || !m_component)
        return FALSE;
    // When the component does not offer IRemoteQuery, m_component is already set at this point;
    // Run's Release drops it again.
    m_query = QueryAs<IRemoteQuery>(m_component.Get());
    return m_query ? TRUE : FALSE;
}

void ServerResult::Release()
{
    m_query.Reset();
    m_component.Reset();
}

// TRUE means that a row with a flag that is not null was read. A missing text is no failure and
// leaves `message` empty.
BOOL ServerResult::FetchCommandResult(int& flag, std::string& message)
{
    flag = 0;
    message.clear();
    if (!m_query || !FetchAnswerRow(*m_query))
        return FALSE;
    short value = 0;
    BOOL isNull = FALSE;
    if (!m_query->GetBool(HOOK_FLAG_COLUMN, &value, &isNull) || isNull)
        return FALSE;
    flag = value;
    Bstr text;
    if (m_query->GetTextBstr(HOOK_MESSAGE_COLUMN, text.Put(), &isNull) && !isNull)
        message = BstrText(text.Get());
    return TRUE;
}

BOOL ServerResult::CheckCommandResult()
{
    int flag = 0;
    std::string message;
    BOOL answer = TRUE;
    // Only a flag that was read and is 0 refuses. A hook that returns no row, or a null flag, lets
    // the action go on, and a refusal without a text shows nothing.
    if (FetchCommandResult(flag, message) && !flag)
    {
        if (!message.empty())
            ReportText(message);
        answer = FALSE;
    }
    Release();
    return answer;
}

BOOL ServerResult::Rewind(int skip)
{
    if (!m_query)
        return FALSE;
    m_query->FetchFirst();
    // With `skip` 2 the cursor goes to the first set and steps twice, to the third. The steps'
    // answers are not looked at: TRUE says only that there is a query.
    for (int set = 0; set < skip; ++set)
        m_query->FetchNext();
    m_position = 0;
    return TRUE;
}

BOOL ServerResult::NextSet()
{
    return m_query && m_query->FetchNext() ? TRUE : FALSE;
}

BOOL ServerResult::SeekRow(unsigned position)
{
    if (!m_query)
        return FALSE;
    // The cursor only steps forward; going back starts again from the first cell.
    if (static_cast<unsigned>(m_position) > position)
    {
        if (!m_query->SetOptionB(0))
            return FALSE;
        m_position = 0;
    }
    // From position 5, a seek to 7 steps twice, while a seek to 3 has started over at 0 and steps
    // three times.
    while (static_cast<unsigned>(m_position) < position)
    {
        if (!m_query->SetOptionA(0))
        {
            ShowHostErrors();
            return FALSE;
        }
        // Counted after the step has succeeded, so a failure halfway leaves m_position at the last
        // cell reached.
        ++m_position;
    }
    return TRUE;
}

BOOL ServerResult::ReadValue(int column, DataCell& out, CountedTextStore& texts, const XLOPER& missing)
{
    // Set first because nulls and types without a reader leave the value alone.
    out.value = missing;
    out.valueKind = VALUEKIND_UNKNOWN;
    short type = 0;
    if (!m_query || !m_query->GetColumnType(InterfaceColumn(column), &type))
        return FALSE;
    out.valueKind = type;
    if (!ReadTyped(*m_query, type, InterfaceColumn(column), out.value, texts))
    {
        // Puts the missing value back after a failed read; valueKind keeps the column's type.
        out.value = missing;
        ShowHostErrors();
        return FALSE;
    }
    return TRUE;
}

BOOL ServerResult::ReadText(int column, std::string& out)
{
    out.clear();
    Bstr text;
    // The member's text is an output line of the current cell, and lines count as given.
    if (!m_query || !m_query->GetOutputLine(static_cast<short>(column), text.Put()))
        return FALSE;
    out = BstrText(text.Get());
    return TRUE;
}

short ServerResult::ColumnCount() const
{
    return m_component ? CompShort(m_component.Get(), QUERYPROP_COLUMN_COUNT) : 0;
}

short ServerResult::ValueCount() const
{
    return m_component ? CompShort(m_component.Get(), QUERYPROP_VALUE_COUNT) : 0;
}

long ServerResult::MemberCount(int column) const
{
    long count = 0;
    if (!m_query || !m_query->GetColumnAttributeA(InterfaceColumn(column), &count))
    {
        ShowHostErrors();
        return 0;
    }
    return count;
}

long ServerResult::CellCount() const
{
    // The product starts at 1, so a result without columns counts as one cell. Member counts 3, 4
    // and 5 give 3, 12, 60. Once a product is TOO_MANY_CELLS it stays so, since CountProduct
    // passes a negative factor on, even when a later count is 0.
    long cells = 1;
    const short columns = ColumnCount();
    for (int column = 0; column < columns; ++column)
        cells = CountProduct(cells, MemberCount(column));
    return cells;
}
