#include "setup/support_commands/products.h"

#include <algorithm>
#include <array>

#include "setup/installer_input.h"
#include "support/paths.h"
#include "support/stored_settings.h"
#include "support/text.h"

namespace
{
constexpr size_t MAX_CANDIDATES = 64;
constexpr size_t MAX_SUFFIX_LENGTH = 2;
constexpr std::string_view LETTER_PREFERENCE[] = {"", "R", "B", "I", "Q"};
constexpr char DICTIONARY_CODE[] = "HKW202";

// Paths up to these lengths keep a final backslash.
constexpr size_t SHORT_REGISTERED_PATH = 3;
constexpr size_t SHORT_DATABASE_PATH = 4;

struct Program
{
    const char* key;
    const char* iniFile;
};

constexpr Program OBJECTS_ENVIRONMENT{"VantrelRarizad", "vobjects.ini"};
constexpr Program ANALYSIS_PROGRAM{"VantrelAnalyzer", "vanalyze.ini"};

std::string WithoutFinalBackslash(std::string_view path, size_t keptUpTo)
{
    if (path.size() > keptUpTo && path.ends_with('\\'))
        path.remove_suffix(1);
    return std::string(path);
}

bool HoldsDictionary(std::string_view directory)
{
    return !directory.empty() && PathExists(JoinPath(directory, "VNDDDATA.DB"));
}

std::optional<DictionaryLocation> DictionaryOfRelease(const Program& program, const char* release)
{
    const std::string key = JoinPath(program.key, release);
    const std::string programDirectory =
        WithoutFinalBackslash(RegisteredPath(key + "\\ExePath").value_or(""), SHORT_REGISTERED_PATH);
    if (HoldsDictionary(programDirectory))
        return DictionaryLocation{programDirectory, programDirectory};

    const std::optional<std::string> iniDirectory = RegisteredPath(key + "\\IniPath");
    if (!iniDirectory)
        return std::nullopt;
    const std::string list =
        ReadIniValue(JoinPath(*iniDirectory, program.iniFile), "Options", "DatabasePath", MAX_PATH).value_or("");
    for (const std::string_view entry : Split(list, ';'))
    {
        if (HoldsDictionary(entry))
            return DictionaryLocation{WithoutFinalBackslash(entry, SHORT_DATABASE_PATH),
                                      WithoutFinalBackslash(list, SHORT_DATABASE_PATH)};
    }
    return std::nullopt;
}

// WMK is the objects environment, WMT the analysis program.
bool MeansObjectsEnvironment(const std::string& code)
{
    return code.empty() || (code[0] == 'W' && (code.size() < 3 || code[2] != 'T'));
}
} // namespace

std::string PlainProductDir(const std::string& home, const std::string& code)
{
    return JoinPath(home, "ZOVI\\") + code;
}

std::string PickProductDir(const std::string& home, const std::string& code)
{
    if (code.empty())
        return {};
    const std::string stem = PlainProductDir(home, code);
    std::vector<std::string> suffixes;
    for (const std::string& name : MatchingDirectories(stem + '*'))
    {
        if (suffixes.size() < MAX_CANDIDATES && name.size() >= code.size() &&
            name.size() - code.size() <= MAX_SUFFIX_LENGTH)
            suffixes.push_back(ToUpper(name.substr(code.size())));
    }

    std::ranges::sort(suffixes, std::greater());
    for (const std::string_view letter : LETTER_PREFERENCE)
    {
        const auto best = std::ranges::find(suffixes, letter, [](std::string_view each) { return each.substr(0, 1); });
        if (best != suffixes.end())
            return stem + *best;
    }
    return {};
}

DictionaryLocation LocateDataDictionary(const std::string& home, const std::string& code)
{
    if (const std::string shared = PlainProductDir(home, DICTIONARY_CODE); HoldsDictionary(shared))
        return {shared, shared};

    std::array programs{ANALYSIS_PROGRAM, OBJECTS_ENVIRONMENT};
    if (MeansObjectsEnvironment(code))
        std::ranges::reverse(programs);
    for (const Program& program : programs)
    {
        for (const char* release : {"2.0.2", "2.0.1"})
        {
            if (const std::optional<DictionaryLocation> found = DictionaryOfRelease(program, release))
                return *found;
        }
    }
    return {};
}
