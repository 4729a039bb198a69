#include "standins/server/logins.h"

#include <windows.h>
#include <wincrypt.h>

#include "support/scope.h"
#include "support/text.h"

namespace server
{
namespace
{
const char* SectionOf(Realm realm)
{
    constexpr const char* SECTIONS[] = {"Users", "Gateway", "Databases"};
    return SECTIONS[static_cast<int>(realm)];
}

// SHA-256 of "NAME:password" in hexadecimal; empty on failure.
std::string Digest(const std::string& name, const std::string& password)
{
    HCRYPTPROV provider = 0;
    if (!CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT))
        return {};
    ScopeExit releaseProvider([&] { CryptReleaseContext(provider, 0); });
    HCRYPTHASH hash = 0;
    if (!CryptCreateHash(provider, CALG_SHA_256, 0, 0, &hash))
        return {};
    ScopeExit destroyHash([&] { CryptDestroyHash(hash); });

    const std::string input = ToUpper(name) + ':' + password;
    BYTE digest[32];
    DWORD size = sizeof digest;
    if (!CryptHashData(hash, reinterpret_cast<const BYTE*>(input.data()), static_cast<DWORD>(input.size()), 0) ||
        !CryptGetHashParam(hash, HP_HASHVAL, digest, &size, 0))
        return {};
    std::string text;
    for (const BYTE byte : digest)
        text += Format("%02x", byte);
    return text;
}

// Without a key, the section's first key.
std::string ReadSetting(const std::string& file, Realm realm, const char* key)
{
    char value[MAX_PATH] = "";
    GetPrivateProfileStringA(SectionOf(realm), key, "", value, sizeof value, file.c_str());
    return value;
}
} // namespace

bool AddLogin(const std::string& settingsFile, Realm realm, const std::string& name, const std::string& password)
{
    const std::string digest = Digest(name, password);
    return !digest.empty() &&
           WritePrivateProfileStringA(SectionOf(realm), name.c_str(), digest.c_str(), settingsFile.c_str());
}

bool CheckLogin(const std::string& settingsFile, Realm realm, const std::string& name, const std::string& password)
{
    const std::string expected = name.empty() ? "" : ReadSetting(settingsFile, realm, name.c_str());
    if (expected.empty())
        return realm == Realm::Database || ReadSetting(settingsFile, realm, nullptr).empty();
    return EqualsNoCase(expected, Digest(name, password));
}
} // namespace server
