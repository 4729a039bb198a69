// The write-back of the cells that the user changed: checked against the server first, then written as assignments or
// through a custom write command.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "sheet/query/changed_cell.h"

class CAddInSession;
class CQueryDoc;

// Drops the records whose server value changed since the fetch, when the user says so. False for an empty list.
BOOL VerifyChangedCells(ChangedCellList& list, CAddInSession& session, CQueryDoc& document);
BOOL WriteAssignments(ChangedCellList& list, CAddInSession& session, CQueryDoc& document);
BOOL WriteWithCustomCommand(ChangedCellList& list, CAddInSession& session, CQueryDoc& document,
                            std::string_view command, const std::vector<std::string>& databases);
