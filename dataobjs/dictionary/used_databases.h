// Which databases an object uses, as a database list that can be stored with it. Each entry carries copies of the
// custom measures and saved selections that the server does not keep.
#pragma once

#include <optional>
#include <string>

#include "dataobjs/dictionary/dictionary.h"

// Replaces the owner's list. *list is lent, and null when no database is used; after a failure the old list stays.
BOOL CreateDatabaseListFor(CDataDictionary& dictionary, IComponent* owner, IComponent** list);

// The names, a line each.
std::optional<std::string> DatabaseNamesFor(CDataDictionary& dictionary, IComponent* owner);
