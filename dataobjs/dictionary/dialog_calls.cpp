#include "dataobjs/dictionary/dialog_calls.h"

#include "dataobjs/dialogs/dialog_ids.h"
#include "dataobjs/dialogs/input_dialogs.h"
#include "dataobjs/dialogs/server_file_dialog.h"
#include "dataobjs/module.h"
#include "dataobjs/server/session_access.h"
#include "framework/common_dialogs.h"
#include "framework/properties.h"

namespace
{
constexpr UINT IDS_FIRST_LOGIN_TITLE = 2163;
constexpr UINT IDS_SECOND_LOGIN_TITLE = 2164;
constexpr UINT IDS_DATABASE_FILTER = 4096;
constexpr UINT IDS_ATTACH_TITLE = 4097;

constexpr DWORD HELP_FIRST_LOGIN = 13002;
constexpr DWORD HELP_SECOND_LOGIN = 13004;
constexpr DWORD HELP_DATABASE_PASSWORD = 13005;

constexpr char DATABASE_EXTENSION[] = "DB";

std::string ShortFormOf(const std::string& path)
{
    char shortPath[MAX_PATH];
    const DWORD length = GetShortPathNameA(path.c_str(), shortPath, sizeof shortPath);
    return length > 0 && length < sizeof shortPath ? shortPath : path;
}

std::string CurrentFolder()
{
    char folder[MAX_PATH] = "";
    const DWORD length = GetCurrentDirectoryA(sizeof folder, folder);
    return length > 0 && length < sizeof folder ? folder : "";
}

DatabaseFileChoice ChooseLocalFile(bool readOnly, const std::string& filter, const std::string& title)
{
    const DWORD flags = OFN_SHOWHELP | (readOnly ? OFN_READONLY : 0);
    CComponentFileDialog dialog(TRUE, DATABASE_EXTENSION, "*.db", flags, filter.c_str(), nullptr, title.c_str());
    // A typed name is taken from the folder the dialog opens in. The current folder, where bare names are attached
    // too, rather than wherever the system's dialog was left by a pick of an earlier run.
    dialog.SetInitialFolder(CurrentFolder());
    const INT_PTR status = dialog.DoModalEx(HELP_OPEN_FILE);
    return {status, ShortFormOf(dialog.GetPathName()), dialog.GetReadOnlyPref()};
}

DatabaseFileChoice ChooseServerFile(bool readOnly, const std::string& filter, const std::string& title)
{
    IComponent* session = CurrentSessionObject();
    CServerFileDlg dialog(TRUE, CompString(session, SESSPROP_DESCRIPTION).c_str(),
                          CompShort(session, SESSPROP_PLATFORM), DATABASE_EXTENSION, "*.db, *.DB", readOnly,
                          filter.c_str(), nullptr, title.c_str());
    const INT_PTR status = dialog.DoModalEx(HELP_OPEN_FILE);
    return {status, dialog.GetPathName(), dialog.GetReadOnlyPref() != FALSE};
}

std::optional<GatewayLogin> AskLogin(const std::string& prompt, UINT title, DWORD helpContext)
{
    CAddDatabaseDlg dialog;
    dialog.SetPrompt(prompt.c_str());
    dialog.SetCaptionId(title);
    if (dialog.DoModalEx(helpContext) != IDOK)
        return std::nullopt;
    return GatewayLogin{"", dialog.GetFirstEntry(), dialog.GetSecondEntry()};
}
} // namespace

std::optional<std::string> AskDatabasePassword(const std::string& fileName)
{
    CUpgradeDatabaseDlg dialog(fileName);
    if (dialog.DoModalEx(HELP_DATABASE_PASSWORD) != IDOK)
        return std::nullopt;
    return dialog.GetEntry();
}

std::optional<GatewayLogin> AskFirstLogin(const std::string& prompt)
{
    return AskLogin(prompt, IDS_FIRST_LOGIN_TITLE, HELP_FIRST_LOGIN);
}

std::optional<GatewayLogin> AskSourceAndLogin(const std::string& prompt)
{
    CAddDatabaseExDlg dialog;
    dialog.SetCaption(ResourceText(IDS_FIRST_LOGIN_TITLE).c_str());
    dialog.SetControlText(prompt.c_str(), IDC_ADD_PROMPT);
    if (dialog.DoModalEx(HELP_FIRST_LOGIN) != IDOK)
        return std::nullopt;
    return GatewayLogin{dialog.GetFirstEntry(), dialog.GetSecondEntry(), dialog.GetThirdEntry()};
}

std::optional<GatewayLogin> AskSecondLogin(const std::string& prompt)
{
    return AskLogin(prompt, IDS_SECOND_LOGIN_TITLE, HELP_SECOND_LOGIN);
}

DatabaseFileChoice ChooseDatabaseFile(bool readOnly)
{
    const bool isRemote = CompShort(CurrentSessionObject(), SESSPROP_SERVER_TYPE) == SERVER_TYPE_REMOTE;
    const auto choose = isRemote ? ChooseServerFile : ChooseLocalFile;
    return choose(readOnly, ResourceText(IDS_DATABASE_FILTER), ResourceText(IDS_ATTACH_TITLE));
}
