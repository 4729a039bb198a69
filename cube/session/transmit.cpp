#include "cube/session/transmit.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "cube/errors.h"
#include "standins/vnvalue/vnvalue.h"
#include "support/text.h"

namespace
{
constexpr UINT MSG_EMPTY_COMMAND = 483;
constexpr UINT MSG_CANNOT_READ_LOG = 484;
constexpr UINT MSG_CANNOT_TRANSMIT = 485;
constexpr UINT MSG_CANNOT_FETCH_ERRORS = 487;
constexpr UINT MSG_CANNOT_SHOW_ERRORS = 488;

constexpr char ERROR_BUFFER[] = "VN_ERRORBUFFER";
constexpr short CAPTURE_FAILED = 1;

// Callers size their buffers by a 16-bit length, so a longer text can be neither measured nor read.
bool IsUsableLength(long long length)
{
    return length > 0 && length <= USHRT_MAX;
}

BOOL GiveLength(long long length, unsigned short* out)
{
    *out = IsUsableLength(length) ? static_cast<unsigned short>(length) : 0;
    return IsUsableLength(length);
}

LONG WholeLength(DM_HANDLE text)
{
    return DM_TextGetLength(text, 0, -1);
}

bool CopyWholeText(DM_HANDLE text, char* buffer, LONG length)
{
    if (length <= DMTEXT_MAXLINE)
        return DM_TextExtractStr(text, 0, -1, buffer, length) == 0;

    // The data manager copies no more than the longest line at a time.
    const LONG lines = DM_TextGetCount(text);
    for (LONG line = 0; line < lines; ++line)
    {
        const LONG lineLength = DM_TextGetLength(text, line, 1);
        if (lineLength < 1 || lineLength > length || DM_TextExtractStr(text, line, 1, buffer, lineLength) != 0)
            return false;
        buffer[lineLength - 1] = line + 1 < lines ? '\n' : '\0';
        buffer += lineLength;
        length -= lineLength;
    }
    return true;
}

// The buffer holds the error's number and, from its second line on, the message.
void ParseErrorBuffer(const std::string& buffer, CTransmitResponse& record)
{
    const size_t lineEnd = buffer.find('\n');
    const std::string number = lineEnd == 0 ? buffer : buffer.substr(0, lineEnd);
    record.errorNumber = static_cast<short>(std::strtol(number.c_str(), nullptr, 10));

    if (lineEnd == std::string::npos)
        record.errorText.clear();
    else if (lineEnd == 0 || lineEnd + 1 == buffer.size())
        record.errorText = buffer;
    else
        record.errorText = buffer.substr(lineEnd + 1);
}

class [[nodiscard]] VisibleWaitCursor : Pinned
{
public:
    VisibleWaitCursor() { ShowCursor(TRUE); }
    ~VisibleWaitCursor() { ShowCursor(FALSE); }

private:
    WaitCursor m_cursor;
};
} // namespace

// One of the two ways to have the server hand back its error buffer.
struct CServerTransmit::ErrorCapture
{
    const char* statement;
    std::optional<std::string> (CServerTransmit::*read)(DM_HANDLE response);
    UINT message;
    WORD exceptionLocation;
    WORD readLocation;
};

CServerTransmit::CServerTransmit(DM_HANDLE task, DM_HANDLE database, HWND transmitWindow)
    : m_transmitWindow(transmitWindow), m_database(database)
{
    SetTask(task);
    SetWindow(DM_TaskGetHostChild(task));
}

void CServerTransmit::Reset()
{
    m_responses.clear();
    m_task = 0;
    m_taskWindow = nullptr;
    m_database = 0;
}

BOOL CServerTransmit::Execute(const char* command, DM_HANDLE* response)
{
    const VisibleWaitCursor cursor;
    *response = 0;
    if (TextOrEmpty(command).empty())
        return Fail(MSG_EMPTY_COMMAND, 12151);

    const dm::OwnedHandle text(DM_TextCreate(command, 0, m_task));
    *response = text ? DM_XmitCreate(m_database, text.Get(), m_transmitWindow, m_task) : 0;
    const DM_HANDLE reply = *response ? DM_XmitGetResponse(*response) : 0;
    if (!reply)
        return Fail(MSG_CANNOT_TRANSMIT, 12150);
    m_responses.push_front({OwnedTransmit(*response), reply, {}, 0});
    return TRUE;
}

short CServerTransmit::ExecuteFetchErrors(const char* command, DM_HANDLE* response)
{
    return ExecuteCapturing({"fetch", &CServerTransmit::FetchedErrorBuffer, MSG_CANNOT_FETCH_ERRORS, 12050, 12051},
                            command, response);
}

short CServerTransmit::ExecuteShowErrors(const char* command, DM_HANDLE* response)
{
    return ExecuteCapturing({"show", &CServerTransmit::ShownErrorBuffer, MSG_CANNOT_SHOW_ERRORS, 12100, 12101}, command,
                            response);
}

short CServerTransmit::ExecuteCapturing(const ErrorCapture& capture, const char* command, DM_HANDLE* response)
{
    try
    {
        const std::string script = Format("ERRORTEXT=''; %s=NA; %s; %s %s", ERROR_BUFFER, command ? command : "",
                                          capture.statement, ERROR_BUFFER);
        if (!Execute(script.c_str(), response))
            return CAPTURE_FAILED;
        if (const std::optional<std::string> buffer = (this->*capture.read)(*response))
        {
            CTransmitResponse& record = *Find(*response);
            ParseErrorBuffer(*buffer, record);
            return record.errorNumber;
        }
        PushCubeError(capture.message, capture.readLocation);
    }
    catch (const std::exception&)
    {
        PushCubeError(capture.message, capture.exceptionLocation);
    }
    return CAPTURE_FAILED;
}

std::optional<std::string> CServerTransmit::FetchedErrorBuffer(DM_HANDLE response)
{
    long count = 0;
    unsigned short length = 0;
    if (!GetItemCount(response, &count) || (count > 0 && !GetItemLength(response, 0, &length)))
        return {};
    std::string buffer(length, '\0');
    if (length > 0 && !GetItemText(response, 0, buffer.data()))
        return {};
    return buffer.c_str();
}

std::optional<std::string> CServerTransmit::ShownErrorBuffer(DM_HANDLE response)
{
    unsigned short length = 0;
    if (!GetLogLength(response, &length))
        return {};
    std::string buffer(length, '\0');
    if (!GetLogText(response, buffer.data()))
        return {};
    return buffer.c_str();
}

CTransmitResponse* CServerTransmit::Find(DM_HANDLE response)
{
    const auto found = std::ranges::find(m_responses, response, [](const auto& kept) { return kept.transmit.Get(); });
    return found == m_responses.end() ? nullptr : &*found;
}

BOOL CServerTransmit::ReleaseResponse(DM_HANDLE response)
{
    return m_responses.remove_if([response](const auto& kept) { return kept.transmit.Get() == response; }) > 0;
}

BOOL CServerTransmit::GetLogLength(DM_HANDLE response, unsigned short* length)
{
    const CTransmitResponse* record = Find(response);
    return GiveLength(record ? WholeLength(DM_ResponseGetLog(record->response)) : 1, length);
}

BOOL CServerTransmit::GetLogText(DM_HANDLE response, char* buffer)
{
    const CTransmitResponse* record = Find(response);
    if (!record)
    {
        *buffer = '\0';
        return FALSE;
    }
    const DM_HANDLE log = DM_ResponseGetLog(record->response);
    const LONG length = WholeLength(log);
    const bool copied = IsUsableLength(length) && CopyWholeText(log, buffer, length);

    // For a log that is too long the caller was given no length, and may have no buffer.
    if (length <= USHRT_MAX && (!copied || std::string_view(buffer) == VDM_NO_LOG))
        *buffer = '\0';
    return copied || Fail(MSG_CANNOT_READ_LOG, 12000);
}

BOOL CServerTransmit::GetResponseTextLength(DM_HANDLE response, unsigned short* length)
{
    const CTransmitResponse* record = Find(response);
    return GiveLength(record ? std::ssize(record->errorText) + 1 : 0, length);
}

BOOL CServerTransmit::GetResponseText(DM_HANDLE response, char* buffer)
{
    unsigned short length = 0;
    return GetResponseTextLength(response, &length) && CopyText(Find(response)->errorText, buffer, length);
}

BOOL CServerTransmit::GetResultHandle(DM_HANDLE response, DM_HANDLE* dataList)
{
    const CTransmitResponse* record = Find(response);
    *dataList = record ? DM_ResponseGetData(record->response) : 0;
    return *dataList != 0;
}

BOOL CServerTransmit::GetItemCount(DM_HANDLE response, long* count)
{
    DM_HANDLE list = 0;
    const LONG items = GetResultHandle(response, &list) ? DM_DataListGetCount(list) : -1;
    *count = std::max(items, 0L);
    return items >= 0;
}

std::optional<DM_DATA> CServerTransmit::ItemAt(DM_HANDLE response, long index)
{
    DM_HANDLE list = 0;
    DM_DATA item{};
    if (!GetResultHandle(response, &list) || index < 0 || index >= DM_DataListGetCount(list) ||
        DM_DataListGetNth(list, index, &item) != 0)
        return {};
    return item;
}

BOOL CServerTransmit::GetItemLength(DM_HANDLE response, long index, unsigned short* length)
{
    *length = 0;
    const std::optional<DM_DATA> item = ItemAt(response, index);
    return item && (!DM_IsDataText(*item) || GiveLength(WholeLength(DM_DataToHandle(*item)), length));
}

BOOL CServerTransmit::GetItemBool(DM_HANDLE response, long index, BOOL* value)
{
    long number = 0;
    if (!GetItemLong(response, index, &number))
        return FALSE;
    *value = number != 0;
    return TRUE;
}

BOOL CServerTransmit::GetItemLong(DM_HANDLE response, long index, long* value)
{
    const std::optional<DM_DATA> item = ItemAt(response, index);
    if (!item)
        return FALSE;
    *value = DM_DataGetDataType(*item) == DM_TAG_LONG ? DM_DataToLong(*item) : 0;
    return TRUE;
}

BOOL CServerTransmit::GetItemText(DM_HANDLE response, long index, char* buffer)
{
    const std::optional<DM_DATA> item = ItemAt(response, index);
    if (!buffer || !item)
        return FALSE;
    if (!DM_IsDataText(*item))
    {
        *buffer = '\0';
        return FALSE;
    }
    const DM_HANDLE text = DM_DataToHandle(*item);
    const LONG length = WholeLength(text);
    return IsUsableLength(length) && CopyWholeText(text, buffer, length);
}
