// Each allocation of a scenario fails in turn.
#include <functional>

#include "tests/core/task_fixture.h"

using OutOfMemory = TaskTest;

TEST_F(OutOfMemory, RegistrationIsUndone)
{
    const DM_HANDLE slotFreedLast = task;
    DM_TaskDeregister(task);
    for (long n = 1;; ++n)
    {
        Heap_TestFailAllocation(n);
        task = DM_TaskRegister(0, host.Get());
        if (Heap_TestFailAllocation(0))
            break;
        ASSERT_EQ(task, 0u) << n;
        EXPECT_FALSE(TakeErrors().empty());
        EXPECT_EQ(DM_TaskLookup(), 0u);
        EXPECT_EQ(Heap_TestLiveCount(), blocksBefore);
    }
    EXPECT_EQ(task, slotFreedLast);
}

TEST_F(OutOfMemory, CallsReportItAndLeaveEarlierObjectsIntact)
{
    const DM_HANDLE other = OtherTask();
    const DM_HANDLE script = Script("a\n\nb");
    const DM_HANDLE line = Line("held");
    const DM_HANDLE list = List(DMLIST_EMPTIES, {line, script});
    const DM_HANDLE child = DM_TextChildCreate("c\nd", 0, list, -1);
    const DM_HANDLE values = DM_DataListCreate(0, task);
    const DM_HANDLE records = DM_RecordListCreate(0, 4, task);
    const DM_HANDLE named = CreateNamedObject(task, "Old", "Old name");
    DM_DataListInsert(values, -1, DM_DataFromHandle(line));
    DM_RecordListInsert(records, -1, "abcd");
    DM_HandleListInsert(List(0), -1, values);
    DM_HandleListInsert(List(0), -1, list);

    const std::function<DM_HANDLE()> makers[] = {
        [&] { return DM_HeapCreate(task, 0); },
        [&] { return DM_TextCreate("x\ny", 0, task); },
        [&] { return DM_TextExtractText(script, 0, -1, task); },
        [&] { return DM_ObjCopy(list, task); },
        [&] { return DM_ObjCopy(values, task); },
        [&] { return DM_ObjCopy(records, task); },
        [&] { return DM_HandleListExtract(list, 0, -1, 0, TRUE, task); },
        [&] { return DM_DataListExtract(values, 0, -1, TRUE, task); },
        [&] { return DM_ObjGetUserList(line, 0, task); },
        [&] { return CreateNamedObject(task, "New", "New name"); },
        [&] { return DM_ObjCopy(list, other); },
        [&] { return DM_ObjSetName(named, "Other words", DMSL_LONG, 0) == 0 ? named : 0; },
    };
    const auto state = [&] {
        return std::tuple(ObjectCount(), DM_ClassGetCount(other, 0, 0, 0), DM_HeapGetSize(task), EntriesOf(list),
                          LinesOf(script), LinesOf(child), DM_ObjGetUserCount(line, 0),
                          DM_ObjLookupNoUpper(task, NAMED_CLASS, "name old", DMSL_LONG, FALSE));
    };
    for (const auto& make : makers)
    {
        const auto before = state();
        const long blocks = Heap_TestLiveCount();
        for (long n = 1;; ++n)
        {
            SCOPED_TRACE(testing::Message() << "maker " << &make - makers << ", allocation " << n);
            Heap_TestFailAllocation(n);
            const dm::OwnedHandle made(make());
            if (Heap_TestFailAllocation(0))
                break;
            ASSERT_FALSE(made);
            EXPECT_FALSE(TakeErrors().empty());
            ASSERT_EQ(state(), before);
            ASSERT_EQ(Heap_TestLiveCount(), blocks);
        }
    }
}
