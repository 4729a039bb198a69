/*
 * Works the custom measures dialog and the expression builder that it opens, then checks the
 * outcome in the dialog's lists and by asking the server for a value. Both windows are modal, so a
 * test queues the action for a window before making the call or click that opens it, and the
 * action runs inside that call. Browse does this for the outer dialog and Build for the builder,
 * so their actions nest. Errors shown by the host pile up until taken, and a test that provokes
 * some has to take them before it ends.
 */
#include <algorithm>

#include "dataobjs/dialogs/dialog_ids.h"
#include "tests/dataobjs/dictionary/dictionary_fixture.h"
#include "tests/harness/picture.h"

namespace
{
// Leaves OK to the caller. The builder keeps OK disabled while the description is empty, so a test
// that means to press it has to give one.
void Fill(const OpenDialog& builder, const char* name, const char* description, const char* expression)
{
    builder.Type(IDC_MEASURE_NAME, name);
    builder.Type(IDC_MEASURE_DESCRIPTION, description);
    builder.Type(IDC_FORMULA, expression);
}

// The dimensions arrive on a second line some time after an item is chosen, so messages are pumped
// until a line break appears. This works for a further item because choosing it first puts back a
// text of one line.
void WaitForDimensions(const OpenDialog& builder)
{
    EXPECT_TRUE(PumpUntil([&] { return builder.ItemText(IDC_ITEM_DESCRIPTION).find('\n') != std::string::npos; }));
}

class CustomMeasures : public ConnectedDictionary
{
protected:
    void SetUp() override
    {
        ConnectedDictionary::SetUp();
        ASSERT_TRUE(Attach(m_client.Server().DemoPath().c_str()));
        CompSetObject(m_client.Host().Context(), CTXPROP_CURRENT_OBJECT, CompCreate(CLASSID_PROJECT, "Project").Get());
    }

    // Fails a test that leaves shown errors behind, so each expected error has to be taken in the
    // test itself.
    void TearDown() override { EXPECT_EQ(m_client.Host().TakeShownErrors(), Errors{}); }

    // Opens the dialog, works it and closes it. Answers whether it reported a change.
    bool Browse(const DialogScript::Action& action, bool noDelete = false)
    {
        // The action must leave the dialog open, because Close is pressed here. A failed ASSERT
        // inside the action returns from the action alone, so the dialog is still closed and the
        // modal call can end. Capturing by reference works because the action runs before this
        // function returns.
        m_dialogs.Expect([&](const OpenDialog& dialog) {
            action(dialog);
            dialog.Click(IDC_MEASURES_CLOSE);
        });
        return m_dictionary->ShowCustomMeasures(noDelete, nullptr);
    }

    void Build(const OpenDialog& dialog, int button, const DialogScript::Action& action)
    {
        m_dialogs.Expect([&](const OpenDialog& builder) {
            // Its turn can come before its loop has been idle, which is when Windows shows a dialog.
            ShowWindow(builder.Handle(), SW_SHOW);
            action(builder);
            // The action has to end the builder with OK or Cancel. If an OK was refused, the
            // errors that the host showed explain why the window is still there.
            EXPECT_FALSE(IsWindowVisible(builder.Handle()))
                << "still open: " << testing::PrintToString(m_client.Host().TakeShownErrors());
        });
        // Comes after Expect, because the click opens the modal builder and the queued action runs
        // during it.
        dialog.Click(button);
    }

    void Create(const OpenDialog& dialog, const char* name, const char* description, const char* expression)
    {
        Build(dialog, IDC_MEASURE_NEW, [&](const OpenDialog& builder) {
            Fill(builder, name, description, expression);
            builder.Click(IDOK);
        });
    }

    // Presses OK, answers the message box that follows, and gives its text.
    std::string PressOk(const OpenDialog& builder, int answer)
    {
        // The answer is queued first, since the click does not return while the box is open. Use
        // this just for an OK that raises a box; otherwise the text returned would belong to an
        // earlier one.
        m_dialogs.Answer(answer);
        builder.Click(IDOK);
        return m_dialogs.Shown().back().text;
    }

    // Asks the server for a single cell, in which SALES is 3150. The tests compare leading digits:
    // 6300 for SALES * 2, 9450 for SALES * 3 and 31500 for SALES * 10.
    std::string ValueOf(const std::string& measure)
    {
        return m_client.Run("show " + measure + "(TIME 'JAN96' PRODUCT 'TENTS' GEOG 'BOSTON')");
    }

    // Taking the events also empties the host's list, so a count covers what happened since the
    // last call.
    int ChangeNotices()
    {
        return static_cast<int>(std::ranges::count_if(m_client.Host().TakeObjectEvents(), [](const EventRecord& e) {
            return e.event == EVENT_NOTIFICATION && e.value == EVENTKIND_MEASURES_CHANGED;
        }));
    }
};

TEST_F(CustomMeasures, BrowsingAndCancellingChangeNothing)
{
    const auto browse = [&](const OpenDialog& dialog) {
        ASSERT_EQ(dialog.Items(IDC_DATABASES).size(), 1u);
        EXPECT_TRUE(dialog.Items(IDC_DATABASES)[0].ends_with(" (DEMO)"));
        EXPECT_EQ(dialog.Items(IDC_MEASURES), Texts{});
        EXPECT_FALSE(dialog.IsItemEnabled(IDC_MEASURE_COPY) || dialog.IsItemEnabled(IDC_MEASURE_EDIT));
        EXPECT_FALSE(IsWindowVisible(dialog.Item(IDC_MEASURE_DELETE)));
        Build(dialog, IDC_MEASURE_NEW, [](const OpenDialog& builder) {
            Fill(builder, "TWICE", "", "SALES * 2");
            EXPECT_FALSE(builder.IsItemEnabled(IDOK));
            builder.Click(IDCANCEL);
        });
    };
    EXPECT_FALSE(Browse(browse, true));
    EXPECT_EQ(TakeSent("VN_CMS"), Texts{});
    EXPECT_EQ(ChangeNotices(), 0);
}

TEST_F(CustomMeasures, AreCreatedEditedAndCopiedOnTheServer)
{
    EXPECT_TRUE(Browse([&](const OpenDialog& dialog) {
        Create(dialog, "TWICE", "Twice the sales", "SALES * 2");
        EXPECT_EQ(ValueOf("TWICE").substr(0, 4), "6300");
        EXPECT_EQ(dialog.ItemText(IDC_DIMENSIONS), "Time, Product, Geography");

        Build(dialog, IDC_MEASURE_EDIT, [](const OpenDialog& builder) {
            EXPECT_EQ(builder.ItemText(IDC_MEASURE_NAME), "TWICE");
            builder.Type(IDC_MEASURE_DESCRIPTION, "Sam's triple");
            builder.Type(IDC_FORMULA, "SALES * 3");
            builder.Click(IDOK);
        });
        EXPECT_EQ(dialog.ItemText(IDC_FORMULA), "SALES * 3");

        // Typing a name and a description is enough, as the copy brings along the formula SALES *
        // 3; hence 9450 for AGAIN below. The caption names the source by its description, not by
        // TWICE.
        Build(dialog, IDC_MEASURE_COPY, [](const OpenDialog& builder) {
            EXPECT_EQ(builder.Caption(), "New Custom Measure from 'Sam's triple'");
            builder.Type(IDC_MEASURE_NAME, "again");
            builder.Type(IDC_MEASURE_DESCRIPTION, "The same");
            builder.Click(IDOK);
        });
        EXPECT_EQ(dialog.Items(IDC_MEASURES), (Texts{"TWICE\tSam's triple", "again\tThe same"}));
        EXPECT_EQ(dialog.List(IDC_MEASURES).Selection(), 1);
        SaveWindowPicture(dialog.Handle(), "custom_measures");
    }));
    EXPECT_EQ(ValueOf("AGAIN").substr(0, 4), "9450");
    // Creating, editing and copying in one visit to the dialog give one notice together, not
    // three.
    EXPECT_EQ(ChangeNotices(), 1);
}

TEST_F(CustomMeasures, FollowTheChosenDatabase)
{
    const char* rates = "database ''\ndimension CURRENCY text ''\nvariable RATE decimal 'Rate' CURRENCY\n"
                        "formula HALF decimal 'Half' 'RATE / 2' CURRENCY\nproperty CUSTMEAS 'YES'\n";
    // Attached before the dialog opens, so that it is there to choose. The dialog still starts on
    // DEMO, the name passed to ShowCustomMeasures, and of the two measures in RATES lists the
    // formula HALF but not the variable RATE.
    ASSERT_TRUE(Attach(m_client.Server().AddDatabase("RATES", rates).c_str()));
    m_dialogs.Expect([](const OpenDialog& dialog) {
        EXPECT_EQ(dialog.ItemText(IDC_DATABASES), "Outdoor equipment sales (DEMO)");
        EXPECT_EQ(dialog.Items(IDC_MEASURES), Texts{});
        dialog.Choose(IDC_DATABASES, "RATES");
        EXPECT_EQ(dialog.Items(IDC_MEASURES), Texts{"HALF\tHalf"});
        EXPECT_EQ(dialog.ItemText(IDC_DIMENSIONS), "CURRENCY");
        dialog.Click(IDC_MEASURES_CLOSE);
    });
    EXPECT_FALSE(m_dictionary->ShowCustomMeasures(FALSE, "DEMO"));
}

TEST_F(CustomMeasures, OkWithoutAChangeAsksTheServerNothingAndLeavesTheHostReady)
{
    Browse([&](const OpenDialog& dialog) {
        Create(dialog, "ONE", "One", "SALES");
        Build(dialog, IDC_MEASURE_EDIT, [&](const OpenDialog& builder) {
            // Both logs are emptied just before OK, so what they hold afterwards comes from that
            // click. Of the host calls, the SetIdle pair has to remain, off and then on again.
            TakeSent();
            m_client.Host().TakeCalls();
            builder.Click(IDOK);
            EXPECT_EQ(TakeSent(), Texts{});
            Texts calls = m_client.Host().TakeCalls();
            std::erase_if(calls, [](const std::string& call) { return !call.starts_with("SetIdle"); });
            EXPECT_EQ(calls, (Texts{"SetIdle(0)", "SetIdle(1)"}));
        });
    });
}

TEST_F(CustomMeasures, TheBuilderStaysOpenOnABadNameOrExpressionAndAsksBeforeReplacing)
{
    Browse([&](const OpenDialog& dialog) {
        Create(dialog, "ONE", "One", "SALES");
        Create(dialog, "TWO", "Two", "SALES * 2");
        Build(dialog, IDC_MEASURE_NEW, [&](const OpenDialog& builder) {
            // The first name has 17 characters, one more than allowed. Each case fills in all the
            // fields again and expects the builder to stay open behind the message box.
            const std::pair<const char*, const char*> cases[] = {
                {"SEVENTEEN_LETTERS", "at most 16"}, {"1ST", "begin with a digit"}, {"A-B", "contain \"-\""}};
            for (const auto& [name, message] : cases)
            {
                Fill(builder, name, "One", "SALES * 10");
                EXPECT_NE(PressOk(builder, IDOK).find(message), std::string::npos) << name;
            }
            Fill(builder, "BAD", "Bad", "SALES +* ");
            builder.Click(IDOK);
            EXPECT_NE(m_client.Host().TakeShownErrors(), Errors{});

            // The name is taken, so OK asks first. After No the server still gives 3150 and the
            // builder stays open; after Yes the same entries replace ONE, which then gives 31500
            // without a second line in the list.
            Fill(builder, "ONE", "One", "SALES * 10");
            EXPECT_NE(PressOk(builder, IDNO).find("named ONE"), std::string::npos);
            EXPECT_EQ(ValueOf("ONE").substr(0, 4), "3150");
            PressOk(builder, IDYES);
        });
        EXPECT_EQ(dialog.Items(IDC_MEASURES), (Texts{"ONE\tOne", "TWO\tTwo"}));
    });
    EXPECT_EQ(ValueOf("ONE").substr(0, 5), "31500");
    EXPECT_EQ(ValueOf("TWO").substr(0, 4), "6300");
}

TEST_F(CustomMeasures, TheBuilderInsertsFunctionsAndObjectsAndShowsDimensionsAMomentLater)
{
    Browse([&](const OpenDialog& dialog) {
        Build(dialog, IDC_MEASURE_NEW, [](const OpenDialog& builder) {
            builder.Choose(IDC_CATEGORIES, "--- Operators ---");
            EXPECT_EQ(builder.Items(IDC_ITEMS), (Texts{"+", "-", "*", "/"}));
            builder.Choose(IDC_CATEGORIES, "All functions");
            EXPECT_LT(builder.List(IDC_ITEMS).Find("+"), 0);
            builder.Choose(IDC_ITEMS, "LAG");
            builder.Click(IDC_INSERT);
            EXPECT_EQ(builder.ItemText(IDC_FORMULA), "LAG( expression , number , dimension ) ");

            builder.Choose(IDC_CATEGORIES, "Measures");
            // The first placeholder is left selected after the insertion, so the double-click puts
            // PRICE in the place of "expression" and leaves "number" and "dimension" standing.
            builder.DoubleClick(IDC_ITEMS, "PRICE\tList price");
            EXPECT_EQ(builder.ItemText(IDC_FORMULA), "LAG( PRICE , number , dimension ) ");
            EXPECT_EQ(builder.ItemText(IDC_ITEM_DESCRIPTION), "PRICE  -  List price");
            WaitForDimensions(builder);
            EXPECT_EQ(builder.ItemText(IDC_ITEM_DESCRIPTION), "PRICE  -  List price\r\nDimensions: Time, Product");
            SaveWindowPicture(builder.Handle(), "expression_builder");

            builder.Choose(IDC_CATEGORIES, "Dimensions");
            WaitForDimensions(builder);
            EXPECT_EQ(builder.ItemText(IDC_ITEM_DESCRIPTION), "TIME  -  Time\r\nDimensions: Time");
            builder.Click(IDCANCEL);
        });
    });
}

TEST_F(CustomMeasures, DeletingAsksFirstAndSurvivesBrowsingInTheBuilder)
{
    Browse([&](const OpenDialog& dialog) {
        Create(dialog, "ONE", "One", "SALES");
        Create(dialog, "TWO", "Two", "SALES * 2");
    });
    // As in a later session, in which the client has no copy of the measures.
    short result = 0;
    ASSERT_TRUE(m_dictionary->DetachAllDatabases(DETACH_DISCARD, &result));
    ASSERT_TRUE(Attach(m_client.Server().DemoPath().c_str()));

    EXPECT_TRUE(Browse([&](const OpenDialog& dialog) {
        dialog.Choose(IDC_MEASURES, "TWO\tTwo");
        Build(dialog, IDC_MEASURE_EDIT, [](const OpenDialog& builder) {
            WaitForDimensions(builder);
            builder.Click(IDCANCEL);
        });
        // One answer for each of the four clicks on Delete. No sends nothing. The first Yes meets
        // the scripted refusal, so both measures stay. The second removes TWO and moves the
        // selection to ONE, whose formula appears. The third removes ONE and leaves nothing to
        // delete, which disables the button.
        m_dialogs.Answer(IDNO).Answer(IDYES).Answer(IDYES).Answer(IDYES);
        dialog.Click(IDC_MEASURE_DELETE);
        EXPECT_EQ(TakeSent("VN_CMSDELETE"), Texts{});

        m_probe.ScriptError("VN_CMSDELETE", "Refused.");
        dialog.Click(IDC_MEASURE_DELETE);
        EXPECT_NE(m_client.Host().TakeShownErrors(), Errors{});
        EXPECT_EQ(dialog.Items(IDC_MEASURES).size(), 2u);

        dialog.Click(IDC_MEASURE_DELETE);
        EXPECT_EQ(dialog.Items(IDC_MEASURES), Texts{"ONE\tOne"});
        EXPECT_EQ(dialog.ItemText(IDC_FORMULA), "SALES");
        dialog.Click(IDC_MEASURE_DELETE);
        EXPECT_FALSE(dialog.IsItemEnabled(IDC_MEASURE_DELETE));
    }));
}

TEST_F(CustomMeasures, ADeleteThatTheServerCannotConfirmIsAFailure)
{
    Browse([&](const OpenDialog& dialog) { Create(dialog, "ONE", "One", "SALES"); });
    // A second visit, so that its result reflects the failed delete and not the creation. With
    // VN_DBGETITER refused as well, the dialog ends with its own message as the last error shown.
    EXPECT_FALSE(Browse([&](const OpenDialog& dialog) {
        m_probe.ScriptError("VN_CMSDELETE", "Refused.");
        m_probe.ScriptError("VN_DBGETITER", "Refused.");
        m_dialogs.Answer(IDYES);
        dialog.Click(IDC_MEASURE_DELETE);
        const Errors shown = m_client.Host().TakeShownErrors();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().text, "The custom measure cannot be deleted.");
    }));
}

TEST_F(CustomMeasures, AnExpressionOfSeveralLinesSurvivesEditing)
{
    Browse([&](const OpenDialog& dialog) {
        // An edit control separates lines with \r\n. Changing just the description must bring the
        // formula back with the same break.
        Create(dialog, "LESS", "Less", "SALES -\r\n150");
        Build(dialog, IDC_MEASURE_EDIT, [](const OpenDialog& builder) {
            builder.Type(IDC_MEASURE_DESCRIPTION, "A little less");
            builder.Click(IDOK);
        });
        EXPECT_EQ(dialog.ItemText(IDC_FORMULA), "SALES -\r\n150");
    });
}

TEST_F(CustomMeasures, ADatabaseOfTheContextHidesStatusFunctionsAndAsksAboutThem)
{
    // Both properties have to be set before the dialog opens, since they decide which functions
    // the builder offers. STATLEN is missing from the list but can still be typed, even in small
    // letters; OK then asks about it, and No keeps the builder open.
    CompWriteShort(m_client.SessionObject(), SESSPROP_ACCESS_KIND, ACCESS_KIND_WORKSPACE);
    CompSetString(m_client.SessionObject(), SESSPROP_GATEWAY_1, "DEMO.DB");
    Browse([&](const OpenDialog& dialog) {
        Build(dialog, IDC_MEASURE_NEW, [&](const OpenDialog& builder) {
            builder.Choose(IDC_CATEGORIES, "Text");
            EXPECT_EQ(builder.Items(IDC_ITEMS), (Texts{"INLIST", "NUMLINES"}));
            Fill(builder, "SHARE", "Share", "SALES / statlen(TIME)");
            EXPECT_NE(PressOk(builder, IDNO).find("uses STATLEN,"), std::string::npos);
            builder.Click(IDCANCEL);
        });
    });
    EXPECT_EQ(TakeSent("VN_CMS"), Texts{});
}
} // namespace
