// Attaching a database. The server's answer may ask for a password, confirmations, an upgrade or gateway logins;
// when the user declines one, the attachment that is half made is undone.

#include <algorithm>

#include "dataobjs/database/database.h"
#include "dataobjs/dictionary/dialog_calls.h"
#include "dataobjs/host_access.h"
#include "dataobjs/module.h"
#include "dataobjs/server/command_text.h"
#include "dataobjs/server/programs.h"
#include "dataobjs/server/session_access.h"
#include "framework/dialogs.h"
#include "framework/path_parts.h"
#include "include/dataobjs/database_list.h"

namespace
{
constexpr UINT MSG_RESERVED_NAME = 2085;
constexpr UINT MSG_ATTACHED_FROM_OTHER_PATH = 2099;
constexpr UINT MSG_NOT_READ_ONLY = 2101;
constexpr UINT MSG_NOT_READ_WRITE = 2102;
constexpr UINT MSG_ATTACHED_READ_ONLY = 4098;
constexpr UINT MSG_ATTACHED_READ_WRITE = 4099;
constexpr UINT MSG_ALREADY_ATTACHED = 4100;
constexpr UINT MSG_CONFIRM_OBJECT_COUNT = 4102;
constexpr UINT MSG_CONFIRM_UPGRADE = 4106;
constexpr UINT MSG_TOO_MANY_ATTEMPTS = 5565;

constexpr WORD LOCATION_ATTACH_ANSWER = 6020;

// Counts the password prompts. The first request goes out before any prompt, so the server sees at
// most four requests.
constexpr int PASSWORD_ATTEMPTS = 3;

// What the server asks for in TAG_REGISTRATION_REQUEST.
constexpr long ASK_LOGIN = 1;
// Understood in the first half of the group only; for the second half ASK_LOGIN is the one code
// that is acted on.
constexpr long ASK_SOURCE_AND_LOGIN = 5;

// What it answers in TAG_REGISTRATION_RESULT.
constexpr long RESULT_NOTICE = 2;
constexpr long RESULT_REFUSED = 3;
// Joins the two codes above: the text is shown and the attachment is undone.
constexpr long RESULT_REFUSED_WITH_NOTICE = 4;

// Compared with the database's name exactly, including case.
constexpr std::string_view ReservedDatabaseNames[] = {"VNDDDATA", "VNDDCODE", "VNDBACOD", "VNPRSNL", "VNDB",
                                                      "VANTREL",  "VANTEMP",  "VNADMIN",  "DBREPORT"};

// How the file is attached, and what the client does with the database.
constexpr PropId ATTACHMENT_PROPERTIES[] = {DBPROP_FILENAME, DBPROP_READONLY, DBPROP_ATTACHED_READONLY, DBPROP_PATH,
                                            DBPROP_ATTACHED_PATH};
// Copied to an existing list entry on each attach, whereas the attachment properties above are
// left alone when the entry is attached already.
constexpr PropId USAGE_PROPERTIES[] = {DBPROP_LISTED, DBPROP_DETACH_AT_CLOSE, DBPROP_ATTACHED_FOR_OBJECT};

struct AttachRequest
{
    std::string path; // empty for a file name alone
    std::string file;
    std::string name;
    std::string access; // empty for the server's choice
    std::string directory;
    // No value means that the server is not told a context; this differs from a context whose text
    // is empty.
    std::optional<std::string> context;
    std::string password;
    bool unlisted = false;
};

// One of the two halves of a registration group.
struct CodeAndText
{
    long code = 0;
    std::string text;
};

// Both are empty when the answer has no such group.
std::array<CodeAndText, 2> ReadRegistrationGroup(CServerCommand& command, long tag)
{
    std::array<CodeAndText, 2> halves;
    const long count = command.EnterGroup(tag).value_or(0);
    // The values come as code, text, code, text. Index 2 is thus the code of the second half (2 /
    // 2 = 1, even), and index 3 its text. Values beyond the fourth are ignored, and a shorter
    // group leaves the rest at 0 and empty.
    for (long i = 0; i < std::min<long>(count, 2 * halves.size()); ++i)
    {
        CodeAndText& half = halves[i / 2];
        // Values are read in sequence, so after one that cannot be read the later ones could land
        // in the wrong place.
        if (i % 2 == 0 ? !command.NextLong(&half.code) : !command.NextText(half.text))
            break;
    }
    return halves;
}

// The context's text, when the server has not been told it yet.
std::optional<std::string> SyncContextText()
{
    IComponent* context = HostContext();
    IComponent* dictionary = HostDictionaryObject();
    const std::string text = CompString(context, CTXPROP_CONTEXT_TEXT);
    if (!context || !dictionary || text == CompString(dictionary, DDPROP_CONTEXT_TEXT))
        return std::nullopt;
    // The dictionary remembers the text, so later requests leave it out until the host's context
    // changes. It is stored before the request is sent.
    CompSetString(dictionary, DDPROP_CONTEXT_TEXT, text);
    return text;
}

AttachRequest RequestFor(IComponent* database)
{
    const std::string path = CompString(database, DBPROP_PATH);
    const CPathParts parts(path);
    AttachRequest request{.file = parts.GetName() + parts.GetExt(), .name = parts.GetName()};
    // For a bare SALES.DB the path equals name plus extension, and `path` stays empty. With a
    // directory in front the two differ, and the full path is sent too.
    if (path != request.file)
        request.path = path;
    // Three cases: the property unset leaves the choice to the server, a value other than 0 asks
    // for "RO", and 0 asks for "RW".
    if (long readOnly = 0; CompGetLong(database, DBPROP_READONLY, &readOnly))
        request.access = readOnly ? "RO" : "RW";
    if (CompLong(database, DBPROP_BARENAME))
        request.directory = CurrentDirForServer();
    request.context = SyncContextText();
    // A database without the property counts as listed.
    request.unlisted = !CompLong(database, DBPROP_LISTED, TRUE);
    return request;
}

bool Send(const AttachRequest& request, CServerCommand& command)
{
    // False has two sources: the command itself failed, in which case the error stack is shown, or
    // ShowMessages returned false for a command that went through.
    if (CmdDdAddDb(request.path, request.file, request.name, request.access, request.directory, request.context,
                   request.password, request.unlisted, command))
        return command.ShowMessages();
    ShowErrorStack();
    return false;
}

// Takes the request by value, because it is changed between attempts while the caller goes on
// using its own. On success `command` still holds the answer for the caller to read.
bool SendUntilAccepted(AttachRequest request, CServerCommand& command)
{
    for (int attempts = 0; Send(request, command); ++attempts)
    {
        // Without this tag the server is not asking for a password again, and the answer stands.
        if (!command.SeekTag(TAG_REPEAT_ATTACH))
            return true;
        // Tested before the next prompt: after the third password has been turned down the user
        // gets the message and no fourth prompt.
        if (attempts == PASSWORD_ATTEMPTS)
        {
            HostMessageBox(ResourceText(MSG_TOO_MANY_ATTEMPTS).c_str());
            return false;
        }
        const std::optional<std::string> password = AskDatabasePassword(request.file);
        if (!password)
            return false;
        request.password = *password;
        if (!request.access.empty())
            request.access = "RO";
    }
    return false;
}

bool UserConfirms(const std::string& question)
{
    return HostMessageBox(question.c_str(), 0, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// A login that was not asked for goes to the server as an empty one that was not cancelled.
const char* StatusText(const std::optional<GatewayLogin>& login)
{
    return login ? "0" : "2";
}

// The events of the changes are held back, and one is sent in their place.
template <class Change>
void ChangeAndAnnounce(IComponent* object, DWORD event, WORD index, Change change)
{
    object->SetFlags(OBJFLAG_NO_EVENTS, TRUE);
    change();
    // Events must be allowed again before the one below is handled, or it would be held back like
    // those of the change.
    object->SetFlags(OBJFLAG_NO_EVENTS, FALSE);
    EventRecord record{.event = event, .sender = object, .code = static_cast<short>(index)};
    object->HandleEvent(&record);
}
} // namespace

// A database that is attached already is just opened, without a request to the server; otherwise
// the server must accept it first. In both cases the list, the measure dimension and the user are
// brought up to date afterwards. FALSE means that the attachment did not come about.
BOOL CDatabase::Attach()
{
    if (CheckReservedName())
    {
        PushErrorArgs(MSG_RESERVED_NAME, 400, CompString(this, DBPROP_PATH));
        ShowErrorStack();
        return TRUE;
    }
    IComponent* attached = FindAttachedSelf();
    if (attached)
        Open(0);
    else if (!AttachOrUpgrade())
        return FALSE;

    RegisterInList();
    ClearMeasureDim();
    // `attached` is null after a new attachment. Both reports use it to describe the database that
    // was there before, not this object, which then holds no facts from the server.
    ReportAccessMode(attached);
    ShowAttachStatus(attached);
    return TRUE;
}

// True means that the name is reserved and must not be attached.
bool CDatabase::CheckReservedName()
{
    return std::ranges::count(ReservedDatabaseNames, Name()) > 0;
}

BOOL CDatabase::AttachOrUpgrade()
{
    const AttachRequest request = RequestFor(this);
    CServerCommand answer;
    if (!SendUntilAccepted(request, answer))
        return FALSE;
    // The facts are stored before any question is put to the user, so ReportAccessMode and
    // ShowAttachStatus find them later.
    if (!StoreAttachedFacts(answer, request.file))
    {
        PushError(MSG_UNREADABLE_ANSWER, LOCATION_ATTACH_ANSWER);
        // The server has accepted the request by now, so returning without this step would leave
        // the database attached there.
        return AbandonAttach();
    }
    return FollowUpAttach(answer, request.name);
}

// False when the group is too short to tell the access granted, which decides whether changes are ever saved.
bool CDatabase::StoreAttachedFacts(CServerCommand& answer, const std::string& fileName)
{
    // An answer without the group is no error; the properties then keep their values.
    if (!answer.EnterGroup(TAG_ATTACHED))
        return true;
    std::string path;
    std::string description;
    long readOnly = 0;
    long listed = 0;
    // The fields are read by position: one skipped, the path, one skipped, the two flags, the
    // description. Leaving out a Skip would shift all that follow.
    answer.Skip();
    answer.NextText(path);
    answer.Skip();
    if (!answer.NextLong(&readOnly) || !answer.NextLong(&listed))
        return false;
    answer.NextText(description);

    // Nothing is written until both flags have been read, so an answer that is too short leaves
    // the database as it was.
    CompSetString(this, DBPROP_ATTACHED_PATH, path);
    CompSetString(this, OBJPROP_DESCRIPTION, description);
    CompSetString(this, DBPROP_FILENAME, fileName);
    CompWriteBool(this, DBPROP_ATTACHED_READONLY, readOnly);
    CompWriteBool(this, DBPROP_LISTED, listed);
    return true;
}

// Works through the requests in a fixed order: object count, upgrade, logins. A refusal at either
// confirmation undoes the attachment before the later steps run. The upgrade comes before the
// logins, so the database is registered in its new form.
BOOL CDatabase::FollowUpAttach(CServerCommand& answer, const std::string& name)
{
    const long objectCount = GroupLong(answer, TAG_OBJECT_COUNT).value_or(0);
    if (objectCount > 0 && !ConfirmObjectCount(objectCount))
        return AbandonAttach();

    const std::optional<long> confirmUpgrade = GroupLong(answer, TAG_UPGRADE);
    long runUpgrade = 0;
    // Reads the group's second value, so it must follow GroupLong directly, while the answer still
    // stands behind the first. The first value says whether to ask the user, the second whether to
    // run the upgrade; a group of 0 and 1 upgrades without a question.
    if (confirmUpgrade)
        answer.NextLong(&runUpgrade);
    if (confirmUpgrade.value_or(0) && !ConfirmUpgrade())
        return AbandonAttach();
    CServerCommand command;
    if (runUpgrade && !command.Execute("call VN_UPGMAIN('UPGRADE' " + QuoteServerText(name) + ")"))
        return FALSE;

    const auto [first, second] = ReadRegistrationGroup(answer, TAG_REGISTRATION_REQUEST);
    // A request for logins takes precedence over the plain registration below, even when there is
    // an object count.
    if (first.code == ASK_LOGIN || first.code == ASK_SOURCE_AND_LOGIN || second.code == ASK_LOGIN)
        return AddToDictionary(first.code, first.text, second.code, second.text);
    if (objectCount > 0)
        return CmdBrDbAdd(name, command);
    // The presence of the upgrade group is enough here, even if its first value is 0. An answer
    // with no group that was acted on counts as unreadable.
    return confirmUpgrade || Fail(MSG_UNREADABLE_ANSWER, LOCATION_ATTACH_ANSWER);
}

BOOL CDatabase::AddToDictionary(long firstCode, const std::string& firstPrompt, long secondCode,
                                const std::string& secondPrompt)
{
    // Both start as an empty login, so a missing value can come only from a dialog. This is how
    // StatusText tells a login that was not asked for, "0", from one that was cancelled, "2".
    std::optional<GatewayLogin> first = GatewayLogin{};
    std::optional<GatewayLogin> second = GatewayLogin{};
    if (firstCode == ASK_LOGIN)
        first = AskFirstLogin(firstPrompt);
    else if (firstCode == ASK_SOURCE_AND_LOGIN)
        first = AskSourceAndLogin(firstPrompt);
    if (secondCode == ASK_LOGIN)
        second = AskSecondLogin(secondPrompt);

    // A cancelled login is still sent, with empty fields; its status tells the server what
    // happened.
    const GatewayLogin a = first.value_or(GatewayLogin{});
    const GatewayLogin b = second.value_or(GatewayLogin{});
    CServerCommand command;
    if (!CmdDdAddDbPost(Name(), StatusText(first), a.source, a.user, a.password, StatusText(second), b.user, b.password,
                        command))
        return TRUE;

    command.ShowMessages();
    bool refused = false;
    // Both halves are gone through before anything is undone, so a notice in the second is shown
    // even if the first refused.
    for (const auto& [code, text] : ReadRegistrationGroup(command, TAG_REGISTRATION_RESULT))
    {
        if (code == RESULT_NOTICE || code == RESULT_REFUSED_WITH_NOTICE)
            HostMessageBox(text.c_str());
        refused |= code == RESULT_REFUSED || code == RESULT_REFUSED_WITH_NOTICE;
    }
    return refused ? AbandonAttach() : TRUE;
}

bool CDatabase::ConfirmObjectCount(long count)
{
    return UserConfirms(FormatMessageText(MSG_CONFIRM_OBJECT_COUNT, Name(), std::to_string(count)));
}

bool CDatabase::ConfirmUpgrade()
{
    return UserConfirms(FormatMessageText(MSG_CONFIRM_UPGRADE, Name()));
}

// Returns FALSE in each case, so callers can end with it directly. The outcome of the removal is
// not passed on.
BOOL CDatabase::AbandonAttach()
{
    short result = 0;
    RemoveFromServer(DETACH_DISCARD, result);
    return FALSE;
}

BOOL CDatabase::RegisterInList()
{
    const ComPtr<IDataDictionary> dictionary = HostDictionary();
    IComponent* listObject = nullptr;
    if (!dictionary || !dictionary->GetDatabaseList(&listObject))
        return FALSE;
    const ComPtr<IDatabaseList> list = QueryAs<IDatabaseList>(listObject);

    IComponent* entry = nullptr;
    if (!list->FindByName(Name().c_str(), &entry))
    {
        // The count is taken before the child is added, so it is the new child's index: with three
        // children in the list the event carries 3.
        ChangeAndAnnounce(listObject, EVT_CHILD_ADDED, listObject->GetCount(ITEM_CHILD), [&] {
            CompWriteBool(this, DBPROP_ATTACHED, true);
            CompAddChild(listObject, this);
            Open(0);
        });
        return TRUE;
    }

    // The list keeps its existing entry for the name, and this object's facts are copied into it.
    // The many property writes reach listeners as one event, for DBPROP_ATTACHED.
    ChangeAndAnnounce(entry, EVT_PROPERTY_WRITTEN, CompPropertyIndex(this, DBPROP_ATTACHED), [&] {
        // A request for a name that is attached never reached the server, so it says nothing about the file.
        if (!CompLong(entry, DBPROP_ATTACHED))
            CompCopyProperties(entry, this, ATTACHMENT_PROPERTIES, std::size(ATTACHMENT_PROPERTIES));
        // Must follow the test above, which asks whether the entry was attached before this call.
        CompWriteBool(entry, DBPROP_ATTACHED, true);
        CompCopyProperties(entry, this, USAGE_PROPERTIES, std::size(USAGE_PROPERTIES));
        entry->Open(0);
        // Comes after the copying and opening, so the entry is complete when it becomes current.
        list->SetCurrent(entry);
    });
    return TRUE;
}

void CDatabase::ReportAccessMode(IComponent* attached)
{
    if (CompShort(HostContext(), CTXPROP_WARN_OTHER_PATH) == 1)
    {
        const std::string attachedPath = CompString(attached, DBPROP_ATTACHED_PATH);
        const std::string path = CompString(this, DBPROP_PATH);
        if (attachedPath.empty() || path.empty())
            return;
        // The paths are compared as text, so two spellings of one location count as different.
        if (attachedPath != path)
            HostMessageBox(FormatMessageText(MSG_ATTACHED_FROM_OTHER_PATH, attachedPath, path).c_str());
    }
    const bool isReadOnly = CompLong(attached ? attached : this, DBPROP_ATTACHED_READONLY);
    // Reports only a wish that was expressed. If read-write was asked for (0) and the attachment
    // is read-only, the two differ and MSG_NOT_READ_WRITE is shown; without the property any mode
    // is accepted silently.
    if (long asked = 0; CompGetLong(this, DBPROP_READONLY, &asked) && (asked != 0) != isReadOnly)
        HostMessageBox(FormatMessageText(asked ? MSG_NOT_READ_ONLY : MSG_NOT_READ_WRITE, Name()).c_str());
}

void CDatabase::ShowAttachStatus(IComponent* attached)
{
    UINT message = MSG_ALREADY_ATTACHED;
    if (!attached)
        message = CompLong(this, DBPROP_ATTACHED_READONLY) ? MSG_ATTACHED_READ_ONLY : MSG_ATTACHED_READ_WRITE;
    // The path comes from the same object that the message is about: the earlier attachment if
    // there was one, otherwise this database.
    const std::string text = FormatMessageText(message, CompString(attached ? attached : this, DBPROP_ATTACHED_PATH));
    if (IHostApplication* application = GetHostApplication())
        application->SetStatusText(text.c_str());
}
