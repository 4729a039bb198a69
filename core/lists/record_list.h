// Record lists: ordered byte records of one width. The list keeps its record set even when empty, for the width.
#pragma once

#include "core/checks.h"

namespace core
{

// Fills an empty list of the same width with a range of another's records.
bool CopyRecords(const DMRec* source, LONG start, LONG count, DMRec* target, DMERR_LOCATION location);

} // namespace core
