// Where the personal server's program and the network layer are installed.
#include "include/tvcdir.h"
#include "proddirs/proddirs.h"
#include "support/paths.h"
#include "support/stored_settings.h"
#include "support/text.h"

namespace
{
constexpr char PERSONAL_SERVER_CODE[] = "ZUK503";
constexpr const char* NETWORK_LAYER_CODES[] = {"YTH602", "YTH601"};
constexpr DWORD SERVER_PATH_LIST_SIZE = 255;

bool HoldsServerProgram(std::string_view directory)
{
    return PathExists(JoinPath(directory, "PVNWIN.EXE"));
}

std::string ListedServerDirectory(const std::string& directory)
{
    const std::string list =
        ReadIniValue(JoinPath(directory, "PVNWIN.INI"), "Environment", "PVNPATH", SERVER_PATH_LIST_SIZE).value_or("");
    for (std::string_view entry : Split(list, ';'))
    {
        if (entry.ends_with('\\'))
            entry.remove_suffix(1);
        if (!entry.empty() && HoldsServerProgram(entry))
            return std::string(entry);
    }
    return directory;
}
} // namespace

int WINAPI TP_GetPersonalVantrelPath(char* output)
{
    char directory[MAX_PATH];
    if (!TP_GetTarvic16ProductDir(PERSONAL_SERVER_CODE, directory))
        return 0;
    return AnswerPath(HoldsServerProgram(directory) ? directory : ListedServerDirectory(directory), output);
}

int WINAPI TP_GetRemotePersonalVantrelDir(const char* directory, char* output)
{
    const std::string found = ListedServerDirectory(std::string(TextOrEmpty(directory)));
    *output = '\0';
    return AnswerPath(found, output);
}

int WINAPI TP_GetRdapiPath(char* output)
{
    *output = '\0';
    for (const char* code : NETWORK_LAYER_CODES)
    {
        char directory[MAX_PATH];
        if (TP_GetTarvic16ProductDir(code, directory) && PathExists(JoinPath(directory, NETWORK_LAYER_FILE)))
            return AnswerPath(directory, output);
    }
    return 0;
}
