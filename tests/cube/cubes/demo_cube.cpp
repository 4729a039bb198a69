/*
 * Drives one cube object through its two interfaces and turns its state into short strings that a
 * test can compare. The constructor attaches DEMO before it makes the object and takes both `cube`
 * and `data` from it, so a selection made through one shows in what the other reads. Layout walks
 * the component tree, while Cells and Labels first ask for an extent and then read element by
 * element, counting from 1. Failed calls are mostly recorded as expectations along with the errors
 * taken, and the helper carries on.
 */
#include "tests/cube/cubes/demo_cube.h"

#include "include/dataobjs/dimension.h"
#include "support/text.h"

CubeClient::CubeClient()
{
    EXPECT_TRUE(Dictionary().AttachDatabase("DEMO", ATTACH_READ_ONLY, &database));
    object = CompCreate(CLASSID_CUBE);
    cube = QueryAs<ICube>(object.Get());
    data = QueryAs<ICubeData>(object.Get());
}

std::string CubeClient::Layout() const
{
    std::string layout;
    for (IComponent* edge : CompChildren(object.Get()))
    {
        layout += layout.empty() ? "" : " |";
        for (IComponent* node : CompChildren(edge))
        {
            const std::string name = CompString(node, NODEPROP_NAME);
            layout += " " + (name == MEASURE_DIMENSION_NAME ? "M" : name);
        }
    }
    // Trim drops the blank before the first name. An empty last edge still leaves its bar, as in
    // "M TIME | PRODUCT GEOG |".
    return std::string(Trim(layout));
}

void CubeClient::Select(const std::string& dimension, const std::string& values)
{
    EXPECT_TRUE(cube->SetNodeSelection(TEXT_ARG(dimension), TEXT_ARG("LIMIT " + dimension + " TO " + values), Arg()))
        << testing::PrintToString(TakeErrors());
}

bool CubeClient::Drill(const char* dimension, const char* value, short depth, short mode)
{
    return data->DrillNode(dimension, TEXT_ARG(value), depth, mode, 1, FALSE) == S_OK;
}

void CubeClient::DefineSmallCube()
{
    // ASSERT_TRUE leaves only this function, so after a failure here the calling test still runs
    // on, without the selections.
    ASSERT_TRUE(cube->DefineFromMeasureName("SALES")) << testing::PrintToString(TakeErrors());
    Select("TIME", "'Q1.96' 'Q2.96'");
    Select("PRODUCT", "'TENTS' 'CANOES'");
    Select("GEOG", "'BOSTON' 'DENVER'");
}

ComPtr<ICubeCursor> CubeClient::Cursor(short axis, long index)
{
    ComPtr<ICubeCursor> cursor;
    EXPECT_EQ(data->GetCursor(axis, index, 0, cursor.Put()), S_OK) << testing::PrintToString(TakeErrors());
    return cursor;
}

std::string ValueAt(ICubeCursor& cursor, long row, long column, short mode)
{
    Variant value;
    if (FAILED(cursor.GetValue(row, column, mode, &value)))
        return "failed";
    if (value.vt == VT_BSTR)
        return BstrText(value.bstrVal);
    // Ten significant digits hide rounding noise: 0.30000000000000004 reads "0.3".
    return value.vt == VT_NULL ? "NA" : Format("%.10g", VarToDouble(&value));
}

std::string CubeClient::Cells(long page)
{
    const ComPtr<ICubeCursor> cursor = Cursor(AXIS_CELLS, page);
    long across = 0;
    long down = 0;
    data->GetMemberCount(AXIS_CELLS, 0, &across);
    data->GetCellCount(AXIS_CELLS, 0, FALSE, &down);
    std::string cells;
    // A null cursor ends the loop at once and gives an empty text.
    for (long row = 1; cursor && row <= down; ++row)
    {
        cells += row > 1 ? " /" : "";
        for (long column = 1; column <= across; ++column)
            cells += " " + ValueAt(*cursor, column, row);
    }
    return std::string(Trim(cells));
}

std::string CubeClient::Labels(short axis, short kind)
{
    long count = 0;
    EXPECT_EQ(data->GetCellCount(axis, 1, TRUE, &count), S_OK) << testing::PrintToString(TakeErrors());
    std::string labels;
    for (long element = 1; element <= count; ++element)
    {
        Bstr label;
        EXPECT_EQ(data->GetElementLabel(axis, element, kind, 1, "/", nullptr, label.Put()), S_OK)
            << testing::PrintToString(TakeErrors());
        labels += (element > 1 ? "," : "") + BstrText(label.Get());
    }
    return labels;
}
