// Turning the numbered server entries of an old product INI file into connection files.
#include "setup/upgrade/upgrade.h"
#include "support/handles.h"
#include "support/paths.h"
#include "support/stored_settings.h"

namespace
{
constexpr char SECTION[] = "Vantrel";
constexpr char MARK_KEY[] = "ConnectionUpgraded";
constexpr char DESCRIPTION_KEY[] = "ServerDescription";
constexpr const char* ENTRY_KEYS[] = {DESCRIPTION_KEY, "ServerString", "ServerLogin", "ServerVersion"};
constexpr DWORD VALUE_SIZE = 128;
constexpr int LAST_FILE_NUMBER = 999;
constexpr size_t BASE_NAME_LENGTH = 8;

std::optional<std::string> ReadEntryValue(const std::string& ini, const char* key, int entry)
{
    return ReadIniValue(ini, SECTION, key + std::to_string(entry), VALUE_SIZE);
}

// CONNECT1, CONNEC10, CONNE100: always eight characters.
std::string ConnectionFileName(int number)
{
    const std::string digits = std::to_string(number);
    return std::string("CONNECT", BASE_NAME_LENGTH - digits.size()) + digits + ".ZCF";
}

// Creates the first file after `lastTried` that does not exist yet.
std::optional<std::string> CreateConnectionFile(const std::string& directory, int& lastTried)
{
    while (lastTried < LAST_FILE_NUMBER)
    {
        const std::string path = JoinPath(directory, ConnectionFileName(++lastTried));
        const OwnedHandle file(ValidOrNull(
            CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)));
        if (file)
            return path;
    }
    return std::nullopt;
}

void WriteConnection(const std::string& sourceIni, int entry, const std::string& file)
{
    WritePrivateProfileStringA(SECTION, "ConnectionType", "0", file.c_str());
    for (const char* key : ENTRY_KEYS)
    {
        if (const std::optional<std::string> value = ReadEntryValue(sourceIni, key, entry))
            WritePrivateProfileStringA(SECTION, key, value->c_str(), file.c_str());
    }
    WritePrivateProfileStringA(SECTION, "ServerType", "1", file.c_str());
    WritePrivateProfileStringA("General", "ConnectionVersion", "2.0.4", file.c_str());
}
} // namespace

void UpgradeConnections(const std::string& sourceIni, const std::string& secondIni, const std::string& directory)
{
    const std::optional<std::string> mark = ReadIniValue(sourceIni, SECTION, MARK_KEY, VALUE_SIZE);
    if (!PathExists(sourceIni) || (mark && atoi(mark->c_str()) == -1))
        return;
    if (!mark && !secondIni.empty())
        WritePrivateProfileStringA(SECTION, "ServerPrompt", "-1", secondIni.c_str());

    int lastTried = 0;
    bool anyWritten = false;
    for (int entry = 1; const auto description = ReadEntryValue(sourceIni, DESCRIPTION_KEY, entry); ++entry)
    {
        if (description->empty())
            continue;
        if (const std::optional<std::string> file = CreateConnectionFile(directory, lastTried))
        {
            WriteConnection(sourceIni, entry, *file);
            anyWritten = true;
        }
    }

    // With no file written a later run can start afresh; with some, it would make duplicates.
    const bool anyNeeded = lastTried > 0;
    if (anyWritten || !anyNeeded)
        WritePrivateProfileStringA(SECTION, MARK_KEY, "-1", sourceIni.c_str());
}
