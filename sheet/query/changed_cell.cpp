// Changed cells and the texts that assign them on the server.
#include "sheet/query/changed_cell.h"

#include "sheet/base/excel/cells.h"
#include "sheet/session/data_cell.h"
#include "support/server_text.h"
#include "support/text.h"

bool AssignsBare(int dataType)
{
    switch (dataType)
    {
    case DATATYPE_UNKNOWN:
    case VALUEKIND_BOOL:
    case VALUEKIND_DATE:
    case VALUEKIND_LONG:
    case VALUEKIND_FLOAT:
    case VALUEKIND_DOUBLE:
        return true;
    default:
        return false;
    }
}

CChangedCell::CChangedCell(std::string_view reference_, std::string_view value_, const XLOPER& old, int dataType_)
    : reference(reference_), value(value_), oldValue(ErrorValue(xlerrNA)), dataType(dataType_)
{
    CopyValue(old, oldValue, m_oldText);
    valid = !reference.empty() && !value.empty() && dataType != DATATYPE_NO_VALUE;
}

CChangedCell::CChangedCell(std::string_view assignment) : oldValue(ErrorValue(xlerrNA)), dataType(DATATYPE_NO_VALUE)
{
    const size_t equals = assignment.find('=');
    if (equals == std::string_view::npos)
        return;
    reference = assignment.substr(0, equals);
    std::string_view rest = Trim(assignment.substr(equals + 1));
    if (rest.starts_with('\'') && rest.size() >= 2)
        rest = rest.substr(1, rest.size() - 2);
    value = rest;
    dataType = DATATYPE_UNKNOWN;
    valid = !reference.empty() && !value.empty();
}

std::string CChangedCell::ValueAssignment(Quoting quoting) const
{
    if (AssignsBare(dataType))
        return reference + "=" + value;
    if (dataType != DATATYPE_ID && dataType != DATATYPE_TEXT)
        return "";
    // Inside a quoted argument the literal is read twice, so it is escaped twice.
    if (quoting == Quoting::InsideQuotedArgument)
        return reference + "=\\'" + EscapeForServer(EscapeForServer(value)) + "\\'";
    return reference + "='" + EscapeForServer(value) + "'";
}

std::string AssignmentAt(const ChangedCellList& list, int i)
{
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[i]->ValueAssignment(Quoting::Plain) : "";
}

void ClearChangedCells(ChangedCellList& list)
{
    list.clear();
}
