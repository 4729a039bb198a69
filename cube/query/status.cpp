#include <algorithm>

#include "cube/current_session.h"
#include "cube/module.h"
#include "cube/query/query_part.h"
#include "framework/properties.h"
#include "support/ole_values.h"
#include "support/text.h"

namespace
{
constexpr int ERROR_TEXT_SIZE = 10240;
constexpr int MESSAGE_SIZE = 61440;

// By status; 0 where the message is left as it is.
constexpr UINT STATUS_MESSAGES[] = {
    MSG_QUERY_LAYER_FAILED,      0,
    MSG_QUERY_UNKNOWN_STATEMENT, MSG_QUERY_SERVER_ERROR,
    MSG_QUERY_REFUSED,           MSG_QUERY_REPLY_TOO_LARGE,
    MSG_QUERY_NO_CONNECTION,
};

bool HoldsText(const PropValue* property)
{
    return property && property->value.vt == VT_BSTR && SysStringLen(property->value.bstrVal) > 0;
}
} // namespace

bool CRemoteQueryPart::FailWith(short status)
{
    m_status = status;
    if (status >= 0 && status < std::ssize(STATUS_MESSAGES))
        m_message = STATUS_MESSAGES[status];
    else if (m_message == 0)
        m_message = MSG_QUERY_CALL_FAILED;
    return false;
}

bool CRemoteQueryPart::CallFailed(UINT message)
{
    m_message = message;
    return FailWith(QUERYSTATUS_CALL_FAILED);
}

bool CRemoteQueryPart::BadRequest(UINT message)
{
    m_message = message;
    return FailWith(QUERYSTATUS_BAD_REQUEST);
}

void CRemoteQueryPart::UpdateStatus()
{
    IComponent* query = &Owner();
    CompWriteShort(query, QUERYPROP_STATUS, m_status);

    // This runs after every cell that is read, so a success after a success must not allocate.
    if (m_status == QUERYSTATUS_OK && !HoldsText(CompProperty(query, QUERYPROP_ERROR_CONTEXT)))
        return;
    CompSetString(query, QUERYPROP_ERROR_CONTEXT, StatusText());
    ReportError();
}

std::string CRemoteQueryPart::StatusText()
{
    if (m_status == QUERYSTATUS_OK)
        return {};
    if (m_status != QUERYSTATUS_SERVER_ERROR)
        return CubeText(m_message);

    std::vector<char> text(ERROR_TEXT_SIZE);
    // A reason too long for the buffer still arrives, cut to its size.
    if (const short read = NL_QueryGetMessage(m_statement, text.data(), ERROR_TEXT_SIZE);
        read != NL_OK && read != NL_TOO_SMALL)
        text[0] = '\0';
    FromServer(text.data());
    // A server that fails without saying why, or in nothing but blanks and control bytes, still failed, and the user
    // must hear of it.
    const std::string_view said(text.data());
    const bool visible =
        std::ranges::any_of(said, [](char c) { return static_cast<unsigned char>(c) > ' ' && c != '\x7f'; });
    return visible ? std::string(said) : CubeText(MSG_QUERY_SERVER_ERROR);
}

BOOL CRemoteQueryPart::ReportError()
{
    if (m_status != QUERYSTATUS_OK && CompLong(&Owner(), QUERYPROP_REPORT_ERRORS))
        PushCubeErrorText(CompString(&Owner(), QUERYPROP_ERROR_CONTEXT).c_str(), 13000);
    return TRUE;
}

BOOL CRemoteQueryPart::GetStatus(short* status)
{
    *status = m_status;
    return TRUE;
}

bool CRemoteQueryPart::ReadMessage(char* buffer, int length)
{
    const short answer = NL_QueryGetMessage(m_statement, buffer, length);
    if (answer == NL_BAD_HANDLE)
        return CallFailed(MSG_QUERY_BAD_STATEMENT);
    if (answer == NL_TOO_SMALL)
        return CallFailed(MSG_QUERY_MESSAGE_TOO_LONG);
    FromServer(buffer);
    return true;
}

BOOL CRemoteQueryPart::GetMessage(char* buffer, short length)
{
    // An answer that passes need not have written the text.
    const WORD size = length;
    CopyText("", buffer, size);
    return Operation([&] { return ReadMessage(buffer, size); });
}

BOOL CRemoteQueryPart::GetMessageBstr(BSTR* text)
{
    return TextOperation(13300, [&] {
        std::vector<char> message(MESSAGE_SIZE);
        const bool read = ReadMessage(message.data(), MESSAGE_SIZE);
        const Bstr previous(std::exchange(*text, MakeBstr(read ? message.data() : "").Detach()));
        return read;
    });
}

bool CRemoteQueryPart::UsesOem()
{
    short useBinding = 0;
    if (!m_oem && CompReadShort(CurrentDatabase(), SESSPROP_USE_BINDING, &useBinding))
        m_oem = useBinding == 0;
    return m_oem.value_or(false);
}

void CRemoteQueryPart::FromServer(char* text)
{
    if (UsesOem())
        OemToCharA(text, text);
}
