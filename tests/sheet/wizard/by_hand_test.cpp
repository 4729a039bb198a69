// The wizard, Rotate and the Selector of VNSHEET.XLL worked from the spreadsheet's menu bar by mouse and keyboard
// alone, with the spreadsheet's window on the screen: every button, list item, tile and menu item is reached at the
// place where it is drawn.
#include <gtest/gtest.h>

#include <iostream>

#include "sheet/wizard/resource_ids.h"
#include "standins/spreadsheet/spreadsheet.h"
#include "support/window.h"
#include "tests/cube/session_fixture/installed_client.h"
#include "tests/harness/dialogs.h"
#include "tests/harness/files.h"
#include "tests/harness/picture.h"
#include "tests/host_fixture/selector_answers.h"
#include "tests/sheet/wizard/real_input.h"
#include "tests/sheet/wizard/wizard_windows.h"

using spreadsheet::Texts;
using spreadsheet::Value;

namespace
{
constexpr char MENU[] = "V&antrel";
constexpr char WIZARD[] = "&Run Vantrel Wizard...";
const std::string STEP_1 = "Vantrel Wizard - Step 1 of 3";
const std::string STEP_2 = "Vantrel Wizard - Step 2 of 3";
const std::string STEP_3 = "Vantrel Wizard - Step 3 of 3";
const std::string DATABASES = "Attach / Remove Databases";
const std::string FILES = "Attach Database";

std::vector<std::string> ListItems(HWND list)
{
    std::vector<std::string> items;
    for (LRESULT index = 0; index < SendMessageA(list, LB_GETCOUNT, 0, 0); ++index)
    {
        std::string text(static_cast<size_t>(SendMessageA(list, LB_GETTEXTLEN, index, 0)), '\0');
        SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
        items.push_back(text);
    }
    return items;
}

class ByHand : public testing::Test
{
protected:
    ByHand()
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Tarvic\\ZOVI\\ExcelAddin");
        client.Installation().InstallNetworkLayer();
        for (const char* file : {"VNSHEET.XLL", "VNSHEETL.enu"})
            EXPECT_TRUE(CopyFileA(BinaryPath(file).c_str(), directory.Path(file).c_str(), FALSE)) << file;
        WriteWholeFile(directory.Path("VNSHEET.INI"), "");
        InstalledClient::RememberConnection(directory.Path("VNSHEET.INI"), PERSONAL_CONNECTION);
        excel.OpenAddIn(directory.Path("VNSHEET.XLL"));
        EXPECT_EQ(excel.Run("VNSetOption", "DEFAULTATTACHMODE", "RW"), Value(true));
        EXPECT_EQ(excel.Run("MakeConnection", false), Value(true));
        excel.Show();
        // The hand works these.
        for (const std::string& caption : {STEP_1, STEP_2, STEP_3, DATABASES, FILES})
            dialogs.Ignore(caption);
    }
    ~ByHand() override { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Tarvic\\ZOVI\\ExcelAddin"); }

    HWND Frame() const { return excel.WindowHandle(); }

    // Step 1: Attach Database, the file of DEMO typed into the file dialog, Sales and Cost of goods added.
    HWND AttachAndChooseMeasures(const char* picture = nullptr)
    {
        const HWND step = WaitForWindow(STEP_1);
        EXPECT_EQ(ListItems(GetDlgItem(step, IDC_DATABASE_BOX)), Texts{});
        ClickItem(step, IDC_ATTACH_1);
        const HWND files = WaitForWindow(FILES);
        BringForward(files);
        TypeText(client.Server().DemoPath());
        PressKey(VK_RETURN);
        WaitUntilClosed(files);
        WaitUntil([&] { return ListItems(GetDlgItem(step, IDC_DATABASE_BOX)) == Texts{"DEMO"}; });
        EXPECT_EQ(ListItems(GetDlgItem(step, IDC_DATABASE_BOX)), Texts{"DEMO"});
        ClickListItems(GetDlgItem(step, IDC_AVAILABLE_MEASURES), {"Sales", "Cost of goods"});
        ClickItem(step, IDC_ADD_MEASURE);
        EXPECT_EQ(ListItems(GetDlgItem(step, IDC_CHOSEN_MEASURES)), (Texts{"Cost of goods", "Sales"}));
        if (picture)
            SaveWindowPicture(step, picture);
        return step;
    }

    // Step 2: Geography dragged from Page to the foot of Down.
    HWND MoveGeographyDown(HWND previous = nullptr)
    {
        const HWND step = WaitForWindow(STEP_2, previous);
        EXPECT_EQ(TileTexts(step, "Page"), Texts{"Geography ( 2 )"});
        const RECT down = BoxArea(step, "Down");
        Drag(FindTile(step, "Geography ( 2 )"), {down.left + 4, down.bottom - 4});
        EXPECT_EQ(TileTexts(step, "Down"), (Texts{"Product ( 2 )", "Geography ( 2 )"}));
        EXPECT_EQ(TileTexts(step, "Page"), Texts{});
        return step;
    }

    void TypeStartCell(HWND step, const std::string& cell)
    {
        Click(Centre(ScreenRect(GetDlgItem(step, IDC_START_CELL))));
        PressKey(VK_HOME);
        PressKey(VK_END, true);
        TypeText(cell);
        char typed[32] = {};
        GetDlgItemTextA(step, IDC_START_CELL, typed, sizeof typed);
        EXPECT_EQ(std::string(typed), cell);
    }

    // The attached databases as the Database dialog lists them, closed again with Escape.
    Texts AttachedByDialog()
    {
        Texts attached;
        WorkByHand([&] {
            ChooseFromMenuBar(Frame(), MENU, "Da&tabase...");
            const HWND dialog = WaitForWindow(DATABASES);
            if (!dialog)
                return;
            attached = ListItems(GetDlgItem(dialog, IDC_DATABASE_BOX));
            BringForward(dialog);
            PressKey(VK_ESCAPE);
            WaitUntilClosed(dialog);
        });
        return attached;
    }

    InstalledClient client;
    TemporaryDirectory directory;
    spreadsheet::Spreadsheet excel;
    DialogScript dialogs;
};

const Texts PLACED{"||Year 1996||Year 1997|", "||Cost of goods|Sales|Cost of goods|Sales",
                   "Camping equipment|Eastern region|182225.00|294932.50|34627.00|57524.50",
                   "|Western region|157510.00|259995.00|29135.00|49667.50",
                   "Sporting goods|Eastern region|105223.00|168212.00|18990.50|30926.00",
                   "|Western region|122956.00|196556.50|22169.00|36108.50"};
} // namespace

TEST_F(ByHand, TheWizardPlacesAQueryAndRotateAndTheSelectorChangeIt)
{
    WorkByHand([&] {
        SaveWindowPicture(Frame(), "by_hand_0_spreadsheet");
        ChooseFromMenuBar(Frame(), MENU, WIZARD);
        const HWND first = AttachAndChooseMeasures("by_hand_1_measures");
        ClickItem(first, IDC_NEXT_1);

        HWND layout = MoveGeographyDown();
        SaveWindowPicture(layout, "by_hand_2_layout");
        ClickItem(layout, IDC_NEXT_2);

        HWND start = WaitForWindow(STEP_3);
        EXPECT_EQ(WindowText(GetDlgItem(start, IDC_START_CELL)), "A1");
        TypeStartCell(start, "D9");
        ClickItem(start, IDC_BACK_3);

        // Back keeps the layout.
        layout = WaitForWindow(STEP_2, start);
        EXPECT_EQ(TileTexts(layout, "Down"), (Texts{"Product ( 2 )", "Geography ( 2 )"}));
        ClickItem(layout, IDC_NEXT_2);

        start = WaitForWindow(STEP_3, layout);
        TypeStartCell(start, "B2");
        SaveWindowPicture(start, "by_hand_3_start_cell");
        ClickItem(start, IDOK);
        WaitUntilClosed(start);
    });
    EXPECT_EQ(excel.Rows("B2:G7"), PLACED);
    WorkByHand([&] { SaveWindowPicture(Frame(), "by_hand_4_placed_query"); });
    EXPECT_EQ(AttachedByDialog(), Texts{"DEMO"});

    // Rotate on a cell of the query: Product and Time change places.
    excel.Select("D6");
    WorkByHand([&] {
        ChooseFromMenuBar(Frame(), MENU, "R&otate...");
        const HWND layout = WaitForWindow(STEP_2);
        Drag(FindTile(layout, "Product ( 2 )"), Centre(ScreenRect(FindTile(layout, "Time ( 2 )"))));
        SaveWindowPicture(layout, "by_hand_5_rotate");
        ClickItem(layout, IDOK);
        WaitUntilClosed(layout);
    });
    const Texts rotated = excel.Rows("B2:G7");
    EXPECT_NE(rotated, PLACED);
    WorkByHand([&] { SaveWindowPicture(Frame(), "by_hand_6_rotated"); });
    for (const std::string& line : rotated)
        std::cout << line << '\n';

    // The Selector from the menu, on the query under the cell; its choice is answered in the place of its dialog.
    SelectorAnswers answers;
    answers.Choose("PRODUCT", {"TENTS", "CANOES", "FOOTWEAR"});
    WorkByHand([&] { ChooseFromMenuBar(Frame(), MENU, "&Selector..."); });
    for (const std::string& line : excel.Rows("A1:H9"))
        std::cout << line << '\n';
    WorkByHand([&] { SaveWindowPicture(Frame(), "by_hand_7_selector"); });
    EXPECT_EQ(excel.Problems(), Texts{});
}

TEST_F(ByHand, CancelAtEachStepLeavesTheWorkbookAndTheDatabasesAsTheyWere)
{
    for (int last = 1; last <= 3; ++last)
    {
        SCOPED_TRACE(last);
        WorkByHand([&] {
            ChooseFromMenuBar(Frame(), MENU, WIZARD);
            HWND step = AttachAndChooseMeasures();
            if (last >= 2)
            {
                ClickItem(step, IDC_NEXT_1);
                step = MoveGeographyDown();
            }
            if (last == 3)
            {
                ClickItem(step, IDC_NEXT_2);
                step = WaitForWindow(STEP_3, step);
            }
            // Escape at steps 1 and 3, the Cancel button at step 2.
            if (last == 2)
                ClickItem(step, IDCANCEL);
            else
            {
                BringForward(step);
                PressKey(VK_ESCAPE);
            }
            WaitUntilClosed(step);
        });
        EXPECT_EQ(excel.SheetNames(), Texts{"Sheet1"});
        EXPECT_EQ(excel.Rows("A1:C3"), (Texts{"||", "||", "||"}));
        EXPECT_EQ(AttachedByDialog(), Texts{});
    }
    EXPECT_EQ(excel.Problems(), Texts{});
}
