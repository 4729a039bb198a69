// The texts that the write-back sends to the server, made apart from sending them. Every batch stays below
// BATCH_LENGTH characters, and texts go between apostrophes escaped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sheet/query/changed_cell.h"

// Batches of server text stay below this length.
inline constexpr size_t BATCH_LENGTH = 64000;

// The plain assignments of every record, in list order, one line each.
std::vector<std::string> AssignmentBatches(const ChangedCellList& list);

// One "fetch" line per record, from the last record to the first; `records` lists them in the order of the lines.
struct FetchBatch
{
    std::string text;
    std::vector<size_t> records;
};
std::vector<FetchBatch> VerificationBatches(const ChangedCellList& list);

// One call of a custom write command: the databases as its first argument, the quoted assignments as its second.
std::string CustomWriteText(std::string_view command, const std::vector<std::string>& databases,
                            const ChangedCellList& list);

// "CALL command('database')", a line for each database.
std::string HookCalls(std::string_view command, const std::vector<std::string>& databases);

// Whether the server's value of a cell differs from the value that was fetched for it.
bool ServerValueChanged(const XLOPER& server, const XLOPER& fetched);
