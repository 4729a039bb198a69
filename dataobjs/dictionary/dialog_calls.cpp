#include "dataobjs/dictionary/dialog_calls.h"

#include "dataobjs/module.h"
#include "dataobjs/server/session_access.h"
#include "framework/common_dialogs.h"
#include "framework/properties.h"

namespace
{
constexpr UINT IDS_DATABASE_FILTER = 4096;
constexpr UINT IDS_ATTACH_TITLE = 4097;

constexpr DWORD HELP_CHOOSE_FILE = 13001;

constexpr char DATABASE_EXTENSION[] = "DB";

std::string ShortFormOf(const std::string& path)
{
    char shortPath[MAX_PATH];
    const DWORD length = GetShortPathNameA(path.c_str(), shortPath, sizeof shortPath);
    return length > 0 && length < sizeof shortPath ? shortPath : path;
}

DatabaseFileChoice ChooseLocalFile(bool readOnly, const std::string& filter, const std::string& title)
{
    const DWORD flags = OFN_SHOWHELP | (readOnly ? OFN_READONLY : 0);
    CComponentFileDialog dialog(TRUE, DATABASE_EXTENSION, "*.db", flags, filter.c_str(), nullptr, title.c_str());
    const INT_PTR status = dialog.DoModalEx(HELP_CHOOSE_FILE);
    return {status, ShortFormOf(dialog.GetPathName()), dialog.GetReadOnlyPref()};
}

DatabaseFileChoice ChooseServerFile(bool, const std::string&, const std::string&)
{
    return {};
}
} // namespace

std::optional<std::string> AskDatabasePassword(const std::string&)
{
    return std::nullopt;
}

std::optional<GatewayLogin> AskFirstLogin(const std::string&)
{
    return std::nullopt;
}

std::optional<GatewayLogin> AskSourceAndLogin(const std::string&)
{
    return std::nullopt;
}

std::optional<GatewayLogin> AskSecondLogin(const std::string&)
{
    return std::nullopt;
}

DatabaseFileChoice ChooseDatabaseFile(bool readOnly)
{
    const bool isRemote = CompShort(CurrentSessionObject(), SESSPROP_SERVER_TYPE) == SERVER_TYPE_REMOTE;
    const auto choose = isRemote ? ChooseServerFile : ChooseLocalFile;
    return choose(readOnly, ResourceText(IDS_DATABASE_FILTER), ResourceText(IDS_ATTACH_TITLE));
}
