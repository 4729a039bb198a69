// What the registry remembers of a connection's last login: domain, user id and SQL user id. Never a password.
#pragma once

#include <string>

#include "include/component.h"

// From the session's properties, and into them. A name that is not stored leaves its property as it is.
BOOL SaveConnectionLogin(IComponent* session, const std::string& connection);
BOOL LoadConnectionLogin(IComponent* session, const std::string& connection);
