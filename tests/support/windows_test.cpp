/*
 * Runs a real modal dialog and real windows through the support wrappers. The script's steps are
 * queued before DoModal, which blocks: the first fills in and confirms the dialog, the second
 * answers the message box that OnOK raises. The window test sets a window the wrapper created
 * against one it only subclassed.
 */
#include <gtest/gtest.h>

#include "support/dialog.h"
#include "support/module.h"
#include "support/window.h"
#include "tests/harness/dialogs.h"
#include "tests/harness/picture.h"

namespace
{
constexpr UINT IDD_ORDER = 100;
constexpr int IDC_NAME = 10;
constexpr int IDC_GOODS = 11;

class OrderDialog : public Dialog
{
public:
    OrderDialog() : Dialog(ThisModule(), IDD_ORDER) {}

    std::string order;
    bool destroyed = false;

private:
    bool OnInitDialog() override
    {
        // Typing Annabel therefore leaves Ann, which the order must show.
        LimitText(IDC_NAME, 3);
        List(IDC_GOODS).Add("Tents");
        List(IDC_GOODS).Add("Canoes");
        return true;
    }

    void OnOK() override
    {
        order = ItemText(IDC_NAME) + ": " + List(IDC_GOODS).Text(List(IDC_GOODS).Selection());
        // Only Yes reaches the base method, which ends the dialog; after No it stays open.
        if (MessageBoxA(Handle(), "Are you sure?", "Order", MB_YESNO | MB_ICONQUESTION) == IDYES)
            Dialog::OnOK();
    }

    void OnDestroy() override { destroyed = true; }
};

class Doubler : public Window
{
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // For WM_APP 21 gives 42; other messages must go on to the base class, or the window would
        // lose its normal handling.
        return message == WM_APP ? lParam * 2 : Window::OnMessage(message, wParam, lParam);
    }
};
} // namespace

TEST(Dialog, RunsModallyWithABoxOnTop)
{
    DialogScript script;
    script.Expect([](const OpenDialog& dialog) {
        dialog.Type(IDC_NAME, "Annabel");
        dialog.Choose(IDC_GOODS, "Canoes");
        SaveWindowPicture(dialog.Handle(), "support_dialog");
        dialog.Click(IDOK);
    });
    script.Answer(IDYES);

    OrderDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.order, "Ann: Canoes");
    EXPECT_TRUE(dialog.destroyed);
    EXPECT_EQ(dialog.Handle(), nullptr);
    EXPECT_EQ(script.ShownTexts(), (std::vector<std::string>{"&Name:", "Are you sure?"}));

    // No dialog is expected under this id, so DoModal answers -1.
    EXPECT_EQ(Dialog(ThisModule(), IDD_ORDER + 1).DoModal(), -1);
}

TEST(Window, OwnsWhatItCreatesButNotWhatItSubclasses)
{
    ASSERT_TRUE(Window::RegisterWindowClass("Doubler"));
    const OwnedWindow label(CreateWindowA("Static", "Total", 0, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr));
    HWND created = nullptr;
    {
        Doubler own, borrowed;
        ASSERT_TRUE(own.Create("Doubler", {}));
        ASSERT_TRUE(borrowed.Subclass(label.Get()));
        created = own.Handle();
        EXPECT_EQ(SendMessageA(created, WM_APP, 0, 21), 42);
        EXPECT_EQ(SendMessageA(label.Get(), WM_APP, 0, 4), 8);
    }
    // The created window went with its wrapper, while the label lives on with its own procedure,
    // which answers WM_APP with 0.
    EXPECT_FALSE(IsWindow(created));
    EXPECT_EQ(SendMessageA(label.Get(), WM_APP, 0, 4), 0);
    EXPECT_EQ(WindowText(label.Get()), "Total");
}
