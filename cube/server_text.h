// Lists of names, one a line, and their form inside the server's literals. A single text is quoted by EscapeForServer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/server_text.h"

// The lines that are not empty.
std::vector<std::string> NamesOf(std::string_view list);

// Whether the name is a whole line of the list, with regard to case.
bool FindLine(std::string_view list, std::string_view name);

// Nothing is added for an empty text.
void AppendLine(std::string& list, std::string_view lines);

// Appends the names to a command whose literal is open, breaking it into lines of some 450 characters.
// False when the list has no name.
bool AppendServerLines(std::string_view list, std::string& command);

// The command that selects exactly these measures; empty when there are none.
std::string BuildMeasureLimitScript(std::string_view measures);
