// IRemoteQuery: one statement of the network layer, its current row, and the status of the last operation.
// running.cpp runs and fetches, values.cpp reads cells, columns.cpp describes them, status.cpp reports.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cube/errors.h"
#include "cube/query/messages.h"
#include "cube/query/remote_query.h"
#include "include/cube/remote_query.h"
#include "standins/vnwire/vnwire.h"

inline constexpr short COLUMN_NAME_SIZE = 18;

class CRemoteQueryPart : public InterfacePart<IRemoteQuery, CRemoteQuery>
{
public:
    using InterfacePart::InterfacePart;
    ~CRemoteQueryPart() override;

    BOOL STDMETHODCALLTYPE Execute(const char* command) override;
    BOOL STDMETHODCALLTYPE Run() override;
    BOOL STDMETHODCALLTYPE FetchFirst() override;
    BOOL STDMETHODCALLTYPE FetchNext() override;
    BOOL STDMETHODCALLTYPE SetOptionA(short value) override;
    BOOL STDMETHODCALLTYPE SetOptionB(short value) override;

    BOOL STDMETHODCALLTYPE GetBool(short column, short* value, BOOL* isNull) override;
    BOOL STDMETHODCALLTYPE GetDate(short column, long* dayNumber, BOOL* isNull) override;
    BOOL STDMETHODCALLTYPE GetDouble(short column, double* value, BOOL* isNull) override;
    BOOL STDMETHODCALLTYPE GetLong(short column, long* value, BOOL* isNull) override;
    BOOL STDMETHODCALLTYPE GetFloat(short column, float* value, BOOL* isNull) override;
    BOOL STDMETHODCALLTYPE GetId(short column, char* buffer, short length, BOOL* isNull) override;
    BOOL STDMETHODCALLTYPE GetIdBstr(short column, BSTR* value, BOOL* isNull) override;
    BOOL STDMETHODCALLTYPE GetText(short column, char* buffer, short length, BOOL* isNull) override;
    BOOL STDMETHODCALLTYPE GetTextBstr(short column, BSTR* value, BOOL* isNull) override;
    BOOL STDMETHODCALLTYPE GetValue(short column, VARIANT* value, BOOL* isNull) override;

    BOOL STDMETHODCALLTYPE GetColumnType(short column, short* type) override;
    BOOL STDMETHODCALLTYPE GetColumnSize(short column, short* size) override;
    BOOL STDMETHODCALLTYPE GetColumnDecimals(short column, short* decimals) override;
    BOOL STDMETHODCALLTYPE GetColumnWidth(short column, short* length) override;
    BOOL STDMETHODCALLTYPE GetColumnAttributeA(short column, long* value) override;
    BOOL STDMETHODCALLTYPE GetColumnAttributeB(short column, long* value) override;
    BOOL STDMETHODCALLTYPE GetColumnName(short column, char* buffer, short length) override;
    BOOL STDMETHODCALLTYPE FindColumn(const char* name, short* column) override;
    BOOL STDMETHODCALLTYPE GetOutputLine(short line, BSTR* text) override;

    BOOL STDMETHODCALLTYPE GetStatus(short* status) override;
    BOOL STDMETHODCALLTYPE GetMessage(char* buffer, short length) override;
    BOOL STDMETHODCALLTYPE GetMessageBstr(BSTR* text) override;
    BOOL STDMETHODCALLTYPE ReportError() override;

    void ForgetColumnNames() { m_columnNames.clear(); }

private:
    // The frame of every operation: the status starts as "ok", and is published and reported at the end.
    template <class Body>
    BOOL Operation(Body body)
    {
        m_status = QUERYSTATUS_OK;
        const BOOL result = body();
        UpdateStatus();
        return result;
    }

    // The same for an operation that builds texts, and reports a lack of memory at that location.
    template <class Body>
    BOOL TextOperation(WORD location, Body body)
    {
        return Guarded(location, [&] { return Operation(body); });
    }

    template <class Body>
    static BOOL Guarded(WORD location, Body body)
    {
        try
        {
            return body();
        }
        catch (const std::exception&)
        {
            return Fail(MSG_OUT_OF_MEMORY, location);
        }
    }

    // These answer false.
    bool FailWith(short status);
    bool CallFailed(UINT message);
    bool BadRequest(UINT message);

    void UpdateStatus();
    std::string StatusText();
    bool ReadMessage(char* buffer, int length);

    bool UsesOem();
    void FromServer(char* text);

    void ResetResults();
    bool RunStatement();
    bool CloseStatement();
    bool OpenStatement(std::string command);
    bool Fetch(int row);
    bool DescribeRow();
    bool KeepColumnNames();
    bool CheckSeek(short answer, bool endHasMessage);

    bool CheckValue(short column, BOOL* isNull);
    bool CheckCell(short column, short type, BOOL* isNull);
    template <class Number, class Reader>
    BOOL GetNumber(short column, short type, Reader read, Number* value, BOOL* isNull);
    bool CheckTextRead(short answer);
    bool ReadId(short column, char* buffer, int length);
    bool ReadText(short column, char* buffer, int length);
    bool ReadIdBstr(short column, BSTR* value);
    bool ReadTextBstr(short column, BSTR* value);
    bool ReadVariant(short column, VARIANT& value);

    bool CheckLabelRead(short answer, char* label);
    BOOL Describe(int answer, short* value);
    BOOL GiveAttribute(int answer, long* value);

    NL_HANDLE m_connection = 0;
    NL_HANDLE m_statement = 0;
    NL_HANDLE m_row = 0;
    short m_status = QUERYSTATUS_OK;
    UINT m_message = 0; // of the last failure; never cleared
    std::vector<std::string> m_columnNames;
    std::optional<bool> m_oem;
};
