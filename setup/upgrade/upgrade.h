// The upgrade of release 2.0.1's connection settings. A step that lacks a setting or a file does nothing.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The whole job of LNKMIG16. `productDirectories` is TVCDIRS, or null when that could not be loaded.
void RunUpgrade(std::string_view commandLine, HMODULE productDirectories);

// Writes a connection file into `directory` for each server entry of the source, and marks the source as converted.
// `secondIni`, unless empty, is told to prompt for the server when the source has no mark at all.
void UpgradeConnections(const std::string& sourceIni, const std::string& secondIni, const std::string& directory);
