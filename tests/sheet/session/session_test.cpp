#include <gtest/gtest.h>

#include "framework/framework.h"
#include "sheet/app/globals.h"
#include "sheet/settings/profile.h"
#include "tests/harness/dialogs.h"
#include "tests/sheet/session/session_host.h"

using Names = std::vector<std::string>;

class SessionTest : public testing::Test
{
protected:
    AddInSessionHost host;
    CAddInSession& session = host.Session();
};

TEST_F(SessionTest, StartsAndConnectsWithTheStoredChoiceWithoutAsking)
{
    EXPECT_FALSE(session.ConnectSession()) << "not started";
    ASSERT_TRUE(session.InitSession());
    EXPECT_TRUE(session.IsInitialized());
    EXPECT_TRUE(session.InitSession()) << "a second start does nothing";

    ASSERT_TRUE(session.ConnectSession());
    EXPECT_TRUE(session.IsConnected());
    EXPECT_EQ(connectPrompt, 1);
    EXPECT_EQ(ReadProfileText("Vantrel", "ServerPrompt", "absent"), "0");
    EXPECT_EQ(session.hostReady, 1);
    EXPECT_EQ(session.GetAttachedDatabaseCount(), 0);
}

TEST_F(SessionTest, KnowsTheMeasuresOfTheSelectedDatabaseOnly)
{
    host.Connect();
    host.AttachBehindTheSession("DEMO");
    session.attachedNames = {"DEMO"};

    ASSERT_GT(session.SelectDatabase("DEMO"), 0);
    const auto at = [&](const std::string& name) {
        return std::ranges::find(session.measureNames, name) - session.measureNames.begin();
    };
    ASSERT_LT(at("SALES"), session.measureNames.size());
    EXPECT_EQ(session.measureLabels[at("SALES")], "Sales");
    EXPECT_EQ(session.measureFlags[at("SALES")], 0);
    EXPECT_EQ(session.measureFlags[at("PROFIT")], 1) << "a formula";
    EXPECT_EQ(session.measureNames.size(), session.measureLabels.size());
    EXPECT_EQ(session.CountMeasures("DEMO"), static_cast<int>(session.measureNames.size()));

    std::string label, database;
    int flag = -1;
    EXPECT_TRUE(session.FindMeasure("PROFIT", label, database, flag));
    EXPECT_EQ((Names{label, database}), (Names{"Profit", "DEMO"}));
    EXPECT_EQ(flag, 1);
    EXPECT_FALSE(session.FindMeasure("Sales", label, database, flag)) << "names are compared exactly";
    EXPECT_EQ((Names{label, database}), (Names{"", ""}));
    std::string name;
    EXPECT_TRUE(session.FindMeasureByLabel("Units sold", name));
    EXPECT_EQ(name, "UNITS");

    // The lists of a database that cannot be selected must not answer for it.
    EXPECT_EQ(session.SelectDatabase("NOWHERE"), 0);
    EXPECT_TRUE(session.measureNames.empty() && session.measureLabels.empty() && session.measureFlags.empty());
}

TEST_F(SessionTest, KnowsTheValuesOfDimensionsAndTheDimensionsOfMeasures)
{
    host.Connect();
    host.AttachBehindTheSession("DEMO");
    session.attachedNames = {"DEMO"};

    EXPECT_TRUE(session.IsDimensionValue("GEOG", "DENVER"));
    EXPECT_FALSE(session.IsDimensionValue("GEOG", "Denver"));
    EXPECT_TRUE(session.IsDimensionValue("SALES", "PRODUCT"));
    EXPECT_FALSE(session.IsDimensionValue("NOWHERE", "DENVER"));
    ASSERT_EQ(session.dimensionValueCache.size(), 2u) << "one entry each for GEOG and SALES";
    EXPECT_EQ(session.dimensionValueCache[1].values, (Names{"TIME", "PRODUCT", "GEOG"}));

    // From the cache: the server is not asked again.
    session.dimensionValueCache[0].values = {"ELSEWHERE"};
    EXPECT_TRUE(session.IsDimensionValue("GEOG", "ELSEWHERE"));
    session.ClearDimensionValueCache();
    EXPECT_FALSE(session.IsDimensionValue("GEOG", "ELSEWHERE"));

    IComponent* geog = session.GetDictionaryObject("GEOG");
    ASSERT_NE(geog, nullptr);
    EXPECT_EQ(CompString(geog, 0x30000002), "Geography");
    EXPECT_EQ(session.GetDictionaryObject("NOWHERE"), nullptr);
    session.RunBridgeCache();
}
