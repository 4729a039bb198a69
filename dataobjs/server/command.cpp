#include "dataobjs/server/command.h"

#include <algorithm>

#include "dataobjs/module.h"
#include "dataobjs/server/session_access.h"
#include "framework/dialogs.h"
#include "framework/properties.h"
#include "include/cube/remote_query.h"
#include "support/text.h"

namespace
{
constexpr UINT MSG_DISCONNECTING = 1;
constexpr UINT MSG_CONNECTION_LOST = 1019;

constexpr WORD LOCATION_COMMAND = 8011;
constexpr WORD LOCATION_SERVER = 1;

constexpr long GROUP_HEADER_ITEMS = 2;
} // namespace

BOOL CServerCommand::Execute(std::string text)
{
    m_text = std::move(text);
    return Run();
}

BOOL CServerCommand::Run()
{
    ReleaseResults();
    m_cursor = m_lastTag = m_lastEnd = 0;
    m_metDamagedGroup = false;
    m_session = CurrentSession();
    if (!m_session)
        return Fail(MSG_NOT_CONNECTED, LOCATION_COMMAND);

    BOOL ran = FALSE;
    {
        const HostNotReady waiting;
        ran = m_session->Execute(m_text.c_str(), &m_response);
    }
    if (!ran)
    {
        ReportFailedRun();
        return FALSE;
    }
    if (!m_reportErrors)
        return TRUE;

    // The search for errors walks over every group, so it also meets any that is damaged.
    const int errors = ReportServerErrors();
    return m_metDamagedGroup ? Fail(MSG_UNREADABLE_ANSWER, LOCATION_COMMAND) : errors == 0;
}

void CServerCommand::ReportFailedRun()
{
    if (CompLong(CurrentSessionObject(), SESSPROP_BUSY))
    {
        PushError(MSG_DISCONNECTING, LOCATION_COMMAND);
        return;
    }
    ComPtr<IComponent> query;
    if (!m_session->ExecuteQuery("show tod", TRUE, query.Put()) &&
        CompShort(query.Get(), QUERYPROP_STATUS) == QUERYSTATUS_NO_CONNECTION)
        HostMessageBox(ResourceText(MSG_CONNECTION_LOST).c_str(), 0, MB_ICONEXCLAMATION);
}

long CServerCommand::GetItemCount() const
{
    long count = 0;
    return m_response && m_session->GetItemCount(m_response, &count) ? count : 0;
}

BOOL CServerCommand::GetItemText(long index, const char** text)
{
    if (!m_response)
        return FALSE;
    *text = nullptr;
    auto kept = m_texts.find(index);
    if (kept == m_texts.end())
    {
        unsigned short length = 0;
        const BOOL measured = m_session->GetItemLength(m_response, index, &length);
        if (!measured || length == 0)
            return measured;
        std::string buffer(length, '\0');
        if (!m_session->GetItemText(m_response, index, buffer.data()))
            return Fail(MSG_UNREADABLE_ANSWER, LOCATION_COMMAND);
        kept = m_texts.emplace(index, buffer.c_str()).first;
    }
    if (!kept->second.empty())
        *text = kept->second.c_str();
    return TRUE;
}

BOOL CServerCommand::GetItemLong(long index, long* value) const
{
    return m_response && m_session->GetItemLong(m_response, index, value);
}

BOOL CServerCommand::GetItemBool(long index, BOOL* value) const
{
    return m_response && m_session->GetItemBool(m_response, index, value);
}

bool CServerCommand::IsPastGroup() const
{
    return m_lastEnd > 0 && m_cursor >= m_lastEnd;
}

BOOL CServerCommand::NextText(const char** text)
{
    return !IsPastGroup() && GetItemText(m_cursor, text) && Skip();
}

BOOL CServerCommand::NextText(std::string& text)
{
    const char* item = nullptr;
    const BOOL hasRead = NextText(&item);
    text = TextOrEmpty(item);
    return hasRead;
}

BOOL CServerCommand::NextLong(long* value)
{
    return !IsPastGroup() && GetItemLong(m_cursor, value) && Skip();
}

BOOL CServerCommand::NextBool(BOOL* value)
{
    return !IsPastGroup() && GetItemBool(m_cursor, value) && Skip();
}

BOOL CServerCommand::Skip()
{
    ++m_cursor;
    return TRUE;
}

BOOL CServerCommand::SeekTag(long tag)
{
    if (std::exchange(m_lastTag, tag) != tag)
        m_lastEnd = 0;

    const long itemCount = GetItemCount();
    for (long position = m_lastEnd; position < itemCount;)
    {
        // Some answers are plain texts, without any group.
        long found = 0;
        if (itemCount < GROUP_HEADER_ITEMS || !GetItemLong(position, &found))
            return FALSE;

        long count = 0;
        const long itemsEach = found == TAG_OBJECT_LIST ? ITEMS_PER_LISTED_OBJECT : 1;
        const long room = itemCount - position - GROUP_HEADER_ITEMS;
        if (room < 0 || !GetItemLong(position + 1, &count) || count < 0 || count > room / itemsEach)
        {
            m_metDamagedGroup = true;
            return FALSE;
        }

        const long end = position + GROUP_HEADER_ITEMS + count * itemsEach;
        if (found == tag)
        {
            m_cursor = position + 1;
            m_lastEnd = end;
            return TRUE;
        }
        position = end;
    }
    return FALSE;
}

std::optional<long> CServerCommand::EnterGroup(long tag)
{
    long count = 0;
    if (!SeekTag(tag) || !NextLong(&count))
        return std::nullopt;
    return count;
}

std::optional<CServerCommand::Message> CServerCommand::NextMessage(long tag)
{
    const std::optional<long> count = EnterGroup(tag);
    if (!count)
        return std::nullopt;
    Message message;
    if (*count == 0 || !NextLong(&message.id))
        return Message{.id = MSG_UNREADABLE_ANSWER};
    const size_t texts = std::min<size_t>(*count - 1, message.arguments.size());
    for (size_t i = 0; i < texts; ++i)
        NextText(&message.arguments[i]);
    return message;
}

int CServerCommand::ReportServerErrors()
{
    int count = 0;
    while (std::optional<Message> error = NextMessage(TAG_ERROR))
    {
        ++count;
        if (error->id == MSG_VERBATIM)
            error->arguments = {error->arguments[0]};
        PushErrorArgs(error->id, LOCATION_SERVER, error->arguments[1] ? error->id + 1 : 0, error->arguments);
    }
    return count;
}

BOOL CServerCommand::ShowMessages()
{
    while (const std::optional<Message> message = NextMessage(TAG_MESSAGE))
        HostMessageBox(FormatMessageText(message->id, message->arguments).c_str(), 0, MB_ICONEXCLAMATION);
    return TRUE;
}

void CServerCommand::ReleaseResults()
{
    m_texts.clear();
    if (const DM_HANDLE response = std::exchange(m_response, 0))
        m_session->ReleaseResponse(response);
}

std::optional<std::string> GroupText(CServerCommand& command, long tag)
{
    std::string text;
    if (command.EnterGroup(tag) < 1 || !command.NextText(text))
        return std::nullopt;
    return text;
}

std::optional<long> GroupLong(CServerCommand& command, long tag)
{
    long value = 0;
    if (command.EnterGroup(tag) < 1 || !command.NextLong(&value))
        return std::nullopt;
    return value;
}
