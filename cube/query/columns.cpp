#include <algorithm>

#include "cube/query/query_part.h"
#include "support/ole_values.h"
#include "support/text.h"

namespace
{
constexpr int OUTPUT_LINE_SIZE = 499;
}

// The layer's answer is passed on even when it is its -1.
BOOL CRemoteQueryPart::Describe(int answer, short* value)
{
    *value = static_cast<short>(answer);
    return Operation([] { return true; });
}

BOOL CRemoteQueryPart::GetColumnType(short column, short* type)
{
    return Describe(NL_ResultGetColumnType(m_row, column), type);
}

BOOL CRemoteQueryPart::GetColumnSize(short column, short* size)
{
    return Describe(NL_ResultGetInfoC(m_row, column), size);
}

BOOL CRemoteQueryPart::GetColumnDecimals(short column, short* decimals)
{
    return Describe(NL_ResultGetInfoD(m_row, column), decimals);
}

BOOL CRemoteQueryPart::GetColumnWidth(short column, short* length)
{
    return Describe(NL_ResultGetValueLength(m_row, column), length);
}

BOOL CRemoteQueryPart::GiveAttribute(int answer, long* value)
{
    *value = answer;
    return Operation([&] { return answer != NL_FAILURE || CallFailed(MSG_QUERY_BAD_COLUMN); });
}

BOOL CRemoteQueryPart::GetColumnAttributeA(short column, long* value)
{
    return GiveAttribute(NL_ResultGetInfoA(m_row, column), value);
}

BOOL CRemoteQueryPart::GetColumnAttributeB(short column, long* value)
{
    return GiveAttribute(NL_ResultGetInfoB(m_row, column), value);
}

// A name or an output line that does not fit fails without changing the status.
bool CRemoteQueryPart::CheckLabelRead(short answer, char* label)
{
    if (answer == NL_TOO_SMALL)
        return false;
    if (answer != NL_OK)
        return CallFailed(MSG_QUERY_BAD_COLUMN);
    FromServer(label);
    return true;
}

BOOL CRemoteQueryPart::GetColumnName(short column, char* buffer, short length)
{
    return Operation(
        [&] { return CheckLabelRead(NL_ResultGetName(m_row, column, buffer, static_cast<WORD>(length)), buffer); });
}

BOOL CRemoteQueryPart::FindColumn(const char* name, short* column)
{
    return Operation([&] {
        const auto found = std::ranges::find_if(
            m_columnNames, [&](const std::string& kept) { return EqualsNoCase(kept, TextOrEmpty(name)); });
        if (found == m_columnNames.end())
            return false;
        *column = static_cast<short>(found - m_columnNames.begin() + 1);
        return true;
    });
}

BOOL CRemoteQueryPart::GetOutputLine(short line, BSTR* text)
{
    *text = nullptr;
    return TextOperation(13251, [&] {
        char buffer[OUTPUT_LINE_SIZE] = {};
        const bool read = CheckLabelRead(NL_GetOutputLine(m_row, line, buffer, OUTPUT_LINE_SIZE), buffer);
        *text = MakeBstr(read ? buffer : "").Detach();
        return *text ? read : Fail(MSG_OUT_OF_MEMORY, 13250);
    });
}
