// Texts inside the literals of the server's command language.
#pragma once

#include <string>
#include <string_view>

// What goes between the apostrophes, so that the server reads `text` back unchanged: a backslash before every
// apostrophe and backslash, and a dash before every line feed.
std::string EscapeForServer(std::string_view text);
