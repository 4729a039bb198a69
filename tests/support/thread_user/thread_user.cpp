// A library that uses the run time's thread support as it loads: the first call of a function with a local static
// takes the support's locks.
#include <windows.h>

#include <string>

namespace
{
const std::string& CommandLine()
{
    static const std::string line = GetCommandLineA();
    return line;
}

[[maybe_unused]] const size_t commandLength = CommandLine().size();
} // namespace
