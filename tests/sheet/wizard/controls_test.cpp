// The list boxes' width tables, the tiles' arithmetic and the about box.
#include <gtest/gtest.h>

#include "sheet/wizard/dialogs.h"
#include "sheet/wizard/list_widths.h"
#include "sheet/wizard/modal_dialogs.h"
#include "sheet/wizard/resource_ids.h"
#include "sheet/wizard/tile_layout.h"
#include "tests/harness/dialogs.h"
#include "tests/harness/picture.h"

namespace
{
// Puts a real list box into a parent window, because the width functions work on the window itself
// and hang their table on it as a property. The tests keep widths and strings in step by hand: Add
// only puts the string into the list, and AddItemWidth or RemoveItemWidth has to be called beside
// it.
class ListWindow : public testing::Test
{
protected:
    ListWindow()
    {
        Window::RegisterWindowClass("WidthTestParent");
        parent.Create("WidthTestParent", {"Lists", WS_OVERLAPPEDWINDOW, 0, {0, 0, 300, 200}});
        // Without LBS_SORT, LB_ADDSTRING appends, so index 0 is the oldest string still in the
        // list.
        list = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | LBS_NOTIFY, 5, 5,
                               120, 150, parent.Handle(), nullptr, nullptr, nullptr);
    }

    WORD Extent() const { return static_cast<WORD>(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0)); }
    void Add(const std::string& text) const
    {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    int IndexOf(const std::string& text) const
    {
        return static_cast<int>(SendMessageA(list, LB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(text.c_str())));
    }
    // Reads one word of the table through the handle kept in the list's property. Word 0 is the
    // number of widths held and word 1 the number there is room for. A list without a table also
    // reads as 0, so a zero alone does not prove that the table exists.
    WORD TableWord(int index) const
    {
        const auto block = static_cast<HLOCAL>(GetPropA(list, WIDTH_TABLE_PROPERTY));
        const auto* words = static_cast<const WORD*>(LocalLock(block));
        const WORD word = words ? words[index] : 0;
        LocalUnlock(block);
        return word;
    }

    Window parent;
    HWND list = nullptr;
};
} // namespace

TEST(WidthPlace, FindsThePlaceInADescendingTable)
{
    // The place is that of the first width not greater than the one sought: 110 stops at the first
    // 100, index 1, and 100 itself finds the first of its equals. A width below all others gets
    // the table's size, here 4.
    const std::vector<WORD> widths{120, 100, 100, 80};
    const std::pair<WORD, size_t> cases[] = {{130, 0}, {120, 0}, {110, 1}, {100, 1}, {90, 3}, {80, 3}, {10, 4}};
    for (const auto& [width, place] : cases)
        EXPECT_EQ(WidthPlace(widths, width), place) << width;
    EXPECT_EQ(WidthPlace({}, 50), 0u);
}

// Both calls return the new extent when the widest item changes and 0 when it stays. WIDTH_FAILED
// is a value apart from that 0.
TEST_F(ListWindow, TheExtentFollowsTheWidestItem)
{
    ASSERT_TRUE(CreateWidthTable(list));
    EXPECT_EQ(RemoveItemWidth(list, 0), WIDTH_FAILED); // an empty table

    const WORD narrow = AddItemWidth(list, "Tents");
    Add("Tents");
    const WORD wide = AddItemWidth(list, "Sleeping bags and camping gear");
    Add("Sleeping bags and camping gear");
    EXPECT_EQ(AddItemWidth(list, "Camping lamps"), 0);
    Add("Camping lamps");
    ASSERT_GT(wide, narrow);
    EXPECT_EQ(Extent(), wide);
    EXPECT_EQ(TableWord(0), 3);

    // The widest goes: the next one sets the extent. A narrower one changes nothing.
    const WORD middle = RemoveItemWidth(list, IndexOf("Sleeping bags and camping gear"));
    EXPECT_GT(middle, narrow);
    EXPECT_LT(middle, wide);
    EXPECT_EQ(Extent(), middle);
    EXPECT_EQ(RemoveItemWidth(list, IndexOf("Tents")), 0);
    EXPECT_EQ(Extent(), middle);
    EXPECT_EQ(TableWord(0), 1);

    // A reset drops the last width and the extent but keeps the block; DestroyWidthTable then
    // takes the property away as well.
    ResetWidthTable(list);
    EXPECT_EQ(Extent(), 0);
    EXPECT_EQ(TableWord(0), 0);
    DestroyWidthTable(list);
    EXPECT_EQ(GetPropA(list, WIDTH_TABLE_PROPERTY), nullptr);
}

TEST_F(ListWindow, TheTableGrowsPastItsFirstRoomAndShrinksAgain)
{
    ASSERT_TRUE(CreateWidthTable(list));
    for (int i = 0; i < 300; ++i)
    {
        // Lengths run from 1 to 40 and start again, so the table takes in many equal widths. After
        // the first forty items no text is longer than one already there, which is why the check
        // only rules out WIDTH_FAILED.
        const std::string text(1 + i % 40, 'x');
        ASSERT_NE(AddItemWidth(list, text), WIDTH_FAILED) << i;
        Add(text);
    }
    EXPECT_EQ(TableWord(0), 300);
    // The room is the least multiple of 128 that holds the count: 300 widths need 3 * 128 = 384,
    // and the 50 left at the end need 128.
    EXPECT_EQ(TableWord(1), 384);
    for (int i = 0; i < 250; ++i)
    {
        // The width goes first, while index 0 still names its string. Deleting the string then
        // moves the next one to index 0.
        ASSERT_NE(RemoveItemWidth(list, 0), WIDTH_FAILED) << i;
        SendMessageA(list, LB_DELETESTRING, 0, 0);
    }
    EXPECT_EQ(TableWord(0), 50);
    EXPECT_EQ(TableWord(1), 128);
    DestroyWidthTable(list);
}

TEST(TileLayout, PlacesTilesInRowsOrUnderEachOther)
{
    // Tiles start one pixel inside the rectangle, at 3. In rows, the third begins at 3 + 2 * 30 =
    // 63 and ends at 93; a fourth would end at 123, past 102, so it starts the next row at y 3 +
    // 10 = 13. Vertical tiles are centred, 2 + (100 - 30) / 2 = 37, and the third lies at y 3 + 2
    // * 10 = 23.
    const RECT inner{2, 2, 102, 60};
    const SIZE tile{30, 10};
    EXPECT_EQ(TilePosition(BoxOrientation::Rows, inner, tile, 0).x, 3);
    EXPECT_EQ(TilePosition(BoxOrientation::Rows, inner, tile, 2).x, 63);
    EXPECT_EQ(TilePosition(BoxOrientation::Rows, inner, tile, 3).y, 13); // three fit in a row
    EXPECT_EQ(TilePosition(BoxOrientation::Rows, inner, tile, 3).x, 3);
    EXPECT_EQ(TilePosition(BoxOrientation::Vertical, inner, tile, 2).x, 37);
    EXPECT_EQ(TilePosition(BoxOrientation::Vertical, inner, tile, 2).y, 23);
}

TEST(TileLayout, AZoneIsAQuarterAtEachEndAndTheMiddleExchanges)
{
    // A quarter is 5 of the height and 10 of the width. The near zone ends before the quarter and
    // the far one starts on it: y 4 is Above, 5 and 14 are Exchange, 15 is Below. A tile that
    // refuses has no end zones, and being the dragged tile outranks that.
    const RECT tile{0, 0, 40, 20};
    const struct
    {
        BoxOrientation orientation;
        POINT pointer;
        bool dragged, refuses;
        DragCursor zone;
    } cases[] = {
        {BoxOrientation::Vertical, {20, 4}, false, false, DragCursor::Above},
        {BoxOrientation::Vertical, {20, 5}, false, false, DragCursor::Exchange},
        {BoxOrientation::Vertical, {20, 14}, false, false, DragCursor::Exchange},
        {BoxOrientation::Vertical, {20, 15}, false, false, DragCursor::Below},
        {BoxOrientation::Rows, {9, 10}, false, false, DragCursor::Left},
        {BoxOrientation::Rows, {30, 10}, false, false, DragCursor::Right},
        {BoxOrientation::Rows, {2, 10}, false, true, DragCursor::Exchange},
        {BoxOrientation::Rows, {2, 10}, true, true, DragCursor::Carried},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TileZone(c.orientation, tile, c.pointer, c.dragged, c.refuses), c.zone)
            << c.pointer.x << "," << c.pointer.y;
}

TEST(TileLayout, TheDropIndexAllowsForTheTileThatLeaves)
{
    // The index is the one the tile has after leaving its old place. Below tile 1 means place 2,
    // but when the tile comes from index 0 of the same box, all later tiles move up and it becomes
    // 1. From index 2 or from another box nothing before the place moves, so nothing is taken off.
    const struct
    {
        int under;
        DragCursor zone;
        bool sameBox;
        int oldIndex, count, index;
    } cases[] = {
        {1, DragCursor::Above, true, 0, 3, 0},  // onto the upper quarter of the next tile: no change
        {1, DragCursor::Below, true, 0, 3, 1},  // its lower quarter: after it
        {0, DragCursor::Above, true, 2, 3, 0},  // before a tile above
        {0, DragCursor::Below, true, 2, 3, 1},  // after a tile above
        {1, DragCursor::Left, false, 0, 2, 1},  // into another box
        {1, DragCursor::Right, false, 0, 2, 2}, // after its tile
        {-1, DragCursor::None, true, 0, 3, 2},  // past the last tile of its own box
        {-1, DragCursor::None, false, 0, 2, 2}, // at the end of another box
        {1, DragCursor::Exchange, false, 0, 3, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DropIndex(c.under, c.zone, c.sameBox, c.oldIndex, c.count), c.index)
            << c.under << " " << static_cast<int>(c.zone) << " " << c.sameBox;
}

TEST(TileLayout, ATooWideTextGivesWayToAnEllipsis)
{
    // The measure is passed in as a function, so the test can count characters where a window
    // would measure pixels.
    const auto fitsIn = [](size_t room) { return [room](const std::string& text) { return text.size() <= room; }; };
    EXPECT_EQ(FitTileText("PRODUCT ( 12 )", fitsIn(20)), "PRODUCT ( 12 )");
    // The text shortens by three characters at a time: 16, then 13 with the dots, then 10. A room
    // of 14 therefore takes the 13 and a room of 12 takes the 10. The bare dots are the last
    // resort, even where they do not fit.
    EXPECT_EQ(FitTileText("Geography ( 12 )", fitsIn(14)), "Geography ...");
    EXPECT_EQ(FitTileText("Geography ( 12 )", fitsIn(12)), "Geograp...");
    EXPECT_EQ(FitTileText("Geography ( 12 )", fitsIn(1)), "...");
}

TEST(AboutBox, PutsTheVersionInThePlaceOfItsMark)
{
    EXPECT_EQ(AboutText("Add-In\nVersion nn.nn\n(c)", "2.1.0.0  (11)"), "Add-In\nVersion 2.1.0.0  (11)\n(c)");
    // Only the first mark is replaced.
    EXPECT_EQ(AboutText("Version nn.nn and nn.nn", "3"), "Version 3 and nn.nn");
    EXPECT_EQ(AboutText("No version here", "3"), "No version here");
    EXPECT_EQ(AboutText("Version nn.nn", ""), "Version ");
}

TEST(AboutBox, ShowsItsTextsOverADisabledOwner)
{
    Window::RegisterWindowClass("AboutOwner");
    Window owner;
    ASSERT_TRUE(owner.Create("AboutOwner", {"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, {0, 0, 600, 400}}));
    DialogScript script;
    // ShowAboutBox returns only after the box has closed, so the checks are handed over beforehand
    // and run while it is open. They have to close it themselves.
    script.Expect([&](const OpenDialog& about) {
        EXPECT_EQ(about.Caption(), "About Vantrel Spreadsheet Add-In");
        EXPECT_EQ(about.ItemText(IDC_ABOUT_TEXT),
                  "Vantrel Spreadsheet Add-In\nVersion 2.1.0.0  (11)\nCopyright Tarvic.");
        EXPECT_FALSE(IsWindowVisible(about.Item(IDC_HIDDEN_HELP)));
        EXPECT_FALSE(IsWindowEnabled(owner.Handle()));
        SaveWindowPicture(about.Handle(), "about_box");
        about.Click(IDOK);
    });
    ShowAboutBox(owner.Handle(), "2.1.0.0  (11)");
    EXPECT_TRUE(IsWindowEnabled(owner.Handle()));

    // The close box.
    script.Expect([](const OpenDialog& about) { SendMessageA(about.Handle(), WM_CLOSE, 0, 0); });
    ShowAboutBox(owner.Handle(), "");
    EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
}
