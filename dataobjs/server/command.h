// CServerCommand runs one command text through the current session and keeps the answer until it runs again or ends.
// An answer is a list of items in groups: a tag, the number of items that follow, and those items.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "dataobjs/errors.h"
#include "support/com_ptr.h"
#include "support/scope.h"

inline constexpr long TAG_MESSAGE = 1;
inline constexpr long TAG_START_UP_DONE = 2;
inline constexpr long TAG_OBJECT = 4;
inline constexpr long TAG_ATTACHED = 5;
inline constexpr long TAG_OBJECT_COUNT = 6;
inline constexpr long TAG_CHANGED = 7;
inline constexpr long TAG_ERROR = 8;
inline constexpr long TAG_HIERARCHIES = 9;
inline constexpr long TAG_LEVELS = 10;
inline constexpr long TAG_RELATED_DIMENSIONS = 11;
inline constexpr long TAG_SAVED_SELECTIONS = 12;
inline constexpr long TAG_FILES = 13;
inline constexpr long TAG_SELECTION_UPDATED = 14;
inline constexpr long TAG_VALUES = 15;
inline constexpr long TAG_START_UP_DATABASES = 17;
inline constexpr long TAG_REGISTRATION_REQUEST = 18;
inline constexpr long TAG_REGISTRATION_RESULT = 20;
inline constexpr long TAG_REPEAT_ATTACH = 21;
inline constexpr long TAG_TERMINATED = 22;
inline constexpr long TAG_VALUE_INDEX = 23;
inline constexpr long TAG_VALUE_AT_INDEX = 24;
inline constexpr long TAG_LEVEL_NUMBERS = 25;
inline constexpr long TAG_DESCRIPTION = 26;
inline constexpr long TAG_OBJECT_LIST = 27; // counts objects, not items
inline constexpr long TAG_DRIVES = 28;
inline constexpr long TAG_UPGRADE = 29;
inline constexpr long TAG_VALUE_COUNT = 30;

inline constexpr long ITEMS_PER_LISTED_OBJECT = 3;

class CServerCommand : Pinned
{
public:
    CServerCommand() = default;
    explicit CServerCommand(std::string text) : m_text(std::move(text)) {}
    ~CServerCommand() { ReleaseResults(); }

    // Fail when the server refused the text, or when its answer holds errors or a group that is cut short or has a
    // negative count. The reason is on the error stack, and the answer stays readable.
    BOOL Execute(std::string text);
    BOOL Run();

    // Switched off, a run succeeds whatever its answer holds.
    void SetReportErrors(bool on) { m_reportErrors = on; }

    // Texts are lent until the next run; an empty item is a successful null.
    long GetItemCount() const;
    BOOL GetItemText(long index, const char** text);
    BOOL GetItemLong(long index, long* value) const;
    BOOL GetItemBool(long index, BOOL* value) const;

    // These read at the cursor, and step on when they succeed. They never leave the group that SeekTag found.
    BOOL NextText(const char** text);
    BOOL NextText(std::string& text);
    BOOL NextLong(long* value);
    BOOL NextBool(BOOL* value);
    BOOL Skip();

    // Puts the cursor on the count of the next group with that tag. Another tag than last time starts at the top.
    // A group that is found is whole.
    BOOL SeekTag(long tag);

    // The same, but the cursor passes the count, which is the answer.
    std::optional<long> EnterGroup(long tag);

    // Answers the number of errors pushed.
    int ReportServerErrors();
    BOOL ShowMessages();
    void ReleaseResults();

private:
    struct Message
    {
        long id = 0;
        MessageArguments arguments{};
    };

    std::optional<Message> NextMessage(long tag);
    bool IsPastGroup() const;
    void ReportFailedRun();

    std::string m_text;
    bool m_reportErrors = true;
    ComPtr<IDatabaseSession> m_session;
    DM_HANDLE m_response = 0;
    std::unordered_map<long, std::string> m_texts; // by item index
    long m_cursor = 0;
    long m_lastTag = 0;
    long m_lastEnd = 0;
    bool m_metDamagedGroup = false;
};

// The first item of the next group with that tag; none when there is no such group, or no such item in it.
std::optional<std::string> GroupText(CServerCommand& command, long tag);
std::optional<long> GroupLong(CServerCommand& command, long tag);
