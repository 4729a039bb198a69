// CServerFileDlg looks like the classic file-open dialog, but every list that it shows comes from the server.
// Run it with DoModalEx; the results stay readable afterwards.
#pragma once

#include <vector>

#include "framework/dialogs.h"
#include "support/handles.h"

inline constexpr DWORD HELP_OPEN_FILE = 13001;

class CServerFileDlg : public CComponentDialog
{
public:
    // Any text may be null. `platform` is the session's SESSPROP_PLATFORM; for the filter see file_filter.h.
    CServerFileDlg(BOOL open, const char* server, short platform, const char* defaultExtension, const char* fileName,
                   BOOL readOnly, const char* filter, HWND parent, const char* title);

    // Empty when nothing was chosen.
    std::string GetPathName() const { return m_strPathName; }
    BOOL GetReadOnlyPref() const { return m_nReadOnly; }

private:
    enum class ListKind
    {
        Files,
        Directories,
    };

    struct ServerDirEntry
    {
        std::string parentPath;
        std::string name;
        long chainPos = 0; // 0 begins a path
        long depth = 0;
        long kind = 0;
    };

    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnOK() override;
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnFileSelChange();
    void OnFileDblClk();
    void OnDirectoryDblClk();
    void OnDriveChange();
    void OnFileNameChange();
    void OnDrawItem(const DRAWITEMSTRUCT& item);

    bool LoadBitmaps();
    bool HasDrives() const;
    void ApplyServerPlatform();
    void FillFileTypes();
    void ApplyFileType();
    bool CheckFileName(); // true when the edit names a file, whose path is then the result

    void RefreshLists();
    void TakePatternFromEdit();
    bool ListFromServer(ListKind kind, const std::string& directory, const std::string& pattern);
    void AddListEntry(ListKind kind, ServerDirEntry entry);
    void FillDriveList();
    std::string PathOf(const ServerDirEntry& entry) const;
    std::string InDirectory(const std::string& directory, const std::string& name) const;
    const ServerDirEntry* EntryAt(int item) const;

    std::vector<OwnedBitmap> m_bitmaps;    // by an entry's kind
    std::vector<ServerDirEntry> m_entries; // one for each item of the directory list
    std::string m_strServer;
    std::string m_strDefPattern;
    bool m_nReadOnlyInit;
    std::string m_strTitle;
    int m_nCurDirItem = -1;
    std::string m_strFileName;
    std::string m_strFilter;
    std::string m_strPathSoFar;
    std::string m_strCurDir;
    std::string m_strPattern;
    std::string m_strPathName;
    BOOL m_nReadOnly = FALSE;
    short m_nPlatform;
    char m_chSep = '/';
};
