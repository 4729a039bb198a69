// The network layer (VNWIRE32.DLL): connections to an analysis server, statements, and their results.
// A statement owns its results. Executing it takes over the whole reply, so all later calls are local.
// Results, columns, dimensions and output lines are numbered from 1. A `length` counts the terminator.
#pragma once

#include <windows.h>

// A connection, a statement or a result; 0 is none.
using NL_HANDLE = WORD;

// Answers of the calls that return a code, and of NL_GetLastError.
constexpr short NL_OK = 0;
constexpr short NL_FAILURE = -1;
constexpr short NL_BAD_HANDLE = 1; // also a bad column, dimension or line number
constexpr short NL_NO_SERVER = 2;
constexpr short NL_REFUSED = 3;
constexpr short NL_TOO_SMALL = 4; // the buffer still receives the cut text
constexpr short NL_CONNECTION_LOST = 5;
constexpr short NL_END_OF_ROWS = 6;
constexpr short NL_LOGIN_REFUSED = 7;
constexpr short NL_BAD_BINDING = 8;

// NL_QueryExecute answers NL_OK, NL_FAILURE or this; the statement's message is then the server's error text.
constexpr short NL_SERVER_ERROR = 2;

// Answers of NL_ResultGetColumnType.
constexpr short NLTYPE_INVALID = -1; // bad handle or column
constexpr short NLTYPE_SHORT = 0;    // a boolean
constexpr short NLTYPE_LONG = 1;     // a date, in days after 1 January 1900
constexpr short NLTYPE_ID = 2;       // eight characters, padded with blanks
constexpr short NLTYPE_NONE = 3;
constexpr short NLTYPE_INT4 = 4;
constexpr short NLTYPE_FLOAT = 5;
constexpr short NLTYPE_DOUBLE = 6;
constexpr short NLTYPE_TEXT = 7; // lines are joined by line feeds
constexpr short NLTYPE_FILL = 8; // a missing cell of a cursor's page

constexpr int NL_ID_LENGTH = 8;
constexpr int NL_MAX_SECURITY_LEVEL = 5;

extern "C" {

BOOL WINAPI NL_Initialize(HWND window);

// Forgets the identity. Connections stay open.
void WINAPI NL_Terminate();

// A null binding is the personal server, which must be running. A bare server name is no binding.
NL_HANDLE WINAPI NL_Connect(const char* binding, int reserved, HWND window, int securityLevel);
short WINAPI NL_Disconnect(NL_HANDLE connection);

// Without a user, the identity set in the layer logs in. The binding holds no password.
short WINAPI NL_MakeBinding(const char* server, const char* user, const char* password, char* binding, int length);

// The running servers' names, each ended by a zero, and an empty name after the last.
short WINAPI NL_GetServers(char* buffer, int length, int flags);

// The identity is checked when a connection is made.
short WINAPI NL_SetIdentityUser(const char* user, const char* domain, const char* password);
short WINAPI NL_SetIdentityKind2(const char* user, const char* domain, const char* password);
short WINAPI NL_SetIdentityKind3(const char* user, const char* password);

// Why the last call that failed did so.
short WINAPI NL_GetLastError();

// Copies the text. 0 on failure, also when the connection is gone.
NL_HANDLE WINAPI NL_QueryOpen(NL_HANDLE connection, const char* text);
short WINAPI NL_QueryExecute(NL_HANDLE statement);

// What the statement printed, or its error.
short WINAPI NL_QueryGetMessage(NL_HANDLE statement, char* buffer, int length);
int WINAPI NL_QueryGetResultCount(NL_HANDLE statement);

// Stands on the first row, also when asked again. 0 beyond the last result.
NL_HANDLE WINAPI NL_QueryGetResult(NL_HANDLE statement, int number);

// Takes a statement or a result.
short WINAPI NL_QueryClose(NL_HANDLE handle);

short WINAPI NL_ResultGetTitle(NL_HANDLE result, char* buffer, int length);

// The result's dimensions: their number, names, member counts (A) and current positions (B). Counts fail with -1.
int WINAPI NL_ResultGetNameCount(NL_HANDLE result);
short WINAPI NL_ResultGetName(NL_HANDLE result, int dimension, char* buffer, int length);
int WINAPI NL_ResultGetInfoA(NL_HANDLE result, int dimension);
int WINAPI NL_ResultGetInfoB(NL_HANDLE result, int dimension);

// A labeled result has a line for each dimension: its member in the current row.
int WINAPI NL_GetOutputLineCount(NL_HANDLE result);
short WINAPI NL_GetOutputLine(NL_HANDLE result, int line, char* buffer, int length);

// The columns of the current row: their number, types, widths (C) and decimals (D).
int WINAPI NL_ResultGetColumnCount(NL_HANDLE result);
short WINAPI NL_ResultGetColumnType(NL_HANDLE result, int column);
int WINAPI NL_ResultGetInfoC(NL_HANDLE result, int column);
int WINAPI NL_ResultGetInfoD(NL_HANDLE result, int column);

// In characters, without a terminator.
int WINAPI NL_ResultGetValueLength(NL_HANDLE result, int column);

// A missing cell keeps its column's type, and reads as 0, as an empty text or, as a double, as the bits of NA.
BOOL WINAPI NL_ResultHasValue(NL_HANDLE result, int column);
short WINAPI NL_ResultGetShort(NL_HANDLE result, int column);
long WINAPI NL_ResultGetLong(NL_HANDLE result, int column);
long WINAPI NL_ResultGetInt4(NL_HANDLE result, int column);
float WINAPI NL_ResultGetFloat(NL_HANDLE result, int column);
double WINAPI NL_ResultGetDouble(NL_HANDLE result, int column);
short WINAPI NL_ResultGetId(NL_HANDLE result, int column, char* buffer, int length);
short WINAPI NL_ResultGetText(NL_HANDLE result, int column, char* buffer, int length);

// Back to the first row (A) and on to the next (B), with the first dimension running fastest.
// A dimension other than 0 moves along that dimension alone.
short WINAPI NL_ResultSeekA(NL_HANDLE result, int dimension);
short WINAPI NL_ResultSeekB(NL_HANDLE result, int dimension);
}
