// A connected client with DEMO attached and an empty cube, and ways to read a cube that suit an assertion.
#pragma once

#include <gtest/gtest.h>

#include "include/cube/cube.h"
#include "include/cube/cube_data.h"
#include "include/dataobjs/dictionary.h"
#include "support/ole_values.h"
#include "tests/cube/session_fixture/session_host.h"
#include "tests/harness/error_stack.h"

// A temporary VARIANT as an argument.
inline VARIANT* Arg(Variant&& value = {})
{
    return &value;
}

#define TEXT_ARG(text) Arg(Variant::Text(text))

// An empty text for a null BSTR, which is freed.
inline std::string Taken(BSTR text)
{
    return BstrText(Bstr(text).Get());
}

class CubeClient
{
public:
    CubeClient();

    IDataDictionary& Dictionary() { return *QueryAs<IDataDictionary>(client.Host().Dictionary()); }
    ComPtr<IEdgeNode> Node(const char* dimension)
    {
        return ComPtr<IEdgeNode>::Adopt(cube->FindNode(dimension, nullptr));
    }

    // "A B | C | D": the nodes across, down and on the page, with M for the measure dimension.
    std::string Layout() const;

    // `values` as the server's LIMIT takes them.
    void Select(const std::string& dimension, const std::string& values);
    bool Drill(const char* dimension, const char* value, short depth, short mode);

    // SALES with two quarters across, two products down and two cities on the page.
    void DefineSmallCube();

    ComPtr<ICubeCursor> Cursor(short axis, long index);

    // "1 2 / 3 4": the page row by row.
    std::string Cells(long page = 1);

    // The labels of all elements of the axis, with commas between them and a slash between their levels.
    std::string Labels(short axis, short kind = DIMENSION_TEXT_NAME);

    ConnectedSession client{{"VNPRISM.DLL", "VNSOURCE.DLL"}};
    IComponent* database = nullptr;
    ComPtr<IComponent> object;
    ComPtr<ICube> cube;
    ComPtr<ICubeData> data;
};

// "NA" for a missing value, "failed" when the cursor refuses.
std::string ValueAt(ICubeCursor& cursor, long row, long column, short mode = CURSOR_BY_VALUE);

class DemoCube : public testing::Test, public CubeClient
{
};
