// The logins in a server's settings file: in each section, a name and the digest of its password.
#pragma once

#include <string>

#include "standins/server/engine/host.h"

namespace server
{
bool AddLogin(const std::string& settingsFile, Realm realm, const std::string& name, const std::string& password);

// A section without entries admits everybody, and a database without an entry needs no password.
bool CheckLogin(const std::string& settingsFile, Realm realm, const std::string& name, const std::string& password);
} // namespace server
