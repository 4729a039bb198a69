// XLOPERs on their way in and out. OperPool owns the memory of every value that was handed out and not yet freed.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "standins/spreadsheet/model/address.h"
#include "standins/spreadsheet/model/value.h"

namespace spreadsheet
{
struct Integer
{
    short number = 0;
};

struct Array
{
    int rows = 0;
    int columns = 0;
    std::vector<Value> values; // row after row
};

// Without areas, it only names the sheet.
struct SheetAreas
{
    IDSHEET sheet = 0;
    std::vector<Area> areas;
};

// What a call answers. An Area lies on the current sheet.
using Answer = std::variant<Value, Integer, Array, Area, SheetAreas>;

inline WORD TypeOf(const XLOPER& oper)
{
    return oper.xltype & xltypeMask;
}

inline bool IsReference(const XLOPER& oper)
{
    return TypeOf(oper) == xltypeRef || TypeOf(oper) == xltypeSRef;
}

WORD TypeOf(const Value& value);

// Each refuses an XLOPER of another kind.
Value ReadValue(const XLOPER& oper);
Array ReadArray(const XLOPER& oper);
Area ReadArea(const XLREF& reference);

// `storage` takes the counted text, and has room for it.
XLOPER MakeOper(const Value& value, char* storage);

class OperPool
{
public:
    XLOPER HandOut(const Answer& answer, int function);

    // False when the value points at memory that is not, or no longer, the pool's.
    bool Free(XLOPER& oper);

    // The function that handed out each value that is still out.
    std::vector<int> Outstanding() const;

private:
    struct Block
    {
        std::unique_ptr<char[]> memory;
        int function = 0;
    };

    XLOPER Make(const Value& value, int function);
    XLOPER Make(Integer integer, int function);
    XLOPER Make(const Array& array, int function);
    XLOPER Make(const Area& area, int function);
    XLOPER Make(const SheetAreas& range, int function);
    char* Allocate(size_t size, int function);

    std::unordered_map<const void*, Block> m_blocks;
};
} // namespace spreadsheet
