// Database files of any size, for tests and benchmarks.
#pragma once

#include <string>
#include <vector>

namespace server
{
// Dimensions D1, D2, ... of the given sizes. D1 has the members D1M1, D1M2, ..., labelled "D1 member 1", ...
// The decimal measures M1, M2, ... span all of them. Counting cells from 1 with D1 fastest, cell n of Mk holds n * k.
// With a `fanOut`, each dimension gets a hierarchy: member 1 on top, and up to that many children for each member.
std::string GenerateDatabase(const std::vector<int>& sizes, int measures = 1, int fanOut = 0);
} // namespace server
