// Texts and paths in the forms that the server's commands take.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/ole_values.h"

// The whole literal, apostrophes included, from which the server reads `text` back unchanged.
std::string QuoteServerText(std::string_view text);

// One literal with a line for each text; the lines are parted by a backslash and an "n".
std::string QuoteServerLines(std::span<const std::string> lines);

std::string ToForwardSlashes(std::string_view path);

// The working directory with forward slashes, one of them at its end.
std::string CurrentDirForServer();

// The directory of the client's settings file, ending in a backslash.
std::string ProfileDirectory();

// For paths with forward slashes. Each leaves a text without its separator as it is.
std::string StripServerDirectory(std::string_view path);
std::string StripExtension(std::string_view path);
std::string ServerDirectoryOf(std::string_view path);

// With a carriage return before every line feed. Null is an empty text.
Bstr TextToBstr(const char* text);

// With the separator between every two texts.
std::string JoinTexts(const std::vector<std::string>& texts, std::string_view separator);
