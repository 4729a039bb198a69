#include "standins/spreadsheet/window/grid.h"
#include "support/dialog.h"
#include "tests/harness/picture.h"
#include "tests/standins/spreadsheet/fixture.h"

namespace
{
class SpreadsheetWindow : public RunningSpreadsheet
{
protected:
    spreadsheet::Grid Unscrolled() const { return {excel.ActiveSheet(), {}, {}}; }

    void Send(UINT message, WPARAM wParam, LPARAM lParam = 0) const
    {
        SendMessageA(excel.WindowHandle(), message, wParam, lParam);
    }

    void Click(const RECT& bounds, UINT message = WM_LBUTTONDOWN) const
    {
        Send(message, MK_LBUTTON, MAKELPARAM(bounds.left + 3, bounds.top + 3));
    }
};

TEST_F(SpreadsheetWindow, IsWorkedWithMouseAndKeyboard)
{
    OpenSample();
    BuildSampleTable();
    excel.Run("AddPageList");
    excel.Show();

    Click(Unscrolled().CellBounds({5, 1}));
    for (const char character : std::string("=B3+C45\b"))
        Send(WM_CHAR, character);
    Send(WM_KEYDOWN, VK_RETURN);
    Send(WM_KEYDOWN, VK_F9);
    EXPECT_EQ(excel.Shown("B6"), "320");
    EXPECT_EQ(excel.ActiveCell(), "Sheet1!B7");

    Click(Unscrolled().CellBounds({3, 3}), WM_LBUTTONDBLCLK);
    EXPECT_EQ(excel.Shown("D4"), "marked");

    excel.Select("B3:C4");
    Excel(xlcFormatNumber, "0.00");
    Excel(xlcMessage, true, "Working...");
    Click(Unscrolled().ControlBounds(excel.ControlNamed("Pages")));
    SaveWindowPicture(excel.WindowHandle(), "spreadsheet");
    const ListControl list(GetWindow(excel.WindowHandle(), GW_CHILD));
    list.Select(list.Find("West"));
    Send(WM_COMMAND, MAKEWPARAM(0, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list.Handle()));
    EXPECT_EQ(excel.Shown("A1"), "1");

    Send(WM_VSCROLL, SB_LINEDOWN);
    Click(Unscrolled().CellBounds({0, 0}));
    EXPECT_EQ(excel.ActiveCell(), "Sheet1!A2");
}
} // namespace
