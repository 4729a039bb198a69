// A client's whole round, through the exports alone.
#include "tests/core/task_fixture.h"

using Client = TaskTest;

// One task is taken from its first objects to its deregistration: objects are made in a second
// heap, found by name, copied into the task, locked, and destroyed. The object count must then be
// back at its start, and after deregistration the count of live blocks as well, so each step
// depends on the ones before.
TEST_F(Client, MakesNamesFindsCopiesLocksAndDestroysObjectsOfEveryClass)
{
    ASSERT_TRUE(DM_IsTask(task));
    const LONG objectsAtStart = ObjectCount();
    const DM_HANDLE heap = DM_HeapCreate(task, 0);
    const DM_HANDLE line = DM_TextCreate("one", 0, heap);
    const DM_HANDLE script = DM_TextCreate("a\n\nb\n", 0, heap);
    const DM_HANDLE list = List(0, {line, script});
    const DM_HANDLE values = DM_DataListCreate(0, heap);
    const DM_HANDLE records = DM_RecordListCreate(0, 4, heap);
    const DM_HANDLE named = CreateNamedObject(heap, " Sales ", "North  East Sales");
    DM_DataListInsert(values, -1, DM_DataFromHandle(line));
    DM_DataListInsert(values, -1, DM_DataFromLong(7));
    DM_RecordListInsert(records, -1, "abcd");

    // A writable array, because the lookup turns the name to capitals in place.
    char name[] = "sales";
    EXPECT_EQ(DM_ObjLookup(task, NAMED_CLASS, name, DMSL_SHORT, TRUE), named);
    EXPECT_STREQ(name, "SALES");
    EXPECT_EQ(DM_ObjLookupNoUpper(task, 0, "Sales north   EAST", DMSL_LONG, TRUE), named);
    EXPECT_EQ(LinesOf(DM_ObjGetName(named, DMSL_LONG)), Lines{"North East Sales"});
    EXPECT_EQ(DM_ObjGetHeap(line), heap);
    EXPECT_EQ(DM_ObjGetHeap(list), task);
    // The five are line, script, values, records and named; the four lines of script are not
    // counted, and list lives in the task.
    EXPECT_EQ(DM_HeapGetCount(heap, 0, 0, 0), 5);

    const Handles copies = {DM_ObjCopy(line, task), DM_ObjCopy(script, task), DM_ObjCopy(list, task),
                            DM_ObjCopy(values, task), DM_ObjCopy(records, task)};
    char bytes[5] = {};
    DM_RecordListGetNth(copies[4], 0, bytes);
    EXPECT_EQ(LinesOf(copies[0]), Lines{"one"});
    EXPECT_EQ(LinesOf(copies[1]), (Lines{"a", "", "b", ""}));
    EXPECT_EQ(EntriesOf(copies[2]), (Handles{line, script}));
    EXPECT_EQ(ValuesOf(copies[3]), (std::vector{DM_DATA::Tagged(0x1003, line), DM_DataFromLong(7)}));
    EXPECT_STREQ(bytes, "abcd");
    // The four users are list, values and the copies of both.
    EXPECT_EQ(DM_ObjGetUserCount(line, 0), 4);

    for (const DM_HANDLE copy : copies)
    {
        EXPECT_EQ(DM_ObjLock(copy), 0);
        EXPECT_EQ(DM_ObjDestroy(copy), 1);
        EXPECT_EQ(TakeErrors(), Errors{ArgumentError(39, 603)});
        EXPECT_EQ(DM_ObjUnlock(copy), 0);
        EXPECT_EQ(DM_ObjDestroy(copy), 0);
    }
    EXPECT_EQ(DM_HeapDestroy(heap, FALSE), 0);
    EXPECT_EQ(EntriesOf(list), Handles{});
    EXPECT_EQ(DM_ObjLookup(task, 0, name, DMSL_SHORT, FALSE), 0u);
    EXPECT_EQ(DM_HandleListDestroy(list), 0);
    EXPECT_EQ(ObjectCount(), objectsAtStart);

    // Neither object is destroyed by hand, so the block count returns to blocksBefore only if
    // deregistering the task frees them.
    DM_TextCreate("left\nbehind", 0, DM_HeapCreate(task, 0));
    EXPECT_EQ(DM_TaskDeregister(task), 0);
    EXPECT_EQ(Heap_TestLiveCount(), blocksBefore);
}
