// Finding the data cells that the user changed, and writing them back to the server.
#pragma once

#include <string>
#include <vector>

class CQueryDoc;

// What a scan of the changed cells is for. Only a write collects: it asks before it passes over cells of formula
// measures, and records the NA writes of cells emptied or set to the NA spelling. A custom write command takes the
// references inside a quoted argument.
enum class ChangeScan
{
    Detect,
    CollectForAssignments,
    CollectForCustomCommand,
};

// Into the query's changes. changedOut: some data cell holds a new value or was emptied.
bool CollectChangedCells(CQueryDoc& query, std::vector<std::string>& databases, bool& changedOut, ChangeScan scan);
// Drops the changes collected whose server value changed since the fetch, when the user says so.
bool VerifyChanges(CQueryDoc& query);
// The changes collected, as assignments or through the user's custom write command.
bool WriteChanges(CQueryDoc& query, bool useCustomCommand, const std::vector<std::string>& databaseNames);
