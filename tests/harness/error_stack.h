// Reads the process's error stack for assertions:
//     EXPECT_EQ(TakeErrors(), (Errors{{"The handle is not a task.", 302, 8, 768}}));
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "support/scope.h"

struct ErrorEntry
{
    std::string text;
    unsigned location = 0;
    long severity = 0;
    long flags = 0;

    bool operator==(const ErrorEntry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ErrorEntry& entry);

using Errors = std::vector<ErrorEntry>;
using Locations = std::vector<unsigned>;

// The entries, oldest first. The stack is empty afterwards.
Errors TakeErrors();

// The same, where only the locations matter.
Locations TakeErrorLocations();
Locations LocationsOf(const Errors& errors);

// Keeps an error stack started, and starts it empty.
class ErrorStackScope : Pinned
{
public:
    ErrorStackScope();
    ~ErrorStackScope();
};
