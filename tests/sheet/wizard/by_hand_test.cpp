// The wizard, Rotate and the Selector of VNSHEET.XLL worked from the spreadsheet's menu bar by mouse and keyboard
// alone, with the spreadsheet's window on the screen: every button, list item, tile and menu item is reached at the
// place where it is drawn.
#include <gtest/gtest.h>

#include "sheet/wizard/resource_ids.h"
#include "standins/spreadsheet/spreadsheet.h"
#include "standins/vnwatch/classes/selector_ids.h"
#include "support/window.h"
#include "tests/cube/session_fixture/installed_client.h"
#include "tests/harness/dialogs.h"
#include "tests/harness/files.h"
#include "tests/harness/picture.h"
#include "tests/sheet/wizard/real_input.h"
#include "tests/sheet/wizard/wizard_windows.h"

using spreadsheet::Texts;
using spreadsheet::Value;

namespace
{
// Captions are matched as text, so they must stay exactly as the windows and menus show them, down
// to the double space in DATABASES. The ampersands mark the mnemonic letters of the menu items.
constexpr char MENU[] = "V&antrel";
constexpr char WIZARD[] = "&Run Vantrel Wizard...";
const std::string STEP_1 = "Vantrel Wizard - Step 1 of 3";
const std::string STEP_2 = "Vantrel Wizard - Step 2 of 3";
const std::string STEP_3 = "Vantrel Wizard - Step 3 of 3";
const std::string DATABASES = "Attach or  Remove Databases";
const std::string SELECTOR = "Selector";
const std::string FILES = "Attach Database";

// The items of a list box or of a combo box's list.
std::vector<std::string> ListItems(HWND list)
{
    // The two kinds of control answer different messages for the same questions, so the set is
    // chosen once by the window's class.
    const bool combo = WindowClassName(list) == "ComboBox";
    const UINT count = combo ? CB_GETCOUNT : LB_GETCOUNT;
    const UINT length = combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
    const UINT get = combo ? CB_GETLBTEXT : LB_GETTEXT;
    std::vector<std::string> items;
    for (LRESULT index = 0; index < SendMessageA(list, count, 0, 0); ++index)
    {
        // The length reported does not count the closing null, but the control writes one. It
        // lands on the terminator that std::string keeps after its last character, so no extra
        // room is needed.
        std::string text(static_cast<size_t>(SendMessageA(list, length, index, 0)), '\0');
        SendMessageA(list, get, index, reinterpret_cast<LPARAM>(text.data()));
        items.push_back(text);
    }
    return items;
}

// Sets up an installed client with the add-in already open and connected, so that a test can start
// at the menu bar. Methods named after a step of the wizard expect that step to be open or about
// to open, and return its window for the caller to go on with. All work with mouse and keys is
// done inside WorkByHand.
class ByHand : public testing::Test
{
protected:
    ByHand()
    {
        // Settings live in the user's registry and outlast the process, so they are removed before
        // the add-in opens and again at the end; otherwise one test's options would reach the
        // next.
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Tarvic\\ZOVI\\ExcelAddin");
        client.Installation().InstallNetworkLayer();
        for (const char* file : {"VNSHEET.XLL", "VNSHEETL.enu"})
            EXPECT_TRUE(CopyFileA(BinaryPath(file).c_str(), directory.Path(file).c_str(), FALSE)) << file;
        // The profile must exist and name its connection before the add-in is opened and
        // MakeConnection reads it.
        WriteWholeFile(directory.Path("VNSHEET.INI"), "");
        InstalledClient::RememberConnection(directory.Path("VNSHEET.INI"), PERSONAL_CONNECTION);
        excel.OpenAddIn(directory.Path("VNSHEET.XLL"));
        EXPECT_EQ(excel.Run("VNSetOption", "DEFAULTATTACHMODE", "RW"), Value(true));
        // Connecting here keeps questions about the connection out of the wizard's own dialogs.
        EXPECT_EQ(excel.Run("MakeConnection", false), Value(true));
        excel.Show();
        // The hand works these.
        for (const std::string& caption : {STEP_1, STEP_2, STEP_3, DATABASES, FILES, SELECTOR})
            dialogs.Ignore(caption);
    }
    ~ByHand() override { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Tarvic\\ZOVI\\ExcelAddin"); }

    HWND Frame() const { return excel.WindowHandle(); }

    // Databases and measures: Attach Database, DEMO's file typed into the file dialog, Sales and Cost of goods added.
    HWND AttachAndChooseMeasures(const char* picture = nullptr)
    {
        const HWND step = WaitForWindow(STEP_1);
        // DEMO must not be attached yet. When the wizard is run several times in one test, this
        // also shows that the round before left no database behind.
        EXPECT_EQ(ListItems(GetDlgItem(step, IDC_DATABASE_BOX)), Texts{});
        ClickItem(step, IDC_ATTACH_1);
        const HWND files = WaitForWindow(FILES);
        // Keys go to the window that has the focus, so the file dialog is brought forward before
        // its path is typed.
        BringForward(files);
        TypeText(client.Server().DemoPath());
        PressKey(VK_RETURN);
        WaitUntilClosed(files);
        // The database is attached after the file dialog has closed, so the list may fill a little
        // later. The check that follows reports what the list holds if the wait ended without
        // DEMO.
        WaitUntil([&] { return ListItems(GetDlgItem(step, IDC_DATABASE_BOX)) == Texts{"DEMO"}; });
        EXPECT_EQ(ListItems(GetDlgItem(step, IDC_DATABASE_BOX)), Texts{"DEMO"});
        ClickListItems(GetDlgItem(step, IDC_AVAILABLE_MEASURES), {"Sales", "Cost of goods"});
        ClickItem(step, IDC_ADD_MEASURE);
        // The chosen list does not keep the order of the clicks: Sales was clicked first, yet Cost
        // of goods stands above it. The columns of the placed query follow this order.
        EXPECT_EQ(ListItems(GetDlgItem(step, IDC_CHOSEN_MEASURES)), (Texts{"Cost of goods", "Sales"}));
        if (picture)
            SaveWindowPicture(step, picture);
        return step;
    }

    // Layout: Geography dragged from Page to the foot of Down.
    HWND MoveGeographyDown(HWND previous = nullptr)
    {
        const HWND step = WaitForWindow(STEP_2, previous);
        EXPECT_EQ(TileTexts(step, "Page"), Texts{"Geography ( 2 )"});
        const RECT down = BoxArea(step, "Down");
        // The drop point lies 4 pixels in from the lower left corner of the box, below the Product
        // tile already there, so Geography is added after it and not exchanged with it.
        Drag(FindTile(step, "Geography ( 2 )"), {down.left + 4, down.bottom - 4});
        EXPECT_EQ(TileTexts(step, "Down"), (Texts{"Product ( 2 )", "Geography ( 2 )"}));
        EXPECT_EQ(TileTexts(step, "Page"), Texts{});
        return step;
    }

    void TypeStartCell(HWND step, const std::string& cell)
    {
        Click(Centre(ScreenRect(GetDlgItem(step, IDC_START_CELL))));
        // Home and then Shift+End select the old text, so that typing replaces it. Without this,
        // D9 typed into a cell box holding A1 would be added to the old text.
        PressKey(VK_HOME);
        PressKey(VK_END, VK_SHIFT);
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
            // Read while the dialog is open, because its controls go when Escape closes it.
            attached = ListItems(GetDlgItem(dialog, IDC_DATABASE_BOX));
            BringForward(dialog);
            PressKey(VK_ESCAPE);
            WaitUntilClosed(dialog);
        });
        return attached;
    }

    InstalledClient client;
    // Members are destroyed from the last to the first, so the spreadsheet goes before the
    // directory that holds the add-in's files. Windows does not delete a library file that is
    // still loaded.
    TemporaryDirectory directory;
    spreadsheet::Spreadsheet excel;
    DialogScript dialogs;
};

// The figures of DEMO: Cost of goods and Sales by year, line and region.
const Texts PLACED{"||Year 1996||Year 1997|",
                   "||Cost of goods|Sales|Cost of goods|Sales",
                   "Camping equipment|Eastern region|182225.00|294932.50|34627.00|57524.50",
                   "|Western region|157510.00|259995.00|29135.00|49667.50",
                   "Sporting goods|Eastern region|105223.00|168212.00|18990.50|30926.00",
                   "|Western region|122956.00|196556.50|22169.00|36108.50"};
// The same figures as in PLACED with Product and Time exchanged. Sporting goods, Eastern region,
// 1996 has a cost of 105223.00: in PLACED it is the first figure of the third data row, here the
// third figure of the first.
const Texts ROTATED{"||Camping equipment||Sporting goods|",
                    "||Cost of goods|Sales|Cost of goods|Sales",
                    "Year 1996|Eastern region|182225.00|294932.50|105223.00|168212.00",
                    "|Western region|157510.00|259995.00|122956.00|196556.50",
                    "Year 1997|Eastern region|34627.00|57524.50|18990.50|30926.00",
                    "|Western region|29135.00|49667.50|22169.00|36108.50"};
const Texts SELECTED{"||Tents||Canoes||Footwear|",
                     "||Cost of goods|Sales|Cost of goods|Sales|Cost of goods|Sales",
                     "Year 1996|Eastern region|79110.00|131850.00|87450.00|133560.00|58823.00|95712.00",
                     "|Western region|92430.00|154050.00|46750.00|71400.00|68676.00|111744.00",
                     "Year 1997|Eastern region|14760.00|25420.00|16500.00|25500.00|10590.50|17591.00",
                     "|Western region|16920.00|29140.00|8250.00|12750.00|12449.00|20678.00"};
} // namespace

// One query is carried through the whole test, and each stage starts from the state the last one
// left: placed by the wizard, rotated and cancelled, rotated for good, then narrowed by the
// Selector. A change to an early stage therefore moves the cells and figures that later ones rely
// on.
TEST_F(ByHand, TheWizardPlacesAQueryAndRotateAndTheSelectorChangeIt)
{
    WorkByHand([&] {
        ChooseFromMenuBar(Frame(), MENU, WIZARD);
        const HWND first = AttachAndChooseMeasures("by_hand_measures");
        // Next by its mnemonic.
        PressKey('N', VK_MENU);
        WaitUntilClosed(first);

        HWND layout = MoveGeographyDown();
        SaveWindowPicture(layout, "by_hand_layout");
        ClickItem(layout, IDC_NEXT_2);

        HWND start = WaitForWindow(STEP_3);
        EXPECT_EQ(WindowText(GetDlgItem(start, IDC_START_CELL)), "A1");
        // D9 is typed just to be given up: after Back and Next the cell becomes B2, and the query
        // must land there.
        TypeStartCell(start, "D9");
        PressKey('B', VK_MENU);
        WaitUntilClosed(start);

        // Back keeps the layout; Enter presses Next, the default button.
        layout = WaitForWindow(STEP_2, start);
        EXPECT_EQ(TileTexts(layout, "Down"), (Texts{"Product ( 2 )", "Geography ( 2 )"}));
        BringForward(layout);
        // Enter works on the control with the focus, so it is pressed when that is Next. Otherwise
        // the failure is recorded and Next is clicked, so that the rest of the test can still run.
        if (FocusOf(layout) == GetDlgItem(layout, IDC_NEXT_2))
            PressKey(VK_RETURN);
        else
        {
            ADD_FAILURE() << "the focus is on control " << GetDlgCtrlID(FocusOf(layout)) << ", not on Next";
            ClickItem(layout, IDC_NEXT_2);
        }

        start = WaitForWindow(STEP_3, layout);
        TypeStartCell(start, "B2");
        SaveWindowPicture(start, "by_hand_start_cell");
        ClickItem(start, IDOK);
        WaitUntilClosed(start);
    });
    EXPECT_EQ(excel.Rows("B2:G7"), PLACED);
    // Eight empty cells joined by seven bars: the row above the query is untouched, so nothing was
    // placed at the A1 first offered.
    EXPECT_EQ(excel.Rows("A1:H1"), Texts{"|||||||"});
    WorkByHand([&] { SaveWindowPicture(Frame(), "by_hand_placed_query"); });
    EXPECT_EQ(AttachedByDialog(), Texts{"DEMO"});
    // Taken after the query is placed, so that the later comparisons show whether rotating or
    // selecting adds or removes a sheet.
    const Texts sheets = excel.SheetNames();

    // Rotate on a cell of the query, a tile dragged and Escape: the query stays as it was.
    excel.Select("D6");
    WorkByHand([&] {
        ChooseFromMenuBar(Frame(), MENU, "R&otate...");
        const HWND layout = WaitForWindow(STEP_2);
        Drag(FindTile(layout, "Product ( 2 )"), Centre(ScreenRect(FindTile(layout, "Time ( 2 )"))));
        BringForward(layout);
        PressKey(VK_ESCAPE);
        WaitUntilClosed(layout);
    });
    EXPECT_EQ(excel.Rows("B2:G7"), PLACED);
    EXPECT_EQ(excel.SheetNames(), sheets);

    // Rotate again, and OK: Product and Time change places.
    WorkByHand([&] {
        ChooseFromMenuBar(Frame(), MENU, "R&otate...");
        const HWND layout = WaitForWindow(STEP_2);
        EXPECT_EQ(TileTexts(layout, "Down"), (Texts{"Product ( 2 )", "Geography ( 2 )"}));
        // Dropping a tile on the centre of another exchanges the two: Product goes to where Time
        // was, and Time takes the first place in Down, above Geography.
        Drag(FindTile(layout, "Product ( 2 )"), Centre(ScreenRect(FindTile(layout, "Time ( 2 )"))));
        EXPECT_EQ(TileTexts(layout, "Down"), (Texts{"Time ( 2 )", "Geography ( 2 )"}));
        SaveWindowPicture(layout, "by_hand_rotate");
        ClickItem(layout, IDOK);
        WaitUntilClosed(layout);
    });
    EXPECT_EQ(excel.Rows("B2:G7"), ROTATED);

    // The Selector from the menu, on the product of the label cell: None, then three values clicked.
    excel.Select("D2");
    WorkByHand([&] {
        ChooseFromMenuBar(Frame(), MENU, "&Selector...");
        const HWND selector = WaitForWindow(SELECTOR);
        if (!selector)
            return;
        EXPECT_EQ(WindowText(GetDlgItem(selector, IDC_SELECTOR_DIMENSION)), "Product");
        ClickItem(selector, IDC_SELECTOR_NONE);
        // An empty selection cannot be confirmed: OK stays disabled until a value is chosen.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(selector, IDOK)));
        ClickListItems(GetDlgItem(selector, IDC_SELECTOR_VALUES), {"Tents", "Canoes", "Footwear"});
        EXPECT_EQ(WindowText(GetDlgItem(selector, IDC_SELECTOR_COUNT)), "3 of 7 selected");
        SaveWindowPicture(selector, "by_hand_selector");
        ClickItem(selector, IDOK);
        WaitUntilClosed(selector);
    });
    EXPECT_EQ(excel.Rows("B2:I7"), SELECTED);
    WorkByHand([&] { SaveWindowPicture(Frame(), "by_hand_selected"); });
    EXPECT_EQ(excel.SheetNames(), sheets);
    EXPECT_EQ(excel.Problems(), Texts{});
}

TEST_F(ByHand, CancelAtEachStepLeavesTheWorkbookAndTheDatabasesAsTheyWere)
{
    const Texts sheets = excel.SheetNames();
    // The number is the step at which the wizard is given up. Round 1 stops after choosing
    // measures, round 2 after moving a tile, and round 3 after typing the start cell, so each
    // round leaves more work to be discarded.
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
                TypeStartCell(step, "B2");
            }
            // Escape at the first and the last step, the Cancel button between them.
            if (last == 2)
                ClickItem(step, IDCANCEL);
            else
            {
                BringForward(step);
                PressKey(VK_ESCAPE);
            }
            WaitUntilClosed(step);
        });
        EXPECT_EQ(excel.SheetNames(), sheets);
        // Nine rows of eight empty cells. The range takes in B2, the start cell typed in the third
        // round.
        EXPECT_EQ(excel.Rows("A1:H9"), Texts(9, "|||||||"));
        // DEMO was attached during the wizard, so cancelling has to detach it again as well as
        // leave the sheet alone.
        EXPECT_EQ(AttachedByDialog(), Texts{});
    }
    EXPECT_EQ(excel.Problems(), Texts{});
}
