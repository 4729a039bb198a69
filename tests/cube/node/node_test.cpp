// Edge nodes on their own, without a cube, against the server's DEMO database.

#include "include/cube/edge_node.h"

#include <algorithm>
#include <set>

#include "include/dataobjs/dimension.h"
#include "include/dataobjs/selection.h"
#include "standins/vngrid/vngrid.h"
#include "standins/vnmodel/vnmodel.h"
#include "support/text.h"
#include "tests/dataobjs/demo/demo_objects.h"
#include "tests/harness/imports.h"

namespace
{
// Gives the value names of an index list with blanks between them, "EAST WEST". A handle that is
// no index list, 0 included, reads "(no list)", which keeps a missing object apart from an empty
// one.
std::string NamesIn(DM_HANDLE list)
{
    if (!DM_IsIndexList(list))
        return "(no list)";
    const dm::OwnedHandle names(DM_DimElGetNames(0, list, DM_TaskLookup()));
    char buffer[1000] = "";
    DM_TextExtractStr(names.Get(), 0, -1, buffer, sizeof buffer);
    std::string text = buffer;
    std::ranges::replace(text, '\n', ' ');
    return text;
}

struct TestNode
{
    // `object` is declared before `node` and so is initialised first. The interface must be asked
    // of the member, because `made` has already been moved from.
    explicit TestNode(ComPtr<IComponent> made) : object(std::move(made)), node(QueryAs<IEdgeNode>(object.Get())) {}

    explicit TestNode(const char* dimension) : TestNode(CompCreate(CLASSID_EDGE_NODE))
    {
        EXPECT_TRUE(node->SetDimensionByName(dimension));
    }

    IEdgeNode* operator->() const { return node.Get(); }
    std::string Values() const { return NamesIn(node->GetSelList()); }

    bool Drill(const char* value, short depth, short mode) const
    {
        // Drill takes the address of the value, so it needs a variable that lives through the
        // call.
        Variant name = Variant::Text(value);
        return node->Drill(&name, depth, mode, nullptr, nullptr);
    }

    // "failed", "too long", or the values afterwards.
    std::string Step(const std::string& script, bool replace = false, bool counted = false,
                     bool mayCollapse = true) const
    {
        // The call can succeed and still refuse the step, which it tells only through this flag.
        // That is why the flag is looked at after the result and has a text of its own.
        BOOL tooLong = FALSE;
        BOOL fresh = FALSE;
        if (!node->ApplySelectionScript(script.c_str(), "step", replace, counted, mayCollapse, FALSE, &tooLong, &fresh))
            return "failed";
        return tooLong ? "too long" : Values();
    }

    // Clone returns a reference that the caller owns. Adopt takes it over without adding another,
    // so the clone ends with the last TestNode that holds it.
    TestNode Clone() const { return TestNode(ComPtr<IComponent>::Adopt(node->Clone(nullptr))); }

    ComPtr<IComponent> object;
    ComPtr<IEdgeNode> node;
};

// Starts each test with a GEOG node whose script selects EAST and WEST. Tests change the node and
// then compare three views of it: its own values, the object that the server holds under its name,
// and the commands that were sent.
class EdgeNode : public DemoObjects
{
protected:
    // What the server's object of that name holds.
    std::string OnServer(const std::string& name)
    {
        // GEOG is emptied first, so whatever the list holds afterwards comes from the named
        // context alone. The selection is a temporary one, which leaves the node under test as it
        // was.
        const std::string script = "limit GEOG to null\ncontext '" + name + "' apply";
        const dm::OwnedHandle text(DM_TextCreate(script.c_str(), 0, DM_TaskLookup()));
        const dm::OwnedHandle selection(
            DM_SelCreate(DM_IndexListGetDim(geog->GetSelList()), 0, 0, text.Get(), 0, 0, DM_TaskLookup()));
        const dm::OwnedHandle list(DM_SelEvaluate(selection.Get(), 0, 0, DM_TaskLookup()));
        // Asking for a context that is gone is a normal use of this helper. Its errors are dropped
        // here so that they don't turn up in the test's next check of errors.
        TakeErrors();
        return NamesIn(list.Get());
    }

    // Matches any part of a sent text, so the expected command need not be the whole of what went
    // out.
    bool WasSent(const std::string& command) const
    {
        return std::ranges::any_of(probe.Sent(),
                                   [&](const std::string& sent) { return sent.find(command) != sent.npos; });
    }

    // The sum over these classes means nothing by itself. It serves to compare two moments, where
    // a difference shows objects left behind.
    static LONG CountObjects()
    {
        LONG count = 0;
        for (const int objClass : {DMCLASS_TEXTLINE, DMCLASS_HANDLELIST, DMCLASS_EXTERNAL5, DMCLASS_SELECTION})
            count += DM_ClassGetCount(DM_TaskLookup(), objClass, 0, 0);
        return count;
    }

    void SetUp() override { ASSERT_TRUE(geog->SetSelectionScript("limit GEOG to 'EAST', 'WEST'")); }

    TestNode geog{"GEOG"};
};

// The selector's language library, as it answers when it cannot be loaded: a number below 32.
HINSTANCE WINAPI NoLanguageLibrary(const char*)
{
    return reinterpret_cast<HINSTANCE>(2);
}

TEST_F(EdgeNode, TakesItsTextsFromTheDimensionAndFollowsItsSelectionObject)
{
    EXPECT_STREQ(geog->GetName(), "GEOG");
    // The name is GEOG but is asked for as "geog": names match whatever their case.
    EXPECT_TRUE(geog->HasName("geog") && geog->HasLimit(TRUE));
    EXPECT_EQ(CompString(geog.object.Get(), NODEPROP_ATTRIBUTE_VARS), "GEOG.LABEL\nGEOG.DRILL");
    EXPECT_EQ(geog.Values(), "EAST WEST");
    EXPECT_EQ(geog->GetSelCount(), 2);
    EXPECT_EQ(OnServer(geog->GetSelName()), "EAST WEST");

    // The script set between the two LockSelection calls must not reach the node, which still
    // reads EAST WEST afterwards.
    geog->LockSelection(FALSE, FALSE);
    geog->SetSelectionScript("limit GEOG to 'BOSTON'");
    geog->LockSelection(TRUE, TRUE);
    EXPECT_EQ(geog.Values(), "EAST WEST");

    // A script that fails leaves no values behind that would pass for its result.
    geog->SetSelectionScript("limit GEOG to 'NOWHERE'");
    EXPECT_EQ(geog->GetSelList(), 0u);
    EXPECT_FALSE(geog->SetDefaultUniverse());
    EXPECT_EQ(LastErrors(3), (Locations{1551, 806, 355}));

    EXPECT_FALSE(geog->SetDimensionByName("NOWHERE"));
    EXPECT_EQ(LastErrors(1), Locations{351});
}

TEST_F(EdgeNode, RefusesTheSelectionOfAnotherDimensionAndIsNamedByItsFirst)
{
    const TestNode time("TIME");
    EXPECT_FALSE(geog->SetSelectionObject(time->GetSelectionObject()));
    EXPECT_EQ(TakeErrorLocations(), (Locations{503, 450}));

    // This node never gets a dimension by name. It takes GEOG from the first selection object it
    // is given, whereas `geog` above already had a dimension and refused the one of TIME.
    const TestNode nameless(CompCreate(CLASSID_EDGE_NODE));
    ASSERT_TRUE(nameless->SetSelectionObject(geog->GetSelectionObject()));
    EXPECT_STREQ(nameless->GetName(), "GEOG");
    EXPECT_EQ(nameless.Values(), "EAST WEST");
}

TEST_F(EdgeNode, DrillsDownAndUpAndKeepsAScriptThatGivesTheSameValues)
{
    ASSERT_TRUE(geog.Drill("EAST", 1, DRILL_ADD));
    EXPECT_TRUE(WasSent("CALL VN_SLLIMIT('GEOG', 'VIEWDRILL', 'STANDARD', 'EAST', '1', 'ADD', '1', 'N')"));
    EXPECT_EQ(geog.Values(), "EAST BOSTON ATLANTA WEST");
    EXPECT_EQ(geog->GetEvalStatus(), EVAL_STATUS_ON_SERVER);
    EXPECT_TRUE(geog->GetState() & STATE_DEFINITION_DIRTY);

    // Evaluating again from the script gives the same four values, so the drill was recorded as a
    // step and did not merely change the list at hand.
    ASSERT_TRUE(geog->ResetEvaluation() && geog->SetDefaultUniverse());
    EXPECT_EQ(geog.Values(), "EAST BOSTON ATLANTA WEST");
    ASSERT_TRUE(geog.Drill("EAST", 1, DRILL_REMOVE));
    EXPECT_EQ(geog.Values(), "EAST WEST");
    // DRILL_SELECT replaces the script: the steps of the two earlier drills are gone and one
    // command remains. The constant for the lowest level goes to the server as '9999'.
    ASSERT_TRUE(geog.Drill("WEST", DRILL_TO_LOWEST_LEVEL, DRILL_SELECT));
    EXPECT_STREQ(geog->GetSelectionScript(),
                 "CALL VN_SLLIMIT('GEOG', 'VIEWDRILL', 'STANDARD', 'WEST', '9999', 'SELECT', '2', 'N')");

    // A number does not name a value of the dimension, so the drill is refused.
    Variant none = Variant::Long(0);
    EXPECT_FALSE(geog->Drill(&none, 1, DRILL_ADD, nullptr, nullptr));
    EXPECT_EQ(TakeErrorLocations(), Locations{4206});
    EXPECT_FALSE(geog.Drill("EAST", -1, DRILL_ADD));
    EXPECT_EQ(TakeErrorLocations(), (Locations{1955, 4207}));

    const TestNode product("PRODUCT");
    product->SetSelectionScript("limit PRODUCT to 'KID\\'S PACKS'");
    // A negative depth goes up, from KID'S PACKS to CAMPING.
    ASSERT_TRUE(product.Drill("KID'S PACKS", -1, DRILL_SELECT));
    EXPECT_TRUE(product.Values().starts_with("CAMPING")) << product.Values();
}

TEST_F(EdgeNode, CollapsesItsStepsIntoAListOfValues)
{
    ASSERT_TRUE(geog->SetDefaultUniverse());
    // The first line and these 19 steps make 20 lines. Adding DENVER again changes no values but
    // still counts as a step. The next counted step reaches the limit, and the whole script is
    // replaced by one line that lists the values, with the step count back at 0.
    for (int step = 1; step < 20; ++step)
        ASSERT_EQ(geog.Step("limit GEOG add 'DENVER'", false, true), "EAST WEST DENVER");
    EXPECT_EQ(Split(geog->GetSelectionScript(), '\n').size(), 20u);
    EXPECT_EQ(geog.Step("limit GEOG remove 'WEST'", false, true), "EAST DENVER");
    EXPECT_EQ(Split(geog->GetSelectionScript(), '\n').size(), 1u);
    EXPECT_EQ(CompLong(geog.object.Get(), NODEPROP_STEP_COUNT), 0);
    // The single line must give the same values by itself, without the steps it replaced.
    ASSERT_TRUE(geog->ResetEvaluation() && geog->SetDefaultUniverse());
    EXPECT_EQ(geog.Values(), "EAST DENVER");

    // The step has 23 + 31960 = 31983 characters. That is less than the 32001 refused below even
    // as a replacement, but together with the script so far it is too much.
    const std::string longStep = "limit GEOG add 'BOSTON'" + std::string(31960, ' ');
    probe.Reset();
    EXPECT_EQ(geog.Step(longStep, false, false, false), "too long");
    EXPECT_EQ(geog.Step(std::string(32001, ' '), true), "too long");
    // Both refusals are decided from the lengths alone, before anything goes to the server.
    EXPECT_EQ(probe.RoundTrips(), 0);
    // The same step is accepted once collapsing is allowed, because the script is then rewritten
    // as a short list of the resulting values.
    EXPECT_EQ(geog.Step(longStep), "EAST DENVER BOSTON");
    EXPECT_LT(strlen(geog->GetSelectionScript()), 100u);

    // With 31999 characters already there, the text of the next step no longer fits. The
    // description is cut and ends in a line of dots instead.
    CompSetString(geog->GetSelectionObject(), SELPROP_BASE_TEXT, std::string(31999, 'x'));
    geog.Step("limit GEOG add 'WEST'");
    EXPECT_EQ(geog->GetSelectionTextC(), std::string(31999, 'x') + "\r\n...");
}

TEST_F(EdgeNode, SortsForOneStepAndLeavesTheStepsAlone)
{
    IComponent* object = geog->GetSelectionObject();
    ASSERT_TRUE(geog->SetDefaultUniverse());
    ASSERT_TRUE(CompWriteShort(object, SELPROP_SORT_DIRECTION, SORT_DESCENDING));
    BOOL tooLong = FALSE;
    BOOL fresh = FALSE;
    // Without a script the call only carries out the sort asked for on the selection object. The
    // values turn round, but no step is recorded.
    ASSERT_TRUE(geog->ApplySelectionScript(nullptr, "sorted", FALSE, FALSE, TRUE, FALSE, &tooLong, &fresh));
    EXPECT_EQ(geog.Values(), "WEST EAST");
    EXPECT_STREQ(geog->GetSelectionScript(), "limit GEOG to 'EAST', 'WEST'");
    EXPECT_TRUE(CompLong(object, SELPROP_SORT_REQUEST));

    // A sort lasts until the next step, which starts again from the steps so far.
    EXPECT_EQ(geog.Step("limit GEOG remove 'DENVER'"), "EAST WEST");
    EXPECT_FALSE(CompLong(object, SELPROP_SORT_REQUEST));
    EXPECT_STREQ(geog->GetSelectionScript(), "limit GEOG to 'EAST', 'WEST'\nlimit GEOG remove 'DENVER'");
    // Replacing needs a script to put in place of the old one, so a null script fails here.
    EXPECT_FALSE(geog->ApplySelectionScript(nullptr, "sorted", TRUE, FALSE, TRUE, FALSE, &tooLong, &fresh));
    EXPECT_EQ(TakeErrorLocations(), Locations{852});
}

TEST_F(EdgeNode, ClonesAndCopiesLeaveTheOriginalAloneAndLeakNothing)
{
    ASSERT_TRUE(geog->SetDefaultUniverse());
    const std::string name = geog->GetSelName();
    LONG afterFirst = 0;
    // The first round sets the count to compare with, so objects made once and then kept are not
    // taken for a leak. Nine more rounds must add nothing.
    for (int round = 0; round < 10; ++round)
    {
        std::string cloneName;
        {
            const TestNode clone = geog.Clone();
            ComPtr<IComponent> copied;
            DWORD flags = CREATE_NAMED;
            ASSERT_TRUE(geog.object->Copy(&flags, copied.Put()));
            const TestNode copy(copied);
            EXPECT_EQ(OnServer(copy->GetSelName()), "EAST WEST");

            ASSERT_TRUE(clone.Drill("WEST", 1, DRILL_ADD) && copy.Drill("EAST", 1, DRILL_ADD));
            EXPECT_EQ(clone.Values(), "EAST WEST DENVER SEATTLE");
            EXPECT_EQ(copy.Values(), "EAST BOSTON ATLANTA WEST");
            // The name is copied into a string while the clone lives, as it is needed after the
            // clone has gone.
            cloneName = clone->GetSelName();
        }
        // The end of the block released the clone, and its server object must have gone with it.
        // The original's object must still hold its own two values.
        EXPECT_EQ(OnServer(cloneName), "(no list)");
        EXPECT_EQ(OnServer(name), "EAST WEST");
        EXPECT_EQ(geog.Values(), "EAST WEST");
        if (round == 0)
            afterFirst = CountObjects();
    }
    EXPECT_EQ(CountObjects(), afterFirst);
}

TEST_F(EdgeNode, TakesAChangedSelectionBackFromItsClone)
{
    ASSERT_TRUE(geog->SetDefaultUniverse());
    const std::string oldName = geog->GetSelName();
    {
        const TestNode clone = geog.Clone();
        ASSERT_TRUE(clone.Drill("WEST", 1, DRILL_ADD));
        // The clone ends right after the copy, so the checks below also show that the node does
        // not depend on it. The node's former server object is destroyed, and the new values are
        // found under the name it has now.
        ASSERT_TRUE(geog->CopySelection(clone.node.Get(), FALSE));
    }
    EXPECT_EQ(geog.Values(), "EAST WEST DENVER SEATTLE");
    EXPECT_EQ(NamesIn(DM_SelGetDef(geog->GetSelection())), geog.Values());
    EXPECT_EQ(geog->GetSelCount(), 4);
    EXPECT_EQ(OnServer(geog->GetSelName()), geog.Values());
    EXPECT_EQ(OnServer(oldName), "(no list)");
    ASSERT_TRUE(geog->ResetEvaluation() && geog->SetDefaultUniverse());
    EXPECT_EQ(geog.Values(), "EAST WEST DENVER SEATTLE");
}

TEST_F(EdgeNode, NeverRepeatsTheServerNameOfALiveNode)
{
    // Each reset frees the handle that the node's name was made from.
    std::vector<TestNode> nodes;
    std::set<std::string> names;
    for (int count = 0; count < 8; ++count)
    {
        // A set keeps equal names once, so its size matches the number of nodes only when no name
        // was repeated. The vector keeps all nodes alive until then.
        names.insert(nodes.emplace_back("GEOG")->GetSelName());
        nodes.back()->ResetEvaluation();
    }
    EXPECT_EQ(names.size(), nodes.size());
}

TEST_F(EdgeNode, SendsTheCommandOfEachKindOfLimit)
{
    // Taken before the loop, because the command for the ancestors must carry this very name.
    const std::string selection = geog->GetSelName();
    const std::tuple<short, const char*, std::string> cases[] = {
        {LIMIT_KIND_ROOT, "STANDARD", "CALL VN_SLLIMIT('GEOG','ROOT','STANDARD')"},
        {LIMIT_KIND_DEFAULT, "STANDARD", "CALL VN_SELEVALUATE('GEOG', 'NA', 'STANDARD', 300)"},
        {LIMIT_KIND_ANCESTORS, "STANDARD", "CALL VN_SLLIMIT('GEOG', 'ADDANCESTORS','STANDARD', '" + selection + "')"},
        {LIMIT_KIND_ROOT, "", "CALL VN_SLLIMIT('GEOG', 'ALL', 'SELECT','NONE', 'YES')"},
    };
    for (const auto& [kind, hierarchy, command] : cases)
    {
        ASSERT_TRUE(geog->CreateLimitSelection(kind, hierarchy));
        EXPECT_TRUE(DM_IsIndexList(geog->GetVisList())) << command;
        EXPECT_TRUE(WasSent(command)) << command;
    }
    // The last case asked for LIMIT_KIND_ROOT, but the node reports the kind that it really used.
    // That limit makes all 8 values visible, while the selection stays as it was.
    EXPECT_EQ(geog->GetLimitKind(), LIMIT_KIND_ALL);
    EXPECT_EQ(geog->GetVisCount(), 8);
    EXPECT_TRUE(geog.Drill("EAST", 1, DRILL_ADD));
    EXPECT_EQ(geog.Values(), "EAST WEST");
}

TEST_F(EdgeNode, KeepsAndChecksItsFormatList)
{
    // Reads the property anew at each call, so every check sees the list as it is then.
    const auto list = [&] { return CompString(geog.object.Get(), NODEPROP_FORMAT_LIST); };
    BOOL changed = FALSE;
    EXPECT_FALSE(geog->RemoveFormatEntry("K", &changed));
    // KK is written twice. The second value takes the place of the first, so KK stays at the front
    // of the list below instead of moving to its end.
    for (const auto& [key, value] : {std::pair{"KK", "PRICEY"}, {"K", "GEOG"}, {"L", "NOWHERE"}, {"KK", "PRICE"}})
        EXPECT_TRUE(geog->SetFormatEntry(key, value, &changed) && changed) << key;
    // Writing the value that is already there succeeds but reports no change.
    EXPECT_TRUE(geog->SetFormatEntry("KK", "PRICE", &changed) && !changed);
    EXPECT_EQ(list(), "KK;PRICE|K;GEOG|L;NOWHERE");
    EXPECT_STREQ(geog->GetFormatEntry("K"), "GEOG");
    EXPECT_EQ(geog->GetFormatEntry("PRICE"), nullptr);

    // The dictionary has entries of its own about the object that it lacks.
    const auto ownErrors = [] {
        Locations all = TakeErrorLocations();
        // Keeps only the locations from 7100 up, where the node's own errors about the list lie.
        std::erase_if(all, [](unsigned location) { return location < 7100; });
        return all;
    };
    // With FALSE the bad entries are only reported and stay in the list. With TRUE each report is
    // paired with a second one and the entries for K and L are taken out, so the call succeeds and
    // KK;PRICE is left.
    EXPECT_FALSE(geog->ValidateFormatList(FALSE));
    EXPECT_EQ(ownErrors(), (Locations{7104, 7102}));
    EXPECT_TRUE(geog->ValidateFormatList(TRUE));
    EXPECT_EQ(ownErrors(), (Locations{7104, 7105, 7102, 7103}));
    EXPECT_EQ(list(), "KK;PRICE");
    EXPECT_TRUE(geog->RemoveFormatEntry("KK", &changed) && changed);
    EXPECT_EQ(list(), "");
}

TEST_F(EdgeNode, RefreshFindsAndRepairsASelectionThatNoLongerWorks)
{
    const std::string name = geog->GetSelName();
    EXPECT_TRUE(geog->RefreshFromDictionary(FALSE));
    EXPECT_TRUE(WasSent("call VN_EdgeNodeDest('" + name + "',)"));

    // Each script comes with the error locations expected when the node is only checked and those
    // expected when it may also be repaired. The script is set once, so the repair works on the
    // state that the check left.
    const std::tuple<const char*, Locations, Locations> cases[] = {
        {"limit GEOG to 'NOWHERE'", {7207}, {7206}},
        {"limit GEOG to null\nlimit GEOG to 'NOWHERE'", {7207, 7220}, {7206}},
        {"limit GEOG to null", {7220}, {7218, 7219}},
        {"show 'a note'", {7209}, {7209, 7211}},
    };
    for (const auto& [script, refused, repaired] : cases)
    {
        geog->SetSelectionScript(script);
        EXPECT_FALSE(geog->RefreshFromDictionary(FALSE)) << script;
        EXPECT_EQ(LastErrors(refused.size()), refused);
        EXPECT_TRUE(geog->RefreshFromDictionary(TRUE)) << script;
        EXPECT_EQ(LastErrors(repaired.size()), repaired);
        // A repaired node must be usable again, which means it evaluates and selects at least one
        // value.
        EXPECT_TRUE(geog->SetDefaultUniverse() && geog->GetSelCount() > 0) << script;
    }

    CompSetString(Object("GEOG"), DIMPROP_DEFAULT_SELECTION, "MINE");
    geog->SetSelectionObject(nullptr);
    // A check must not touch the dimension's default selection, even though it reports an error
    // about it.
    EXPECT_FALSE(geog->RefreshFromDictionary(FALSE));
    EXPECT_EQ(TakeErrorLocations(), Locations{6951});
    EXPECT_EQ(CompString(Object("GEOG"), DIMPROP_DEFAULT_SELECTION), "MINE");
}

TEST_F(EdgeNode, AnswersEveryTextAtOnePlaceThatShowsTheLatest)
{
    using Getter = const char* (STDMETHODCALLTYPE IEdgeNode::*)();
    const Getter getters[] = {
        &IEdgeNode::GetSelectionTextA,
        &IEdgeNode::GetName,
        &IEdgeNode::GetSelectionScript,
        &IEdgeNode::GetDescription,
        &IEdgeNode::GetSelectionTextB,
        &IEdgeNode::GetVariableName,
        &IEdgeNode::GetSelectionTextC,
        &IEdgeNode::GetSelName,
        &IEdgeNode::GetUniName,
        &IEdgeNode::GetVisName,
        &IEdgeNode::GetSelectionLimitText,
    };
    ASSERT_TRUE(geog->SetDefaultUniverse());
    const char* first = geog->GetSelectionTextA();
    for (const Getter getter : getters)
    {
        // The text is copied before the second call writes to the same place. Comparing the copy
        // with `first` afterwards shows that the place holds the latest text and not an older one.
        const std::string text = (geog.node.Get()->*getter)();
        EXPECT_EQ((geog.node.Get()->*getter)(), first) << text;
        EXPECT_EQ(first, text);
    }
    geog->GetName();
    EXPECT_STREQ(first, "GEOG");

    // The longest text that a node keeps itself, a description cut at its limit, lands there too. A longer one, which
    // a client may write, needs more room: what was handed out before then reads as it was, and later texts follow.
    const std::string longest = std::string(32000, 'D') + "...";
    ASSERT_TRUE(geog->SetSelectionTextC(longest.c_str()));
    EXPECT_EQ(geog->GetSelectionTextC(), first);
    EXPECT_EQ(first, longest);
    // Puts a known text into the old place before the move, so that the check on `first` can show
    // that the old place is still readable and was not written to again.
    geog->GetName();
    const std::string longer(40000, 'L');
    ASSERT_TRUE(geog->SetSelectionTextC(longer.c_str()));
    const char* moved = geog->GetSelectionTextC();
    EXPECT_EQ(moved, longer);
    EXPECT_STREQ(first, "GEOG");
    EXPECT_EQ(geog->GetName(), moved);
    EXPECT_STREQ(moved, "GEOG");

    // Format entries come through one place for all nodes.
    const TestNode time("TIME");
    BOOL changed = FALSE;
    ASSERT_TRUE(geog->SetFormatEntry("SALES", "A_FORMAT_OF_GEOGRAPHY", &changed));
    ASSERT_TRUE(time->SetFormatEntry("SALES", "A_FORMAT_OF_THE_YEARS", &changed));
    const char* format = geog->GetFormatEntry("SALES");
    // The second call overwrites what the first one handed out, so `format`, asked of the GEOG
    // node, now reads the text of the TIME node. A caller has to copy an entry before asking any
    // node for another.
    EXPECT_EQ(time->GetFormatEntry("SALES"), format);
    EXPECT_STREQ(format, "A_FORMAT_OF_THE_YEARS");
}

TEST_F(EdgeNode, FindsAFormatEntryByItsWholeKeyOnly)
{
    const std::tuple<const char*, const char*> lists[] = {
        {"K|K;GEOG", "GEOG"}, {"KK;x|K;GEOG", "GEOG"}, {"L;K|K", ""}, {"K|L;x", nullptr}, {"L;x", nullptr},
    };
    for (const auto& [list, value] : lists)
    {
        ASSERT_TRUE(CompSetString(geog.object.Get(), NODEPROP_FORMAT_LIST, list));
        const char* found = geog->GetFormatEntry("K");
        // Optionals compare the texts and not the pointers, and keep null apart from a text of any
        // length.
        EXPECT_EQ(found ? std::optional<std::string>(found) : std::nullopt,
                  value ? std::optional<std::string>(value) : std::nullopt)
            << list;
    }
    BOOL changed = FALSE;
    ASSERT_TRUE(CompSetString(geog.object.Get(), NODEPROP_FORMAT_LIST, "K|L;x"));
    // The bare K does not count as an entry to change, so a full one is added at the end. Removing
    // K then takes out just that one and leaves the bare K in place.
    EXPECT_TRUE(geog->SetFormatEntry("K", "GEOG", &changed) && changed);
    EXPECT_EQ(CompString(geog.object.Get(), NODEPROP_FORMAT_LIST), "K|L;x|K;GEOG");
    EXPECT_TRUE(geog->RemoveFormatEntry("K", &changed) && changed);
    EXPECT_EQ(CompString(geog.object.Get(), NODEPROP_FORMAT_LIST), "K|L;x");
}

TEST_F(EdgeNode, EscapesTheNamesAndValuesThatItPutsIntoTheServersTexts)
{
    // A saved selection is taken by name, which may hold an apostrophe.
    IComponent* saved = nullptr;
    ASSERT_TRUE(QueryAs<IDimension>(Object("PRODUCT"))->FindSavedSelection("BIG_TICKET", FALSE, &saved));
    const TestNode product("PRODUCT");
    ASSERT_TRUE(product->SetSelectionObject(saved));
    // The node makes a selection object of its own that calls the saved one by name, so later
    // steps do not alter the saved selection.
    EXPECT_NE(product->GetSelectionObject(), saved);
    EXPECT_STREQ(product->GetSelectionScript(), "call VN_SELEVALUATE( 'PRODUCT', 'BIG_TICKET' )");
    EXPECT_EQ(product.Values(), "TENTS CANOES");
    // The name holds an apostrophe and ends in a backslash. Both get a backslash in front, since
    // either one could otherwise end the quoted text too early or run past its end.
    ASSERT_TRUE(CompSetString(saved, SELPROP_SAVED_NAME, "MY'SEL\\"));
    ASSERT_TRUE(product->SetSelectionObject(saved));
    EXPECT_STREQ(product->GetSelectionScript(), "call VN_SELEVALUATE( 'PRODUCT', 'MY\\'SEL\\\\' )");

    product->SetSelectionScript("limit PRODUCT to 'KID\\'S PACKS'");
    ASSERT_TRUE(product.Drill("KID'S PACKS", -1, DRILL_SELECT));
    EXPECT_TRUE(WasSent("'VIEWDRILL', 'STANDARD', 'KID\\'S PACKS', '-1', 'SELECT'"));
}

TEST_F(EdgeNode, CannotDestroyItsServerObjectsWithoutADatabase)
{
    ASSERT_TRUE(geog->SetDefaultUniverse());
    ASSERT_TRUE(client.Session().Disconnect(DISCONNECT_DISCARD | DISCONNECT_NO_CONFIRM));
    TakeErrors();
    // Both references have to go before the node is destroyed. Letting go of them here and not in
    // the fixture's destructor brings the error up while the test can still read it.
    geog.node = nullptr;
    geog.object = nullptr;
    EXPECT_EQ(TakeErrorLocations(), Locations{7001});
}

TEST_F(EdgeNode, TakesANumberBelow32FromTheLanguageLibraryForNoLibrary)
{
    // The import is replaced for as long as this object lives, which is the whole test.
    const ReplacedImport noLibrary(GetModuleHandleA("VNPRISM.DLL"), "_INTGetLibHandle@4",
                                   reinterpret_cast<void*>(&NoLanguageLibrary));
    EXPECT_FALSE(geog.Drill("EAST", 1, DRILL_ADD));
    EXPECT_EQ(LastErrors(2), (Locations{4600, 4211}));

    ASSERT_TRUE(geog->SetDefaultUniverse());
    // The same 19 steps as in the test of collapsing work without the library. Only the step that
    // has to write the values out as a list needs it, and that one fails.
    for (int step = 1; step < 20; ++step)
        ASSERT_EQ(geog.Step("limit GEOG add 'DENVER'", false, true), "EAST WEST DENVER");
    EXPECT_EQ(geog.Step("limit GEOG remove 'WEST'", false, true), "failed");
    EXPECT_EQ(TakeErrorLocations(), (Locations{4906, 868}));
}
} // namespace
