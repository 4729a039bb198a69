/*
 * Checks that dialogs and message boxes put the host into a modal state while they are open and
 * give back its earlier state when they close. The fixture runs a host with a main window of its
 * own and a script of handlers, one for each dialog expected. Handlers are queued before the call
 * that opens the dialog, because that call returns only after the handler has closed it. Inside a
 * handler the Host snapshot must show the dialog's state, and after the call it must equal
 * AT_REST.
 */
#include "framework/dialogs.h"

#include <dlgs.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/common_dialogs.h"
#include "framework/resource_library.h"
#include "standins/vnfault/vnfault.h"
#include "support/text.h"
#include "support/window.h"
#include "tests/host_fixture/running_host.h"
#include "tests/harness/dialogs.h"
#include "tests/harness/files.h"
#include "tests/harness/picture.h"

namespace
{
constexpr UINT SAMPLE_DIALOG = 20;
// Neither zero nor the dialog's own context, so a host that merely cleared its help context would
// not pass for one that got the old one back.
constexpr DWORD EARLIER_HELP = 7;
constexpr DWORD DIALOG_HELP = 13001;

class HostDialogs : public testing::Test
{
protected:
    void SetUp() override
    {
        // The handle of the main window has to be in the host's settings before a dialog opens,
        // since the tests expect that window as the owner.
        host.Client().SetResourceHandle(language.Handle());
        Window::RegisterWindowClass("HostMainWindow");
        ASSERT_TRUE(mainWindow.Create("HostMainWindow", {"Host", WS_OVERLAPPED | WS_VISIBLE, 0, {0, 0, 200, 100}}));
        host.Settings().mainWindow = mainWindow.Handle();
        HostApplication()->SetHelpContext(EARLIER_HELP);
    }

    // Modal, depth of disabled windows, depth of disabled modeless windows, help context.
    using Snapshot = std::tuple<BOOL, int, int, DWORD>;
    static constexpr Snapshot AT_REST{FALSE, 0, 0, EARLIER_HELP};
    static constexpr Snapshot IN_DIALOG{TRUE, 1, 1, DIALOG_HELP};

    Snapshot Host() const
    {
        const HostState& state = host.State();
        return {state.modal, state.windowsDisabled, state.modelessDisabled, state.helpContext};
    }

    // Taking the calls empties the host's record, so each request is counted once and other calls
    // recorded up to then are gone as well.
    auto TakeHelpRequests() { return std::ranges::count(host.TakeCalls(), "ShowHelp(13001)"); }

    // Asks for help in the next dialog, which must be modal over the host, and closes it.
    void ExpectHelpThen(int button)
    {
        // The handler runs after this function has returned, so button is captured by value.
        script.Expect([this, button](const OpenDialog& dialog) {
            SCOPED_TRACE(dialog.Caption());
            EXPECT_EQ(GetWindow(dialog.Handle(), GW_OWNER), mainWindow.Handle());
            dialog.Click(pshHelp);
            // Lets the dialog work off the click, so that the help request is on record before it
            // is counted.
            PumpMessages();
            EXPECT_EQ(TakeHelpRequests(), 1);
            EXPECT_EQ(Host(), IN_DIALOG);
            dialog.Click(button);
        });
    }

    RunningHost host;
    CResourceLibrary language{"SAMPLER"};
    Window mainWindow;
    DialogScript script;
};
} // namespace

TEST_F(HostDialogs, ADialogIsAModalStateOfTheHost)
{
    ExpectHelpThen(IDOK);
    EXPECT_EQ(CComponentDialog(SAMPLE_DIALOG).DoModalEx(DIALOG_HELP), IDOK);
    EXPECT_EQ(Host(), AT_REST);
    EXPECT_TRUE(IsWindowEnabled(mainWindow.Handle()));

    ExpectHelpThen(IDCANCEL);
    EXPECT_EQ(CComponentDialog().DoModalFromModule(language.Handle(), SAMPLE_DIALOG, DIALOG_HELP), IDCANCEL);
    EXPECT_EQ(Host(), AT_REST);
}

TEST_F(HostDialogs, ADialogThatDoesNotComeUpLeavesTheHostAsItWas)
{
    // The failure comes back as -1, distinct from a cancel, and the modal state must not stay
    // behind for a dialog that was never shown.
    EXPECT_EQ(CComponentDialog(99).DoModalEx(DIALOG_HELP), -1);
    EXPECT_EQ(CComponentDialog().DoModalFromModule(language.Handle(), 99, DIALOG_HELP), -1);
    EXPECT_EQ(Host(), AT_REST);

    // Windows refuses a template that is promised and not given, and reports that like a cancel.
    EXPECT_EQ(CComponentColorDialog(0, CC_ENABLETEMPLATE).DoModalEx(DIALOG_HELP), IDCANCEL);
    EXPECT_EQ(Host(), AT_REST);
}

TEST_F(HostDialogs, AMessageBoxInADialogGivesBackModalStateHelpAndFocus)
{
    // This handler waits inside HostMessageBox until the second one has answered the box, so both
    // have to be queued before the dialog opens.
    script.Expect([this](const OpenDialog& dialog) {
        // The focus is put on a particular button first, so that its return after the box can be
        // told from a default choice.
        SetFocus(dialog.Item(IDCANCEL));
        EXPECT_EQ(HostMessageBox("Sure?", 55, MB_YESNO, "Question", dialog.Handle()), IDNO);
        EXPECT_EQ(Host(), IN_DIALOG);
        EXPECT_EQ(GetFocus(), dialog.Item(IDCANCEL));
        dialog.Click(IDOK);
    });
    script.Expect([this](const OpenDialog& box) {
        EXPECT_EQ(box.Caption(), "Question");
        // The box adds one to both depths that the dialog had raised to 1. After it closes, they
        // must fall back to 1 and not to 0, as the dialog is still open.
        EXPECT_EQ(Host(), Snapshot(TRUE, 2, 2, 55));
        box.Click(IDNO);
    });
    CComponentDialog(SAMPLE_DIALOG).DoModalEx(DIALOG_HELP);
    EXPECT_EQ(Host(), AT_REST);
}

TEST_F(HostDialogs, AMessageBoxGivesTheHostItsHelpBeforeDisablingItAndTakesItBackBeforeEnablingIt)
{
    // Drops the calls made by SetUp, which sets the help context itself and would otherwise show
    // up in the list.
    host.TakeCalls();
    script.Expect([](const OpenDialog& box) { box.Click(IDOK); });
    EXPECT_EQ(HostMessageBox("Done.", DIALOG_HELP), IDOK);
    // Closing is not the exact mirror of opening: the help context goes back right after the modal
    // state, ahead of both enabling calls, where a mirror would put it last.
    EXPECT_EQ(host.TakeCalls(),
              (std::vector<std::string>{"SetHelpContext(13001)", "EnableWindows(0)", "EnableModeless(0)", "SetModal(1)",
                                        "SetModal(0)", "SetHelpContext(7)", "EnableModeless(1)", "EnableWindows(1)"}));
}

TEST_F(HostDialogs, AMessageBoxTakesTextCaptionAndOwnerFromTheHost)
{
    script.Expect([this](const OpenDialog& box) {
        EXPECT_EQ(box.Caption(), "Vantrel");
        EXPECT_EQ(box.Text(), "Selector");
        EXPECT_EQ(GetWindow(box.Handle(), GW_OWNER), mainWindow.Handle());
        box.Click(IDOK);
    });
    // Only a resource number is passed, so the text must be looked up, and the caption and owner
    // filled in, by the call itself.
    EXPECT_EQ(HostMessageBox(CLASSID_SELECTOR), IDOK);
    EXPECT_EQ(Host(), AT_REST);
    EXPECT_TRUE(IsWindowEnabled(mainWindow.Handle()));
}

TEST_F(HostDialogs, ARunDialogStaysOpenUntilItsExchangeSucceeds)
{
    std::vector<std::string> exchanges;
    BOOL exchangeSucceeds = TRUE;
    host.onRunDialog = [&](IComponent*, HWND, LONG value, WORD dialogId, BOOL save) {
        exchanges.push_back(Format("%s %ld %d", save ? "save" : "load", value, dialogId));
        if (!exchangeSucceeds)
            EH_StackPush(nullptr, "Not a number.", "TEST", 1, 16, 768);
        return exchangeSucceeds;
    };
    script.Expect([&](const OpenDialog& dialog) {
        dialog.Click(CHostRunDialog::ID_SAVE);
        dialog.Click(CHostRunDialog::ID_RELOAD);
        // The first two clicks must be handled while the exchange still succeeds; without this,
        // they could meet the failure meant for OK.
        PumpMessages();
        exchangeSucceeds = FALSE;
        dialog.Click(IDOK);
        PumpMessages();
        EXPECT_EQ(host.TakeShownErrors().size(), 1u);
        exchangeSucceeds = TRUE;
        dialog.Click(IDOK);
    });
    EXPECT_EQ(CHostRunDialog(SAMPLE_DIALOG, nullptr, 5, 6).DoModalEx(DIALOG_HELP), IDOK);
    // The five entries are the load on opening, the save and reload buttons, the OK whose save
    // failed and left the dialog open, and the OK that closed it. The 5 and 6 are the dialog's
    // last two arguments, handed through unchanged.
    EXPECT_EQ(exchanges, (std::vector<std::string>{"load 5 6", "save 5 6", "load 5 6", "save 5 6", "save 5 6"}));
}

TEST_F(HostDialogs, TheFileDialogAnswersThePathAndTheReadOnlyChoice)
{
    const TemporaryDirectory directory;
    const std::string path = directory.Path("sales.db");
    WriteWholeFile(path, "");
    // The filter has spaces around its bars; the list must show the bare names, "Databases" and
    // "All files".
    CComponentFileDialog dialog(TRUE, "DB", path.c_str(), OFN_SHOWHELP | OFN_READONLY | OFN_NOCHANGEDIR,
                                "Databases | *.db | All files | *.* |", nullptr, "Attach");

    script.Expect([this](const OpenDialog& open) {
        SaveWindowPicture(open.Handle(), "component_file_dialog");
        EXPECT_EQ(open.Items(cmb1), (std::vector<std::string>{"Databases", "All files"}));
        EXPECT_EQ(open.Caption(), "Attach");
        // Wine's Help button does not notify the hooked child dialog as Windows' does.
        OFNOTIFYA help{{open.Handle(), 0, static_cast<UINT>(CDN_HELP)}};
        // The notification goes to the child of the standard dialog class "#32770" inside the file
        // dialog, as that is where a hook procedure receives it.
        SendMessageA(FindWindowExA(open.Handle(), nullptr, "#32770", nullptr), WM_NOTIFY, 0,
                     reinterpret_cast<LPARAM>(&help));
        open.Click(IDOK);
    });
    ASSERT_EQ(dialog.DoModalEx(DIALOG_HELP), IDOK);
    EXPECT_EQ(dialog.GetPathName(), path);
    EXPECT_TRUE(dialog.GetReadOnlyPref());
    EXPECT_EQ(TakeHelpRequests(), 1);
    EXPECT_EQ(Host(), AT_REST);
}

TEST_F(HostDialogs, TheColourAndFontDialogsShowTheHostsHelp)
{
    // One dialog is closed with OK and the other with Cancel, so the return to rest is checked
    // once for each way out.
    ExpectHelpThen(IDOK);
    CComponentColorDialog colour(RGB(0, 128, 255), CC_SHOWHELP);
    EXPECT_EQ(colour.DoModalEx(DIALOG_HELP), IDOK);
    // Nothing was picked, so OK has to answer the colour the dialog was opened with.
    EXPECT_EQ(colour.GetColor(), RGB(0, 128, 255));

    ExpectHelpThen(IDCANCEL);
    EXPECT_EQ(CComponentFontDialog(nullptr, CF_SCREENFONTS | CF_SHOWHELP).DoModalEx(DIALOG_HELP), IDCANCEL);
    EXPECT_EQ(Host(), AT_REST);
}
