// The database services' entries for the system's own libraries (VNCTX and the model and grid libraries), and the
// records that they share. These take records where the public entries take handles, and trust their caller.
#pragma once

#include <cstdio>

#include "include/vncore_sibling.h"
#include "include/vnsrv.h"

constexpr int VDM_API_VERSION = 23;
constexpr size_t VDM_BINDING_SIZE = 500;

// A line of this length, measured after EscapeForServer, can be sent in a script of any size.
constexpr size_t VDM_LONGEST_LINE = 32454;

// The operation that an internal failure of kind DMERR_SERVICES names when a script could not be sent.
constexpr WORD VDMOP_XMIT_CREATE = 43;

// One per task slot.
struct VDM_CTRL_struct
{
    DMRec* dbObject;
    DMRec* deferredScript; // its lines go out in front of the task's next transmission
    std::FILE* captureFile;
    DWORD hostTask;
    HWND hostWindow;
    WORD connection;
    WORD connectKind;
    bool netReady;
    DWORD messageBuffer; // pool blocks, kept from one transmission to the next
    DWORD sendBuffer;
    char stringBinding[VDM_BINDING_SIZE];
    bool serverStarted; // this library started the personal server, or built the binding itself
    bool disconnectAtEnd;
    bool directConnect; // the first attempt to connect succeeded
    bool defaultAttached;
    DWORD identityUser; // pool blocks that serve one attempt to connect
    DWORD identityPassword;
    short lastError;
};

// How the data block of a cursor begins. The record after the cursor's is its layout list: a handle list of data
// lists, one for each row, which a reply fills in place.
struct VDM_CURSOR_HEAD
{
    WORD topLabels;  // the last row is reserved for labels
    WORD sideLabels; // the last value of each row is
    RecRef cursorList;
    RecRef layoutRecords; // a record list of VDM_LAYOUT_REC, one for each header of the reply
};

// A block of cells whose pages are interleaved across or down in groups; that group is given negative.
struct VDM_LAYOUT_REC
{
    LONG width;
    LONG height;
    LONG acrossGroup;
    LONG downGroup;
    short topLabelLines;
    short sideLabelLines;
    short pageCount;
};

// What a cursor hears through BDM_CurFilled.
constexpr short VDMFILLED_COMPLETE = 0;
constexpr short VDMFILLED_STOPPED = 1;

// A reply for a model object is a marker, a first item (a count, -1 or -2) and then the values.
enum VDM_SCHEMA_OPERATION : short
{
    VDMSCHEMA_STORE = 0,         // a: position, b: the value less 1
    VDMSCHEMA_RESERVE = 1,       // b: the count
    VDMSCHEMA_MINUS_ONE = 2,     // the first item was -1
    VDMSCHEMA_MINUS_TWO = 3,     // the first item was -2
    VDMSCHEMA_AFTER_REFUSAL = 4, // VDMSCHEMA_FIRST_ITEM answered nonzero
    VDMSCHEMA_APPEND = 5,        // b: a value that follows -2
    VDMSCHEMA_FIRST_ITEM = 6,    // b: the first item
};

// 0 is success.
using VDMSchemaValueProc = short(WINAPI*)(DMRec* target, LONG a, LONG b, short operation);

enum VDM_LIMITKIND : int
{
    VDMLIMIT_TO = 0,
    VDMLIMIT_ALL = 1,
    VDMLIMIT_ADD = 2,
};

enum VDM_COMMAND : int
{
    VDMCOMMAND_UPDATE = 1,
    VDMCOMMAND_DETACH_DEFAULT = 2,
};

extern "C" {
int WINAPI VDM_GETAPIVERSION();
void WINAPI VDM_REGISTEREDM(VDMSchemaValueProc hook);
VDM_CTRL_struct* WINAPI VDM_GETCTRLPTR(int slot);
DMRec* WINAPI VDM_GETDEFERREDSCRIPT(int slot);

// Each appends one line. The data block of a `dimension` or `object` begins with its name on the server.
short WINAPI VDM_INSERTACROSS(DM_HANDLE script);
short WINAPI VDM_INSERTDOWN(DM_HANDLE script);
short WINAPI VDM_INSERTFETCH(DM_HANDLE script);
short WINAPI VDM_INSERTFETCHSEPARATOR(DM_HANDLE script);
short WINAPI VDM_INSERTLABELED(DM_HANDLE script);
short WINAPI VDM_INSERTSTATFIRST(DM_HANDLE script, const DMRec* dimension);
short WINAPI VDM_LIMITDIMSTR(DM_HANDLE script, const DMRec* dimension, int kind);
short WINAPI VDM_CALLSTATPROG(DM_HANDLE script, const char* name, const char* secondName, LONG number);

// A new script: `before`, `definition`, the call of the status program, `after`. Each text may be null.
DMRec* WINAPI VDM_SELTEXT(const DMRec* definition, const DMRec* object, const char* secondName, LONG number,
                          const DMRec* before, const DMRec* after, DM_HANDLE heap);

// Writes " <A,B> " of the short names from `first` on. A buffer that is too small is left empty, with an error.
short WINAPI VDM_CONSTRUCTDIMLIST(char* buffer, const DMRec* dimensions, LONG first, WORD room);

// The server's description of an object. Only `objClass` must be given; the caller owns the texts it gets.
short WINAPI VDM_GETVARINFO(DMRec* database, const char* name, DMRec** dimensions, DMRec** value5, DMRec** value6,
                            DMRec** databasePath, short* objClass, WORD* dataType, LONG* value4, DM_HANDLE heap);
short WINAPI VDM_OBJDESTROY(const DMRec* object, DM_HANDLE dataFile);

DMRec* WINAPI VDM_ISDB(DM_HANDLE handle);
short WINAPI VDM_DBCOMMAND(DMRec* database, int command);
short WINAPI VDM_DBCAPTURE(const DMRec* database, const char* fileName, BOOL append);
short WINAPI VDM_DBCAPTUREWRITE(const DMRec* database, const char* text);
BOOL WINAPI VDM_DBGETCONNECT(const DMRec* database);
short WINAPI VDM_DBSETCONNECT(DMRec* database, BOOL connect);
DMRec* WINAPI VDM_DBGETINVOKECMD(const DMRec* database);
HWND WINAPI VDM_DBGETWINDOW(const DMRec* database);
WORD WINAPI VDM_DBGETPVNVER(const DMRec* database);
WORD WINAPI VDM_DBGETVNDBVER(const DMRec* database);
DMRec* WINAPI VDM_DBGETDIMLIST(DMRec* database, int listType, DM_HANDLE heap);
DMRec* WINAPI VDM_DBGETVARLIST(DMRec* database, int listType, DM_HANDLE heap);
DMRec* WINAPI VDM_DBGETDFLIST(DMRec* database, int mode, DM_HANDLE heap);
LONG WINAPI VDM_DBGETDFCOUNT(DMRec* database);

DMRec* WINAPI VDM_ISDF(DM_HANDLE handle);
DMRec* WINAPI VDM_DFGETDB(const DMRec* dataFile);
DMRec* WINAPI VDM_DFGETNAME(const DMRec* dataFile);
DMRec* WINAPI VDM_DFGETOBJLIST(const DMRec* dataFile, DM_HANDLE heap);
DMRec* WINAPI VDM_DFLOOKUP(const DMRec* database, const char* name, int kind, BOOL report);
DMRec* WINAPI VDM_DFLOOKUPPATH(const DMRec* path);
BOOL WINAPI VDM_DFVALIDATE(const DMRec* dataFile);

// A private transmission, as one with a given object always is, takes over a script of its own heap; see
// vdm::SendPrivately. The given object receives the reply: a list of cursors, which goes with the transmission, or a
// model object or a list of them, which is destroyed when the reply cannot be read into it.
DMRec* WINAPI VDM_XMITCREATE(DMRec* database, DMRec* text, HWND window, WORD value, DM_HANDLE heap, DMRec* given,
                             BOOL isPublic);
DMRec* WINAPI VDM_ISXMIT(DM_HANDLE handle);
DMRec* WINAPI VDM_XMITGETDB(const DMRec* transmission);
DMRec* WINAPI VDM_XMITGETRESPONSE(const DMRec* transmission);
DMRec* WINAPI VDM_XMITGETSCRIPT(const DMRec* transmission);
HWND WINAPI VDM_XMITGETWINDOW(const DMRec* transmission);
short WINAPI VDM_XMITWAIT(const DMRec* transmission);

// The two getters take a null response.
DMRec* WINAPI VDM_ISRESPONSE(DM_HANDLE handle);
DMRec* WINAPI VDM_RESPONSEGETDATA(const DMRec* response);
DMRec* WINAPI VDM_RESPONSEGETLOG(const DMRec* response);
}

namespace vdm
{

// Sends a script in its own heap and is done with it, whether or not the transmission came to take it over.
inline dm::OwnedRecord SendPrivately(DMRec* database, dm::OwnedRecord script, DMRec* given = nullptr)
{
    DMRec* const text = script.release();
    dm::OwnedRecord transmission(VDM_XMITCREATE(database, text, nullptr, 0, text->heap, given, FALSE));
    // A failed transmission makes no object after destroying what it had taken over, so the record is not reused yet.
    if (text->IsLive() && !text->IsChild())
        BDM_ObjDestroy(text);
    return transmission;
}

} // namespace vdm
