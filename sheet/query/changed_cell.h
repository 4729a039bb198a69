// A data cell that the user changed. The result sheet holds plain values; a cell is changed when its value differs
// from the image sheet's, which still gives the value as last fetched. The commands write such cells back
// (commands/write_assignments.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/base/excel/calls.h"
#include "sheet/query/data_reference.h"

// Server data types of a changed cell, as the result column's type; DATATYPE_NO_VALUE marks a record without one.
inline constexpr int DATATYPE_UNKNOWN = -1;
inline constexpr int DATATYPE_NO_VALUE = -2;
inline constexpr int DATATYPE_ID = 2;
inline constexpr int DATATYPE_NONE = 3;
inline constexpr int DATATYPE_TEXT = 7;

class CChangedCell : Pinned
{
public:
    // oldValue is copied.
    CChangedCell(std::string_view reference, std::string_view value, const XLOPER& oldValue, int dataType);
    // From "reference=value"; without "=" both are empty and the type is DATATYPE_NO_VALUE.
    explicit CChangedCell(std::string_view assignment);

    // The text that assigns the value.
    std::string ValueAssignment(Quoting quoting) const;

    std::string reference;
    std::string value;
    XLOPER oldValue;
    int dataType = DATATYPE_UNKNOWN;
    bool valid = false;

private:
    CountedText m_oldText; // where a text oldValue points
};

// Whether a value of this type is assigned without quotes, which only a number, a boolean or NA may be.
bool AssignsBare(int dataType);

using ChangedCellList = std::vector<std::unique_ptr<CChangedCell>>;

// "" when i is out of range.
std::string AssignmentAt(const ChangedCellList& list, int i);
void ClearChangedCells(ChangedCellList& list);
