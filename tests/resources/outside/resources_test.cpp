// The resource libraries that serve the suite's outside components.
#include <gtest/gtest.h>

#include "support/handles.h"
#include "support/module.h"
#include "support/window.h"
#include "tests/harness/dialogs.h"
#include "tests/harness/picture.h"

namespace
{
void ExpectDialog(const OwnedModule& library, const char* name, const std::string& caption, std::vector<int> controls)
{
    const DLGPROC passive = [](HWND, UINT, WPARAM, LPARAM) WINAPI -> INT_PTR { return FALSE; };
    DialogScript script;
    script.Ignore(caption);
    const OwnedWindow dialog(CreateDialogA(library.Get(), name, nullptr, passive));
    ASSERT_TRUE(dialog) << caption;
    EXPECT_EQ(WindowText(dialog.Get()), caption);
    for (const int id : controls)
        EXPECT_TRUE(GetDlgItem(dialog.Get(), id)) << caption << ' ' << id;
    ShowWindow(dialog.Get(), SW_SHOW);
    SaveWindowPicture(dialog.Get(), "resource " + caption);
}

void ExpectTexts(const OwnedModule& library, UINT first, UINT last)
{
    for (UINT id = first; id <= last; ++id)
        EXPECT_NE(LoadResourceString(library.Get(), id), "") << id;
}

TEST(OutsideResources, TheViewServerFindsItsDialogsAndTexts)
{
    const OwnedModule library(LoadLibraryA("VNSHOWR.DLL"));
    ASSERT_TRUE(library);
    Window::RegisterWindowClass("VLISTBOX", CS_GLOBALCLASS);
    ExpectDialog(library, MAKEINTRESOURCEA(281), "Preview", {483, 282, IDCANCEL, 1038});
    ExpectDialog(library, MAKEINTRESOURCEA(381), "New View", {382, 383, 384, IDOK, IDCANCEL});
    ExpectDialog(library, MAKEINTRESOURCEA(480), "View Drill", {482, 483, 484, 485, 486, 492, IDOK, IDCANCEL});
    EXPECT_EQ(LoadResourceString(library.Get(), 1), "VNSHOW.DLL");
    ExpectTexts(library, 101, 102);
    ExpectTexts(library, 201, 237);
}

TEST(OutsideResources, TheSelectorListFindsItsResourcesAndVersion)
{
    const OwnedModule library(LoadLibraryA("VNPICKR.DLL"));
    const auto version = FindExport<WORD(WINAPI*)()>(library.Get(), "VNPICKRGETVERSION");
    ASSERT_TRUE(version);
    EXPECT_EQ(version(), 2);
    for (const char* name : {"EXPANDDLG", "FEXPANDDLG"})
        ExpectDialog(library, name, "Drill", {768, 769, 770, 775, 776});
    ExpectDialog(library, "WAITDLG", "DataFetch Dialog", {});
    ExpectTexts(library, 1, 56);
    ExpectTexts(library, 1025, 1029);
    EXPECT_EQ(LoadResourceString(library.Get(), 1026), "Starting with %s drill the %s list to:");
}

TEST(OutsideResources, TheSelectorListHasItsCursorsAndIcons)
{
    const OwnedModule library(LoadLibraryA("VNPICKR.DLL"));
    const HICON pictures[] = {LoadCursorA(library.Get(), "SORTCURSOR"), LoadCursorA(library.Get(), "NODROPCURSOR"),
                              LoadIconA(library.Get(), "EXPANDICON"), LoadIconA(library.Get(), "COLLAPSEICON")};
    const OwnedWindow sheet(
        CreateWindowA("Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 160, 40, nullptr, nullptr, nullptr, nullptr));
    int left = 4;
    for (const HICON picture : pictures)
    {
        ASSERT_NE(picture, nullptr);
        const HWND frame = CreateWindowA("Static", "", WS_CHILD | WS_VISIBLE | SS_ICON, std::exchange(left, left + 40),
                                         4, 32, 32, sheet.Get(), nullptr, nullptr, nullptr);
        SendMessageA(frame, STM_SETICON, reinterpret_cast<WPARAM>(picture), 0);
    }
    SaveWindowPicture(sheet.Get(), "selector_list_pictures");
}
} // namespace
