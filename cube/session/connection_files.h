// Connection files: INI files named NAME.ZCF, one for each connection, in the directories of the connection path.
// Setup programs and the connection editor write them; the session only reads.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "include/component.h"

inline constexpr char VANTREL_SECTION[] = "Vantrel";

struct CConnectionFileEntry
{
    std::string description;
    std::string path;
};

// Directories separated by ';'; nothing when none are set up.
std::optional<std::string> StoredConnectionPath();

// Of two files with one name the first is taken. A file without a description ends the listing of its directory.
std::vector<CConnectionFileEntry> FindConnectionFiles(std::string_view connectionPath);

// The file's name without directory and extension.
std::string ConnectionNameFromPath(std::string_view path);

// Reads the properties from the keys of their names; one without a key keeps its value. A null file is the host's.
void LoadConnectionSection(IComponent* session, const char* file, const char* section, std::span<const PropId> ids);
