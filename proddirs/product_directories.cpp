// The home directory, and the choice among the installed releases of a product.
#include <algorithm>

#include "include/tvcdir.h"
#include "proddirs/proddirs.h"
#include "support/paths.h"
#include "support/stored_settings.h"
#include "support/text.h"

namespace
{
constexpr char MAKER_SECTION[] = "Tarvic";
constexpr char HOME_KEY[] = "SOFTWARE\\Tarvic\\Tarvic_Home";
constexpr size_t CODE_LENGTH = 6;
constexpr size_t MAX_SUFFIX_LENGTH = 2;
constexpr size_t MAX_CANDIDATES = 50;
constexpr std::string_view LETTER_PREFERENCE[] = {"", "R", "B", "Q", "I"};

std::optional<std::string> ReadHomeFromIni()
{
    char file[MAX_PATH];
    GetProfileStringA(MAKER_SECTION, "TVC_CONFIG", "!", file, sizeof file);
    if (std::string_view(file) == "!")
        return std::nullopt;
    return ReadIniValue(file, MAKER_SECTION, "TARVIC_HOME", MAX_PATH);
}

std::optional<std::string> ReadHomeFromRegistry()
{
    return ReadRegistryPath(HKEY_LOCAL_MACHINE, HOME_KEY);
}

std::vector<std::string> InstalledSuffixes(const std::string& stem)
{
    std::vector<std::string> suffixes;
    for (const std::string& name : MatchingDirectories(stem + '*'))
    {
        // A longer name, such as that of a backup, is no release.
        const bool isRelease = name.size() >= CODE_LENGTH && name.size() <= CODE_LENGTH + MAX_SUFFIX_LENGTH;
        if (isRelease && suffixes.size() < MAX_CANDIDATES)
            suffixes.push_back(ToUpper(name.substr(CODE_LENGTH)));
    }
    return suffixes;
}

std::optional<std::string> PickProductDir(const std::optional<std::string>& home, const char* code)
{
    if (!home || !code)
        return std::nullopt;
    const std::string stem = JoinPath(*home, "zovi\\") + code;
    std::vector<std::string> suffixes = InstalledSuffixes(stem);
    std::ranges::sort(suffixes, std::greater());
    for (const std::string_view letter : LETTER_PREFERENCE)
    {
        for (const std::string& suffix : suffixes)
        {
            if (suffix.substr(0, 1) == letter)
                return stem + suffix;
        }
    }
    return std::nullopt;
}

BOOL AnswerHome(const std::optional<std::string>& home, char* output)
{
    return home && CopyText(*home, output, home->size() + 1);
}
} // namespace

int AnswerPath(const std::optional<std::string>& path, char* output)
{
    if (!path || path->size() >= MAX_PATH)
        return 0;
    CopyText(*path, output, path->size() + 1);
    return static_cast<int>(path->size());
}

int WINAPI TP_GetTarvicProductDir(const char* code, char* output)
{
    return AnswerPath(PickProductDir(ReadHomeFromIni(), code), output);
}

int WINAPI TP_GetTarvic16ProductDir(const char* code, char* output)
{
    return TP_GetTarvicProductDir(code, output);
}

int WINAPI TP_GetTarvic32ProductDir(const char* code, char* output)
{
    return AnswerPath(PickProductDir(ReadHomeFromRegistry(), code), output);
}

int WINAPI TP_GetTarvicProductDirA(const char* home, const char* code, char* output)
{
    return home ? AnswerPath(PickProductDir(home, code), output) : 0;
}

BOOL WINAPI TP_FindTarvicHome16(char* output)
{
    return AnswerHome(ReadHomeFromIni(), output);
}

BOOL WINAPI TP_FindTarvicHome32(char* output)
{
    return AnswerHome(ReadHomeFromRegistry(), output);
}
