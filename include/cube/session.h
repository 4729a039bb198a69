// The database session: the object through which everything else reaches a server database.
// The host creates it and lends it out as the current database; clients ask that object for IDatabaseSession.
#pragma once

#include "include/component.h"
#include "include/vncore.h"

inline constexpr IID IID_IDatabaseSession = SuiteGuid(0x00025C50);
inline constexpr CLSID CLSID_DatabaseSession = SuiteGuid(0x00025C54);
inline constexpr WORD RES_DATABASE_SESSION = 5000;

inline constexpr PropId SESSPROP_VALUE = 0x20000002;     // long: handed to every query as QUERYPROP_SESSION
inline constexpr PropId SESSPROP_CONNECTED = 0x20000004; // bool
inline constexpr PropId SESSPROP_PROMPT = 0x20000005;    // short: -1 asks at every connect, 0 uses the remembered one
inline constexpr PropId SESSPROP_CONNECTION_NAME = 0x20000007; // text
inline constexpr PropId SESSPROP_OWNS_SERVER = 0x20000014;     // bool: disconnecting stops the server
inline constexpr PropId SESSPROP_STARTED_SERVER = 0x2000001b;  // bool
inline constexpr PropId SESSPROP_BUSY = 0x2000001c;            // bool: a disconnect is running
inline constexpr PropId SESSPROP_START_ICONIZED = 0x2000001d;  // long
inline constexpr PropId SESSPROP_PLATFORM = 0x2000001e; // short: SERVER_PLATFORM_*, written when the dictionary opens
inline constexpr PropId SESSPROP_CONNECTION_PATH = 0x20000089; // text: directories of connection files, split by ';'
inline constexpr PropId SESSPROP_USE_CONNECTION = 0x2000008c;  // text: a connection name for the next connect only

// Read from the sections [Vantrel] and [General] of a connection file.
inline constexpr PropId SESSPROP_SERVER_TYPE = 0x20000006; // short: SERVER_TYPE_*
inline constexpr PropId SESSPROP_SERVER_NAME = 0x20000008; // text: server name or string binding
inline constexpr PropId SESSPROP_DESCRIPTION = 0x2000000e; // text
inline constexpr PropId SESSPROP_SECURITY = 0x20000015;    // short: LOGIN_*, or a security level
inline constexpr PropId SESSPROP_USE_BINDING =
    0x20000025; // short: 1 = the name is a string binding; 0 = texts travel as OEM
inline constexpr PropId SESSPROP_ACCESS_KIND = 0x20000031; // short: ACCESS_KIND_*
inline constexpr PropId SESSPROP_GENERAL = 0x2000008a;     // text: version of the connection file

// Read from [SQL], [ZCA] and [Tabular Gateway], for the dictionary's workspace start-up.
inline constexpr PropId SESSPROP_SQL_1 = 0x20000054;                // text
inline constexpr PropId SESSPROP_SQL_2 = 0x20000082;                // text
inline constexpr PropId SESSPROP_ZCA_1 = 0x20000063;                // text: port of the remote link
inline constexpr PropId SESSPROP_ZCA_2 = 0x20000069;                // text: server command of the remote link
inline constexpr PropId SESSPROP_ZCA_3 = 0x2000006f;                // text: server name of the remote link
inline constexpr PropId SESSPROP_GATEWAY_KIND = 0x2000008b;         // short
inline constexpr PropId SESSPROP_GATEWAY_1 = 0x20000041;            // text: workspace path
inline constexpr PropId SESSPROP_GATEWAY_PASSWORD_ASK = 0x2000003b; // long
inline constexpr PropId SESSPROP_GATEWAY_2 = 0x20000042;            // text: a path handed to the workspace start-up
inline constexpr PropId SESSPROP_GATEWAY_3 = 0x20000043;            // long: nonzero PERSONAL, zero GUEST
inline constexpr PropId SESSPROP_GATEWAY_FLAG = 0x20000077;         // bool: derived from SESSPROP_GATEWAY_KIND

// Login texts. The names are remembered per connection; the passwords live in memory only.
inline constexpr PropId SESSPROP_DOMAIN_NAME = 0x2000001f;
inline constexpr PropId SESSPROP_USER_ID = 0x2000002b;
inline constexpr PropId SESSPROP_SQL_USER_ID = 0x2000005b;
inline constexpr PropId SESSPROP_SQL_PASSWORD = 0x2000004d;
inline constexpr PropId SESSPROP_GATEWAY_PASSWORD = 0x20000075;
inline constexpr PropId SESSPROP_LOCAL_PASSWORD = 0x20000076;

inline constexpr short SERVER_TYPE_PERSONAL = 0;
inline constexpr short SERVER_TYPE_REMOTE = 1;

// Platforms 0 to 2 have drive letters and backslashes.
inline constexpr short SERVER_PLATFORM_UPPER_CASE = 2; // file names are kept in capitals
inline constexpr short SERVER_PLATFORM_SLASHES = 3;    // no drives, '/' between directories

inline constexpr short LOGIN_NONE = 0;
inline constexpr short LOGIN_USER = -1;
inline constexpr short LOGIN_DOMAIN = -2;
inline constexpr short LOGIN_HIGHEST_LEVEL = 5; // 1 to 5 are security levels, asked for like LOGIN_DOMAIN

inline constexpr short ACCESS_KIND_PLAIN = 0;
inline constexpr short ACCESS_KIND_WORKSPACE = 1;
inline constexpr short ACCESS_KIND_REMOTE_LINK = 2; // a workspace on the personal server, linked to a remote one

// Flags of Connect and Attach.
inline constexpr int SESSION_PROMPT = 0x20;        // let the user choose the connection
inline constexpr int SESSION_STORED_CHOICE = 0x40; // SESSPROP_PROMPT decides instead of SESSION_PROMPT
inline constexpr int SESSION_OWN_SERVER = 0x80;

// Flags of Disconnect: what becomes of changed databases, and whether the user is asked before closing them.
inline constexpr int DISCONNECT_SAVE = 0x01;
inline constexpr int DISCONNECT_DISCARD = 0x02;
inline constexpr int DISCONNECT_ASK = 0x04;
inline constexpr int DISCONNECT_NO_CANCEL = 0x08;
inline constexpr int DISCONNECT_NO_CONFIRM = 0x10;

struct SessionHandles
{
    DM_HANDLE task;
    DM_HANDLE database;
    HWND window;
};

// A response is the handle that Execute gave; it lives until ReleaseResponse. Item indexes count from 0, and every
// length counts the terminator and is the size of the buffer that the matching read needs.
struct IDatabaseSession : IUnknown
{
    static constexpr const IID& kIid = IID_IDatabaseSession;

    // Only Attach and Open prepare the session for Execute; Connect alone does not.
    virtual BOOL STDMETHODCALLTYPE Attach(int flags) = 0;
    virtual BOOL STDMETHODCALLTYPE Open(BOOL ownServer) = 0;
    virtual BOOL STDMETHODCALLTYPE Disconnect(int flags) = 0;
    virtual BOOL STDMETHODCALLTYPE Close(BOOL save) = 0;
    virtual BOOL STDMETHODCALLTYPE IsConnected() = 0;
    virtual BOOL STDMETHODCALLTYPE AttachDataFile(const char* name) = 0;
    virtual BOOL STDMETHODCALLTYPE DetachDataFile(const char* name) = 0;
    virtual BOOL STDMETHODCALLTYPE DropDataFile(const char* name) = 0;
    virtual BOOL STDMETHODCALLTYPE GetHandles(SessionHandles* handles) = 0;
    virtual BOOL STDMETHODCALLTYPE CheckServerTime() = 0;
    virtual BOOL STDMETHODCALLTYPE RegisterViewClass(const char* name, DM_HANDLE* viewClass) = 0;
    virtual BOOL STDMETHODCALLTYPE RegisterDimension(const char* name, DM_HANDLE* dimension) = 0;
    // Values of 0 make the session forget its copy of the dimension's values.
    virtual BOOL STDMETHODCALLTYPE AddDimensionValues(DM_HANDLE dimension, DM_HANDLE values) = 0;

    virtual BOOL STDMETHODCALLTYPE Execute(const char* command, DM_HANDLE* response) = 0;
    virtual BOOL STDMETHODCALLTYPE GetLogText(DM_HANDLE response, char* buffer) = 0;
    virtual BOOL STDMETHODCALLTYPE GetResultHandle(DM_HANDLE response, DM_HANDLE* dataList) = 0;
    // These two answer the server's error number (0 for none, 1 when the command could not run), not a success flag.
    // GetResponseText then gives the server's message.
    virtual short STDMETHODCALLTYPE ExecuteFetchErrors(const char* command, DM_HANDLE* response) = 0;
    virtual short STDMETHODCALLTYPE ExecuteShowErrors(const char* command, DM_HANDLE* response) = 0;
    virtual BOOL STDMETHODCALLTYPE GetResponseText(DM_HANDLE response, char* buffer) = 0;
    virtual BOOL STDMETHODCALLTYPE GetResponseTextLength(DM_HANDLE response, unsigned short* length) = 0;
    virtual BOOL STDMETHODCALLTYPE GetLogLength(DM_HANDLE response, unsigned short* length) = 0;
    virtual BOOL STDMETHODCALLTYPE ReleaseResponse(DM_HANDLE response) = 0;
    virtual BOOL STDMETHODCALLTYPE GetItemCount(DM_HANDLE response, long* count) = 0;
    virtual BOOL STDMETHODCALLTYPE Reserved26(DM_HANDLE response, long index, long* value) = 0;
    virtual BOOL STDMETHODCALLTYPE GetItemLength(DM_HANDLE response, long index, unsigned short* length) = 0;
    virtual BOOL STDMETHODCALLTYPE GetItemBool(DM_HANDLE response, long index, BOOL* value) = 0;
    virtual BOOL STDMETHODCALLTYPE GetItemLong(DM_HANDLE response, long index, long* value) = 0;
    virtual BOOL STDMETHODCALLTYPE GetItemText(DM_HANDLE response, long index, char* buffer) = 0;

    // The caller owns the query, which is handed out even when the command failed.
    virtual BOOL STDMETHODCALLTYPE ExecuteQuery(const char* command, BOOL quiet, IComponent** query) = 0;
    virtual BOOL STDMETHODCALLTYPE OpenQuery(const char* command, IComponent** query) = 0;
    virtual BOOL STDMETHODCALLTYPE Connect(int flags) = 0;
    virtual BOOL STDMETHODCALLTYPE Disconnect2(int flags) = 0;
    virtual BOOL STDMETHODCALLTYPE GetStringBinding(BSTR* binding) = 0;
    virtual BOOL STDMETHODCALLTYPE CheckStandardDatabases() = 0;
    virtual BOOL STDMETHODCALLTYPE IsDatabaseAttached(const char* name) = 0;
};

// Answers of IDatabaseSessionAutomation::Connect.
inline constexpr short CONNECT_FAILED = 0;
inline constexpr short CONNECT_DONE = 1;
inline constexpr short CONNECT_CANCELLED = 2;

// The script methods, which the class object has for all sessions. Every VARIANT but the command is optional.
struct IDatabaseSessionAutomation : IUnknown
{
    static constexpr const IID& kIid = IID_IAutomationMethods;

    virtual short STDMETHODCALLTYPE Connect(IComponent* session, VARIANT prompt) = 0;
    // Saves unless told otherwise; else asks unless told otherwise; else discards.
    virtual BOOL STDMETHODCALLTYPE Disconnect(IComponent* session, VARIANT save, VARIANT ask) = 0;
    // The caller owns the results of these two.
    virtual IDispatch* STDMETHODCALLTYPE ExecuteQuery(IComponent* session, VARIANT command, VARIANT report) = 0;
    virtual BSTR STDMETHODCALLTYPE QuoteText(IComponent* session, BSTR text) = 0;
};
