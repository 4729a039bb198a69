// CAddInSession: the add-in's one link to the objects run time and, through it, to the server. It attaches to the
// host, connects the host's database session, keeps the host's data dictionary while connected, and knows the
// databases, the measures of the selected database and the data-change sequences (commit, write access, rollback).
// The add-in has one session (Session(), below); the interfaces it holds are its own references.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "include/component.h"
#include "include/dataobjs/dictionary.h"
#include "include/host.h"
#include "support/com_ptr.h"
#include "support/handles.h"

class CQueryDoc;
class ServerResult;

// Attach flags, detach modes and the database's properties are those of include/dataobjs.

// Modes of SwitchAttachModes.
inline constexpr int SWITCH_TO_READ_WRITE = 1;
inline constexpr int SWITCH_TO_READ_ONLY = 2;

// One attach or detach made in a dialog, so that Cancel can undo it.
struct DatabaseChangeRecord
{
    enum class Kind
    {
        Attached = 0, // text is the database's name
        Detached = 1, // text is the database's path
    };

    std::string text;
    Kind kind = Kind::Attached;
};

// What the open queries have to say when databases are attached and detached. The session sees no queries: the query
// manager lends these while it lives (MakeQueryManager), and without them no query is in the way and no hook runs.
struct QueryHooks
{
    // Drops the documents, other than `keep`, whose definition sheet is gone.
    void (*pruneQueries)(const CQueryDoc* keep) = nullptr;
    // Whether a document that holds data uses one of the measures.
    bool (*usesAnyMeasure)(const std::vector<std::string>& measures) = nullptr;
    // Runs a hook's text on a query document of its own, which is gone again afterwards.
    void (*runOnOwnQuery)(const std::string& text) = nullptr;
};

// What the server says a dimension (or a measure: its dimensions) holds.
struct DimensionValueList
{
    std::string dimension;
    std::vector<std::string> values;
};

// How ConnectSession chooses the server connection: the user picks it, or the choice stored before holds and nothing
// is asked (the macro call MakeConnection with prompt false).
enum class ConnectionChoice
{
    AskUser,
    Stored,
};

// Whether an attach or detach goes into the session's change log, which a dialog's Cancel undoes. A logged detach
// also refuses a database that an open query uses.
enum class ChangeLogging
{
    Logged,
    NotLogged,
};

// Whether a database is given by its name or by the path of its file.
enum class DatabaseText
{
    Name,
    Path,
};

class CAddInSession : Pinned
{
public:
    CAddInSession() = default;
    ~CAddInSession() = default;

    // Start-up and connection. Each answers 1 at once when already done, and may be tried again after a failure;
    // ConnectSession, when the connection has been lost, connects again.
    BOOL InitSession();
    BOOL ConnectSession(ConnectionChoice choice = ConnectionChoice::AskUser);
    // Refuses (0) while databases are listed.
    BOOL DisconnectSession();
    // Before the session is destroyed, when it has been started.
    void CloseSession();

    BOOL IsInitialized() const { return initialized; }
    BOOL IsConnected() const { return connected && dictionary; }

    // Callers switch the host off (0) around long server work and on (1) afterwards, mostly through HostNotReady.
    void SetHostReady(int on);

    BOOL LoadClientLibraries();
    void FreeClientLibraries();
    BOOL OpenProjectObject();

    // Databases. Without a dictionary the counts are -1 and the others fail; nothing is shown.
    int GetListedDatabaseCount();
    BOOL GetListedDatabase(int n, std::string& out, DatabaseText text);
    int GetAttachedDatabaseCount();
    BOOL GetAttachedDatabase(int n, std::string& out, DatabaseText text);
    BOOL GetCurrentDatabaseName(std::string& out, DatabaseText text);
    BOOL GetDatabasePath(std::string_view name, std::string& out);
    // Of a database of the dictionary; "" when it has none.
    static std::string NameOf(IComponent* database);
    // By the base name of a path or name.
    BOOL IsAttached(std::string_view text);
    BOOL IsDatabaseInContext(std::string_view name);
    BOOL AnyDatabaseInContext(const std::vector<std::string>& names);

    // Measures. SelectDatabase fills measureNames, measureLabels and measureFlags (emptied first, also when it
    // fails) and answers their length, 0 on failure.
    int SelectDatabase(std::string_view name);
    int CountMeasures(std::string_view name);
    BOOL GetNthMeasureName(std::string_view name, int n, std::string& out);
    // Over attachedNames; the lists keep the last database searched.
    BOOL FindMeasure(std::string_view name, std::string& label, std::string& database, int& flag);
    BOOL FindMeasureByLabel(std::string_view label, std::string& name);

    // Lent by the dictionary; null on failure.
    IComponent* GetDictionaryObject(std::string_view name);
    // Whether the object named `dimension` lists `value` among its values (for a measure: its dimensions). Cached.
    BOOL IsDimensionValue(std::string_view dimension, std::string_view value);
    void ClearDimensionValueCache();
    void RunBridgeCache();

    // Changes. Without a dictionary, or a list of its databases, each fails and shows nothing.
    BOOL AttachDatabase(std::string_view name, ChangeLogging logging); // an empty name lets the user pick a file
    BOOL DetachDatabase(std::string_view name, CQueryDoc* query, ChangeLogging logging, int mode);
    BOOL CanDetachDatabase(std::string_view name, CQueryDoc* query);
    // For every session, this one and those made later.
    static void SetQueryHooks(const QueryHooks& hooks);
    void UndoDatabaseChanges();
    void ClearDatabaseChanges();
    BOOL CheckReadOnly(int& readOnly);
    // The commit and the hooks run on `result`, a query's; SwitchAttachModes runs no hook without one.
    BOOL Commit(ServerResult& result);
    BOOL SwitchAttachModes(std::vector<std::string>& names, int mode, std::vector<std::string>& switched,
                           ServerResult* result);
    BOOL RefreshReadOnlyDatabases(std::vector<std::string>& names);
    BOOL Rollback(int& any);

    // The state, open to the pieces of the add-in that read it (the wizard reads the measure lists).
    bool connected = false;
    bool initialized = false;
    int hostReady = 1;
    std::vector<DatabaseChangeRecord> changeLog;
    OwnedModule clientLibraries;
    WORD hostLockCount = 0; // host detaches owed
    ComPtr<IComponent> dictionary;
    IHostApplication* hostApplication = nullptr; // lent by the host
    std::vector<std::string> attachedNames;
    std::vector<std::string> measureNames;
    std::vector<std::string> measureLabels;
    std::vector<BYTE> measureFlags; // 1 for a formula measure
    std::vector<DimensionValueList> dimensionValueCache;

private:
    BOOL KeepConnection();
    // Once for each attach that is owed a detach.
    void DetachFromHost();
    ComPtr<IDataDictionary> Dictionary() const;
    // The dictionary's databases, lent; nothing when there is no list.
    std::optional<std::vector<IComponent*>> ListedDatabases() const;
    std::optional<std::vector<IComponent*>> AttachedDatabases();
    // Attached ones only; lent.
    IComponent* FindDatabase(std::string_view name) const;
    ComPtr<IComponent> MeasureIterator(std::string_view name) const;
    // Detaches and attaches again from the path; the database as it came back, lent, or null.
    IComponent* Reattach(const std::string& name, const std::string& path, WORD detachMode, int attachFlags);
    // "CALL command('database')", the name written as a literal of the server.
    static std::string HookCall(std::string_view command, std::string_view database);
};

// Switches the host off for the length of a scope, around long server work. At its end the host is ready, whatever it
// was before. Without a session it does nothing.
class [[nodiscard]] HostNotReady : Pinned
{
public:
    explicit HostNotReady(CAddInSession* session) : m_session(session)
    {
        if (m_session)
            m_session->SetHostReady(0);
    }
    explicit HostNotReady(CAddInSession& session) : HostNotReady(&session) {}
    ~HostNotReady()
    {
        if (m_session)
            m_session->SetHostReady(1);
    }

private:
    CAddInSession* m_session;
};

// The add-in's one session. Null while there is none: xlAutoClose destroys the session, and the next command makes a
// new one.
CAddInSession* Session();
// The first step of every command, worksheet function and macro call that needs the session: makes it when missing.
// The new session is neither started nor connected.
CAddInSession& EnsureSession();
void DestroySession();
// At the end of the process: forgets the session without destroying it, since the libraries its objects come from may
// have been unloaded already.
void AbandonSession();

// Starts and connects the session, asking for a connection only when `prompt` is set. Answers TRUE or FALSE.
// Excel hands the Boolean over in 16 bits.
extern "C" int WINAPI MakeConnection(short prompt);
