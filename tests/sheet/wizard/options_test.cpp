// The options sheet: its two pages over the settings in the registry.
#include <commctrl.h>
#include <gtest/gtest.h>

#include "sheet/base/settings/profile.h"
#include "sheet/base/settings/settings.h"
#include "sheet/wizard/modal_dialogs.h"
#include "sheet/wizard/resource_ids.h"
#include "standins/spreadsheet/spreadsheet.h"
#include "tests/harness/dialogs.h"
#include "tests/harness/picture.h"
#include "tests/sheet/wizard/help_watcher.h"

namespace
{
// These two buttons belong to the sheet's frame, so the tests reach them through the sheet and not
// through a page.
constexpr int APPLY = 0x3021;
constexpr int SHEET_HELP = 9;
constexpr int DATABASE_PAGE = 0;
constexpr int FORMAT_PAGE = 1;

class OptionSheet : public testing::Test
{
protected:
    OptionSheet()
    {
        // The add-in keeps the texts it has read, so the registry alone is not enough.
        CSettings::SetDateFormat("m/d/yy");
        CSettings::SetDecimalFormat("0.00");
        CSettings::SetNASpell("");
        // Comes after the setters, so that whatever they left in the key goes too and only the
        // texts kept in memory remain.
        Forget();
        char path[MAX_PATH] = "";
        // A null module yields the path of the running test program, which is itself loaded as the
        // add-in.
        GetModuleFileNameA(nullptr, path, sizeof path);
        excel.App().addIn.Load(path);
    }
    ~OptionSheet() override { Forget(); }

    static void Forget() { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Tarvic\\ZOVI\\ExcelAddin"); }

    // The sheet's page at `index`, shown.
    static OpenDialog Page(const OpenDialog& sheet, int index)
    {
        // The page has to be selected first, since the second message returns whichever page is
        // current. A page keeps its window when another one is shown, so an earlier result stays
        // usable.
        SendMessageA(sheet.Handle(), PSM_SETCURSEL, index, 0);
        return OpenDialog(reinterpret_cast<HWND>(SendMessageA(sheet.Handle(), PSM_GETCURRENTPAGEHWND, 0, 0)));
    }

    static std::string TabText(const OpenDialog& sheet, int index)
    {
        const auto tabs = reinterpret_cast<HWND>(SendMessageA(sheet.Handle(), PSM_GETTABCONTROL, 0, 0));
        char text[64] = "";
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(tabs, TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item));
        return text;
    }

    spreadsheet::Spreadsheet excel{{.automation = false}};
    DialogScript script;
};
} // namespace

// Opens the sheet twice: the first time changes on both pages are confirmed with OK, the second
// time they must show again, and new changes are dropped by Cancel.
TEST_F(OptionSheet, WritesWhatTheUserChangedAndShowsItAgainNextTime)
{
    script.Expect([&](const OpenDialog& sheet) {
        EXPECT_EQ(sheet.Caption(), "Options");
        EXPECT_FALSE(IsWindowEnabled(excel.WindowHandle()));
        EXPECT_TRUE(GetWindowLongA(sheet.Handle(), GWL_EXSTYLE) & WS_EX_CONTEXTHELP);
        EXPECT_EQ(sheet.ItemText(IDOK), "OK");
        EXPECT_EQ(sheet.ItemText(APPLY), "&Apply");
        EXPECT_FALSE(sheet.IsItemEnabled(APPLY));

        const OpenDialog database = Page(sheet, DATABASE_PAGE);
        // With the key deleted these are the defaults, read-only and permanent writing. Each is
        // then switched to the opposite, so the checks after OK cannot pass on defaults.
        EXPECT_TRUE(database.IsChecked(IDC_READ_ONLY));
        EXPECT_TRUE(database.IsChecked(IDC_WRITE_PERMANENTLY));
        EXPECT_FALSE(IsWindowVisible(database.Item(IDC_DRILL_DEFAULT)));
        // Filling a page with its values must not count as a change by the user; only the clicks
        // below may enable Apply.
        EXPECT_FALSE(sheet.IsItemEnabled(APPLY));
        database.Click(IDC_READ_WRITE);
        database.Click(IDC_WRITE_PERMANENTLY);
        EXPECT_TRUE(sheet.IsItemEnabled(APPLY));
        SaveWindowPicture(sheet.Handle(), "options_database");

        const OpenDialog format = Page(sheet, FORMAT_PAGE);
        EXPECT_EQ(TabText(sheet, FORMAT_PAGE), "Format");
        EXPECT_EQ(format.ItemText(IDC_DATE_FORMAT), "m/d/yy");
        EXPECT_EQ(SendMessageA(format.Item(IDC_DATE_FORMAT), EM_GETLIMITTEXT, 0, 0), 70);
        EXPECT_EQ(SendMessageA(format.Item(IDC_NA_TEXT), EM_GETLIMITTEXT, 0, 0), 20);
        // Exactly as long as the limit allows, which shows that a text of full length is stored
        // uncut.
        format.Type(IDC_DATE_FORMAT, std::string(70, 'd'));
        format.Type(IDC_NA_TEXT, "n/a");
        format.Click(IDC_SHOW_PAGE_CONTROLS);
        SaveWindowPicture(sheet.Handle(), "options_format");
        sheet.Click(IDOK);
    });
    ShowOptionsSheet(excel.WindowHandle());
    EXPECT_TRUE(IsWindowEnabled(excel.WindowHandle()));
    EXPECT_FALSE(CSettings::IsDefaultAttachReadOnly());
    EXPECT_FALSE(CSettings::GetWritePermanent());
    EXPECT_EQ(CSettings::GetDateFormat(), std::string(70, 'd'));
    EXPECT_EQ(CSettings::GetNASpell(), "n/a");
    EXPECT_FALSE(CSettings::GetShowDropdown());
    // Reads the registry itself, since a getter could answer from what the add-in keeps in memory.
    EXPECT_EQ(ReadProfileText("PVNWizard", "DefaultAttachMode", ""), "RW");

    script.Expect([&](const OpenDialog& sheet) {
        const OpenDialog database = Page(sheet, DATABASE_PAGE);
        EXPECT_TRUE(database.IsChecked(IDC_READ_WRITE));
        EXPECT_FALSE(database.IsChecked(IDC_WRITE_PERMANENTLY));
        const OpenDialog format = Page(sheet, FORMAT_PAGE);
        EXPECT_EQ(format.ItemText(IDC_NA_TEXT), "n/a");
        EXPECT_FALSE(format.IsChecked(IDC_SHOW_PAGE_CONTROLS));
        format.Type(IDC_NA_TEXT, "none");
        // The format page is the one on show here, yet the database page still takes the click.
        // Cancel has to drop the changes of both.
        database.Click(IDC_READ_ONLY);
        sheet.Click(IDCANCEL);
    });
    ShowOptionsSheet(excel.WindowHandle());
    EXPECT_EQ(CSettings::GetNASpell(), "n/a");
    EXPECT_FALSE(CSettings::IsDefaultAttachReadOnly());
}

TEST_F(OptionSheet, ApplyWritesEveryValueOfThePage)
{
    script.Expect([&](const OpenDialog& sheet) {
        const OpenDialog format = Page(sheet, FORMAT_PAGE);
        // Written behind the sheet's back; Apply puts the page's value back.
        WriteProfileText("PVNWizard", "DateFormat", "yyyy");
        // Only the decimal format is edited, but that is enough to make Apply write the untouched
        // date format too: "yyyy" in the registry becomes "m/d/yy" again.
        format.Type(IDC_DECIMAL_FORMAT, "0.000");
        sheet.Click(APPLY);
        EXPECT_FALSE(sheet.IsItemEnabled(APPLY));
        EXPECT_EQ(CSettings::GetDecimalFormat(), "0.000");
        EXPECT_EQ(ReadProfileText("PVNWizard", "DateFormat", ""), "m/d/yy");
        // The default "?" tells a stored empty text from a missing value, which would come back as
        // "?".
        EXPECT_EQ(ReadProfileText("PVNWizard", "NASpell", "?"), "");
        // Cancel does not take back what Apply has already written, as the check after the sheet
        // confirms.
        sheet.Click(IDCANCEL);
    });
    ShowOptionsSheet(excel.WindowHandle());
    EXPECT_EQ(CSettings::GetDecimalFormat(), "0.000");
}

TEST_F(OptionSheet, TheNATextKeepsItsLeadingBlank)
{
    // The blank has to survive both ways, from the setting into the edit field and from there back
    // into the registry on OK. Trimming at either end would leave "n/a".
    ASSERT_TRUE(CSettings::SetNASpell(" n/a"));
    script.Expect([&](const OpenDialog& sheet) {
        EXPECT_EQ(Page(sheet, FORMAT_PAGE).ItemText(IDC_NA_TEXT), " n/a");
        sheet.Click(IDOK);
    });
    ShowOptionsSheet(excel.WindowHandle());
    EXPECT_EQ(ReadProfileText("PVNWizard", "NASpell", ""), " n/a");
}

TEST_F(OptionSheet, TheFormatButtonsAskExcelAndHelpOpensTheOptionsTopic)
{
    std::vector<std::string> asked;
    // Empty stands for a format dialog that the user cancelled. The probe captures it by
    // reference, so assigning it between two clicks changes the next reply.
    std::optional<std::string> answer;
    excel.App().probe.formatDialog = [&](const std::string& current) {
        asked.push_back(current);
        return answer;
    };
    // The window must exist before the Help button is pressed, or WinHelp would not find it.
    HelpWatcher help;
    script.Expect([&](const OpenDialog& sheet) {
        const OpenDialog format = Page(sheet, FORMAT_PAGE);
        format.Click(IDC_EDIT_DECIMAL_FORMAT);
        // A cancelled format dialog leaves the text as it was and Apply disabled.
        EXPECT_EQ(format.ItemText(IDC_DECIMAL_FORMAT), CSettings::GetDecimalFormat());
        EXPECT_FALSE(sheet.IsItemEnabled(APPLY));

        answer = "#,##0.0";
        format.Click(IDC_EDIT_DATE_FORMAT);
        EXPECT_EQ(format.ItemText(IDC_DATE_FORMAT), "#,##0.0");
        EXPECT_TRUE(sheet.IsItemEnabled(APPLY));

        sheet.Click(SHEET_HELP);
        sheet.Click(IDCANCEL);
    });
    ShowOptionsSheet(excel.WindowHandle());
    // Each button passes the current text of its own field, first the decimal format and then the
    // date format. The chosen "#,##0.0" stayed on the page, because the sheet was cancelled.
    EXPECT_EQ(asked, (std::vector<std::string>{CSettings::GetDecimalFormat(), "m/d/yy"}));
    EXPECT_EQ(CSettings::GetDateFormat(), "m/d/yy");
    // An ASSERT, because the lines below index the first request.
    ASSERT_EQ(help.requests.size(), 1u);
    EXPECT_EQ(help.requests[0].command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(help.requests[0].data, 4100u);
    EXPECT_TRUE(help.requests[0].file.ends_with("\\VSYHELP.HLP")) << help.requests[0].file;
}
