// An edge's own work on the cube's frame.
#include "include/cube/edge.h"
#include "standins/vngrid/vngrid.h"
#include "tests/cube/cubes/demo_cube.h"

TEST_F(DemoCube, FramesEveryNodeOfAnEdgeEvenAfterOneFails)
{
    DefineSmallCube();
    ASSERT_TRUE(cube->MoveNode(CUBE_EDGE_DOWN, -1, CUBE_EDGE_PAGE, 0, FALSE));
    Cells();
    ASSERT_EQ(Layout(), "M TIME | PRODUCT GEOG |");
    const auto down = ComPtr<IEdge>::Adopt(cube->GetEdge(CUBE_EDGE_DOWN));
    const DM_HANDLE ddcEdge = DM_DDCGetEdge(CompLong(object.Get(), CUBEPROP_DDC), DDCEDGE_DOWN);
    SessionHandles handles{};
    client.Session().GetHandles(&handles);
    const dm::OwnedHandle framed(DM_HandleListCreate(DMCLASS_DDC, 0, handles.task));

    // A node whose definition has changed since the cube was evaluated has nothing to frame.
    ASSERT_TRUE(Node("PRODUCT")->MarkDefinitionChanged());
    EXPECT_FALSE(down->UpdateSegment(ddcEdge, framed.Get()));
    EXPECT_EQ(DM_HandleListGetCount(framed.Get()), 1);
}

TEST_F(DemoCube, FailsAnEvaluationWhoseValuesCannotBeDestroyed)
{
    DefineSmallCube();
    DM_TestLockNextEvaluation();
    EXPECT_FALSE(cube->EvaluateSelections());
    EXPECT_EQ(TakeErrors(), (Errors{{"The object is locked.", 603, 8, 768}}));
}
