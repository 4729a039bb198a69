// A task's table of handle records, with its class records and the chain of free records.
// The table is one record set in a pool of its own; it grows in place and never shrinks.
#pragma once

#include <span>

#include "include/vncore_records.h"

namespace core
{

// Works out from the pool's largest allocation by how many records a table grows.
void MeasureGrowthStep();

// Builds the table with the task object in record 0. From then on the slot is in use.
bool OpenRecordTable(int slot);
void CloseRecordTable(int slot);

std::span<DMRec> RecordsOfTask(int slot);

// Whether an object has been put into a list since it was built. Kept beside the table, as a record has no spare bit.
void SetEverListed(const DMRec* object, bool listed);
bool WasEverListed(const DMRec* object);

} // namespace core
