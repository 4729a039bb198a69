/*
 * Tests the palette from which icons are dragged onto a toolbar, both its registry of categories
 * and its dialog. The fixture registers one category with two icons and gives the bar two buttons.
 * Work opens the dialog and runs a test's steps inside it, because the opening call keeps control
 * until the dialog closes.
 */
#include "tests/toolbar/owner.h"
#include "toolbar/resource.h"

namespace
{
class Customizer : public Owner
{
protected:
    Customizer()
    {
        TBPADDSTOCKICON(file, "Save", TBSTOCK_SAVE, TBCS_UP, 50);
        TBPADDSTOCKICON(file, "Gap", TBSTOCK_GAP, TBCS_UP, 51);
        AddButtons({1, 2});
    }

    // The registry does not go away with the bar, so it is emptied for the next test. The result
    // is ignored, as a test may have emptied it already.
    ~Customizer() override { TBPDELCLASS(TBP_ALL_CATEGORIES); }

    static void Work(const DialogScript::Action& action)
    {
        DialogScript script;
        // The script is set up before the call that blocks, and closes the dialog itself so that
        // the call can return.
        script.Expect([&](const OpenDialog& dialog) {
            dialog.Choose(IDC_PALETTE_CATEGORIES, "File");
            action(dialog);
            dialog.Click(IDC_PALETTE_CLOSE);
        });
        EXPECT_TRUE(TBPSHOWCUSTOMIZER(0, nullptr, TRUE));
    }

    static POINT Icon(const OpenDialog& dialog, int index)
    {
        // Icons stand 29 pixels apart: icon 4 is aimed at x 20 + 4 * 29 = 136.
        return ToClient(dialog.Handle(), ToScreen(dialog.Item(IDC_PALETTE_TOOLS), POINT{20 + 29 * index, 25}));
    }

    void DropIcon(const OpenDialog& dialog, int index, POINT onBar) const
    {
        // The target is turned into the dialog's coordinates because the dialog holds the mouse
        // during the drag.
        Drag(dialog.Handle(), Icon(dialog, index), {ToClient(dialog.Handle(), ToScreen(Current(), onBar))});
    }

    // Initialized before the constructor's body runs, which already adds icons to it.
    TBPCATEGORY* file = TBPADDCLASS("File");
};

TEST_F(Customizer, TheRegistryListsWhatWasAddedAndRefusesStrangers)
{
    TBPCATEGORY* longName = TBPADDCLASS(std::string(60, 'x').c_str());
    // The name of 60 characters is kept as its first 39.
    EXPECT_EQ(TBPISCLASS(std::string(39, 'x').c_str()), longName);
    short icons = 0;
    EXPECT_EQ(TBPENUMCLASSES(nullptr, &icons, nullptr), file);
    EXPECT_EQ(icons, 2);
    EXPECT_EQ(TBPENUMCLASSES(file, &icons, nullptr), longName);
    // The inner call gives the first icon and the outer one the icon after it.
    EXPECT_STREQ(TBPENUMICONS(file, TBPENUMICONS(file, nullptr))->name, "Gap");

    TBPCATEGORY stranger{};
    EXPECT_FALSE(TBPDELCLASS(&stranger));
    EXPECT_FALSE(TBPADDSTOCKICON(&stranger, "", 0, TBCS_UP, 0));
    EXPECT_TRUE(TBPDELCLASS(TBP_ALL_CATEGORIES));
    EXPECT_FALSE(TBPDELCLASS(TBP_ALL_CATEGORIES));
}

TEST_F(Customizer, ADropMakesAButtonOrRoomOnADockedBarOnly)
{
    const OwnedBitmap picture(LoadBitmapA(GetModuleHandleA("VNBARS.DLL"), MAKEINTRESOURCEA(IDB_SMALL_IMAGES)));
    for (const WORD style : {TBCS_UP, TBCS_DOWN, TBCS_CHECKED, TBCS_MIXED, TBCS_CHECKEDDISABLED, TBCS_UP})
        TBPADDICON(file, "Cut", picture.Get(), TBBUTTON_TWOSTATE, style, 52);
    TBPADDCLASS("Edit");
    Work([this](const OpenDialog& dialog) {
        Mouse(dialog.Handle(), WM_MOUSEMOVE, Icon(dialog, 2));
        EXPECT_EQ(dialog.ItemText(IDC_PALETTE_NAME), "Cut");
        SaveWindowPicture(dialog.Handle(), "toolbar_customizer");

        // Save and Gap are icons 0 and 1, so 4 is the third "Cut", the checked one. It is dropped
        // on button 2 and goes in before it.
        DropIcon(dialog, 4, {30, 10});
        EXPECT_EQ(TakeCodes(), Codes{TBEV_ICONDROPPED});
        EXPECT_EQ(Order(), (std::vector<DWORD>{1, 52, 2}));
        EXPECT_EQ(TBGETCTLSTATE(bar, 52), TBCS_CHECKED);

        DropIcon(dialog, 1, {45, 10});
        EXPECT_EQ(Place(2), (Box{73, 3, 97, 25}));
        TBRESHAPE(bar, MAKELONG(100, 200), TBPLACE_FLOATING);
        DropIcon(dialog, 0, {20, 30});
        EXPECT_EQ(TakeCodes(), Codes{});
    });
}

TEST_F(Customizer, TheRegistryMayChangeWhileTheDialogIsOpen)
{
    Work([this](const OpenDialog& dialog) {
        TBPADDCLASS("Edit");
        EXPECT_EQ(dialog.Items(IDC_PALETTE_CATEGORIES), (std::vector<std::string>{"Edit", "File"}));
        // "Edit" sorts before "File", so the selection moves to index 1 to stay on the same
        // category.
        EXPECT_EQ(dialog.List(IDC_PALETTE_CATEGORIES).Selection(), 1);
        dialog.Click(IDC_PALETTE_EDIT);

        Mouse(dialog.Handle(), WM_LBUTTONDOWN, Icon(dialog, 0));
        EXPECT_EQ(GetCapture(), dialog.Handle());
        // Deleting the category whose icon is being held has to end the drag as well.
        TBPDELCLASS(TBP_ALL_CATEGORIES);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(dialog.List(IDC_PALETTE_CATEGORIES).Count(), 0);
    });
    EXPECT_FALSE(TBPDELCLASS(TBP_ALL_CATEGORIES));
}

TEST_F(Customizer, DrawsItsIconsWithNoBarLeft)
{
    DestroyWindow(bar);
    Work([](const OpenDialog& dialog) {
        const HWND box = dialog.Item(IDC_PALETTE_TOOLS);
        // The dialog's loop shows it when its queue first runs dry; on a slow machine this script can come first.
        ShowWindow(dialog.Handle(), SW_SHOW);
        UpdateWindow(dialog.Handle());
        EXPECT_EQ(GetPixel(ClientDC(box).Get(), 10, 25), RGB(0, 0, 0));
    });
}

TEST_F(Customizer, TheOwnerMayDestroyBarAndIconWhenItHearsOfTheDrop)
{
    // The bar is destroyed only if the category could be deleted, so the check at the end covers
    // both.
    answer = [this](const TBEVENT&) { return TBPDELCLASS(file) && DestroyWindow(bar); };
    Work([this](const OpenDialog& dialog) { DropIcon(dialog, 0, {30, 10}); });
    EXPECT_FALSE(IsWindow(bar));
}
} // namespace
