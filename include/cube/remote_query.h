// The remote query: runs one server command over the network layer and hands out its typed results.
// IDatabaseSession::ExecuteQuery and OpenQuery make one; their caller owns it.
#pragma once

#include "include/component.h"

inline constexpr IID IID_IRemoteQuery = SuiteGuid(0x00025C68);
inline constexpr CLSID CLSID_RemoteQuery = SuiteGuid(0x00025C6C);
inline constexpr WORD RES_REMOTE_QUERY = 5004;

inline constexpr PropId QUERYPROP_COMMAND = 0x20000001;       // text
inline constexpr PropId QUERYPROP_ROW = 0x20000002;           // short: the current row from 1, 0 before the first fetch
inline constexpr PropId QUERYPROP_ROW_TEXT = 0x20000003;      // text: title of the current row
inline constexpr PropId QUERYPROP_ROW_VALUE = 0x20000004;     // bool holding the row's number of output lines
inline constexpr PropId QUERYPROP_SESSION = 0x20000005;       // long: the host is "not ready" during a run
inline constexpr PropId QUERYPROP_ITEM_COUNT = 0x20000006;    // short: number of rows
inline constexpr PropId QUERYPROP_COLUMN_COUNT = 0x20000007;  // short: number of column names (the row's dimensions)
inline constexpr PropId QUERYPROP_VALUE_COUNT = 0x20000008;   // short: number of value columns
inline constexpr PropId QUERYPROP_STATUS = 0x20000009;        // short: QUERYSTATUS_* of the last operation
inline constexpr PropId QUERYPROP_ERROR_CONTEXT = 0x2000000a; // text that goes with the status
inline constexpr PropId QUERYPROP_REPORT_ERRORS = 0x2000000b; // long: failures reach the error stack

// Statuses 0 to 7 are the network layer's execute result plus 1; the query also sets 6 to 8 itself.
inline constexpr short QUERYSTATUS_LAYER_FAILED = 0;
inline constexpr short QUERYSTATUS_OK = 1;
inline constexpr short QUERYSTATUS_SERVER_ERROR = 3;
inline constexpr short QUERYSTATUS_NO_CONNECTION = 6;
inline constexpr short QUERYSTATUS_CALL_FAILED = 7;
inline constexpr short QUERYSTATUS_BAD_REQUEST = 8;

inline constexpr short COLUMNTYPE_BOOL = 0;
inline constexpr short COLUMNTYPE_DATE = 1;
inline constexpr short COLUMNTYPE_ID = 2; // a text of at most 8 characters
inline constexpr short COLUMNTYPE_NOT_SERVED = 3;
inline constexpr short COLUMNTYPE_LONG = 4;
inline constexpr short COLUMNTYPE_FLOAT = 5;
inline constexpr short COLUMNTYPE_DOUBLE = 6;
inline constexpr short COLUMNTYPE_TEXT = 7;

// A "row" is one result set of the command, chosen with FetchFirst and FetchNext; SetOptionB(0) goes to its first cell
// and SetOptionA(0) to the next. Columns and lines count from 1. A missing value succeeds with isNull set.
// The caller frees every BSTR.
struct IRemoteQuery : IUnknown
{
    static constexpr const IID& kIid = IID_IRemoteQuery;

    virtual BOOL STDMETHODCALLTYPE Execute(const char* command) = 0;
    virtual BOOL STDMETHODCALLTYPE Run() = 0;
    virtual BOOL STDMETHODCALLTYPE GetBool(short column, short* value, BOOL* isNull) = 0;
    virtual BOOL STDMETHODCALLTYPE GetDate(short column, long* dayNumber, BOOL* isNull) = 0;
    virtual BOOL STDMETHODCALLTYPE GetDouble(short column, double* value, BOOL* isNull) = 0;
    virtual BOOL STDMETHODCALLTYPE GetColumnWidth(short column, short* length) = 0;
    virtual BOOL STDMETHODCALLTYPE GetColumnDecimals(short column, short* decimals) = 0;
    virtual BOOL STDMETHODCALLTYPE GetValue(short column, VARIANT* value, BOOL* isNull) = 0;
    virtual BOOL STDMETHODCALLTYPE GetIdBstr(short column, BSTR* value, BOOL* isNull) = 0;
    virtual BOOL STDMETHODCALLTYPE GetId(short column, char* buffer, short length, BOOL* isNull) = 0;
    virtual BOOL STDMETHODCALLTYPE GetLong(short column, long* value, BOOL* isNull) = 0;
    virtual BOOL STDMETHODCALLTYPE GetFloat(short column, float* value, BOOL* isNull) = 0;
    // Frees the BSTR passed in. Lines end in CR LF.
    virtual BOOL STDMETHODCALLTYPE GetTextBstr(short column, BSTR* value, BOOL* isNull) = 0;
    virtual BOOL STDMETHODCALLTYPE GetText(short column, char* buffer, short length, BOOL* isNull) = 0;
    virtual BOOL STDMETHODCALLTYPE GetColumnType(short column, short* type) = 0;
    virtual BOOL STDMETHODCALLTYPE GetColumnSize(short column, short* size) = 0;
    virtual BOOL STDMETHODCALLTYPE FindColumn(const char* name, short* column) = 0;
    virtual BOOL STDMETHODCALLTYPE GetColumnName(short column, char* buffer, short length) = 0;
    // Attribute A is the number of members that the named column (a dimension) has in the row.
    virtual BOOL STDMETHODCALLTYPE GetColumnAttributeA(short column, long* value) = 0;
    virtual BOOL STDMETHODCALLTYPE GetColumnAttributeB(short column, long* value) = 0;
    virtual BOOL STDMETHODCALLTYPE GetOutputLine(short line, BSTR* text) = 0;
    virtual BOOL STDMETHODCALLTYPE GetStatus(short* status) = 0;
    // Frees the BSTR passed in.
    virtual BOOL STDMETHODCALLTYPE GetMessageBstr(BSTR* text) = 0;
    virtual BOOL STDMETHODCALLTYPE GetMessage(char* buffer, short length) = 0;
    virtual BOOL STDMETHODCALLTYPE SetOptionA(short value) = 0;
    virtual BOOL STDMETHODCALLTYPE FetchNext() = 0;
    virtual BOOL STDMETHODCALLTYPE ReportError() = 0;
    virtual BOOL STDMETHODCALLTYPE SetOptionB(short value) = 0;
    virtual BOOL STDMETHODCALLTYPE FetchFirst() = 0;
};

// The script methods, which the class object has for all queries. Columns and lines count from 0, and a number that
// cannot be had is -1. The caller frees every BSTR and VARIANT.
struct IRemoteQueryAutomation : IUnknown
{
    static constexpr const IID& kIid = IID_IAutomationMethods;

    // Without a command text it runs the stored one.
    virtual BOOL STDMETHODCALLTYPE Execute(IComponent* query, VARIANT command) = 0;
    virtual VARIANT STDMETHODCALLTYPE GetValue(IComponent* query, short column, VARIANT* isNull) = 0;
    virtual short STDMETHODCALLTYPE GetColumnType(IComponent* query, short column) = 0;
    virtual short STDMETHODCALLTYPE GetColumnSize(IComponent* query, short column) = 0;
    virtual short STDMETHODCALLTYPE FindColumn(IComponent* query, BSTR name) = 0;
    virtual BSTR STDMETHODCALLTYPE GetColumnName(IComponent* query, short column) = 0;
    virtual long STDMETHODCALLTYPE GetColumnAttributeA(IComponent* query, short column) = 0;
    virtual long STDMETHODCALLTYPE GetColumnAttributeB(IComponent* query, short column) = 0;
    virtual BSTR STDMETHODCALLTYPE GetOutputLine(IComponent* query, short line) = 0;
    virtual BSTR STDMETHODCALLTYPE GetMessageBstr(IComponent* query) = 0;
    virtual BOOL STDMETHODCALLTYPE SetOptionA(IComponent* query, VARIANT value) = 0;
    virtual BOOL STDMETHODCALLTYPE FetchNext(IComponent* query) = 0;
    virtual BOOL STDMETHODCALLTYPE SetOptionB(IComponent* query, VARIANT value) = 0;
    virtual BOOL STDMETHODCALLTYPE FetchFirst(IComponent* query) = 0;
};
