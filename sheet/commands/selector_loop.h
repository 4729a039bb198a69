// The Selector as the Selector command runs it: on one dimension or on the whole query, again and again until the
// selections fit the add-in's budget.
#pragma once

#include <string_view>

class CQueryDoc;

// True when the user changed selections. An empty dimension opens the Selector on the whole query.
bool RunSelectorForCommand(CQueryDoc& query, std::string_view dimension);
