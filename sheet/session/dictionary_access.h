// The session's data dictionary as an interface, for the session's own look-ups and changes.
#pragma once

#include "include/dataobjs/dictionary.h"
#include "sheet/session/session.h"
#include "support/com_ptr.h"

// Null while the session holds no dictionary.
ComPtr<IDataDictionary> DictionaryOf(const CAddInSession& session);

// The listed database of that name, lent by the dictionary; null when there is none.
IComponent* FindDatabaseObject(const CAddInSession& session, std::string_view name);
