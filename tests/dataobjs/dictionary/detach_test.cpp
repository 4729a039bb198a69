/*
 * Detaches databases that have unsaved changes, dependent objects or a script listening, and
 * checks whether the detach happens and what remains in the database. Changes are written through
 * the client's session, and what was saved is read through a separate connection. The mode decides
 * between saving, discarding and asking, and a queued dialog answer stands for the user's choice.
 * Later tests follow objects that name a database: they can hold it, bring it back when loaded, or
 * name one that is not known.
 */
#include "include/dataobjs/server_object.h"
#include "tests/dataobjs/dictionary/dictionary_fixture.h"

namespace
{
class Detaching : public ConnectedDictionary
{
protected:
    // The new value lives only in the client's session until a detach or a close saves it.
    IComponent* AttachAndWrite(int value, int flags = ATTACH_READ_WRITE)
    {
        IComponent* database = Attach("DEMO", flags);
        m_client.Run(CELL + "=" + std::to_string(value));
        return database;
    }

    // Opens a connection of its own and attaches the database afresh, so it sees saved values and
    // not the changes pending in the client's session.
    std::string SavedValue()
    {
        return ServerConnection(m_client.Server().Binding()).Ask("DTB ATTACH DEMO; fetch " + CELL);
    }

    // An object that shows SALES.
    ComPtr<IComponent> NewReport()
    {
        ComPtr<IComponent> report = CompCreate(CLASSID_FOLDER, "Report");
        CompAddChild(report.Get(), Fetch("SALES"));
        return report;
    }

    // Every test writes and reads this one cell, which holds 3150 before anything is saved.
    const std::string CELL = "SALES(TIME 'JAN96' PRODUCT 'TENTS' GEOG 'BOSTON')";
    short m_result = 0;
};

TEST_F(Detaching, KeepsOrDropsTheChangesAsTheModeSays)
{
    // The rows depend on their order, since each starts from what the one before left saved.
    // Discarding 1 leaves 3150, then 2 is saved. The 3 is lost because the access is read-only,
    // the 4 because the answer is no, and the 5 is saved by a yes. A button of 0 means that no
    // dialog is expected.
    const struct
    {
        int value;
        int access;
        WORD mode;
        int button;
        const char* saved;
    } cases[] = {
        {1, ATTACH_READ_WRITE, DETACH_DISCARD, 0, "3150"},
        {2, ATTACH_READ_WRITE, DETACH_SAVE, 0, "2"},
        {3, ATTACH_READ_ONLY, DETACH_SAVE, 0, "2"},
        {4, ATTACH_READ_WRITE, DETACH_ASK | DETACH_SAVE, IDNO, "2"},
        {5, ATTACH_READ_WRITE, DETACH_ASK | DETACH_NO_CANCEL, IDYES, "5"},
    };
    for (const auto& [value, access, mode, button, saved] : cases)
    {
        IComponent* database = AttachAndWrite(value, access);
        // Gives the database a child, so that the count of 0 after the detach proves something.
        ASSERT_TRUE(Fetch("TIME"));
        if (button)
            m_dialogs.Answer(button);
        EXPECT_TRUE(m_dictionary->DetachDatabase(database, mode, &m_result)) << value;
        EXPECT_EQ(SavedValue(), saved) << value;
        EXPECT_FALSE(IsAttached("DEMO"));
        EXPECT_EQ(database->GetCount(ITEM_CHILD), 0);
    }
    // Nothing was written this time, so even DETACH_ASK goes through without a question.
    EXPECT_TRUE(m_dictionary->DetachDatabase(Attach("DEMO", ATTACH_READ_WRITE), DETACH_ASK, &m_result));
}

TEST_F(Detaching, NeverLosesChangesSilently)
{
    IComponent* database = AttachAndWrite(7);
    // The server answers the save with an error group: code 8, two items, message 1000 and its
    // text.
    m_probe.ScriptItems("VN_DDREMOVEDB", Items(8, 2, 1000, "disk full"));
    EXPECT_FALSE(m_dictionary->DetachDatabase(database, DETACH_SAVE, &m_result));
    // The result separates a cancel from other outcomes. That the detach failed is told by the
    // return value.
    EXPECT_EQ(m_result, DETACH_RESULT_DONE);
    EXPECT_TRUE(IsAttached("DEMO"));
    EXPECT_EQ(TakeErrors().at(0).text, "disk full");

    // When the server cannot say whether there are changes, the user is asked as if there were
    // some.
    m_probe.ScriptError("VN_DBCHANGED", "unknown");
    m_dialogs.Answer(IDCANCEL);
    EXPECT_FALSE(m_dictionary->DetachAllDatabases(DETACH_ASK, &m_result));
    EXPECT_EQ(m_result, DETACH_RESULT_CANCELLED);
    EXPECT_TRUE(IsAttached("DEMO"));

    EXPECT_TRUE(m_dictionary->DetachAllDatabases(DETACH_SAVE, &m_result));
    // The change survived one failed and one cancelled detach and is saved by the third attempt.
    EXPECT_EQ(SavedValue(), "7");

    AttachAndWrite(8);
    m_dialogs.Answer(IDYES);
    // Closing the dictionary asks about unsaved changes too, and a yes saves them.
    EXPECT_TRUE(m_client.Host().Dictionary()->Close(0));
    EXPECT_EQ(SavedValue(), "8");
}

TEST_F(Detaching, AnOpenObjectOrAScriptRefusesIt)
{
    IComponent* database = Attach("DEMO");
    const ComPtr<IComponent> report = NewReport();
    // Once it belongs to the application, the report counts as a user of DEMO through its child
    // SALES.
    ASSERT_TRUE(HostAddToApplication(report.Get()));
    m_dialogs.Answer(IDOK);
    EXPECT_FALSE(m_dictionary->DetachDatabase(database, DETACH_DISCARD, &m_result));
    EXPECT_EQ(m_dialogs.ShownTexts(), Texts{"The database DEMO cannot be detached while Report uses it."});
    QueryAs<IDatabase>(database)->InvalidateDependents();
    EXPECT_TRUE(report->GetFlags() & OBJFLAG_INVALIDATED);
    // Removes the first obstacle, so that the next refusal can come only from the script.
    report->Delete(0);

    const ComPtr<IComponent> project = CompCreate(CLASSID_PROJECT);
    m_client.Host().Control().SetEventMask(project.Get(), 1);
    m_client.Host().onScriptEvent = [](IComponent*, DWORD event, IDispatch*, short* veto) {
        *veto = event == EVT_DATABASE_DETACHING;
    };
    EXPECT_FALSE(m_dictionary->DetachDatabase(database, DETACH_DISCARD, &m_result));
    // The record covers both attempts: neither refusal reached the server.
    EXPECT_EQ(TakeSent("VN_DDREMOVEDB"), Texts{});
}

TEST_F(Detaching, AStoredObjectBringsItsDatabaseAndTakesItAway)
{
    const ComPtr<IComponent> project = CompCreate(CLASSID_PROJECT);
    CompSetObject(m_client.Host().Context(), CTXPROP_CURRENT_OBJECT, project.Get());
    IComponent* database = Attach("DEMO");
    const ComPtr<IComponent> report = NewReport();
    IComponent* list = nullptr;
    ASSERT_TRUE(m_dictionary->CreateDatabaseListFor(report.Get(), &list));
    EXPECT_EQ(ChildNames(list), Texts{"DEMO"});
    Bstr names;
    EXPECT_TRUE(m_dictionary->GetDatabaseNamesFor(report.Get(), names.Put()));
    EXPECT_EQ(BstrText(names.Get()), "DEMO");
    const std::string stored = SaveToBytes(report.Get());
    // From here on DEMO can come back only through the stored report.
    ASSERT_TRUE(m_dictionary->DetachDatabase(database, DETACH_DISCARD, &m_result));

    const ComPtr<IComponent> loaded = CompCreate(CLASSID_FOLDER);
    ASSERT_TRUE(LoadFromBytes(loaded.Get(), stored) && HostAddToApplication(loaded.Get()));
    EXPECT_TRUE(IsAttached("DEMO"));

    IComponent* application = nullptr;
    HostGetApplicationObject(&application);
    // With code 1 and the report still open, the event leaves the database attached. Sent again
    // with code 0 after the report is deleted, it takes the database away.
    EventRecord closing{.event = EVENT_TO_HANDLERS | 0x02000008, .sender = application, .code = 1};
    application->HandleEvent(&closing);
    EXPECT_TRUE(IsAttached("DEMO"));
    closing.code = 0;
    loaded->Delete(0);
    application->HandleEvent(&closing);
    EXPECT_FALSE(IsAttached("DEMO"));
}

TEST_F(Detaching, AnObjectOfAnUnknownDatabaseLeavesTheOthersListed)
{
    Attach("DEMO");
    const ComPtr<IComponent> report = CompCreate(CLASSID_FOLDER, "Report");
    const ComPtr<IComponent> lost = CompCreate(CLASSID_MEASURE, "LOST");
    // Marks the measure as loaded by hand, so that reading it does not ask the server for an
    // object that does not exist there.
    CompWriteBool(lost.Get(), SRVPROP_LOADED, true);
    CompSetString(lost.Get(), OBJPROP_DATABASE, "GONE");
    CompAddChild(report.Get(), lost.Get());
    CompAddChild(report.Get(), Fetch("SALES"));
    const Errors unknown{{"The database GONE is in use by an object, but is not known.", 300, 16, 768}};

    IComponent* list = nullptr;
    ASSERT_TRUE(m_dictionary->CreateDatabaseListFor(report.Get(), &list));
    EXPECT_EQ(ChildNames(list), Texts{"DEMO"});
    // Taking the errors empties the stack, so the second query below has to report GONE again by
    // itself. Both queries succeed and still list DEMO.
    EXPECT_EQ(TakeErrors(), unknown);
    Bstr names;
    EXPECT_TRUE(m_dictionary->GetDatabaseNamesFor(report.Get(), names.Put()));
    EXPECT_EQ(BstrText(names.Get()), "DEMO");
    EXPECT_EQ(TakeErrors(), unknown);
    EXPECT_EQ(m_client.Host().TakeShownErrors(), Errors{});
}

// The dictionary's own database is told as the system's locale sorts names, case counting.
TEST_F(Detaching, AnObjectOfTheDictionarysOwnDatabaseIsKnownByItsSortedName)
{
    Attach("DEMO");
    // The byte \337 is the sharp s of the Western code page. The locale sorts it like ss, so
    // Strasse matches, while strasse differs by its first letter's case.
    CompSetString(m_client.Host().Dictionary(), DDPROP_FILE, "Stra\337e");
    const struct
    {
        const char* database;
        bool known;
    } cases[] = {{"Stra\337e", true}, {"Strasse", true}, {"strasse", false}};
    for (const auto& [database, known] : cases)
    {
        const ComPtr<IComponent> report = CompCreate(CLASSID_FOLDER, "Report");
        const ComPtr<IComponent> measure = CompCreate(CLASSID_MEASURE, "M");
        CompWriteBool(measure.Get(), SRVPROP_LOADED, true);
        CompSetString(measure.Get(), OBJPROP_DATABASE, database);
        CompAddChild(report.Get(), measure.Get());
        Bstr names;
        EXPECT_TRUE(m_dictionary->GetDatabaseNamesFor(report.Get(), names.Put())) << database;
        // The query succeeds in all three rows, and only the error at location 300 shows that a
        // database was not known.
        EXPECT_EQ(TakeErrorLocations(), known ? Locations{} : Locations{300}) << database;
    }
}

TEST_F(Detaching, OffersCancelOnlyWhenTheModeAllowsIt)
{
    IComponent* database = AttachAndWrite(1);
    m_dialogs.Answer(IDCANCEL);
    EXPECT_FALSE(m_dictionary->DetachDatabase(database, DETACH_ASK, &m_result));
    // Cancelling leaves the change pending and the server untouched, which is why the next detach
    // asks again.
    EXPECT_EQ(TakeSent("VN_DDREMOVEDB"), Texts{});

    m_dialogs.Expect([](const OpenDialog& dialog) {
        EXPECT_EQ(dialog.Text(), "Do you want to save the changes to the database DEMO?");
        // The button still exists in the dialog but is hidden when the mode forbids a cancel.
        EXPECT_FALSE(IsWindowVisible(dialog.Item(IDCANCEL)));
        dialog.Click(IDNO);
    });
    EXPECT_TRUE(m_dictionary->DetachDatabase(database, DETACH_ASK | DETACH_NO_CANCEL, &m_result));
    EXPECT_EQ(SavedValue(), "3150");
}
} // namespace
