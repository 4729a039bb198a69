#include "cube/server_text.h"

#include <algorithm>

#include "include/dataobjs/dimension.h"
#include "support/text.h"

namespace
{
constexpr size_t LINE_LENGTH = 450;
}

std::vector<std::string> NamesOf(std::string_view list)
{
    std::vector<std::string> names;
    for (const std::string_view line : Split(list, '\n'))
    {
        if (!line.empty())
            names.emplace_back(line);
    }
    return names;
}

bool FindLine(std::string_view list, std::string_view name)
{
    return std::ranges::count(Split(list, '\n'), name) > 0;
}

void AppendLine(std::string& list, std::string_view lines)
{
    if (!lines.empty())
        list.append(list.empty() ? "" : "\n").append(lines);
}

bool AppendServerLines(std::string_view list, std::string& command)
{
    const std::vector<std::string> names = NamesOf(list);
    size_t lines = 1;
    for (size_t index = 0; index < names.size(); ++index)
    {
        // Inside a literal, the end of a continued line separates two names as well.
        if (index > 0 && command.size() > LINE_LENGTH * lines)
        {
            command += "-\n";
            ++lines;
        }
        else if (index > 0)
        {
            command += "\\n";
        }
        command += EscapeForServer(names[index]);
    }
    return !names.empty();
}

std::string BuildMeasureLimitScript(std::string_view measures)
{
    std::string script = Format("CALL VN_SLLIMIT('%s', 'CUBE','", MEASURE_DIMENSION_NAME);
    return AppendServerLines(measures, script) ? script + "')" : std::string();
}
