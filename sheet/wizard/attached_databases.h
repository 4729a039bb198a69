// The session's list of attached databases, which the wizard and the databases dialog show.
#pragma once

#include <string>
#include <vector>

class CAddInSession;

// Every database of the dictionary's list that is attached, in list order.
std::vector<std::string> AttachedDatabaseNames(CAddInSession& session);

// The session's own list, which keeps the order of attaching and decides which database a measure comes from,
// becomes the dictionary's.
void RebuildAttachedNames(CAddInSession& session);
