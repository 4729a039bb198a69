#include "include/selector.h"

#include <gtest/gtest.h>

#include "include/cube/cube.h"
#include "include/dataobjs/dictionary.h"
#include "include/dataobjs/selection.h"
#include "standins/vnwatch/classes/selector_ids.h"
#include "support/ole_values.h"
#include "tests/cube/session_fixture/session_host.h"
#include "tests/harness/dialogs.h"
#include "tests/harness/picture.h"
#include "tests/host_fixture/selector_answers.h"

namespace
{
using Texts = std::vector<std::string>;

Texts ValuesOf(IComponent* selection)
{
    Variant values;
    EXPECT_TRUE(QueryAs<ISelection>(selection)->GetValuesFromScript(&values, LABEL_KIND_VALUE, 0, 0));
    return SafeArrayTexts(values.parray);
}

Texts Marked(const OpenDialog& dialog)
{
    Texts marked;
    const ListControl list = dialog.List(IDC_SELECTOR_VALUES);
    for (int item = 0; item < list.Count(); ++item)
    {
        if (SendMessageA(list.Handle(), LB_GETSEL, item, 0) > 0)
            marked.push_back(list.Text(item));
    }
    return marked;
}

class Selector : public testing::Test
{
protected:
    Selector()
    {
        IComponent* demo = nullptr;
        EXPECT_TRUE(QueryAs<IDataDictionary>(client.Host().Dictionary())->AttachDatabase("DEMO", 0, &demo));
        EXPECT_TRUE(QueryAs<ISelection>(products.Get())->EvaluateObject("PRODUCT"));
    }

    bool RunOn(IComponent* target)
    {
        return CompSetObject(selector.Get(), SELECTOR_TARGET, target) && selector->Execute(SELECTOR_RUN);
    }

    bool Changed() const { return CompLong(selector.Get(), SELECTOR_CHANGED); }

    ConnectedSession client{{"VNPRISM.DLL", "VNSOURCE.DLL"}};
    const ComPtr<IComponent> products = CompCreate(CLASSID_SELECTION);
    const ComPtr<IComponent> selector = CompCreate(CLASSID_SELECTOR, "Selector");
};
} // namespace

TEST_F(Selector, ShowsASelectionInItsLabelsAndAppliesWhatThePersonMarks)
{
    DialogScript script;
    script.Expect([](const OpenDialog& dialog) {
        EXPECT_EQ(dialog.Items(IDC_SELECTOR_DIMENSION), Texts{"Product"});
        EXPECT_EQ(dialog.Items(IDC_SELECTOR_VALUES),
                  (Texts{"Camping", "Tents", "Canoes", "Kid's packs", "Sports", "Racquets", "Footwear"}));
        EXPECT_EQ(Marked(dialog), (Texts{"Camping", "Sports"}));
        SaveWindowPicture(dialog.Handle(), "selector");

        dialog.Click(IDC_SELECTOR_NONE);
        EXPECT_FALSE(dialog.IsItemEnabled(IDOK));
        dialog.Choose(IDC_SELECTOR_VALUES, "Footwear");
        dialog.Choose(IDC_SELECTOR_VALUES, "Kid's packs");
        EXPECT_EQ(dialog.ItemText(IDC_SELECTOR_COUNT), "2 of 7 selected");
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(QueryAs<ISelection>(products.Get())->CreateSelector(nullptr));

    EXPECT_EQ(ValuesOf(products.Get()), (Texts{"KID'S PACKS", "FOOTWEAR"}));
    EXPECT_EQ(CompString(products.Get(), SELPROP_TEXT), "Select Kid's packs, Footwear");
    EXPECT_EQ(TakeErrors(), Errors{});
}

TEST_F(Selector, LeavesTheScriptAloneOnCancelAndWhenTheSameValuesAreMarked)
{
    const std::string before = CompString(products.Get(), SELPROP_SCRIPT);
    DialogScript script;
    script.Expect([](const OpenDialog& dialog) {
        dialog.Click(IDC_SELECTOR_ALL);
        dialog.Click(IDCANCEL);
    });
    script.Expect([](const OpenDialog& dialog) {
        dialog.Click(IDC_SELECTOR_NONE);
        dialog.Choose(IDC_SELECTOR_VALUES, "Sporting goods");
        dialog.Choose(IDC_SELECTOR_VALUES, "Camping equipment");
        dialog.Click(IDOK);
    });
    for (int run = 0; run < 2; ++run)
    {
        EXPECT_TRUE(RunOn(products.Get()));
        EXPECT_FALSE(Changed());
        EXPECT_EQ(CompString(products.Get(), SELPROP_SCRIPT), before);
    }
}

TEST_F(Selector, TakesQueuedAnswersUntilTheyRunOut)
{
    SelectorAnswers answers;
    answers.Choose("", {"TENTS", "CAMPING"}).Cancel().Choose("PRODUCT", {"KITES"}).Choose("GEOG", {"EAST"});
    CompSetString(selector.Get(), SELECTOR_DIMENSION, "PRODUCT");
    CompWriteLong(selector.Get(), SELECTOR_MODE, 0x8000);
    EXPECT_TRUE(RunOn(products.Get()) && Changed());
    EXPECT_TRUE(RunOn(products.Get()) && !Changed());
    EXPECT_EQ(answers.Runs(), (std::vector<SelectorAnswers::Run>{{"PRODUCT", 0x8000}, {"", 0x8000}}));

    for (const size_t errors : {1, 1, 0})
    {
        EXPECT_FALSE(RunOn(products.Get()) || Changed());
        EXPECT_EQ(TakeErrors().size(), errors);
    }
    EXPECT_EQ(ValuesOf(products.Get()), (Texts{"TENTS", "CAMPING"}));
}

TEST_F(Selector, FailsWithoutAWindowWhenItHasNoTargetOrNoServer)
{
    EXPECT_FALSE(selector->Execute(SELECTOR_RUN));
    EXPECT_EQ(TakeErrors().size(), 1u);

    client.Server().Kill();
    DialogScript script;
    script.Answer(IDOK); // the data objects tell of the lost connection
    EXPECT_FALSE(RunOn(products.Get()));
    EXPECT_FALSE(TakeErrors().empty());
}

TEST_F(Selector, IsStoredWithoutItsTarget)
{
    EXPECT_TRUE(ComPtr<IUnknown>::Query(selector.Get(), IID_ISelector));
    ASSERT_TRUE(CompSetObject(selector.Get(), SELECTOR_TARGET, products.Get()) && selector->Open(0));
    CompWriteShort(selector.Get(), SELECTOR_LABEL_KIND, LABEL_KIND_VALUE);

    const ComPtr<IComponent> loaded = CompCreate(CLASSID_SELECTOR, "Selector");
    ASSERT_TRUE(LoadFromBytes(loaded.Get(), SaveToBytes(selector.Get())));
    EXPECT_EQ(CompShort(loaded.Get(), SELECTOR_LABEL_KIND), LABEL_KIND_VALUE);
    EXPECT_EQ(CompObject(loaded.Get(), SELECTOR_TARGET), nullptr);
}

TEST_F(Selector, MakesAnEdgeNodeEvaluateTheChoice)
{
    const ComPtr<IComponent> object = CompCreate(CLASSID_EDGE_NODE);
    const ComPtr<IEdgeNode> node = QueryAs<IEdgeNode>(object.Get());
    ASSERT_TRUE(node && node->SetDimensionByName("GEOG"));

    SelectorAnswers answers;
    answers.Choose("GEOG", {"DENVER", "BOSTON", "SOUTH"});
    Variant none;
    ASSERT_TRUE(node->RunSelector(&none));
    EXPECT_EQ(node->GetSelCount(), 3);
    EXPECT_EQ(ValuesOf(node->GetSelectionObject()), (Texts{"DENVER", "BOSTON", "SOUTH"}));
    EXPECT_EQ(TakeErrors(), Errors{});
}

TEST_F(Selector, LetsThePersonChangeSeveralDimensionsOfACube)
{
    const ComPtr<IComponent> object = CompCreate(CLASSID_CUBE);
    const ComPtr<ICube> cube = QueryAs<ICube>(object.Get());
    ASSERT_TRUE(cube && cube->DefineFromMeasureName("SALES"));

    DialogScript script;
    script.Expect([](const OpenDialog& dialog) {
        EXPECT_EQ(dialog.Items(IDC_SELECTOR_DIMENSION).size(), 4u);
        EXPECT_EQ(Marked(dialog), (Texts{"Eastern region", "Western region"}));
        dialog.Choose(IDC_SELECTOR_VALUES, "Boston");
        dialog.Choose(IDC_SELECTOR_DIMENSION, "Product");
        dialog.Click(IDC_SELECTOR_ALL);
        dialog.Choose(IDC_SELECTOR_DIMENSION, "Geography");
        EXPECT_EQ(Marked(dialog), (Texts{"Eastern region", "Boston", "Western region"}));
        SaveWindowPicture(dialog.Handle(), "selector_cube");
        dialog.Click(IDOK);
    });
    CompSetString(selector.Get(), SELECTOR_DIMENSION, "GEOG");
    EXPECT_TRUE(RunOn(object.Get()) && Changed());
    for (const auto& [dimension, count] : {std::pair{"GEOG", 3}, {"PRODUCT", 7}, {"TIME", 2}})
        EXPECT_EQ(ComPtr<IEdgeNode>::Adopt(cube->FindNode(dimension, nullptr))->GetSelCount(), count) << dimension;

    SelectorAnswers answers;
    answers.Choose("VN_MEASUREDIM", {"SALES", "PRICE"});
    EXPECT_TRUE(RunOn(object.Get()) && Changed());
    EXPECT_STREQ(cube->GetMeasureList(), "SALES\nPRICE");
    EXPECT_EQ(TakeErrors(), Errors{});
}
