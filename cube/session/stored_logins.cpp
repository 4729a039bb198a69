#include "cube/session/stored_logins.h"

#include "framework/properties.h"
#include "include/cube/session.h"
#include "support/handles.h"

namespace
{
constexpr char CONNECTIONS_KEY[] = "Software\\Tarvic\\ZOVI\\VantrelConnections\\";
constexpr LONG NAME_SIZE = 32;

// Each is the unnamed value of a key of its own.
constexpr struct
{
    const char* key;
    PropId property;
} NAMES[] = {{"DomainName", SESSPROP_DOMAIN_NAME}, {"UserID", SESSPROP_USER_ID}, {"SQLUserID", SESSPROP_SQL_USER_ID}};

// Opens the key, after making it and those above it where they are missing. Null on failure.
OwnedKey CreateConnectionKey(HKEY parent, const std::string& name)
{
    OwnedKey key;
    RegCreateKeyExA(parent, name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, key.Put(),
                    nullptr);
    return key;
}
} // namespace

BOOL SaveConnectionLogin(IComponent* session, const std::string& connection)
{
    const OwnedKey connectionKey = CreateConnectionKey(HKEY_CURRENT_USER, CONNECTIONS_KEY + connection);
    if (!connectionKey)
        return FALSE;
    for (const auto& name : NAMES)
    {
        const std::string text = CompString(session, name.property);
        if (const OwnedKey key = CreateConnectionKey(connectionKey.Get(), name.key))
            RegSetValueA(key.Get(), nullptr, REG_SZ, text.c_str(), static_cast<DWORD>(text.size()));
    }
    return TRUE;
}

BOOL LoadConnectionLogin(IComponent* session, const std::string& connection)
{
    OwnedKey connectionKey;
    if (RegOpenKeyA(HKEY_CURRENT_USER, (CONNECTIONS_KEY + connection).c_str(), connectionKey.Put()) != ERROR_SUCCESS)
        return FALSE;
    for (const auto& name : NAMES)
    {
        char text[NAME_SIZE + 1] = {};
        LONG size = NAME_SIZE;
        if (RegQueryValueA(connectionKey.Get(), name.key, text, &size) == ERROR_SUCCESS)
            CompSetString(session, name.property, text);
    }
    return TRUE;
}
