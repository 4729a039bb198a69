// The wizard's steps and the databases dialog over DEMO, worked through their windows.
#include <gtest/gtest.h>

#include "sheet/base/excel/language.h"
#include "sheet/wizard/modal_dialogs.h"
#include "sheet/wizard/resource_ids.h"
#include "sheet/wizard/steps.h"
#include "support/window.h"
#include "tests/harness/files.h"
#include "tests/harness/picture.h"
#include "tests/host_fixture/selector_answers.h"
#include "tests/sheet/wizard/help_watcher.h"
#include "tests/sheet/wizard/wizard_client.h"
#include "tests/sheet/wizard/wizard_windows.h"

using spreadsheet::Texts;

namespace
{
// Runs one step dialog at a time, without the wizard's own loop round it. A test builds a query,
// hands RunStep the step and a function that plays the user, and after the dialog has closed looks
// at the end code and at the edges the query was left with. The script of the base class carries
// that function to the dialog, so the checks inside it run while the step is open.
class WizardSteps : public WizardClient
{
protected:
    // Runs a step on the query; `work` does what the user does and closes it.
    int RunStep(CWizDlg& step, CQueryDoc& query, int number, DialogScript::Action work)
    {
        step.queryDoc = &query;
        step.excelWindow = excel.WindowHandle();
        step.SetParentWindow(excel.WindowHandle());
        // The tests number the steps as the captions do, from one, while the query's state counts
        // from zero: "Step 2 of 3" is stored as 1.
        query.Wizard().step = number - 1;
        // Has to be queued before DoModal, which does not return until the dialog is closed. The
        // work must therefore end with a click that closes the step.
        script.Expect(std::move(work));
        return static_cast<int>(step.DoModal());
    }

    static Names Edges(const CQueryDoc& query)
    {
        // The order is across, down, page. Each dimension name is followed by an exclamation mark,
        // so Time and the measures give "TIME!VN_MEASUREDIM!", and an edge without dimensions
        // gives an empty string.
        return {query.Edges().AcrossNames(), query.Edges().DownNames(), query.Edges().PageNames()};
    }
};

// The pixels a button has beside its text, in its own font; the focus rectangle needs a few on each side.
int RoomBesideText(HWND button)
{
    std::string text = WindowText(button);
    // The ampersand only marks the access key and is not drawn; left in, it would make the text
    // measure too wide and the room too small.
    std::erase(text, '&');
    const HDC context = GetDC(button);
    const auto font = reinterpret_cast<HGDIOBJ>(SendMessageA(button, WM_GETFONT, 0, 0));
    // A context fresh from GetDC has the system font selected, so the button's own font has to go
    // in before the text is measured.
    const HGDIOBJ before = SelectObject(context, font);
    SIZE extent{};
    GetTextExtentPoint32A(context, text.c_str(), static_cast<int>(text.size()), &extent);
    // The font belongs to the button, so the context gets its former one back before it is
    // released.
    SelectObject(context, before);
    ReleaseDC(button, context);
    RECT area;
    GetClientRect(button, &area);
    // Both sides together: a client area 75 wide with a text of 51 gives 24, which is 12 a side
    // when the text is centred.
    return area.right - extent.cx;
}
} // namespace

// Each drag starts from what the one before it left. Product is first refused twice, then changes
// places with Time, and only then does Geography join Down, so the order of the drags cannot be
// changed without new expected texts.
TEST_F(WizardSteps, TheLayoutStepMovesTilesBetweenTheBoxes)
{
    const std::unique_ptr<CQueryDoc> query = DefaultQuery("SALES\nCOST");
    CForm2 step;
    const int end = RunStep(step, *query, 2, [&](const OpenDialog& dialog) {
        const HWND window = dialog.Handle();
        EXPECT_EQ(dialog.Caption(), "Vantrel Wizard - Step 2 of 3");
        EXPECT_TRUE(dialog.IsItemEnabled(IDC_BACK_2));
        EXPECT_EQ(TileTexts(window, "Across"), (Texts{"Time ( 2 )", "Measure ( 2 )"}));
        EXPECT_EQ(TileTexts(window, "Page"), Texts{"Geography ( 2 )"});
        // The step is modal to Excel's window, which must not take input meanwhile; after the step
        // the test checks that it is enabled again.
        EXPECT_FALSE(IsWindowEnabled(excel.WindowHandle()));

        // The only tile of Down cannot leave it; dropped on the middle of a tile it changes places with it.
        const RECT down = BoxArea(window, "Down");
        // The drop point is the lower left corner of the tile's own box, clear of the tiles, so
        // this is a drop on the box and changes nothing.
        DragTile(FindTile(window, "Product ( 2 )"), {down.left + 2, down.bottom - 2});
        const RECT page = BoxArea(window, "Page");
        DragTile(FindTile(window, "Product ( 2 )"), {page.left + 2, page.bottom - 2});
        EXPECT_EQ(TileTexts(window, "Down"), Texts{"Product ( 2 )"});
        RECT time;
        GetWindowRect(FindTile(window, "Time ( 2 )"), &time);
        // The middle of a tile means exchange, which leaves the number of tiles in both boxes as
        // it was. That is why Product may leave Down here although it is the only tile there.
        DragTile(FindTile(window, "Product ( 2 )"), {(time.left + time.right) / 2, (time.top + time.bottom) / 2});
        EXPECT_EQ(TileTexts(window, "Across"), (Texts{"Product ( 2 )", "Measure ( 2 )"}));
        EXPECT_EQ(TileTexts(window, "Down"), Texts{"Time ( 2 )"});

        // From Page to the end of Down.
        DragTile(FindTile(window, "Geography ( 2 )"), {down.left + 2, down.bottom - 2});
        EXPECT_EQ(TileTexts(window, "Down"), (Texts{"Time ( 2 )", "Geography ( 2 )"}));
        EXPECT_EQ(TileTexts(window, "Page"), Texts{});
        EXPECT_EQ(step.TileManager()->Cursor(), DragCursor::None);
        SaveWindowPicture(window, "wizard_layout_step");
        dialog.Click(IDC_NEXT_2);
    });
    EXPECT_EQ(end, WIZARD_NEXT);
    EXPECT_TRUE(IsWindowEnabled(excel.WindowHandle()));
    // The edges follow the tiles: Product and Measure across, Time and Geography down, nothing on
    // the page. Measure stands in the cube as VN_MEASUREDIM.
    EXPECT_EQ(Edges(*query), (Names{"PRODUCT!VN_MEASUREDIM!", "TIME!GEOG!", ""}));
    // The step's window is gone by now, so the query must not go on holding its handle.
    EXPECT_EQ(query->Wizard().layoutStepWindow, nullptr);
}

// The step has to know its boxes by something other than the English captions. Here they read
// "Seite" and "Zeilen", and a tile dropped in "Zeilen" must still end on the down edge.
TEST_F(WizardSteps, BoxesCaptionedInAnotherLanguageKeepTheirEdges)
{
    const TemporaryDirectory other;
    ASSERT_TRUE(CopyFileA(BinaryPath("BARE.XLL").c_str(), other.Path("VNSHEET.XLL").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(BinaryPath("OTHERL.DLL").c_str(), other.Path("VNSHEETL.enu").c_str(), FALSE));
    // The library of the old add-in is closed before that add-in is unloaded, and opened again
    // only after the new one is loaded, so that the captions come from the copies made above.
    CloseLanguageLibrary();
    excel.App().addIn.Unload();
    ASSERT_TRUE(excel.App().addIn.Load(other.Path("VNSHEET.XLL")));
    OpenLanguageLibrary();

    const std::unique_ptr<CQueryDoc> query = DefaultQuery();
    CForm2 step;
    RunStep(step, *query, 2, [&](const OpenDialog& dialog) {
        const HWND window = dialog.Handle();
        EXPECT_EQ(TileTexts(window, "Seite"), Texts{"Geography ( 2 )"});
        EXPECT_EQ(TileTexts(window, "Zeilen"), Texts{"Product ( 2 )"});
        const RECT down = BoxArea(window, "Zeilen");
        DragTile(FindTile(window, "Geography ( 2 )"), {down.left + 2, down.bottom - 2});
        dialog.Click(IDC_NEXT_2);
    });
    EXPECT_EQ(Edges(*query), (Names{"VN_MEASUREDIM!TIME!", "PRODUCT!GEOG!", ""}));
}

// Across starts with Time and Measure, and the added tile makes three. A drop on free space would
// make four and is refused; a drop on a tile's middle swaps one for one and keeps three.
TEST_F(WizardSteps, AFullBoxTakesATileOnlyInExchange)
{
    const std::unique_ptr<CQueryDoc> query = DefaultQuery("SALES\nCOST");
    CForm2 step;
    RunStep(step, *query, 2, [&](const OpenDialog& dialog) {
        const HWND window = dialog.Handle();
        CTTMgr& manager = *step.TileManager();
        // A fourth tile cannot join Across, whatever the limit of three would allow by counting the move.
        ASSERT_TRUE(manager.AddTile(EDGE_ACROSS, "Extra ( 1 )", "EXTRA", 2, TILE_HEIGHT_UNITS, TILE_WIDTH_UNITS));
        const RECT across = BoxArea(window, "Across");
        // Aimed at the lower right corner of the box, beside the tiles and not on one, so that it
        // asks for a place of its own.
        DragTile(FindTile(window, "Geography ( 2 )"), {across.right - 2, across.bottom - 2});
        EXPECT_EQ(TileTexts(window, "Page"), Texts{"Geography ( 2 )"});

        RECT extra;
        GetWindowRect(FindTile(window, "Extra ( 1 )"), &extra);
        const POINT middle{(extra.left + extra.right) / 2, (extra.top + extra.bottom) / 2};
        DragTile(FindTile(window, "Geography ( 2 )"), middle);
        EXPECT_EQ(TileTexts(window, "Across"), (Texts{"Time ( 2 )", "Measure ( 2 )", "Geography ( 2 )"}));
        EXPECT_EQ(TileTexts(window, "Page"), Texts{"Extra ( 1 )"});
        // The manager's layout goes by the names given to AddTile and not by the texts on the
        // tiles, so the swapped tile appears as EXTRA.
        EXPECT_EQ(manager.Layout().page, Names{"EXTRA"});
        dialog.Click(IDCANCEL);
    });
    // Cancel hands nothing to the cube.
    EXPECT_EQ(Edges(*query), (Names{"TIME!VN_MEASUREDIM!", "PRODUCT!", "GEOG!"}));
}

TEST_F(WizardSteps, TheCursorSaysWhatADropThereWouldDo)
{
    const std::unique_ptr<CQueryDoc> query = DefaultQuery();
    CForm2 step;
    RunStep(step, *query, 2, [&](const OpenDialog& dialog) {
        const HWND window = dialog.Handle();
        const HWND tile = FindTile(window, "Geography ( 2 )");
        // The mouse messages go to the tile being dragged, wherever the pointer is, so the point
        // is turned into that tile's client coordinates. SendMessage returns only when the move
        // has been handled, and the cursor can be read at once.
        const auto moveTo = [&](POINT screen) {
            ScreenToClient(tile, &screen);
            SendMessageA(tile, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(screen.x, screen.y));
            return step.TileManager()->Cursor();
        };
        // Starts the drag that the moves below carry on; no button is let go until the last part
        // of the test.
        SendMessageA(tile, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        RECT product;
        GetWindowRect(FindTile(window, "Product ( 2 )"), &product);
        const LONG middle = (product.left + product.right) / 2;
        // The tiles of Down stand one under another, so the edges that count are top and bottom:
        // one pixel inside the top means above, the middle means exchange, one pixel inside the
        // bottom means below.
        EXPECT_EQ(moveTo({middle, product.top + 1}), DragCursor::Above);
        EXPECT_EQ(moveTo({middle, (product.top + product.bottom) / 2}), DragCursor::Exchange);
        EXPECT_EQ(moveTo({middle, product.bottom - 1}), DragCursor::Below);
        RECT time;
        GetWindowRect(FindTile(window, "Time ( 2 )"), &time);
        // In Across the tiles stand side by side, and a pointer one pixel inside the left edge, at
        // half height, means a place to the left of Time.
        EXPECT_EQ(moveTo({time.left + 1, (time.top + time.bottom) / 2}), DragCursor::Left);
        const RECT across = BoxArea(window, "Across");
        // Free space in a box that still has room: the tile can be dropped, but next to no tile in
        // particular.
        EXPECT_EQ(moveTo({across.right - 2, across.bottom - 2}), DragCursor::Carried);
        EXPECT_EQ(moveTo({2, 2}), DragCursor::NoDrop);
        // Let go outside every box: nothing moves.
        POINT outside{2, 2};
        ScreenToClient(tile, &outside);
        SendMessageA(tile, WM_LBUTTONUP, 0, MAKELPARAM(outside.x, outside.y));
        EXPECT_EQ(step.TileManager()->Cursor(), DragCursor::None);
        EXPECT_EQ(TileTexts(window, "Page"), Texts{"Geography ( 2 )"});
        dialog.Click(IDCANCEL);
    });
}

TEST_F(WizardSteps, TheRightButtonShowsATilesWholeTextUntilItIsLetGo)
{
    const std::unique_ptr<CQueryDoc> query = DefaultQuery();
    CForm2 step;
    RunStep(step, *query, 2, [&](const OpenDialog& dialog) {
        const std::string text = "Geography and climate ( 12 )";
        // The text is chosen to be longer than a tile can show, which the width comparison further
        // down depends on.
        ASSERT_TRUE(step.TileManager()->AddTile(EDGE_PAGE, text, "CLIMATE", 1, TILE_HEIGHT_UNITS, TILE_WIDTH_UNITS));
        const HWND tile = FindTile(dialog.Handle(), text);
        RECT tileArea;
        GetWindowRect(tile, &tileArea);
        POINT pointer{4, 4};
        // The popup is placed in screen coordinates, so the point of the press is converted to
        // compare with its lower left corner.
        ClientToScreen(tile, &pointer);
        SendMessageA(tile, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(4, 4));
        const HWND popup = FindWindowA("VnTilePopup", nullptr);
        ASSERT_NE(popup, nullptr) << "error " << GetLastError();
        EXPECT_TRUE(IsWindowVisible(popup));
        // The capture brings the tile the release of the button even when the pointer has left it.
        // GetCapture sees only the calling thread's capture, so this check needs the script to run
        // on the dialog's thread.
        EXPECT_EQ(GetCapture(), tile);
        RECT shown;
        GetWindowRect(popup, &shown);
        EXPECT_EQ(shown.left, pointer.x);
        EXPECT_EQ(shown.bottom, pointer.y);
        EXPECT_GT(shown.right - shown.left, tileArea.right - tileArea.left) << "wider than the tile that cuts it";
        // Paints the popup now; otherwise its paint message would still be waiting when the
        // picture is taken.
        UpdateWindow(popup);
        SaveWindowPicture(dialog.Handle(), "wizard_tile_popup");

        SendMessageA(tile, WM_RBUTTONUP, 0, MAKELPARAM(4, 4));
        EXPECT_EQ(FindWindowA("VnTilePopup", nullptr), nullptr);
        EXPECT_EQ(GetCapture(), nullptr);
        dialog.Click(IDCANCEL);
    });
}

TEST_F(WizardSteps, ATileOpensTheSelectorOnItsDimensionAndTheBoxesFollowTheChoice)
{
    CQueryManager& manager = *QueryManager();
    CQueryDoc& query = *manager.GetAt(manager.Add(DefaultQuery()));
    SelectorAnswers answers;
    // The answers are used in the order given: the first run of the Selector chooses three
    // products, the second is cancelled and changes nothing.
    answers.Choose("PRODUCT", {"TENTS", "CANOES", "FOOTWEAR"}).Cancel();
    CForm2 step;
    const int end = RunStep(step, query, 2, [&](const OpenDialog& dialog) {
        // The step opens on Next, so that Enter goes on and does not open the Selector.
        EXPECT_EQ(GetFocus(), dialog.Item(IDC_NEXT_2));
        SendMessageA(FindTile(dialog.Handle(), "Product ( 2 )"), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(2, 2));
        // Serves what the double click has left in the queue before the text is read. The number
        // on the tile is the count of chosen values, so it goes from 2 to 3.
        PumpMessages();
        EXPECT_EQ(TileTexts(dialog.Handle(), "Down"), Texts{"Product ( 3 )"});

        // Enter on the Selector button opens the Selector on the whole query and stays in the step.
        dialog.FocusItem(IDC_SELECTOR);
        SendMessageA(dialog.Item(IDC_SELECTOR), WM_KEYDOWN, VK_RETURN, 0);
        EXPECT_EQ(GetFocus(), dialog.Item(IDC_NEXT_2));
        dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(end, IDCANCEL);
    EXPECT_EQ(answers.Runs(),
              (std::vector<SelectorAnswers::Run>{{"PRODUCT", SELECTOR_RUN_BY_ADD_IN}, {"", SELECTOR_RUN_BY_ADD_IN}}));
}

TEST_F(WizardSteps, TheMeasuresStepTakesMeasuresByTheirNames)
{
    CQueryDoc& query = *QueryManager()->CreateQuery(QUERY_NEW, nullptr);
    CForm1 step;
    const int end = RunStep(step, query, 1, [&](const OpenDialog& dialog) {
        EXPECT_EQ(dialog.Caption(), "Vantrel Wizard - Step 1 of 3");
        EXPECT_FALSE(dialog.IsItemEnabled(IDC_BACK_1));
        EXPECT_EQ(dialog.Items(IDC_DATABASE_BOX), Texts{"DEMO"});
        const Texts available = dialog.Items(IDC_AVAILABLE_MEASURES);
        EXPECT_TRUE(std::ranges::is_sorted(available)) << testing::PrintToString(available);
        EXPECT_NE(std::ranges::find(available, "Units sold"), available.end());

        // Named here with Units sold first, yet the chosen list shows Sales first: measures added
        // together come in the order of the available list, not in the order they were selected.
        SelectItems(dialog, IDC_AVAILABLE_MEASURES, {"Units sold", "Sales"});
        dialog.Click(IDC_ADD_MEASURE);
        SelectItems(dialog, IDC_AVAILABLE_MEASURES, {"Sales"});
        dialog.Click(IDC_ADD_MEASURE); // already chosen
        EXPECT_EQ(dialog.Items(IDC_CHOSEN_MEASURES), (Texts{"Sales", "Units sold"}));
        SaveWindowPicture(dialog.Handle(), "wizard_measures_step");

        SelectItems(dialog, IDC_CHOSEN_MEASURES, {"Units sold"});
        dialog.Click(IDC_REMOVE_MEASURE);
        SelectItems(dialog, IDC_AVAILABLE_MEASURES, {"Cost of goods"});
        // A double click adds the measure without the Add button, and at the end: Sales stays
        // first although Cost of goods comes before it in the alphabet.
        dialog.DoubleClick(IDC_AVAILABLE_MEASURES, "Cost of goods");
        EXPECT_EQ(dialog.Items(IDC_CHOSEN_MEASURES), (Texts{"Sales", "Cost of goods"}));
        dialog.Click(IDC_NEXT_1);
    });
    EXPECT_EQ(end, WIZARD_NEXT);
    // The lists show labels, the query keeps the database's own names. Names and databases are
    // parallel lists, one database entry for each measure.
    EXPECT_EQ(query.Measures().names, (Names{"SALES", "COST"}));
    EXPECT_EQ(query.Measures().databases, (Names{"DEMO", "DEMO"}));
    EXPECT_EQ(Edges(query), (Names{"TIME!VN_MEASUREDIM!", "PRODUCT!", "GEOG!"}));
}

TEST_F(WizardSteps, RemovingADatabaseTakesItsMeasuresOutOfTheQuery)
{
    CQueryDoc& query = *QueryManager()->CreateQuery(QUERY_NEW, nullptr);
    CForm1 step;
    RunStep(step, query, 1, [&](const OpenDialog& dialog) {
        SelectItems(dialog, IDC_AVAILABLE_MEASURES, {"Sales"});
        dialog.Click(IDC_ADD_MEASURE);
        // One click empties three lists: the database, the measures it offered and the measure
        // already chosen from it.
        dialog.Click(IDC_REMOVE_DATABASE_1);
        EXPECT_EQ(dialog.Items(IDC_DATABASE_BOX), Texts{});
        EXPECT_EQ(dialog.Items(IDC_AVAILABLE_MEASURES), Texts{});
        EXPECT_EQ(dialog.Items(IDC_CHOSEN_MEASURES), Texts{});
        EXPECT_FALSE(dialog.IsItemEnabled(IDC_NEXT_1));
        EXPECT_FALSE(dialog.IsItemEnabled(IDC_REMOVE_DATABASE_1));
        // With no database left, Next and Remove are disabled, and the focus goes to the one
        // button that leads on.
        EXPECT_EQ(GetFocus(), dialog.Item(IDC_ATTACH_1));
        dialog.Click(IDCANCEL);
    });
    EXPECT_TRUE(query.Measures().IsEmpty());
    // Cancel in the step alone does not bring the database back. The detachment stays in the
    // session until UndoDatabaseChanges takes it back.
    EXPECT_FALSE(session.IsAttached("DEMO"));
    session.UndoDatabaseChanges();
    EXPECT_TRUE(session.IsAttached("DEMO"));
}

TEST_F(WizardSteps, TheStartCellStepChecksTheCellBeforeItFinishes)
{
    const std::unique_ptr<CQueryDoc> query = DefaultQuery();
    // Works on a copy of the start cell and sets it again, so only the target changes and the
    // other settings stay as they were.
    StartCell given = query->Layout().Start();
    given.target = "B2";
    query->Layout().SetStart(given);
    CForm4 step;
    const int end = RunStep(step, *query, 3, [&](const OpenDialog& dialog) {
        EXPECT_EQ(dialog.ItemText(IDC_START_CELL), "B2");
        EXPECT_FALSE(dialog.IsItemEnabled(IDC_NEXT_3));
        EXPECT_EQ(SendMessageA(dialog.Item(IDC_START_CELL), EM_GETLIMITTEXT, 0, 0), 50);
        SaveWindowPicture(dialog.Handle(), "wizard_start_cell_step");
        // Queued before the click, because the message box opens inside the click and must find
        // its answer waiting.
        script.Answer(IDOK);
        dialog.Type(IDC_START_CELL, "");
        dialog.Click(IDOK);
        script.Answer(IDOK);
        // IV is column 256 (9 times 26 plus 22), the last one on a sheet of 256 columns, so a
        // query wider than one column has no room there.
        dialog.Type(IDC_START_CELL, "IV5");
        dialog.Click(IDOK);
        // No answer is queued for this cell: it must pass the check and close the step without a
        // message.
        dialog.Type(IDC_START_CELL, "C4");
        dialog.Click(IDOK);
    });
    EXPECT_EQ(end, IDOK);
    // The step itself and the two refusals, in the order they were shown; a message for C4 would
    // make a fourth text.
    EXPECT_EQ(script.ShownTexts(), (Texts{"Enter starting cell for query results:",
                                          "You need to specify a starting location before you can finish a query.",
                                          "There is not enough room at this reference to display the query."}));
    EXPECT_EQ(query->Layout().StartCellText(), "C4");
}

TEST_F(WizardSteps, CancelInTheDatabasesDialogPutsTheDatabasesBack)
{
    HelpWatcher help;
    // Detached by a macro before the dialog: Cancel does not attach it again.
    ASSERT_TRUE(session.DetachDatabase("DEMO", nullptr, ChangeLogging::Logged, 0));
    script.Expect([&](const OpenDialog& dialog) {
        EXPECT_EQ(dialog.Items(IDC_DATABASE_BOX), Texts{});
        EXPECT_FALSE(dialog.IsItemEnabled(IDC_REMOVE_DATABASE));
        EXPECT_EQ(GetFocus(), dialog.Item(IDC_ATTACH_DATABASE));
        dialog.Click(IDCANCEL);
    });
    ShowDatabaseDialog(excel.WindowHandle());
    EXPECT_FALSE(session.IsAttached("DEMO"));

    ASSERT_TRUE(session.AttachDatabase("DEMO", ChangeLogging::NotLogged));
    // Removes the database in the dialog and then cancels. Unlike the first time, the detachment
    // is the dialog's own, so Cancel has to take it back.
    script.Expect([&](const OpenDialog& dialog) {
        EXPECT_EQ(dialog.Items(IDC_DATABASE_BOX), Texts{"DEMO"});
        for (const int button : {IDOK, IDCANCEL, IDC_ATTACH_DATABASE, IDC_REMOVE_DATABASE, IDC_DATABASES_HELP})
            EXPECT_GE(RoomBesideText(dialog.Item(button)), 12) << dialog.ItemText(button);
        SaveWindowPicture(dialog.Handle(), "databases_dialog");
        dialog.Click(IDC_REMOVE_DATABASE);
        EXPECT_EQ(dialog.Items(IDC_DATABASE_BOX), Texts{});
        dialog.Click(IDC_DATABASES_HELP);
        dialog.Click(IDCANCEL);
    });
    ShowDatabaseDialog(excel.WindowHandle());
    EXPECT_TRUE(session.IsAttached("DEMO"));
    EXPECT_TRUE(session.changeLog.empty());
    EXPECT_TRUE(IsWindowEnabled(excel.WindowHandle()));
    ASSERT_EQ(help.requests.size(), 1u);
    EXPECT_EQ(help.requests[0].command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(help.requests[0].data, 4099u);
}

TEST_F(WizardSteps, TheDatabasesDialogLeavesTheSessionsOrderOfDatabases)
{
    // Both hold SALES; the measure comes from the database that the session took first.
    client.Server().AddDatabase("SECOND", ReadWholeFile(client.Server().DemoPath()));
    ASSERT_TRUE(session.AttachDatabase("SECOND", ChangeLogging::NotLogged));
    // Detached and attached again only to put DEMO behind SECOND in the session's order.
    ASSERT_TRUE(session.DetachDatabase("DEMO", nullptr, ChangeLogging::NotLogged, 0));
    ASSERT_TRUE(session.AttachDatabase("DEMO", ChangeLogging::NotLogged));
    ASSERT_EQ(session.attachedNames, (Names{"SECOND", "DEMO"}));

    script.Expect([&](const OpenDialog& dialog) {
        // The dialog lists the names sorted, which is the reverse of the session's order. OK
        // without a change must not write the sorted list back.
        EXPECT_EQ(dialog.Items(IDC_DATABASE_BOX), (Texts{"DEMO", "SECOND"}));
        dialog.Click(IDOK);
    });
    ShowDatabaseDialog(excel.WindowHandle());
    EXPECT_EQ(session.attachedNames, (Names{"SECOND", "DEMO"}));
    std::string label, database;
    int flag = 0;
    ASSERT_TRUE(session.FindMeasure("SALES", label, database, flag));
    // With the order turned round, SALES would come from DEMO and the figures of a query could
    // change without notice.
    EXPECT_EQ(database, "SECOND");
}
