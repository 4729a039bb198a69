/*
 * Attaches databases through a connected client and compares what the server was sent, what the
 * user was shown and what the dictionary then holds. Server answers come from the test server
 * itself or from cells scripted in m_probe for one command. Dialog answers are queued in m_dialogs
 * before the call that opens the dialogs, because that call does not return until they are closed.
 * Taking the sent commands also clears their record, so the order of the expectations inside a
 * test matters.
 */
#include <algorithm>

#include "dataobjs/dialogs/dialog_ids.h"
#include "include/dataobjs/measure.h"
#include "include/dataobjs/server_object.h"
#include "tests/dataobjs/dictionary/dictionary_fixture.h"

namespace
{
class Attaching : public ConnectedDictionary
{
protected:
    // The description is always A test, and the extra lines follow it in the definition. The
    // result is the path under which the server can attach the database.
    std::string AddDatabase(const char* name, const std::string& lines = "")
    {
        return m_client.Server().AddDatabase(name, "database 'A test'\n" + lines);
    }

    // An empty text stands for no current database, so the pointer is used only after the call has
    // succeeded.
    std::string CurrentName()
    {
        IComponent* current = nullptr;
        return m_dictionary->GetCurrentDatabase(&current) ? NameOf(current) : "";
    }
};

TEST_F(Attaching, RecordsWhatTheServerGrantedAndKeepsItAgainstASecondRequest)
{
    const std::string path = AddDatabase("PLAN");
    IComponent* plan = Attach(path.c_str(), ATTACH_READ_ONLY);
    ASSERT_TRUE(plan);
    EXPECT_EQ(CompString(plan, OBJPROP_DESCRIPTION), "A test");
    // Drops the commands of the first attach, so that the check below can prove that the second
    // request sent none.
    m_probe.Reset();

    m_dialogs.Answer(IDOK);
    // Another directory and lower case still lead to PLAN, because the database is matched by its
    // name. The caller gets the component that is already attached, with its read-only access
    // unchanged.
    EXPECT_EQ(Attach("D:\\OTHER\\plan.db", ATTACH_READ_WRITE), plan);
    EXPECT_EQ(TakeSent("VN_DDADDDB"), Texts{});
    EXPECT_EQ(m_dialogs.ShownTexts(), Texts{"The database PLAN was asked for writing, but is attached read-only."});
    EXPECT_EQ((Texts{CompString(plan, DBPROP_PATH), CompString(plan, DBPROP_ATTACHED_PATH),
                     CompString(plan, DBPROP_FILENAME)}),
              (Texts{path, path, "PLAN.DB"}));
    EXPECT_TRUE(CompLong(plan, DBPROP_ATTACHED_READONLY));
    // The second status text names the path that is attached, not the one that was asked for.
    EXPECT_EQ(m_client.Host().TakeStatusTexts(),
              (Texts{"Attached " + path + " read-only", path + " is already attached"}));
}

TEST_F(Attaching, RefusesReservedAndUnknownNames)
{
    EXPECT_FALSE(Attach("vantemp.db"));
    // The reserved name is refused by the client itself, before any command goes out.
    EXPECT_EQ(TakeSent(), Texts{});
    EXPECT_EQ(m_client.Host().TakeShownErrors().at(0).location, 400u);
    EXPECT_FALSE(Attach("NOWHERE"));
    EXPECT_EQ(m_client.Host().TakeShownErrors().at(0).location, 1u);

    // The answer is well formed but holds one group alone: code 6, a count of 1 and the item 0.
    // That is not enough for an attached database.
    m_probe.ScriptItems("VN_DDADDDB", Items(6, 1, 0));
    EXPECT_FALSE(Attach("DEMO"));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(Attaching, TheCurrentDatabaseIsTheLastUsedThatIsListedAndAttached)
{
    AddDatabase("PLAN");
    AddDatabase("HIDDEN");
    IComponent* demo = Attach("DEMO");
    IComponent* plan = Attach("PLAN");
    // An unlisted database is attached last and still does not become current.
    ASSERT_TRUE(Attach("HIDDEN", ATTACH_UNLISTED));
    EXPECT_EQ(CurrentName(), "PLAN");

    IComponent* listObject = nullptr;
    m_dictionary->GetDatabaseList(&listObject);
    const ComPtr<IDatabaseList> list = QueryAs<IDatabaseList>(listObject);
    m_client.Host().Settings().eventHookOn = TRUE;
    EXPECT_TRUE(list->SetCurrent(demo));
    EXPECT_EQ(m_client.Host().TakeObjectEvents().at(0).value, 0);
    short index = 0;
    // Three databases are attached, but number 2 fails and sets the index to -1, which fits the
    // two that are listed.
    EXPECT_TRUE(list->GetIndexOf(1, &index) && index == 1);
    EXPECT_TRUE(!list->GetIndexOf(2, &index) && index == -1);

    EXPECT_TRUE(m_dictionary->DetachDatabase(demo, DETACH_DISCARD, &index));
    // DEMO was used last and stays in the list after its detach, but only an attached database can
    // be current, so PLAN follows it.
    EXPECT_EQ(CurrentName(), "PLAN");
    EXPECT_TRUE(list->RemoveDatabase(plan));
    // Nothing qualifies any more: DEMO is listed but detached, and HIDDEN is attached but
    // unlisted.
    EXPECT_EQ(CurrentName(), "");
    EXPECT_EQ(ChildNames(listObject), (Texts{"DEMO", "HIDDEN"}));
}

TEST_F(Attaching, TheListIsHeardAgainThoughAStoredObjectCannotOpen)
{
    const ComPtr<IComponent> project = CompCreate(CLASSID_PROJECT);
    CompSetObject(m_client.Host().Context(), CTXPROP_CURRENT_OBJECT, project.Get());
    const ComPtr<IComponent> stored = CompCreate(CLASSID_FORMULA, "TWICE");
    CompWriteBool(stored.Get(), SRVPROP_LOADED, true);
    CompSetString(stored.Get(), OBJPROP_DATABASE, "DEMO");
    CompSetString(stored.Get(), FORMPROP_DEFINITION, "SALES * 2");
    ASSERT_TRUE(QueryAs<IFormula>(stored.Get())->StoreInProject());

    IComponent* list = nullptr;
    m_dictionary->GetDatabaseList(&list);
    m_client.Host().Settings().eventHookOn = TRUE;
    // Makes the definition of the stored formula fail while DEMO is being attached. The attach
    // must succeed all the same.
    m_probe.ScriptError("VN_CMSDEFINE", "No room");
    ASSERT_TRUE(Attach("DEMO"));
    EXPECT_NE(m_client.Host().TakeShownErrors(), Errors{});
    // A flag left set after the failure would silence the list for all later changes.
    EXPECT_FALSE(list->GetFlags() & OBJFLAG_NO_EVENTS);
    const std::vector<EventRecord> events = m_client.Host().TakeObjectEvents();
    EXPECT_TRUE(std::ranges::any_of(events, [list](const EventRecord& event) { return event.sender == list; }));
}

TEST_F(Attaching, ADeclinedOrFailedUpgradeAttachesNothing)
{
    AddDatabase("OLD", "property UPGRADE 'CONFIRM'\nproperty BRIDGE 'YES'\ndimension D text 'd'\n");
    // Two questions are asked. A yes followed by a no gives the attach up, and the database
    // already added on the server is removed again.
    m_dialogs.Answer(IDYES).Answer(IDNO);
    EXPECT_FALSE(Attach("OLD"));
    EXPECT_EQ(TakeSent("VN_DDREMOVEDB"), Texts{"call VN_DDREMOVEDB('OLD',FALSE)"});

    m_dialogs.Answer(IDYES).Answer(IDYES);
    // The upgrade itself fails here, so the step after it, VN_BRDBADD, must not be reached.
    m_probe.ScriptError("VN_UPGMAIN", "disk full");
    EXPECT_FALSE(Attach("OLD"));
    EXPECT_EQ(TakeSent("VN_BRDBADD"), Texts{});

    m_dialogs.Answer(IDYES).Answer(IDYES);
    EXPECT_TRUE(Attach("OLD"));
    // The two earlier attempts left nothing attached, so the questions come again and the upgrade
    // is sent once.
    EXPECT_EQ(TakeSent("VN_UPGMAIN"), Texts{"call VN_UPGMAIN('UPGRADE' 'OLD')"});
}

TEST_F(Attaching, AShortGroupNeverBorrowsTheItemsOfTheNext)
{
    // A group is a code, a count and that many items. Group 5 has two items here, so a third would
    // be the 29 that opens the next group. The answer counts as unreadable, and the database is
    // removed on the server.
    m_probe.ScriptItems("VN_DDADDDB", Items(5, 2, "DEMO", "DEMO.DB", 29, 2, 0, 0));
    EXPECT_FALSE(Attach("DEMO", ATTACH_READ_WRITE));
    EXPECT_EQ(TakeErrors().at(0).text, "The answer of the server cannot be read.");
    EXPECT_EQ(TakeSent("VN_DDREMOVEDB").size(), 1u);

    // Group 29 has the single item 0. Reading a second one would yield the 6 of the next group,
    // which is not zero, and the absence of VN_UPGMAIN shows that this does not happen.
    m_probe.ScriptItems("VN_DDADDDB", Items(29, 1, 0, 6, 1, 0));
    IComponent* database = Attach("DEMO", 0);
    EXPECT_EQ(TakeSent("VN_UPGMAIN"), Texts{});
    short result = 0;
    EXPECT_TRUE(m_dictionary->DetachDatabase(database, DETACH_DISCARD, &result));
}

TEST_F(Attaching, ShowsTheServersMessagesAndGivesUpAfterThreePasswords)
{
    const auto refuse = [this] { m_probe.ScriptItems("VN_DDADDDB", Items(21, 0)); };
    // Two message groups come before the refusal, which is code 21 without items. Number 1000
    // brings its own text, while 2105 takes D and Q as arguments.
    m_probe.ScriptItems("VN_DDADDDB", Items(1, 2, 1000, "Locked", 1, 3, 2105, "D", "Q", 21, 0));
    m_dialogs.Answer(IDOK).Answer(IDOK);
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        m_dialogs.Expect([&](const OpenDialog& dialog) {
            // The next refusal is scripted before the click, because the click sends the next
            // attempt.
            refuse();
            dialog.Type(IDC_UPGRADE_ENTRY, "it's");
            dialog.Click(IDOK);
        });
    }
    m_dialogs.Answer(IDOK);
    EXPECT_FALSE(Attach("DEMO", ATTACH_READ_WRITE));

    const Texts shown = m_dialogs.ShownTexts();
    // Two messages, three password dialogs and the final notice make six.
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ((Texts{shown[0], shown[1], shown[5]}),
              (Texts{"Locked", "The database D cannot be detached while Q uses it.",
                     "The database was not attached, because the password was refused three times."}));
    const Texts sent = TakeSent("VN_DDADDDB");
    // The first attempt carries no password and the three others follow from the dialogs. The last
    // one asks for RO although the call wanted RW.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_TRUE(sent[0].starts_with("call VN_DDADDDB('',-\n'DEMO',-\n'DEMO',-\n'RW',")) << sent[0];
    EXPECT_TRUE(sent[3].starts_with("call VN_DDADDDB('',-\n'DEMO',-\n'DEMO',-\n'RO',")) << sent[3];
    EXPECT_TRUE(sent[3].ends_with("/',-\nNA,-\n'it\\'s',-\nFALSE)")) << sent[3];
}

TEST_F(Attaching, TellsAChangedContextOnceAndWarnsOfAnotherPath)
{
    const std::string path = AddDatabase("PLAN");
    CompSetString(m_client.Host().Context(), CTXPROP_CONTEXT_TEXT, "C:\\O'X");
    CompWriteShort(m_client.Host().Context(), CTXPROP_WARN_OTHER_PATH, 1);
    EXPECT_TRUE(Attach(path.c_str()) && Attach("DEMO"));
    // Two databases are attached, but the context text goes out once, with its backslash turned
    // into a slash and its apostrophe escaped.
    EXPECT_EQ(TakeSent("'C:/O\\'X'").size(), 1u);

    m_dialogs.Answer(IDOK);
    EXPECT_TRUE(Attach("D:\\PLAN.DB"));
    EXPECT_EQ(m_dialogs.ShownTexts(), Texts{"A database of this name is already attached from " + path +
                                            ". It is used in place of D:\\PLAN.DB."});
}

TEST_F(Attaching, AListOfAnotherOwnerKeepsItsOrderAndAttachesItsEntries)
{
    AddDatabase("PLAN");
    const ComPtr<IComponent> object = CompCreate(CLASSID_DATABASE_LIST);
    const ComPtr<IDatabaseList> list = QueryAs<IDatabaseList>(object.Get());
    IComponent* entry = nullptr;
    // NO_PATH gets a null path, the others their own name as path. Each new entry goes to the
    // head, so the order becomes NO_PATH, PLAN, DEMO.
    for (const char* name : {"DEMO", "PLAN", "NO_PATH"})
        ASSERT_TRUE(list->AddDatabase(name, name[0] == 'N' ? nullptr : name, nullptr, TRUE, nullptr, &entry));
    // A name that is already listed returns the existing entry, with its old path and its old
    // place.
    EXPECT_TRUE(list->AddDatabase("DEMO", "ELSEWHERE", nullptr, FALSE, nullptr, &entry));
    EXPECT_EQ(CompString(entry, DBPROP_PATH), "DEMO");

    // Rotates first and then reads the head, so the three checks below build on each other: the
    // tail DEMO comes to the head and then goes back.
    const auto headAfter = [&](int rotation) {
        return list->Rotate(rotation) && list->GetCurrent(&entry) ? NameOf(entry) : "";
    };
    EXPECT_EQ(headAfter(0), "NO_PATH");
    EXPECT_EQ(headAfter(ROTATE_TAIL_TO_HEAD), "DEMO");
    EXPECT_EQ(headAfter(ROTATE_HEAD_TO_TAIL), "NO_PATH");

    EXPECT_TRUE(list->AttachAll());
    // An entry without a path is passed over and does not make AttachAll fail.
    EXPECT_TRUE(IsAttached("DEMO") && IsAttached("PLAN") && !IsAttached("NO_PATH"));
    EXPECT_TRUE(list->DetachAll(DETACH_DISCARD));
    // The databases are detached in list order, from head to tail.
    EXPECT_EQ(TakeSent("VN_DDREMOVEDB"),
              (Texts{"call VN_DDREMOVEDB('PLAN',FALSE)", "call VN_DDREMOVEDB('DEMO',FALSE)"}));
}
} // namespace
