// The records of a query's data: one fetched value (DataCell), one cell of the query area (CellMapEntry), and the
// store that owns the texts they point at. Records that stand in fixed layouts have fixed widths; their size is
// always taken with sizeof, since an Excel value is wider in a 64-bit process.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "sheet/base/excel/calls.h"

// Value kinds: the result column types of the server, and what ValueKindOf makes of an Excel value.
inline constexpr int VALUEKIND_UNKNOWN = -1;
inline constexpr int VALUEKIND_NONE = -2;
inline constexpr int VALUEKIND_BOOL = 0;
inline constexpr int VALUEKIND_DATE = 1;
inline constexpr int VALUEKIND_ID = 2;
inline constexpr int VALUEKIND_LONG = 4;
inline constexpr int VALUEKIND_FLOAT = 5;
inline constexpr int VALUEKIND_DOUBLE = 6;
inline constexpr int VALUEKIND_TEXT = 7;

struct DataCell
{
    XLOPER value;      // an NA value points at the document's NA text, any other text into its text store
    int32_t valueKind; // the type of the result column it came from; picks the number format
    int32_t unused;
};
static_assert(sizeof(DataCell) == sizeof(XLOPER) + 8);

struct CellMapEntry
{
    uint32_t unused;
    uint8_t column;
    uint16_t row;
    int32_t valueKind;
    int32_t dataIndex; // into the data block
    uint32_t unused2;
};
static_assert(sizeof(CellMapEntry) == 20);

// Counted texts (a length byte, at most 255 characters, a zero) that live until the store is cleared or destroyed.
// Texts are packed into large blocks, so that filling a data block allocates rarely.
class CountedTextStore
{
public:
    CountedTextStore() = default;
    CountedTextStore(CountedTextStore&&) noexcept = default;
    CountedTextStore& operator=(CountedTextStore&&) noexcept = default;

    // Null when memory cannot be had. Longer texts are cut to 255 characters.
    char* Add(std::string_view text);
    void Clear();

private:
    std::vector<std::unique_ptr<char[]>> m_blocks;
    size_t m_used = 0; // in the last block
};

// 4 for numbers, booleans and integers, 7 for texts, VALUEKIND_NONE for the rest.
int ValueKindOf(const XLOPER& value);
// A text equal to naText, or an empty value.
bool IsNaValue(const XLOPER& value, std::string_view naText);
// Whether the user changed `a` from `b`: values of different types differ only when exactly one of them is NA.
bool ValuesDiffer(const XLOPER& a, const XLOPER& b, std::string_view naText);
