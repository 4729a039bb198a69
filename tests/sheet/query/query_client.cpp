/*
 * Gives tests a connected session with the DEMO database attached and the steps that take a query
 * from its cube to readable values. DefaultQuery builds the cube, Select may narrow it,
 * RunAndFetch fills the data block and Values turns that block into text.
 */
#include "tests/sheet/query/query_client.h"

#include "framework/framework.h"
#include "include/dataobjs/dictionary.h"
#include "support/text.h"

QueryClient::QueryClient()
{
    session.initialized = session.connected = true;
    session.dictionary = ComPtr<IComponent>::Share(client.Host().Dictionary());
    session.hostApplication = HostApplication();
    IComponent* database = nullptr;
    EXPECT_TRUE(
        QueryAs<IDataDictionary>(session.dictionary.Get())->AttachDatabase("DEMO", ATTACH_READ_WRITE, &database))
        << testing::PrintToString(client.Host().TakeShownErrors());
    session.attachedNames = {"DEMO"};
}

QueryClient::~QueryClient()
{
    // A test that expects errors has to take them itself before it ends.
    EXPECT_EQ(client.Host().TakeShownErrors(), decltype(client.Host().TakeShownErrors()){});
    EXPECT_EQ(excel.Problems(), spreadsheet::Texts{});
}

std::unique_ptr<CQueryDoc> QueryClient::DefaultQuery(const char* measures)
{
    auto query = std::make_unique<CQueryDoc>(QUERY_NEW);
    query->queryName = "VNQUERYDOC";
    EXPECT_TRUE(query->cubeQuery->CreateCube(measures)) << testing::PrintToString(client.Host().TakeShownErrors());
    query->RefreshDimensionsAndMeasures();
    return query;
}

bool QueryClient::RunAndFetch(CQueryDoc& query)
{
    if (!query.RunQuery())
        return false;
    // The layout comes from the run's result, and the data is fetched last, once layout and member
    // lists are current.
    query.ComputeLayout();
    query.RefreshMemberLists(false);
    return query.FetchDataBlock();
}

void QueryClient::Select(CQueryDoc& query, int edge, int position, const std::string& script)
{
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(query.cubeQuery->SetNodeScripts(edge, position, script, ""));
}

Names QueryClient::Values(const CQueryDoc& query)
{
    Names values;
    for (long q = 0; q < query.cellCount; ++q)
    {
        const XLOPER& value = query.DataCellAt(q)->value;
        if (XlTypeOf(value) == xltypeNum)
            values.push_back(Format("%.10g", value.val.num));
        else if (value.val.str == query.naText.val.str)
            values.push_back("NA");
        else
            values.push_back("'" + std::string(TextOf(value)) + "'");
    }
    return values;
}
