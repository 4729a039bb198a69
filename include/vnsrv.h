// The client interface of the database services (VNSRV.DLL): a task's connection to the server, the databases attached
// there, and scripts sent as transmissions. All of them are data manager objects and follow its conventions
// (vncore.h): a `short` result is the number of entries pushed on the error stack, and a handle is 0 on failure.
#pragma once

#include "include/vncore.h"

enum VDM_CONNECTKIND : int
{
    VDMCONNECT_PERSONAL = 1, // the connect text is the command line that starts the server when none runs
    VDMCONNECT_REMOTE = 2,   // a server name, reached with the identity given to DM_SetIdentity
    VDMCONNECT_BINDING = 3,  // a string binding
};

// What the last task to deregister does with the server.
enum VDM_ENDMODE : int
{
    VDMEND_DETACH = 1,           // detaches the default database
    VDMEND_STOP_IF_STARTED = 2,  // stops a personal server that this library started, else detaches
    VDMEND_STOP = 3,             // stops a personal server whoever started it, and closes the connection
    VDMEND_DETACH_AND_CLOSE = 4, // detaches and closes the connection
};

// Kinds 1 to 3 go to the network layer; the last is kept for the next VDMCONNECT_REMOTE.
enum VDM_IDENTITYKIND : int
{
    VDMIDENTITY_USER = 1,
    VDMIDENTITY_KIND2 = 2,
    VDMIDENTITY_KIND3 = 3,
    VDMIDENTITY_KEEP = 4,
};

// Which objects DM_DBGetDimList and DM_DBGetVarList name.
enum VDM_LISTTYPE : int
{
    VDMLIST_ALL = 0,
    VDMLIST_TEXT = 3,
    VDMLIST_RELATIONS = 5, // variables only
    VDMLIST_COMPOUND = 6,  // dimensions only
    VDMLIST_INTEGER = 2048,
    VDMLIST_DECIMAL = 3072, // variables only
};

// Modes of DM_DBGetDFList.
constexpr int VDMDFLIST_NAMES = 0;
constexpr int VDMDFLIST_PATHS = 1;

// Answers of DM_GetLastError.
enum VDM_ERROR : short
{
    VDMERR_UNKNOWN = -1,
    VDMERR_NONE = 0,
    VDMERR_NO_HEAP = 1,
    VDMERR_NO_MEMORY = 2,
    VDMERR_BAD_IDENTITY_KIND = 3,
    VDMERR_BAD_ARGUMENT = 4,
    VDMERR_BAD_CONNECT_KIND = 5,
    VDMERR_NO_CONNECT_TEXT = 6,
    VDMERR_NO_DATABASE_OBJECT = 7,
    VDMERR_NO_DEFERRED_SCRIPT = 8,
    VDMERR_DATABASE_OBJECT_GONE = 9,
    VDMERR_DEFAULT_NOT_ATTACHED = 10,
    VDMERR_UPDATE_FAILED = 11,
    VDMERR_DETACH_FAILED = 12,
    VDMERR_SHUTDOWN_FAILED = 13,
    VDMERR_BAD_MODE = 14,
    VDMERR_NETWORK_NOT_READY = 15,
    VDMERR_START_NO_FILE = 16,
    VDMERR_START_NO_PATH = 17,
    VDMERR_START_NO_MEMORY = 18,
    VDMERR_START_FAILED = 19,
    VDMERR_BINDING_TOO_LONG = 20,
    VDMERR_NO_TASK = 21,
    VDMERR_NO_HOST_WINDOW = 23,
    VDMERR_TRANSMISSION_FAILED = 198,
    VDMERR_NETWORK_FIRST = 200, // plus the network layer's code, 0 to 8
    VDMERR_LOGIN_REFUSED = 207,
    VDMERR_NETWORK_OTHER = 399,
};

// Answers of DM_DBGETSERVERS beside those of the network layer.
constexpr short VDMSERVERS_OTHER = 9;
constexpr short VDMSERVERS_NETWORK_NOT_READY = 10;

// Sent to the host windows of the other tasks, with the asking host task and the database's name. Nonzero refuses.
constexpr UINT WM_VDM_ATTACHQUERY = WM_USER + 0x3103;
constexpr UINT WM_VDM_DETACHQUERY = WM_USER + 0x3104;

// The log of a reply in which the server printed nothing.
constexpr char VDM_NO_LOG[] = "NO LOG";

extern "C" {
// The server database: one per task. `connection` is an open one to use, or 0; a null `databaseName` is "vndb.db".
DM_HANDLE WINAPI DM_DBRegister(DM_HANDLE task, WORD connection, WORD securityLevel, const char* connectText,
                               const char* databaseName, HWND hostWindow, int connectKind, WORD option);
// 0 when done, 1 when refused or when a step failed; after a failed step the object is gone all the same.
short WINAPI DM_DBDeregister(DM_HANDLE database, BOOL update, int mode, BOOL keepLastError);
BOOL WINAPI DM_IsDB(DM_HANDLE handle);
short WINAPI DM_DBUpdate(DM_HANDLE database);
// Copies all that is sent into a file; a null name stops it.
short WINAPI DM_DBCapture(DM_HANDLE database, const char* fileName, BOOL append);
short WINAPI DM_DBCaptureWrite(DM_HANDLE database, const char* text);
BOOL WINAPI DM_DBGetConnect(DM_HANDLE database);
short WINAPI DM_DBSetConnect(DM_HANDLE database, BOOL connect);
// Whether the server speaks the OEM code page. The setter answers the previous value.
WORD WINAPI DM_DBGetTranslate(DM_HANDLE database);
WORD WINAPI DM_DBSetTranslate(DM_HANDLE database, WORD translate);
DM_HANDLE WINAPI DM_DBGetInvokeCmd(DM_HANDLE database);
HWND WINAPI DM_DBGetWindow(DM_HANDLE database);

// The calling task's connection.
BOOL WINAPI DM_SetIdentity(int kind, const char* user, const char* password, const char* domain);
short WINAPI DM_DBGETSERVERS(char* buffer, LONG length, LONG flags);
WORD WINAPI DM_GetServerHandle();
const char* WINAPI DM_GetStringBinding();
BOOL WINAPI DM_DMGRStartedVantrel();
short WINAPI DM_GetLastError();

// The server's objects. `name` is a text line; lists are scripts of one name a line.
DM_HANDLE WINAPI DM_DBGetDimList(DM_HANDLE database, int listType, DM_HANDLE heap);
DM_HANDLE WINAPI DM_DBGetVarList(DM_HANDLE database, int listType, DM_HANDLE heap);
short WINAPI DM_DBObjGetDBClass(DM_HANDLE database, DM_HANDLE name); // the class code; -1 without a reply
DM_HANDLE WINAPI DM_DBObjGetDF(DM_HANDLE database, DM_HANDLE name, DM_HANDLE heap);
DM_HANDLE WINAPI DM_DBObjGetDims(DM_HANDLE database, DM_HANDLE name, DM_HANDLE heap);
DM_HANDLE WINAPI DM_DBObjGetDesc(DM_HANDLE database, DM_HANDLE name, DM_HANDLE heap);
LONG WINAPI DM_DBObjGetSize(DM_HANDLE database, DM_HANDLE name);
BOOL WINAPI DM_IsDBObjTemporary(DM_HANDLE database, DM_HANDLE name);

// Data files: the databases attached on the server. `attachText` is a path, optionally followed by attach options.
DM_HANDLE WINAPI DM_DFAttach(DM_HANDLE database, const char* attachText, const char* shortName, const char* longName,
                             WORD nameMode);
BOOL WINAPI DM_DFAttachQuery(DM_HANDLE database, const char* name);
short WINAPI DM_DFDetach(DM_HANDLE dataFile, BOOL update, WORD unused);
BOOL WINAPI DM_DFDetachQuery(DM_HANDLE dataFile);
DM_HANDLE WINAPI DM_DFGetDB(DM_HANDLE dataFile);
DM_HANDLE WINAPI DM_DFGetName(DM_HANDLE dataFile);
DM_HANDLE WINAPI DM_DFGetObjList(DM_HANDLE dataFile, DM_HANDLE heap);
DM_HANDLE WINAPI DM_DFLookup(DM_HANDLE database, const char* name, int kind, BOOL report);
BOOL WINAPI DM_DFValidate(DM_HANDLE dataFile);
BOOL WINAPI DM_IsDF(DM_HANDLE handle);
BOOL WINAPI DM_IsDFChanged(DM_HANDLE dataFile);
BOOL WINAPI DM_IsDFReadOnly(DM_HANDLE dataFile);
BOOL WINAPI DM_IsDFShared(DM_HANDLE dataFile);
DM_HANDLE WINAPI DM_DBGetDFList(DM_HANDLE database, int mode, DM_HANDLE heap);
LONG WINAPI DM_DBGetDFCount(DM_HANDLE database);
// Makes data files for the attached databases that have none.
short WINAPI DM_DBRegisterDFList(DM_HANDLE database);

// Creating a transmission sends the text and reads the reply. It owns its copy of the text and its response.
DM_HANDLE WINAPI DM_XmitCreate(DM_HANDLE database, DM_HANDLE text, HWND window, DM_HANDLE heap);
short WINAPI DM_XmitDestroy(DM_HANDLE transmission);
DM_HANDLE WINAPI DM_XmitGetDB(DM_HANDLE transmission);
DM_HANDLE WINAPI DM_XmitGetResponse(DM_HANDLE transmission);
DM_HANDLE WINAPI DM_XmitGetScript(DM_HANDLE transmission);
HWND WINAPI DM_XmitGetWindow(DM_HANDLE transmission);
BOOL WINAPI DM_IsXmit(DM_HANDLE handle);

// A response owns its log (a script) and its data (a data list, 0 when the reply had no results).
BOOL WINAPI DM_IsResponse(DM_HANDLE handle);
short WINAPI DM_ResponseDestroy(DM_HANDLE response);
DM_HANDLE WINAPI DM_ResponseGetData(DM_HANDLE response);
DM_HANDLE WINAPI DM_ResponseGetLog(DM_HANDLE response);
}
