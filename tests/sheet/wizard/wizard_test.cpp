// The wizard as the Run Wizard command drives it, over DEMO: from attaching the database to the figures on the sheet,
// and Cancel at every step.
#include <dlgs.h>
#include <gtest/gtest.h>

#include "sheet/commands/commands.h"
#include "sheet/wizard/resource_ids.h"
#include "tests/harness/picture.h"
#include "tests/sheet/wizard/wizard_client.h"
#include "tests/sheet/wizard/wizard_windows.h"
#include "tests/sheet/fixture/dimensions_by_hand.h"

using spreadsheet::Texts;

namespace
{
// Drives the whole wizard through the command. The helpers only queue what the user will do;
// nothing opens until fShowDialog or OpenWizardOn is called, and then the dialogs use up the queue
// in order. DEMO has to be detached whenever ChooseMeasures is used, because its first checks
// expect an empty database list.
class RunWizard : public WizardClient
{
protected:
    RunWizard()
    {
        // The wizard attaches it itself.
        EXPECT_TRUE(session.DetachDatabase("DEMO", nullptr, ChangeLogging::NotLogged, 0));
    }

    // The databases-and-measures page as the user works it: attach DEMO from its file, choose Sales and Cost of goods.
    void ChooseMeasures(int then)
    {
        // The value of `then` is captured by copy, since the action runs long after this method
        // has returned.
        script.Expect([this, then](const OpenDialog& step) {
            EXPECT_EQ(step.Items(IDC_DATABASE_BOX), Texts{});
            EXPECT_FALSE(step.IsItemEnabled(IDC_NEXT_1));
            step.Click(IDC_ATTACH_1);
            EXPECT_EQ(step.Items(IDC_DATABASE_BOX), Texts{"DEMO"});
            SelectItems(step, IDC_AVAILABLE_MEASURES, {"Sales", "Cost of goods"});
            step.Click(IDC_ADD_MEASURE);
            // Sales was named first in the selection, but the measures arrive in the order of the
            // available list.
            EXPECT_EQ(step.Items(IDC_CHOSEN_MEASURES), (Texts{"Cost of goods", "Sales"}));
            step.Click(then);
        });
        // The file dialog opens inside the click on Attach, while the first action is still
        // running. Its action therefore stands second in the queue, before that of the next step.
        script.Expect([this](const OpenDialog& files) {
            // The common file dialog has its name field in the combo box cmb13 or, in dialogs
            // without one, in the edit field edt1.
            SetDlgItemTextA(files.Handle(), GetDlgItem(files.Handle(), cmb13) ? cmb13 : edt1,
                            client.Server().DemoPath().c_str());
            files.Click(IDOK);
        });
    }

    // Moves Geography from Page to the end of Down and leaves the step by the given button.
    void LayOut(int then)
    {
        script.Expect([then](const OpenDialog& step) {
            const RECT down = BoxArea(step.Handle(), "Down");
            DragTile(FindTile(step.Handle(), "Geography ( 2 )"), {down.left + 2, down.bottom - 2});
            step.Click(then);
        });
    }
};
} // namespace

// Goes forward, back and forward again before it finishes. Moved tiles must outlive Back, a typed
// start cell must not. From B2 the query fills B2:G7: two label columns and four of figures (two
// years by two measures), two heading rows and four rows (two products by two regions).
TEST_F(RunWizard, AttachesChoosesLaysOutAndPlacesAQuery)
{
    ChooseMeasures(IDC_NEXT_1);
    script.Expect([](const OpenDialog& step) {
        const RECT down = BoxArea(step.Handle(), "Down");
        DragTile(FindTile(step.Handle(), "Geography ( 2 )"), {down.left + 2, down.bottom - 2});
        EXPECT_EQ(TileTexts(step.Handle(), "Down"), (Texts{"Product ( 2 )", "Geography ( 2 )"}));
        SaveWindowPicture(step.Handle(), "wizard_step_2");
        step.Click(IDC_NEXT_2);
    });
    script.Expect([](const OpenDialog& step) {
        EXPECT_EQ(step.ItemText(IDC_START_CELL), "A1");
        step.Type(IDC_START_CELL, "D9");
        step.Click(IDC_BACK_3);
    });
    script.Expect([](const OpenDialog& step) {
        EXPECT_EQ(TileTexts(step.Handle(), "Down"), (Texts{"Product ( 2 )", "Geography ( 2 )"}));
        EXPECT_EQ(TileTexts(step.Handle(), "Page"), Texts{});
        step.Click(IDC_NEXT_2);
    });
    script.Expect([](const OpenDialog& step) {
        // What was typed before Back is gone.
        EXPECT_EQ(step.ItemText(IDC_START_CELL), "A1");
        step.Type(IDC_START_CELL, "B2");
        SaveWindowPicture(step.Handle(), "wizard_step_3");
        step.Click(IDOK);
    });
    EXPECT_EQ(fShowDialog(0), 1);

    // A finished query leaves three VNQUERYDOC sheets beside Sheet1; after Cancel, Sheet1 has to
    // be the only one.
    EXPECT_EQ(excel.SheetNames(), (Texts{"(VNQUERYDOC)", "(VNQUERYDOC-2)", "(VNQUERYDOC-3)", "Sheet1"}));
    EXPECT_TRUE(session.IsAttached("DEMO"));
    EXPECT_TRUE(session.changeLog.empty());
    // The figures of the database file, Sales as the first query showed them.
    EXPECT_EQ(excel.Rows("B2:G7"), (Texts{"||Year 1996||Year 1997|", "||Cost of goods|Sales|Cost of goods|Sales",
                                          "Camping equipment|Eastern region|182225.00|294932.50|34627.00|57524.50",
                                          "|Western region|157510.00|259995.00|29135.00|49667.50",
                                          "Sporting goods|Eastern region|105223.00|168212.00|18990.50|30926.00",
                                          "|Western region|122956.00|196556.50|22169.00|36108.50"}));
    excel.Show();
    SaveWindowPicture(excel.WindowHandle(), "wizard_placed_query");
}

TEST_F(RunWizard, CancelAtAnyStepLeavesTheWorkbookAndTheDatabasesAsTheyWere)
{
    // Logged by a macro before the wizard: not the wizard's to undo.
    ASSERT_TRUE(session.AttachDatabase("DEMO", ChangeLogging::NotLogged));
    // Leaves DEMO detached with one entry in the change log, the state in which each round of the
    // loop must find DEMO again.
    ASSERT_TRUE(session.DetachDatabase("DEMO", nullptr, ChangeLogging::Logged, 0));
    ASSERT_EQ(session.changeLog.size(), 1u);
    // Each round cancels one step later: round 1 in the measures, round 2 in the layout, round 3
    // at the start cell. The steps before it are left by Next.
    for (int step = 1; step <= 3; ++step)
    {
        SCOPED_TRACE(step);
        ChooseMeasures(step == 1 ? IDCANCEL : IDC_NEXT_1);
        if (step >= 2)
            LayOut(step == 2 ? IDCANCEL : IDC_NEXT_2);
        if (step == 3)
            script.Expect([](const OpenDialog& dialog) { dialog.Click(IDCANCEL); });
        // The command returns 1 after Cancel as it does after a finished query, so the result does
        // not tell the two apart.
        EXPECT_EQ(fShowDialog(0), 1);
        // The wizard attached DEMO in this round and takes that back. The macro's detachment stays
        // in force, although its log entry is gone.
        EXPECT_FALSE(session.IsAttached("DEMO"));
        EXPECT_TRUE(session.changeLog.empty());
        EXPECT_EQ(excel.SheetNames(), Texts{"Sheet1"});
        EXPECT_EQ(QueryManager()->GetCount(), 0);
        EXPECT_EQ(excel.Rows("A1:C3"), (Texts{"||", "||", "||"}));
    }
}

TEST_F(RunWizard, CancelAfterAFailedCheckLeavesAPlacedQueryWhereItWas)
{
    // OK in the first step finishes the wizard at once, without the other two; the query then
    // stands at A1.
    ChooseMeasures(IDOK);
    ASSERT_EQ(fShowDialog(0), 1);
    CQueryDoc& query = *QueryManager()->GetAt(0);
    const Texts placed = excel.Rows("A1:G8");
    const SheetRange start = query.Layout().StartRef();
    // Another query that takes all but a few of the values that open queries may have.
    CQueryDoc& other = *QueryManager()->GetAt(QueryManager()->Add(DefaultQuery()));
    ASSERT_GT(other.Edges().DimensionCount(), 0);
    // Set after the query has been placed, so that only the second run of the wizard meets the
    // limit.
    SetSelectedCount(other, 0, 2495);

    // Finish from the start cell step, with a new cell, finds too many values and goes back to the layout step.
    script.Expect([](const OpenDialog& step) { step.Click(IDC_NEXT_2); });
    script.Expect([](const OpenDialog& step) {
        step.Type(IDC_START_CELL, "D20");
        step.Click(IDOK);
    });
    // Answers the message about too many values, which comes between the start cell step and the
    // return to the layout step.
    script.Answer(IDOK);
    script.Expect([](const OpenDialog& step) {
        EXPECT_EQ(step.Caption(), "Vantrel Wizard - Step 2 of 3");
        step.Click(IDCANCEL);
    });
    EXPECT_EQ(OpenWizardOn(&query, 2), 1);

    // D20 was typed and OK pressed before the check failed, so Cancel has to bring back the old
    // position as well as close the wizard.
    EXPECT_EQ(query.Layout().StartRef().firstRow, start.firstRow);
    EXPECT_EQ(query.Layout().StartRef().firstColumn, start.firstColumn);
    EXPECT_EQ(query.Layout().TargetText(), "A1");
    // Gives the values back, or the refresh below would meet the same limit. B5, selected next,
    // lies inside the placed area.
    SetSelectedCount(other, 0, 0);
    excel.Select("B5");
    EXPECT_EQ(fRefreshData(), 1);
    EXPECT_EQ(excel.Rows("A1:G8"), placed);
    // Nothing may have been written at the cell that was typed and then given up.
    EXPECT_EQ(excel.Rows("D20:E21"), (Texts{"|", "|"}));
}

TEST_F(RunWizard, FinishWithAStartCellOnAnotherSheetTakesThePlacedQueryOffItsOldSheet)
{
    ChooseMeasures(IDOK);
    ASSERT_EQ(fShowDialog(0), 1);
    CQueryDoc& query = *QueryManager()->GetAt(0);
    const Texts placed = excel.Rows("Sheet1!A1:G8");
    // The placed query also has a control on its sheet, which has to move with the cells.
    ASSERT_FALSE(excel.Book().SheetNamed("Sheet1").controls.empty());
    excel.AddSheet("Sheet2");
    // The user's own figures where the area stands on the first sheet.
    excel.Set("Sheet2!B5", 7);
    // B5 and C6 are addresses inside the old area A1:G8, so clearing that area on the wrong sheet
    // would wipe these two figures.
    excel.Set("Sheet2!C6", 12.5);
    excel.Activate("Sheet1");

    script.Expect([](const OpenDialog& step) { step.Click(IDC_NEXT_2); });
    script.Expect([](const OpenDialog& step) {
        step.Type(IDC_START_CELL, "Sheet2!D20");
        step.Click(IDOK);
    });
    EXPECT_EQ(OpenWizardOn(&query, 2), 1);

    // Eight rows of seven empty cells, each row showing as six separators.
    EXPECT_EQ(excel.Rows("Sheet1!A1:G8"), Texts(8, "||||||"));
    EXPECT_TRUE(excel.Book().SheetNamed("Sheet1").controls.empty());
    EXPECT_EQ(excel.Rows("Sheet2!B5:C6"), (Texts{"7|", "|12.5"}));
    // The same seven columns by eight rows as A1:G8, moved three columns right and nineteen rows
    // down.
    EXPECT_EQ(excel.Rows("Sheet2!D20:J27"), placed);
    EXPECT_EQ(excel.Book().SheetNamed("Sheet2").controls.size(), 1u);
}
