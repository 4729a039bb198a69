// The add-in's place in the registry: a key for each section, with text and number values.
#pragma once

#include <string>

std::string ReadProfileText(const char* section, const char* key, const char* fallback);
int ReadProfileNumber(const char* section, const char* key, int fallback);
bool WriteProfileText(const char* section, const char* key, const std::string& text);
bool WriteProfileNumber(const char* section, const char* key, int number);
