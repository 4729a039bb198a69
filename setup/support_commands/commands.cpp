#include "setup/support_commands/commands.h"

#include <span>

#include "setup/installer_input.h"
#include "setup/support_commands/file_versions.h"
#include "setup/support_commands/products.h"
#include "support/handles.h"
#include "support/paths.h"
#include "support/stored_settings.h"
#include "support/text.h"

namespace
{
constexpr size_t MAX_WORDS = 6;
constexpr int SUCCEEDED = 0;
constexpr int REFUSED = 1;
constexpr char CONNECTIONS_KEY[] = "VantrelConnections";

struct Request
{
    std::span<const std::string> arguments; // those not given are empty
    ResultFile& results;
    const Drives& drives;
};

int AnswerFlag(const Request& request, bool flag)
{
    request.results.WriteFlag(flag);
    return SUCCEEDED;
}

int RefuseMissingArgument(const Request& request)
{
    request.results.WriteError(SetupError::MissingArgument);
    return REFUSED;
}

int CheckSystemFiles(const Request& request)
{
    if (const std::string& ini = request.arguments[0]; !ini.empty())
    {
        request.results.Redirect(ini);
        ClearCurrentFileEntries(ini);
    }
    return SUCCEEDED;
}

int DescribeRemoteDrives(const Request& request)
{
    const std::string& path = request.arguments[0];
    if (path.empty())
        return RefuseMissingArgument(request);
    const std::string first = request.drives.FirstRemoteDrive();
    request.results.WriteFlag(request.drives.IsOnRemoteDrive(path));
    request.results.WriteText(2, first.empty() ? "0" : first);
    return SUCCEEDED;
}

enum class WhenNotFound
{
    WriteEmpty,
    WriteNothing
};

// The arguments are the home and then the codes; answers how many were found.
int WriteProductDirs(const Request& request, int codeCount, WhenNotFound whenNotFound)
{
    int found = 0;
    for (int number = 1; number <= codeCount && !request.arguments[number].empty(); ++number)
    {
        const std::string directory = PickProductDir(request.arguments[0], request.arguments[number]);
        if (!directory.empty())
            ++found;
        if (!directory.empty() || whenNotFound == WhenNotFound::WriteEmpty)
            request.results.WriteText(number, directory);
    }
    return found;
}

int GetProductDirs(const Request& request)
{
    return WriteProductDirs(request, 4, WhenNotFound::WriteEmpty);
}

int GetProgramDirs(const Request& request)
{
    return WriteProductDirs(request, 2, WhenNotFound::WriteNothing);
}

int GetBaseData(const Request& request)
{
    constexpr size_t STEM_LENGTH = 3;
    constexpr DWORD TYPE_SIZE = 5;
    const std::string& home = request.arguments[0];
    const std::string& code = request.arguments[1];
    if (home.empty())
        return RefuseMissingArgument(request);

    const ResultFile& results = request.results;
    const std::string installIni = JoinPath(PlainProductDir(home, code), "install.ini");
    const std::string section = code.substr(0, STEM_LENGTH);
    results.WriteText(6, ReadIniValue(installIni, section, "Type", TYPE_SIZE).value_or(""));
    results.WriteText(7, ReadIniValue(installIni, section, "RemPath", MAX_PATH).value_or(""));
    results.WriteText(1, request.drives.FirstRemoteDrive());
    results.WriteText(2, PickProductDir(home, request.arguments[2]));
    results.WriteText(3, PickProductDir(home, request.arguments[3]));

    const DictionaryLocation dictionary = LocateDataDictionary(home, code);
    results.WriteText(4, dictionary.directory);
    results.WriteText(5, dictionary.searchPath);
    return SUCCEEDED;
}

// The installer learns of a failure from the error entry alone; the result is always 1.
int RegisterPaths(const Request& request, const std::string& key,
                  std::initializer_list<std::pair<const char*, std::string>> paths)
{
    OwnedKey created;
    if (RegCreateKeyA(HKEY_CLASSES_ROOT, key.c_str(), created.Put()) == ERROR_SUCCESS)
    {
        for (const auto& [subkey, path] : paths)
            RegSetValueA(created.Get(), subkey, REG_SZ, path.c_str(), static_cast<DWORD>(path.size()));
    }
    else
    {
        request.results.WriteError(SetupError::KeyNotCreated);
    }
    return AnswerFlag(request, true);
}

int RegisterObjectsEnvironment(const Request& request)
{
    const std::string key = JoinPath(SUITE_KEY, "VantrelRarizad\\") + request.arguments[0];
    return RegisterPaths(request, key, {{"ExePath", request.arguments[1]}, {"IniPath", request.arguments[2]}});
}

int RegisterConnectionEditor(const Request& request)
{
    const std::string key = JoinPath(SUITE_KEY, "VantrelConnection Editor\\") + request.arguments[1];
    return RegisterPaths(request, key, {{"ExePath", request.arguments[0]}});
}

int RegisterConnectionDirectory(const Request& request)
{
    return RegisterPaths(request, SUITE_KEY, {{CONNECTIONS_KEY, request.arguments[0]}});
}

int CheckConnectionsRegistered(const Request& request)
{
    OwnedKey key;
    const std::string name = JoinPath(SUITE_KEY, CONNECTIONS_KEY);
    return AnswerFlag(request, RegOpenKeyA(HKEY_CLASSES_ROOT, name.c_str(), key.Put()) == ERROR_SUCCESS);
}

int CheckDirectory(const Request& request)
{
    return AnswerFlag(request, request.drives.IsValidDirectory(request.arguments[0]));
}

int CheckWritableDirectory(const Request& request)
{
    return AnswerFlag(request, request.drives.IsWritableDirectory(request.arguments[0]));
}

int CheckServerVersion(const Request& request)
{
    return AnswerFlag(request, IsPersonalServerRecent(request.arguments[0]));
}

// Every run starts with a fresh result file, and that is all this command is for.
int ResetResults(const Request&)
{
    return SUCCEEDED;
}

constexpr struct
{
    std::string_view name;
    int (*run)(const Request&);
} COMMANDS[] = {
    {"SYSFILEVER", CheckSystemFiles},
    {"ISREMDRIVE", DescribeRemoteDrives},
    {"RESETTEMP", ResetResults},
    {"GETPRODDIRS", GetProductDirs},
    {"GETBASEDATA", GetBaseData},
    {"GETOBJANALDIRS", GetProgramDirs},
    {"SETREG", RegisterObjectsEnvironment},
    {"SETCEREG", RegisterConnectionEditor},
    {"ISVALIDDIR", CheckDirectory},
    {"ISPVNVEROK", CheckServerVersion},
    {"ISVALIDWDIR", CheckWritableDirectory},
    {"ISVCONREGISTERED", CheckConnectionsRegistered},
    {"SETVCONFILEREG", RegisterConnectionDirectory},
};
} // namespace

std::optional<int> RunSupportCommand(std::string_view commandLine, ResultFile& results, const Drives& drives)
{
    const std::vector<std::string> words = SplitWords(ToUpper(commandLine), MAX_WORDS);
    if (!words[0].starts_with('-'))
    {
        results.WriteError(SetupError::BadCommandLine);
        return std::nullopt;
    }

    const std::string name = words[0].substr(1);
    if (name == "V")
    {
        MessageBoxA(nullptr, "Version 1.7 (16-bit)", "Version", MB_OK);
        return std::nullopt;
    }
    for (const auto& command : COMMANDS)
    {
        if (command.name == name)
            return command.run({std::span(words).subspan(1), results, drives});
    }
    return REFUSED;
}
