/*
 * Takes a custom measure named MARGIN through its life: defined on the server, fetched, redefined,
 * deleted, and defined again on loading. Define keeps a copy under the attached database and one
 * under the project, and the tests check these with Copies and the server's own state with
 * FetchMargin. With tents at 150, the fetched number tells which definition is in force.
 */
#include "include/cube/session.h"
#include "include/dataobjs/iterator.h"
#include "include/dataobjs/measure.h"
#include "tests/dataobjs/demo/demo_objects.h"
#include "tests/harness/dialogs.h"

namespace
{
class Formula : public DemoObjects
{
protected:
    static ComPtr<IComponent> Margin(const char* definition)
    {
        ComPtr<IComponent> object = CompCreate(CLASSID_FORMULA, "MARGIN");
        CompWriteBool(object.Get(), SRVPROP_LOADED, true);
        CompSetString(object.Get(), OBJPROP_DESCRIPTION, "Ann's margin");
        CompSetString(object.Get(), OBJPROP_DATABASE, "DEMO");
        CompSetString(object.Get(), FORMPROP_DEFINITION, definition);
        return object;
    }

    // In calls such as Of(Margin(...))->Define, both temporaries live until the end of the full
    // expression, so the object outlasts the call.
    static ComPtr<IFormula> Of(const ComPtr<IComponent>& object) { return QueryAs<IFormula>(object.Get()); }

    // The list price of tents was 150 then.
    std::string FetchMargin()
    {
        DM_HANDLE response = 0;
        // A refused command is an expected outcome here, so this does not use Run, which would
        // fail the test.
        if (!client.Session().Execute("show MARGIN(TIME 'JAN96' PRODUCT 'TENTS')", &response))
            return "failed";
        const std::string value = client.LogOf(response);
        client.Session().ReleaseResponse(response);
        return value;
    }

    // The definitions of the copies under the attached database, then under the project.
    Texts Copies()
    {
        IComponent* inProject = nullptr;
        // Stays null while the project has no child for the database.
        CompFindChild(Project(), "DEMO", &inProject);
        Texts definitions;
        for (IComponent* parent : {Demo(), inProject})
        {
            for (IComponent* child : CompChildren(parent))
            {
                if (NameOf(child) == "MARGIN")
                    definitions.push_back(CompString(child, FORMPROP_DEFINITION));
            }
        }
        return definitions;
    }
};

TEST_F(Formula, IsDefinedFetchedRedefinedAndDeleted)
{
    const ComPtr<IComponent> margin = Margin("PRICE * 2");
    ASSERT_TRUE(Of(margin)->Define(FALSE));
    EXPECT_EQ(FetchMargin(), "300");
    EXPECT_TRUE(CompLong(margin.Get(), FORMPROP_CUSTOM) && CompLong(margin.Get(), FORMPROP_DEFINED));
    EXPECT_EQ(CompString(Object("MARGIN"), OBJPROP_DESCRIPTION), "Ann's margin");
    ComPtr<IComponent> dimensions;
    ASSERT_TRUE(Of(margin)->GetDimensions(dimensions.Put()));
    // The dimensions are those of PRICE: TIME and PRODUCT.
    EXPECT_EQ(CompLong(dimensions.Get(), ITERPROP_COUNT), 2);

    // TRUE allows an existing MARGIN to be replaced; with FALSE the call would fail.
    ASSERT_TRUE(Of(Margin("PRICE - 1"))->Define(TRUE));
    EXPECT_EQ(FetchMargin(), "149");
    // The old copies are replaced, not joined by new ones: still one under each parent.
    EXPECT_EQ(Copies(), (Texts{"PRICE - 1", "PRICE - 1"}));

    EXPECT_TRUE(QueryAs<IFormula>(Object("MARGIN"))->Delete());
    EXPECT_EQ(Copies(), Texts{});
    EXPECT_EQ(FetchMargin(), "failed");
}

// Each of these calls removes the very object that it runs on from its owner.
TEST_F(Formula, IsRedefinedAndDeletedThroughItsOwnCopies)
{
    for (const bool inProject : {false, true})
    {
        ASSERT_TRUE(Of(Margin("PRICE"))->Define(FALSE));
        // Looks the copy up afresh at each use. The pointer is not owned, and Define puts another
        // object in its place.
        const auto copy = [&] {
            IComponent* found = nullptr;
            CompFindChild(inProject ? CompChildren(Project()).at(0) : Demo(), "MARGIN", &found);
            return found;
        };
        ASSERT_TRUE(CompSetString(copy(), FORMPROP_DEFINITION, "PRICE * 3"));
        // The queried pointer holds a reference through the call, without which the copy could be
        // destroyed while its own method runs.
        EXPECT_TRUE(QueryAs<IFormula>(copy())->Define(TRUE));
        EXPECT_EQ(FetchMargin(), "450");
        EXPECT_EQ(Copies(), (Texts{"PRICE * 3", "PRICE * 3"}));

        EXPECT_TRUE(QueryAs<IFormula>(copy())->Delete());
        EXPECT_EQ(Copies(), Texts{});
        EXPECT_EQ(FetchMargin(), "failed");
    }
}

// The expression builder hands over both the breaks that were typed and those at which its field wrapped the text.
TEST_F(Formula, MayRunOverSeveralLines)
{
    const char* const definition = "PRICE *\r\r\n2 -\r\n1";
    ASSERT_TRUE(Of(Margin(definition))->Define(FALSE));
    // Both kinds of break act as blanks: 150 * 2 - 1 is 299.
    EXPECT_EQ(FetchMargin(), "299");
    // The breaks are kept in the copy exactly as they were handed over.
    EXPECT_EQ(CompString(Object("MARGIN"), FORMPROP_DEFINITION), definition);
}

TEST_F(Formula, LeavesAllAsItWasWhenTheServerRefusesADefinition)
{
    ASSERT_TRUE(Of(Margin("PRICE"))->Define(FALSE));
    // MARGIN exists and FALSE forbids replacing it, so the old definition and both copies must
    // survive.
    EXPECT_FALSE(Of(Margin("PRICE * 2"))->Define(FALSE));
    EXPECT_EQ(host.TakeShownErrors().back().text, "The custom measure MARGIN could not be defined.");
    EXPECT_EQ(Copies(), (Texts{"PRICE", "PRICE"}));

    const ComPtr<IComponent> hostile = Margin("PRICE");
    // Without escaping, the quote in this name would end the text after MARGIN, and the wrong
    // measure would be deleted.
    CompSetName(hostile.Get(), "MARGIN');show('");
    EXPECT_FALSE(Of(hostile)->Delete());
    EXPECT_EQ(FetchMargin(), "150");
}

TEST_F(Formula, LosesItsCopiesEvenWhenTheServerKeepsIt)
{
    const ComPtr<IComponent> margin = Margin("PRICE");
    ASSERT_TRUE(Of(margin)->Define(FALSE));
    probe.ScriptError("VN_CMSDELETE", "No.");
    EXPECT_FALSE(Of(margin)->Delete());
    EXPECT_EQ(Copies(), Texts{});

    // The scripted error is used up, so this call does delete MARGIN on the server, yet it answers
    // FALSE for want of a copy.
    EXPECT_FALSE(Of(margin)->Delete()) << "there is no copy to remove";
    EXPECT_EQ(FetchMargin(), "failed");
}

TEST_F(Formula, IsDefinedWhenLoadedUnlessItsDatabaseHasItAlready)
{
    const ComPtr<IComponent> margin = Margin("PRICE + 1");
    ASSERT_TRUE(margin->InitNew());
    EXPECT_EQ(FetchMargin(), "151");
    // Loading leaves one copy, where Define makes two.
    EXPECT_EQ(Copies(), Texts{"PRICE + 1"});

    probe.Reset();
    // Blanks at the ends and other properties make no difference, so the definition counts as the
    // one already there and no question is asked.
    CompSetString(margin.Get(), FORMPROP_DEFINITION, "  PRICE + 1 ");
    CompSetString(margin.Get(), 0x20000003, "no part of the definition");
    EXPECT_FALSE(margin->Open(0));

    DialogScript dialogs;
    dialogs.Answer(IDOK);
    // A second blank inside the text does count as a difference, so the user is asked.
    CompSetString(margin.Get(), FORMPROP_DEFINITION, "PRICE +  1");
    EXPECT_TRUE(margin->Open(0));
    EXPECT_PRED_FORMAT2(testing::IsSubstring, "named MARGIN", dialogs.ShownTexts().at(0));
    // Neither call to Open sent a command; the comparison uses the copy at hand.
    EXPECT_EQ(probe.Sent(), Texts{});
}

TEST_F(Formula, HasAnotherPictureAsACustomMeasure)
{
    const ComPtr<IComponent> margin = Margin("PRICE");
    ASSERT_TRUE(Of(margin)->Define(FALSE));
    HBITMAP custom = nullptr;
    HBITMAP stored = nullptr;
    ASSERT_TRUE(margin->GetBitmap(&custom, 0) && Object("PROFIT")->GetBitmap(&stored, 0));
    EXPECT_NE(custom, stored);
}
} // namespace
