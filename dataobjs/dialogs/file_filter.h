// The filter of the server file dialog: "Databases | *.db | All files | *.* |". A description keeps its blanks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> FilterDescriptions(std::string_view filter);

// Both answer an empty text when there is none. The first description is never found: it is the default anyway.
std::string FindFilterDescription(std::string_view filter, std::string_view pattern);
std::string FindFilterPattern(std::string_view filter, std::string_view description);

// A short extension goes in both cases, for servers whose file names are case-sensitive: "*.DB, *.db".
std::string PatternForServer(const std::string& pattern);
