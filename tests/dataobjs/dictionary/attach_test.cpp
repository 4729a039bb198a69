#include "tests/dataobjs/dictionary/dictionary_fixture.h"

namespace
{
class Attaching : public ConnectedDictionary
{
protected:
    std::string AddDatabase(const char* name, const std::string& lines = "")
    {
        return m_client.Server().AddDatabase(name, "database 'A test'\n" + lines);
    }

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
    m_probe.Reset();

    m_dialogs.Answer(IDOK);
    EXPECT_EQ(Attach("D:\\OTHER\\plan.db", ATTACH_READ_WRITE), plan);
    EXPECT_EQ(TakeSent("VN_DDADDDB"), Texts{});
    EXPECT_EQ(m_dialogs.ShownTexts(), Texts{"The database PLAN was asked for writing, but is attached read-only."});
    EXPECT_EQ((Texts{CompString(plan, DBPROP_PATH), CompString(plan, DBPROP_ATTACHED_PATH),
                     CompString(plan, DBPROP_FILENAME)}),
              (Texts{path, path, "PLAN.DB"}));
    EXPECT_TRUE(CompLong(plan, DBPROP_ATTACHED_READONLY));
    EXPECT_EQ(m_client.Host().TakeStatusTexts(),
              (Texts{"Attached " + path + " read-only", path + " is already attached"}));
}

TEST_F(Attaching, RefusesReservedAndUnknownNames)
{
    EXPECT_FALSE(Attach("vantemp.db"));
    EXPECT_EQ(TakeSent(), Texts{});
    EXPECT_EQ(m_client.Host().TakeShownErrors().at(0).location, 400u);
    EXPECT_FALSE(Attach("NOWHERE"));
    EXPECT_EQ(m_client.Host().TakeShownErrors().at(0).location, 1u);

    m_probe.ScriptItems("VN_DDADDDB", {L(6), L(1), L(0)});
    EXPECT_FALSE(Attach("DEMO"));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(Attaching, TheCurrentDatabaseIsTheLastUsedThatIsListedAndAttached)
{
    AddDatabase("PLAN");
    AddDatabase("HIDDEN");
    IComponent* demo = Attach("DEMO");
    IComponent* plan = Attach("PLAN");
    ASSERT_TRUE(Attach("HIDDEN", ATTACH_UNLISTED));
    EXPECT_EQ(CurrentName(), "PLAN");

    IComponent* listObject = nullptr;
    m_dictionary->GetDatabaseList(&listObject);
    const ComPtr<IDatabaseList> list = QueryAs<IDatabaseList>(listObject);
    m_client.Host().Settings().eventHookOn = TRUE;
    EXPECT_TRUE(list->SetCurrent(demo));
    EXPECT_EQ(m_client.Host().TakeObjectEvents().at(0).value, 0);
    short index = 0;
    EXPECT_TRUE(list->GetIndexOf(1, &index) && index == 1);
    EXPECT_TRUE(!list->GetIndexOf(2, &index) && index == -1);

    EXPECT_TRUE(m_dictionary->DetachDatabase(demo, DETACH_DISCARD, &index));
    EXPECT_EQ(CurrentName(), "PLAN");
    EXPECT_TRUE(list->RemoveDatabase(plan));
    EXPECT_EQ(CurrentName(), "");
    EXPECT_EQ(ChildNames(listObject), (Texts{"DEMO", "HIDDEN"}));
}

TEST_F(Attaching, ADeclinedOrFailedUpgradeAttachesNothing)
{
    AddDatabase("OLD", "property UPGRADE 'CONFIRM'\nproperty BRIDGE 'YES'\ndimension D text 'd'\n");
    m_dialogs.Answer(IDYES).Answer(IDNO);
    EXPECT_FALSE(Attach("OLD"));
    EXPECT_EQ(TakeSent("VN_DDREMOVEDB"), Texts{"call VN_DDREMOVEDB('OLD',FALSE)"});

    m_dialogs.Answer(IDYES).Answer(IDYES);
    m_probe.ScriptError("VN_UPGMAIN", "disk full");
    EXPECT_FALSE(Attach("OLD"));
    EXPECT_EQ(TakeSent("VN_BRDBADD"), Texts{});

    m_dialogs.Answer(IDYES).Answer(IDYES);
    EXPECT_TRUE(Attach("OLD"));
    EXPECT_EQ(TakeSent("VN_UPGMAIN"), Texts{"call VN_UPGMAIN('UPGRADE' 'OLD')"});
}
} // namespace
