// Other programs of the suite call these interfaces by slot, so an operation must never move. The last slot of each
// table shows an insertion anywhere in it.
#include <gtest/gtest.h>

#include "include/cube/cube.h"
#include "include/cube/cube_data.h"
#include "include/cube/guide.h"
#include "include/cube/remote_query.h"
#include "include/cube/session.h"
#include "include/dataobjs/database_list.h"
#include "include/dataobjs/dictionary.h"
#include "include/dataobjs/dimension.h"
#include "include/dataobjs/file_dialog.h"
#include "include/dataobjs/iterator.h"
#include "include/dataobjs/measure.h"
#include "include/dataobjs/selection.h"
#include "include/host.h"
#include "tests/harness/slots.h"

// Each operation is named through a pointer to member, so one that is renamed or removed stops the
// build, while one that has moved fails here with its new number.
TEST(InterfaceSlots, CubeComponent)
{
    // The three operations of IUnknown fill slots 0 to 2, so the first one that an interface adds
    // stands at 3.
    EXPECT_EQ(SlotOf(&IDatabaseSession::Attach), 3);
    EXPECT_EQ(SlotOf(&IDatabaseSession::DropDataFile), 10);
    // The checks in between narrow down the place of a change: if this one holds and slot 30
    // fails, the shift began between 17 and 30.
    EXPECT_EQ(SlotOf(&IDatabaseSession::Execute), 16);
    EXPECT_EQ(SlotOf(&IDatabaseSession::GetItemText), 30);
    EXPECT_EQ(SlotOf(&IDatabaseSession::Connect), 33);
    EXPECT_EQ(SlotOf(&IDatabaseSession::IsDatabaseAttached), 37);

    EXPECT_EQ(SlotOf(&IRemoteQuery::Execute), 3);
    EXPECT_EQ(SlotOf(&IRemoteQuery::GetTextBstr), 15);
    EXPECT_EQ(SlotOf(&IRemoteQuery::GetOutputLine), 23);
    EXPECT_EQ(SlotOf(&IRemoteQuery::FetchFirst), 31);

    EXPECT_EQ(SlotOf(&ICube::GetEdgeDispatch), 3);
    EXPECT_EQ(SlotOf(&ICube::MoveNode), 19);
    EXPECT_EQ(SlotOf(&ICube::GuideEnd), 34);
    EXPECT_EQ(SlotOf(&ICube::GetState), 49);
    EXPECT_EQ(SlotOf(&ICube::BuildNodeContextScript), 67);

    EXPECT_EQ(SlotOf(&IEdge::GetDimensionNode), 3);
    EXPECT_EQ(SlotOf(&IEdge::HasLimit), 13);
    EXPECT_EQ(SlotOf(&IEdge::GetNodeDispatch), 27);

    // Two operations that change places leave the last slot as it was. Only a check that names one
    // of them notices, so this long table is sampled at several points.
    EXPECT_EQ(SlotOf(&IEdgeNode::SetDimension), 3);
    EXPECT_EQ(SlotOf(&IEdgeNode::GetSelection), 18);
    EXPECT_EQ(SlotOf(&IEdgeNode::GetName), 33);
    EXPECT_EQ(SlotOf(&IEdgeNode::SetSelection), 44);
    EXPECT_EQ(SlotOf(&IEdgeNode::Drill), 71);
    EXPECT_EQ(SlotOf(&IEdgeNode::LockSelection), 97);
    EXPECT_EQ(SlotOf(&IEdgeNode::SetPrivateDdc), 106);

    // Slots 3 to 5 are not checked by name, but an insertion or removal among them would move this
    // one.
    EXPECT_EQ(SlotOf(&ICubeData::GetCursor), 6);
    EXPECT_EQ(SlotOf(&ICubeData::GetElementLabel), 19);
    EXPECT_EQ(SlotOf(&ICubeData::SwapEdges), 32);

    EXPECT_EQ(SlotOf(&ICubeCursor::GetValue), 6);
    EXPECT_EQ(SlotOf(&ICubeCursor::GetTypeCode), 11);
    // The slot is part of this operation's name, so a move would make the name wrong too.
    EXPECT_EQ(SlotOf(&ICubeCursor::Reserved14), 14);
}

TEST(InterfaceSlots, DataObjects)
{
    // GetObject is also a macro in the Windows headers. The declaration and this line must both be
    // compiled with it or both without it, or the names do not match.
    EXPECT_EQ(SlotOf(&IDataDictionary::GetObject), 3);
    EXPECT_EQ(SlotOf(&IDataDictionary::GetDatabaseList), 11);
    EXPECT_EQ(SlotOf(&IDataDictionary::GetDatabaseNamesFor), 21);

    EXPECT_EQ(SlotOf(&IDatabaseList::GetCurrent), 6);
    EXPECT_EQ(SlotOf(&IDatabaseList::DetachAll), 15);

    EXPECT_EQ(SlotOf(&IDatabase::GetMeasures), 3);
    EXPECT_EQ(SlotOf(&IDatabase::CreateIterator), 13);
    EXPECT_EQ(SlotOf(&IDatabase::IsReferencedByContext), 20);

    EXPECT_EQ(SlotOf(&IDimension::GetDimensions), 3);
    EXPECT_EQ(SlotOf(&IDimension::GetLevelValueCount), 25);
    EXPECT_EQ(SlotOf(&IDimension::GetHierarchyIndex), 29);

    EXPECT_EQ(SlotOf(&IMeasure::GetFormatIterator), 4);

    EXPECT_EQ(SlotOf(&IFormula::Define), 6);
    EXPECT_EQ(SlotOf(&IFormula::StoreInProject), 8);

    // An operation added behind the last one checked passes unnoticed, and it may, since it moves
    // none of those before it.
    EXPECT_EQ(SlotOf(&IProgram::GetDimensions), 3);

    EXPECT_EQ(SlotOf(&IObjectIterator::Execute), 8);
    EXPECT_EQ(SlotOf(&IObjectIterator::JoinNames), 9);

    EXPECT_EQ(SlotOf(&ISelection::Evaluate), 7);
    EXPECT_EQ(SlotOf(&ISelection::GetValuesFromScript), 11);
    EXPECT_EQ(SlotOf(&ISelection::CreateSelector), 13);
}
