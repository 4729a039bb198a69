#include "dataobjs/dialogs/server_file_dialog.h"

#include <algorithm>

#include "dataobjs/dialogs/dialog_ids.h"
#include "dataobjs/dialogs/file_filter.h"
#include "dataobjs/module.h"
#include "dataobjs/server/programs.h"
#include "framework/platform.h"
#include "support/text.h"

namespace
{
constexpr UINT MSG_NO_DIRECTORY_ENTRY = 2145;
constexpr UINT MSG_CANNOT_ADD_FILE_TYPE = 2147;
constexpr UINT MSG_NO_FILE_SELECTED = 2148;
constexpr UINT MSG_CANNOT_LIST_FILES = 2149;
constexpr UINT MSG_UNKNOWN_DIRECTORY_KIND = 2151;
constexpr UINT IDS_ALL_FILES_PATTERN = 2178;
constexpr UINT IDS_ALL_FILES = 2179;
constexpr UINT IDS_DIRECTORY_NOT_LISTED = 2181;
constexpr UINT IDS_SERVER_LINE = 2182;

constexpr long KIND_ON_PATH = 1;
constexpr long KIND_CURRENT = 2;
constexpr UINT BITMAPS_BY_KIND[] = {5652, 5650, 5651};

constexpr char DIRECTORY_PATTERN[] = "DIRECTORY"; // asks for the tree, not for files
constexpr long VALUES_PER_ENTRY = 5;
constexpr long VALUES_PER_DRIVE = 2;
constexpr size_t DRIVE_LENGTH = 2;

constexpr int ITEM_SIZE = 16;
constexpr int INDENT = 10;

// The first item that begins with the text, in any case; -1 when there is none. As in the classic dialog, the search
// starts after the first item and comes round to it last.
int FindPrefix(const ListControl& list, const std::string& text)
{
    const UINT message = list.IsCombo() ? CB_FINDSTRING : LB_FINDSTRING;
    return static_cast<int>(SendMessageA(list.Handle(), message, 0, reinterpret_cast<LPARAM>(text.c_str())));
}
} // namespace

CServerFileDlg::CServerFileDlg(BOOL, const char* server, short platform, const char* defaultExtension,
                               const char* fileName, BOOL readOnly, const char* filter, HWND parent, const char* title)
    : CComponentDialog(IDD_SERVER_FILE_OPEN, parent), m_strServer(TextOrEmpty(server)), m_nReadOnlyInit(readOnly == 1),
      m_strTitle(TextOrEmpty(title)), m_strFileName(TextOrEmpty(fileName)), m_strFilter(TextOrEmpty(filter)),
      m_nPlatform(platform)
{
    SetTemplate(ResourceLibraryHandle(), MAKEINTRESOURCEA(IDD_SERVER_FILE_OPEN));
    if (defaultExtension)
        m_strDefPattern = std::string("*.") + defaultExtension;
    if (const size_t wildcard = m_strFileName.find("*."); wildcard != std::string::npos)
        m_strDefPattern = m_strFileName.substr(wildcard);
}

bool CServerFileDlg::OnInitDialog()
{
    CComponentDialog::OnInitDialog();
    if (!m_strTitle.empty())
        SetWindowTextA(Handle(), m_strTitle.c_str());
    if (!LoadBitmaps())
        return false;

    SetItemText(IDC_FILE_NAME, m_strFileName);
    SetChecked(IDC_READ_ONLY, m_nReadOnlyInit);
    ShowItem(IDC_DRIVES, false);
    ApplyServerPlatform();
    SetItemText(IDC_SERVER, ResourceText(IDS_SERVER_LINE) + m_strServer);
    FillFileTypes();
    ApplyFileType();
    RefreshLists();
    CheckFileName(); // goes to the directory that the first name may hold
    return true;
}

bool CServerFileDlg::LoadBitmaps()
{
    m_bitmaps.clear();
    for (const UINT id : BITMAPS_BY_KIND)
    {
        if (!m_bitmaps.emplace_back(ResourceLibrary().LoadBitmap(id)))
            return false;
    }
    return true;
}

bool CServerFileDlg::HasDrives() const
{
    return m_nPlatform >= 0 && m_nPlatform < SERVER_PLATFORM_SLASHES;
}

void CServerFileDlg::ApplyServerPlatform()
{
    if (!HasDrives() && m_nPlatform != SERVER_PLATFORM_SLASHES)
        return;
    m_chSep = HasDrives() ? '\\' : '/';
    ShowItem(IDC_DRIVES_LABEL, HasDrives());
    ShowItem(IDC_DRIVES, HasDrives());
}

void CServerFileDlg::FillFileTypes()
{
    std::vector<std::string> descriptions = FilterDescriptions(m_strFilter);
    if (m_strFilter.empty())
        descriptions = {"", ResourceText(IDS_ALL_FILES), ResourceText(IDS_ALL_FILES_PATTERN)};
    const ListControl types = List(IDC_FILE_TYPES);
    for (const std::string& description : descriptions)
    {
        if (types.Add(description) < 0)
            PushError(MSG_CANNOT_ADD_FILE_TYPE, 10100);
    }
    const std::string initial = FindFilterDescription(m_strFilter, m_strDefPattern);
    types.Select(initial.empty() ? 0 : std::max(FindPrefix(types, initial), 0));
}

void CServerFileDlg::ApplyFileType()
{
    const ListControl types = List(IDC_FILE_TYPES);
    m_strPattern = FindFilterPattern(m_strFilter, types.Text(types.Selection()));

    const std::string typed = ItemText(IDC_FILE_NAME);
    if (typed.empty() || (typed.find('*') != typed.npos && typed.find(m_chSep) == typed.npos))
        SetItemText(IDC_FILE_NAME, m_strPattern.empty() ? "*.*" : m_strPattern);

    List(IDC_FILES).Clear();
    if (!ListFromServer(ListKind::Files, m_strCurDir, m_strPattern))
    {
        PushError(MSG_CANNOT_LIST_FILES, 10180);
        ShowErrorStack();
    }
}

bool CServerFileDlg::CheckFileName()
{
    const std::string typed = ItemText(IDC_FILE_NAME);
    if (typed.empty())
        return false;
    if (FindPrefix(List(IDC_FILES), typed) < 0)
    {
        if (const size_t separator = typed.rfind(m_chSep); separator != typed.npos)
        {
            m_strCurDir = typed.substr(0, separator);
            SetItemText(IDC_FILE_NAME, typed.substr(separator + 1));
        }
        RefreshLists();
    }

    const std::string name = ItemText(IDC_FILE_NAME);
    if (name.empty() || m_strCurDir.empty() || FindPrefix(List(IDC_FILES), name) < 0)
        return false;
    m_strPathName = InDirectory(m_strCurDir, name);
    if (HasDrives())
        m_strPathName = ToUpper(m_strPathName);
    return true;
}

void CServerFileDlg::TakePatternFromEdit()
{
    if (const std::string typed = ItemText(IDC_FILE_NAME); !typed.empty())
    {
        m_strPattern = typed;
        return;
    }
    if (m_strPattern.empty() || m_strPattern == DIRECTORY_PATTERN)
        m_strPattern = m_strFileName;
    else
        m_strFileName = m_strPattern;
    SetItemText(IDC_FILE_NAME, m_strFileName);
}

void CServerFileDlg::RefreshLists()
{
    TakePatternFromEdit();
    if (m_strCurDir.empty())
        m_strCurDir = ItemText(IDC_DIRECTORY);

    List(IDC_DIRECTORIES).Clear();
    m_entries.clear();
    if (!ListFromServer(ListKind::Directories, m_strCurDir, DIRECTORY_PATTERN))
    {
        HostMessageBox((m_strCurDir + ResourceText(IDS_DIRECTORY_NOT_LISTED)).c_str(), 0, MB_OK, {}, Handle());
        ListFromServer(ListKind::Directories, "", DIRECTORY_PATTERN);
    }
    List(IDC_DIRECTORIES).Select(m_nCurDirItem);
    SetItemText(IDC_DIRECTORY, m_strCurDir);

    List(IDC_FILES).Clear();
    ListFromServer(ListKind::Files, m_strCurDir, m_strPattern);
    if (HasDrives())
        FillDriveList();
}

bool CServerFileDlg::ListFromServer(ListKind kind, const std::string& directory, const std::string& pattern)
{
    CServerCommand command;
    if (!CmdGetFileList(directory, PatternForServer(pattern), command))
        return false;

    const HWND list = Item(kind == ListKind::Files ? IDC_FILES : IDC_DIRECTORIES);
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    for (long left = command.EnterGroup(TAG_FILES).value_or(0); left >= VALUES_PER_ENTRY; left -= VALUES_PER_ENTRY)
    {
        ServerDirEntry entry;
        if (!command.Skip() || !command.NextText(entry.name) || !command.NextLong(&entry.chainPos) ||
            !command.NextLong(&entry.depth) || !command.NextLong(&entry.kind))
            break;
        AddListEntry(kind, std::move(entry));
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    return true;
}

void CServerFileDlg::AddListEntry(ListKind kind, ServerDirEntry entry)
{
    if (kind == ListKind::Files)
    {
        List(IDC_FILES).Add(entry.name);
        return;
    }
    if (entry.chainPos == 0)
        m_strPathSoFar.clear();
    entry.parentPath = m_strPathSoFar;

    const int item = List(IDC_DIRECTORIES).Add(entry.name);
    if (item < 0)
    {
        PushError(MSG_NO_DIRECTORY_ENTRY, 10090);
        return;
    }
    if (entry.kind == KIND_ON_PATH || entry.kind == KIND_CURRENT)
    {
        m_strCurDir = m_strPathSoFar = PathOf(entry);
        m_nCurDirItem = item;
    }
    m_entries.push_back(std::move(entry));
}

void CServerFileDlg::FillDriveList()
{
    CServerCommand command;
    const long values = CmdGetDriveList(command) ? command.EnterGroup(TAG_DRIVES).value_or(0) : 0;
    const ListControl drives = List(IDC_DRIVES);
    drives.Clear();
    std::string drive;
    for (long i = 0; i < values / VALUES_PER_DRIVE && command.Skip() && command.NextText(drive); ++i)
        drives.Add(drive);

    const int current = FindPrefix(drives, ItemText(IDC_DIRECTORY).substr(0, DRIVE_LENGTH));
    drives.Select(current >= 0 ? current : std::max(FindPrefix(drives, "C:"), 0));
}

// The name of a root ends in the separator.
std::string CServerFileDlg::PathOf(const ServerDirEntry& entry) const
{
    if (entry.depth == 0)
        return entry.name;
    return entry.depth == 1 ? entry.parentPath + entry.name : InDirectory(entry.parentPath, entry.name);
}

std::string CServerFileDlg::InDirectory(const std::string& directory, const std::string& name) const
{
    const std::string separator(1, m_chSep);
    return directory == separator ? directory + name : directory + separator + name;
}

const CServerFileDlg::ServerDirEntry* CServerFileDlg::EntryAt(int item) const
{
    return item >= 0 && item < std::ssize(m_entries) ? &m_entries[item] : nullptr;
}

bool CServerFileDlg::OnCommand(int id, int code)
{
    if (id == IDC_FILES && code == LBN_SELCHANGE)
        OnFileSelChange();
    else if (id == IDC_FILES && code == LBN_DBLCLK)
        OnFileDblClk();
    else if (id == IDC_DIRECTORIES && code == LBN_DBLCLK)
        OnDirectoryDblClk();
    else if (id == IDC_FILE_TYPES && code == CBN_SELCHANGE)
        ApplyFileType();
    else if (id == IDC_DRIVES && code == CBN_SELCHANGE)
        OnDriveChange();
    else if (id == IDC_FILE_NAME && code == EN_CHANGE)
        OnFileNameChange();
    else
        return CComponentDialog::OnCommand(id, code);
    return true;
}

void CServerFileDlg::OnOK()
{
    if (!CheckFileName())
        return;
    m_nReadOnly = IsChecked(IDC_READ_ONLY);
    End(IDOK);
}

void CServerFileDlg::OnFileSelChange()
{
    const ListControl files = List(IDC_FILES);
    if (files.Selection() < 0)
    {
        PushError(MSG_NO_FILE_SELECTED, 10160);
        ShowErrorStack();
        return;
    }
    SetItemText(IDC_FILE_NAME, files.Text(files.Selection()));
}

void CServerFileDlg::OnFileDblClk()
{
    const ListControl files = List(IDC_FILES);
    if (files.Selection() < 0)
        return;
    SetItemText(IDC_FILE_NAME, files.Text(files.Selection()));
    m_strCurDir = ItemText(IDC_DIRECTORY);
    OnOK();
}

void CServerFileDlg::OnDirectoryDblClk()
{
    const int item = List(IDC_DIRECTORIES).Selection();
    if (item < 0)
        return;
    const ServerDirEntry* entry = EntryAt(item);
    if (!entry)
    {
        PushError(MSG_NO_DIRECTORY_ENTRY, 10190);
        return;
    }
    m_strPathSoFar = entry->parentPath;
    m_strCurDir = PathOf(*entry);
    SetItemText(IDC_DIRECTORY, m_strCurDir);
    RefreshLists();
}

void CServerFileDlg::OnDriveChange()
{
    const ListControl drives = List(IDC_DRIVES);
    m_strCurDir = drives.Text(drives.Selection());
    RefreshLists();
}

void CServerFileDlg::OnFileNameChange()
{
    EnableItem(IDOK, !ItemText(IDC_FILE_NAME).empty());
}

std::optional<LRESULT> CServerFileDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MEASUREITEM && wParam == IDC_DIRECTORIES)
    {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = ITEM_SIZE;
        return TRUE;
    }
    if (message == WM_DRAWITEM && wParam == IDC_DIRECTORIES)
    {
        OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    return CComponentDialog::OnMessage(message, wParam, lParam);
}

void CServerFileDlg::OnDrawItem(const DRAWITEMSTRUCT& item)
{
    if (static_cast<int>(item.itemID) < 0)
        return;
    const ServerDirEntry* entry = EntryAt(static_cast<int>(item.itemID));
    if (!entry || entry->kind < 0 || entry->kind >= std::ssize(m_bitmaps))
    {
        PushError(entry ? MSG_UNKNOWN_DIRECTORY_KIND : MSG_NO_DIRECTORY_ENTRY, 10130);
        return;
    }

    const HDC context = item.hDC;
    const int savedState = SaveDC(context);
    const ScopeExit restore([&] { RestoreDC(context, savedState); });

    // Without the highlight the list could not be worked from the keyboard.
    const bool selected = item.itemState & ODS_SELECTED;
    const int background = selected ? COLOR_HIGHLIGHT : COLOR_WINDOW;
    FillRect(context, &item.rcItem, GetSysColorBrush(background));
    SetBkColor(context, GetSysColor(background));
    SetTextColor(context, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    SetBkMode(context, TRANSPARENT);

    RECT area = item.rcItem;
    area.left = std::clamp<long>(entry->depth, 0, item.rcItem.right) * INDENT;
    DrawTransparentBitmap(context, area.left, area.top, m_bitmaps[entry->kind].Get(), RGB(255, 255, 255));
    area.left += ITEM_SIZE;
    DrawTextA(context, entry->name.c_str(), -1, &area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}
