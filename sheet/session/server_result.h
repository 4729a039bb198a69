// ServerResult: what the server answered to command text, held open on a remote query of the host's current database
// for reading. A query document owns one; it is made by running text, and every later text runs on the same remote
// query until the result is released, which it is when it goes. An empty result, before a run or after a release or a
// failure, reads as nothing and fails every step. Columns count from 0 here and from 1 at the interface.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "sheet/base/excel/calls.h"
#include "support/com_ptr.h"

// Member counts multiply up quickly: a product of counts that a long cannot hold, or of a count that is no count, is
// TOO_MANY_CELLS, which no layout accepts.
inline constexpr long TOO_MANY_CELLS = -1;
inline long CountProduct(long a, long b)
{
    long product = 0;
    return a < 0 || b < 0 || __builtin_mul_overflow(a, b, &product) ? TOO_MANY_CELLS : product;
}

struct DataCell;
struct IComponent;
struct IRemoteQuery;
class CountedTextStore;

class ServerResult
{
public:
    ServerResult();
    ServerResult(ServerResult&& other) noexcept;
    ServerResult& operator=(ServerResult&& other) noexcept;
    ~ServerResult();

    explicit operator bool() const { return static_cast<bool>(m_query); }

    // On failure the result is released and the host shows its error stack.
    BOOL Run(std::string_view text);
    void Release();

    // The one-row answer of a command hook: column 1 a boolean, column 2 a text.
    BOOL FetchCommandResult(int& flag, std::string& message);
    // 1 unless the hook answered false; its text is then shown. Releases the result either way.
    BOOL CheckCommandResult();

    // Result sets: Rewind goes to the first and skips `skip` of them; NextSet steps to the next one. Within a set,
    // SeekRow steps to the cell `position` (counted from the rewind), rewinding when it must go back.
    BOOL Rewind(int skip);
    BOOL NextSet();
    BOOL SeekRow(unsigned position);
    long Position() const { return m_position; }

    // The value in `out`, with the column's type as its valueKind. A missing value, and any failure, leave `missing`
    // (the document's NA text). A text value goes into `texts`, which owns it.
    BOOL ReadValue(int column, DataCell& out, CountedTextStore& texts, const XLOPER& missing);
    BOOL ReadText(int column, std::string& out);

    // 0 without a result.
    short ColumnCount() const;
    short ValueCount() const;
    long MemberCount(int column) const;
    // TOO_MANY_CELLS when the product of the member counts cannot be held.
    long CellCount() const;

private:
    BOOL Open(const std::string& command);

    ComPtr<IComponent> m_component;
    ComPtr<IRemoteQuery> m_query;
    long m_position = 0; // of the cursor, from the last rewind
};
