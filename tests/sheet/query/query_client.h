// The add-in's query model on a connected client: the run time with both component libraries, a server with DEMO
// attached read-write, a spreadsheet in this process, and the add-in's singletons with a session that holds the
// host's dictionary.
#pragma once

#include <gtest/gtest.h>

#include "sheet/app/globals.h"
#include "sheet/query/query_doc.h"
#include "sheet/query/query_manager.h"
#include "sheet/session/session.h"
#include "standins/spreadsheet/spreadsheet.h"
#include "tests/cube/session_fixture/session_host.h"

using Names = std::vector<std::string>;

class AddInObjects : Pinned
{
public:
    AddInObjects() { CreateSingletons(); }
    ~AddInObjects()
    {
        DestroySingletons();
        DestroySession();
    }
};

class QueryClient : public testing::Test
{
protected:
    QueryClient();
    ~QueryClient() override;

    // A query of SALES as the cube lays it out by default: across the measures and TIME, down PRODUCT, page GEOG.
    std::unique_ptr<CQueryDoc> DefaultQuery(const char* measures = "SALES");
    // Runs the query and reads its result as rendering does.
    bool RunAndFetch(CQueryDoc& query);
    void Select(CQueryDoc& query, int edge, int position, const std::string& script);

    // The data block as numbers and texts: "294932.5", "NA" for the NA text, "'text'" for another text.
    static Names Values(const CQueryDoc& query);

    ConnectedSession client{{"VNPRISM.DLL", "VNSOURCE.DLL"}};
    spreadsheet::Spreadsheet excel{{.automation = false}};
    AddInObjects objects;
    CAddInSession& session = EnsureSession();
};
