#include <algorithm>

#include "cube/query/query_part.h"
#include "support/ole_values.h"
#include "support/text.h"

namespace
{
constexpr int ID_SIZE = NL_ID_LENGTH + 1;

// The server counts days from 1 January 1900, OLE from 30 December 1899.
constexpr double OLE_DATE_OFFSET = 2;
} // namespace

bool CRemoteQueryPart::CheckValue(short column, BOOL* isNull)
{
    *isNull = FALSE;
    const int columns = NL_ResultGetColumnCount(m_row);
    if (columns == NL_FAILURE)
        return CallFailed(MSG_QUERY_BAD_ROW);
    if (column < 1 || column > columns)
        return CallFailed(MSG_QUERY_NO_SUCH_VALUE);
    *isNull = !NL_ResultHasValue(m_row, column);
    return true;
}

// A missing value passes for one of any type.
bool CRemoteQueryPart::CheckCell(short column, short type, BOOL* isNull)
{
    if (!CheckValue(column, isNull))
        return false;
    return *isNull || NL_ResultGetColumnType(m_row, column) == type || CallFailed(MSG_QUERY_WRONG_TYPE);
}

template <class Number, class Reader>
BOOL CRemoteQueryPart::GetNumber(short column, short type, Reader read, Number* value, BOOL* isNull)
{
    return Operation([&] {
        if (!CheckCell(column, type, isNull))
            return false;
        *value = *isNull ? Number{} : read(m_row, column);
        return true;
    });
}

BOOL CRemoteQueryPart::GetBool(short column, short* value, BOOL* isNull)
{
    return GetNumber(column, COLUMNTYPE_BOOL, NL_ResultGetShort, value, isNull);
}

BOOL CRemoteQueryPart::GetDate(short column, long* dayNumber, BOOL* isNull)
{
    return GetNumber(column, COLUMNTYPE_DATE, NL_ResultGetLong, dayNumber, isNull);
}

BOOL CRemoteQueryPart::GetDouble(short column, double* value, BOOL* isNull)
{
    return GetNumber(column, COLUMNTYPE_DOUBLE, NL_ResultGetDouble, value, isNull);
}

BOOL CRemoteQueryPart::GetLong(short column, long* value, BOOL* isNull)
{
    return GetNumber(column, COLUMNTYPE_LONG, NL_ResultGetInt4, value, isNull);
}

BOOL CRemoteQueryPart::GetFloat(short column, float* value, BOOL* isNull)
{
    return GetNumber(column, COLUMNTYPE_FLOAT, NL_ResultGetFloat, value, isNull);
}

// The layer's other answers leave a text to be read.
bool CRemoteQueryPart::CheckTextRead(short answer)
{
    if (answer == NL_BAD_HANDLE)
        return CallFailed(MSG_QUERY_CANNOT_READ_TEXT);
    return answer != NL_TOO_SMALL || CallFailed(MSG_QUERY_TEXT_TOO_LONG);
}

bool CRemoteQueryPart::ReadId(short column, char* buffer, int length)
{
    if (!CheckTextRead(NL_ResultGetId(m_row, column, buffer, std::min(length, ID_SIZE))))
        return false;
    const size_t last = std::string_view(buffer).find_last_not_of(' ');
    buffer[last == std::string_view::npos ? 0 : last + 1] = '\0';
    FromServer(buffer);
    return true;
}

bool CRemoteQueryPart::ReadText(short column, char* buffer, int length)
{
    if (!CheckTextRead(NL_ResultGetText(m_row, column, buffer, length)))
        return false;
    FromServer(buffer);
    return true;
}

BOOL CRemoteQueryPart::GetId(short column, char* buffer, short length, BOOL* isNull)
{
    const WORD size = length;
    CopyText("", buffer, size);
    return Operation(
        [&] { return CheckCell(column, COLUMNTYPE_ID, isNull) && (*isNull || ReadId(column, buffer, size)); });
}

BOOL CRemoteQueryPart::GetText(short column, char* buffer, short length, BOOL* isNull)
{
    const WORD size = length;
    CopyText("", buffer, size);
    return Operation(
        [&] { return CheckCell(column, COLUMNTYPE_TEXT, isNull) && (*isNull || ReadText(column, buffer, size)); });
}

bool CRemoteQueryPart::ReadIdBstr(short column, BSTR* value)
{
    char id[ID_SIZE] = {};
    if (!ReadId(column, id, ID_SIZE))
        return false;
    return Guarded(13201, [&] {
        *value = MakeBstr(id).Detach();
        return *value || Fail(MSG_OUT_OF_MEMORY, 13200);
    });
}

bool CRemoteQueryPart::ReadTextBstr(short column, BSTR* value)
{
    const int size = std::max(NL_ResultGetValueLength(m_row, column), 0) + 1;
    std::string text(size, '\0');
    if (!ReadText(column, text.data(), size))
        return false;
    *value = MakeBstr(WithCarriageReturns(text.c_str())).Detach();
    return true;
}

BOOL CRemoteQueryPart::GetIdBstr(short column, BSTR* value, BOOL* isNull)
{
    *value = nullptr;
    return Operation(
        [&] { return CheckCell(column, COLUMNTYPE_ID, isNull) && (*isNull || ReadIdBstr(column, value)); });
}

BOOL CRemoteQueryPart::GetTextBstr(short column, BSTR* value, BOOL* isNull)
{
    const Bstr previous(std::exchange(*value, nullptr));
    return TextOperation(
        13201, [&] { return CheckCell(column, COLUMNTYPE_TEXT, isNull) && (*isNull || ReadTextBstr(column, value)); });
}

bool CRemoteQueryPart::ReadVariant(short column, VARIANT& value)
{
    const auto typed = [&value](VARTYPE type) -> VARIANT& {
        value.vt = type;
        return value;
    };
    switch (NL_ResultGetColumnType(m_row, column))
    {
    case COLUMNTYPE_BOOL:
        typed(VT_BOOL).boolVal = NL_ResultGetShort(m_row, column);
        return true;
    case COLUMNTYPE_DATE:
        typed(VT_DATE).date = NL_ResultGetLong(m_row, column) + OLE_DATE_OFFSET;
        return true;
    case COLUMNTYPE_LONG:
        typed(VT_I4).lVal = NL_ResultGetInt4(m_row, column);
        return true;
    case COLUMNTYPE_FLOAT:
        typed(VT_R4).fltVal = NL_ResultGetFloat(m_row, column);
        return true;
    case COLUMNTYPE_DOUBLE:
        typed(VT_R8).dblVal = NL_ResultGetDouble(m_row, column);
        return true;
    case COLUMNTYPE_ID:
        return ReadIdBstr(column, &typed(VT_BSTR).bstrVal);
    case COLUMNTYPE_TEXT:
        return ReadTextBstr(column, &typed(VT_BSTR).bstrVal);
    default:
        return CallFailed(MSG_QUERY_WRONG_TYPE);
    }
}

BOOL CRemoteQueryPart::GetValue(short column, VARIANT* value, BOOL* isNull)
{
    VariantInit(value);
    return TextOperation(13201, [&] {
        Variant read;
        if (!CheckValue(column, isNull) || (!*isNull && !ReadVariant(column, read)))
            return false;
        *value = read.Detach();
        return true;
    });
}
