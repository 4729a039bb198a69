// Lists, heaps and names where objects refer to each other.
#include "tests/core/task_fixture.h"

using Objects = TaskTest;

// Objects that hold, own or name each other are set up, mainly through the public entries and in
// places through the internal BDM_ functions, and the effect of one on the others is read back.
// Several tests make a series of refused calls and compare the logged locations in one go, so the
// order of the calls is the order of the expected list. A second heap or task is made where the
// crossing between them matters.
TEST_F(Objects, ADyingObjectLeavesEveryEntryThatHeldIt)
{
    const DM_HANDLE heap = DM_HeapCreate(task, 0);
    const DM_HANDLE kept = Line();
    const DM_HANDLE list = List(DMLIST_REPEATS, {heap, kept, heap});
    const DM_HANDLE values = DM_DataListCreate(DMLIST_REPEATS, task);
    DM_DataListInsert(values, -1, DM_DataFromHandle(heap));
    DM_DataListInsert(values, -1, DM_DataFromHandle(heap));

    const DM_HANDLE inHeap = DM_TextLineCreate("x", 0, heap);
    DM_ObjLock(inHeap);
    // The lock on one object inside holds back the plain destroy; TRUE overrides it, and then list
    // and values lose both of their entries for the heap.
    EXPECT_EQ(DM_HeapDestroy(heap, FALSE), 1);
    EXPECT_EQ(TakeErrors(), Errors{ArgumentError(39, 2905)});
    EXPECT_EQ(DM_HeapDestroy(heap, TRUE), 0);
    EXPECT_FALSE(DM_IsObj(inHeap));
    EXPECT_EQ(EntriesOf(list), Handles{kept});
    EXPECT_EQ(DM_DataListGetCount(values), 0);
}

TEST_F(Objects, HandleListsRefuseWhatTheirFlagsForbid)
{
    const DM_HANDLE line = Line();
    const DM_HANDLE plain = List(0, {line});
    const DM_HANDLE script = Script("a");
    // In the order of the expected locations: a line in a list meant for heaps, a list in itself,
    // a parent in its own child, an empty entry, a repeat, a ready-made line in a script, and
    // another list's child.
    DM_HandleListInsert(DM_HandleListCreate(DMCLASS_HEAP, 0, task), -1, line);
    DM_HandleListInsert(plain, -1, plain);
    DM_HandleListInsert(DM_HandleListChildCreate(0, 0, plain, -1), -1, plain);
    DM_HandleListInsert(plain, -1, 0);
    DM_HandleListInsert(plain, -1, line);
    DM_HandleListInsert(script, -1, line);
    DM_HandleListInsert(plain, -1, DM_TextGetTextLine(script, 0));
    EXPECT_EQ(TakeErrorLocations(), (Locations{4110, 4111, 4113, 4114, 4115, 4116, 4105}));
}

TEST_F(Objects, ChildrenMoveWithinTheirList)
{
    const DM_HANDLE script = Script("a\nb\nc\nd");
    DM_HandleListInsert(script, 1, DM_TextGetTextLine(script, 3));
    // The lines are now a, d, b, c. The position counts before the move: index 3 is c, so a lands
    // in front of it.
    DM_HandleListInsert(script, 3, DM_TextGetTextLine(script, 0));
    EXPECT_EQ(LinesOf(script), (Lines{"d", "b", "a", "c"}));
    // The first line, d, takes the place of a and leaves its own, so the list shrinks to three.
    DM_HandleListReplace(script, 2, DM_TextGetTextLine(script, 0));
    EXPECT_EQ(LinesOf(script), (Lines{"b", "d", "c"}));
}

TEST_F(Objects, ListsThatHoldEachOtherAreCopiedOnlyWithinTheirTask)
{
    const DM_HANDLE first = DM_DataListCreate(0, task);
    const DM_HANDLE second = DM_DataListCreate(0, task);
    DM_DataListInsert(first, -1, DM_DataFromHandle(second));
    DM_DataListInsert(second, -1, DM_DataFromHandle(first));
    const DM_HANDLE list = List(0);
    DM_HandleListInsert(list, -1, List(0, {list}));
    const DM_HANDLE other = OtherTask();

    // Within a task the copy holds the same members, so a ring does no harm. A copy for another
    // task is refused when the list reaches itself through a second list.
    EXPECT_EQ(ValuesOf(DM_ObjCopy(first, task)), ValuesOf(first));
    EXPECT_EQ(DM_ObjCopy(first, other), 0u);
    EXPECT_EQ(DM_ObjCopy(list, other), 0u);
    EXPECT_EQ(TakeErrorLocations(), (Locations{401, 401}));

    // A list that directly holds itself can go to another task: the entry in the copy names the
    // copy.
    const DM_HANDLE selfish = List(DMLIST_SELF);
    DM_HandleListInsert(selfish, -1, selfish);
    const DM_HANDLE copy = DM_ObjCopy(selfish, other);
    EXPECT_EQ(EntriesOf(copy), Handles{copy});
}

TEST_F(Objects, QueriesCountListAndMeasure)
{
    const DM_HANDLE list = List(0);
    const DM_HANDLE script = Script("abc\nde");
    EXPECT_EQ(EntriesOf(DM_ClassGetDir(DMCLASS_HANDLELIST, 0, -1, DMSL_OBJLIST, task)), (Handles{list, script}));
    EXPECT_EQ(EntriesOf(DM_ClassGetObjList(DMCLASS_HANDLELIST, 0, 0, DMSCRIPT_INFO, 0xFFFF, task)), Handles{script});
    // The last two arguments are the wanted bits and their mask: two lines are children, and none
    // is free of both flags.
    EXPECT_EQ(DM_ClassGetCount(task, DMCLASS_TEXTLINE, DMOBJ_CHILD, DMOBJ_CHILD), 2);
    EXPECT_EQ(DM_ClassGetCount(task, DMCLASS_TEXTLINE, 0, DMOBJ_CHILD | DMOBJ_PRIVATE), 0);
    EXPECT_EQ(DM_ObjGetSize(script, FALSE), 28u + 128);
    // A long-name directory counts its companion, which counts itself too.
    EXPECT_EQ(DM_ClassGetObjSize(task, DMCLASS_DIR, 0, 0, DMSL_LONG, 0xFFFF), 2 * (56 + 28));
}

TEST_F(Objects, NamesObeyTheirRules)
{
    // Of the lengths tried, 17 letters are too many for a short name, 119 still make a long name
    // and 120 do not.
    const struct
    {
        std::string name;
        bool asShort, asLong;
    } cases[] = {
        {" A1\t", true, true},
        {"_x", true, true},
        {".B", true, true},
        {"1A", false, false},
        {"A-B", false, false},
        {"12 May", false, true},
        {"  ", false, false},
        {"1\xE9", false, true},
        {std::string(17, 'a'), false, true},
        {std::string(119, 'a'), false, true},
        {std::string(120, 'a'), false, false},
    };
    for (const auto& [name, asShort, asLong] : cases)
    {
        EXPECT_EQ(DM_IsNameValid(task, name.c_str(), DMSL_SHORT), asShort) << name;
        EXPECT_EQ(DM_IsNameValid(task, name.c_str(), DMSL_LONG), asLong) << name;
    }
}

TEST_F(Objects, OnlyClassesWithDirectoriesHaveNames)
{
    const DM_HANDLE first = CreateNamedObject(task, "A", "North East Sales");
    const DM_HANDLE second = CreateNamedObject(task, "B");
    EXPECT_EQ(DM_ObjGetClassIndex(second, DMSL_LONG), -1);
    EXPECT_EQ(DM_ObjLookupNoUpper(task, DMCLASS_TEXTLINE, "A", DMSL_SHORT, FALSE), 0u);
    EXPECT_EQ(DM_ObjSetName(first, "a", DMSL_SHORT, 0), 0);
    DM_ObjSetName(Line(), "C", DMSL_SHORT, 0);
    // The words of first's long name in another order and case count as the same name, hence the
    // refusal at 11804.
    DM_ObjSetName(second, "Sales north EAST", DMSL_LONG, 0);
    EXPECT_EQ(TakeErrorLocations(), (Locations{11802, 11804}));
}

TEST_F(Objects, AnObjectIsFoundAgainHoweverItCameIntoTheList)
{
    const DM_HANDLE values = DM_DataListCreate(0, task);
    const auto child = [&] {
        return DM_DataFromHandle(BDM_TextLineCreate("c", 0, BDM_ObjDecodeHeap(task), values, 0, 0)->self);
    };
    const DM_DATA inserted = child();
    const DM_DATA replacing = child();
    const DM_DATA shared = DM_DataFromHandle(Line());
    DM_DataListInsert(values, -1, inserted);
    DM_DataListInsert(values, -1, DM_DataFromLong(1));
    DM_DataListReplace(values, 1, replacing);
    DM_DataListInsert(values, -1, shared);
    // Both children are already in the list, so these inserts move them: inserted goes to the end,
    // then replacing goes in front of it at 2. The shared line is no child, and its second insert
    // is refused at 13213.
    DM_DataListInsert(values, -1, inserted);
    DM_DataListInsert(values, 2, replacing);
    DM_DataListInsert(values, -1, shared);
    EXPECT_EQ(ValuesOf(values), (std::vector{shared, replacing, inserted}));

    DMRec* const walkList = BDM_TaskGetWalkList(task);
    DMRec* const walked = BDM_IsObj(Line());
    walked->classFlags |= DMOBJ_WALKED;
    BDM_HandleListInsert(walkList, -1, walked, FALSE);
    BDM_HandleListInsert(walkList, -1, walked, FALSE);
    EXPECT_EQ(TakeErrorLocations(), (Locations{13213, 4115}));
    EXPECT_EQ(BDM_TaskCleanWalkList(task), 0);
    EXPECT_EQ(walked->Flags(), 0);
    EXPECT_EQ(BDM_HandleListGetCount(walkList), 0);
}

TEST_F(Objects, SourcesAreThePublicMembersAndCopiedValuesCarryTheCopy)
{
    const DM_HANDLE heap = DM_HeapCreate(task, 0);
    const DM_HANDLE line = Line("text");
    const DM_HANDLE list = List(DMLIST_EMPTIES, {line, heap});
    EXPECT_EQ(DM_ObjGetParent(DM_TextLineChildCreate("child\nignored", 0, list, -1)), list);
    EXPECT_EQ(LinesOf(DM_HandleListGetNth(list, 2)), Lines{"child"});
    // The two are line and heap; the child is in the list as well but is not counted, nor listed
    // below.
    EXPECT_EQ(DM_ObjGetSourceCount(list, DMCLASS_TASK), 2);
    EXPECT_EQ(EntriesOf(DM_ObjGetSourceList(list, DMCLASS_TEXTLINE, task)), Handles{line});

    const DM_HANDLE values = DM_DataListCreate(0, heap);
    const LONG sizeWithList = DM_HeapGetSize(heap);
    DM_DataListInsert(values, -1, DM_DataFromLong(7));
    DM_DataListDelete(values, 0, -1);
    EXPECT_EQ(static_cast<LONG>(DM_HeapGetSize(heap)), sizeWithList - 32 * 8);

    const DM_DATA copied = DM_DataCopy(DM_DataFromHandle(line), heap);
    const DM_HANDLE copy = DM_DataToHandle(copied);
    EXPECT_EQ(DM_ObjGetHeap(copy), heap);
    EXPECT_EQ(LinesOf(copy), Lines{"text"});
    DM_DataListInsert(values, -1, copied);
    DM_DataListInsert(values, -1, DM_DataCopy(DM_DataFromLong(7), 0));
    EXPECT_EQ(DM_ObjGetSourceCount(values, 0), 1);
    EXPECT_EQ(EntriesOf(DM_ObjGetSourceList(values, 0, task)), Handles{copy});
}

TEST_F(Objects, RecordListsAreResizedAndExtracted)
{
    const DM_HANDLE list = DM_RecordListCreate(0, 4, task);
    DM_RecordListInsert(list, -1, "abcd");
    EXPECT_EQ(BDM_RecordListResize(BDM_IsRecordList(list), 100, 0), 0);
    EXPECT_EQ(BDM_RecordListResize(BDM_IsRecordList(list), 2, 1), 0);
    const DM_HANDLE extract = DM_RecordListExtract(list, 1, -1, task);
    EXPECT_EQ(DM_RecordListGetCount(extract), 101);
    // Only the bytes from 2 on are compared, so the tail of abcd matches. Position 1 counts from
    // the start of the extract, which makes it record 2 of the list.
    EXPECT_EQ(DM_RecordListLookup(extract, 0, -1, 2, -1, "cd", TRUE), 1);
}

TEST_F(Objects, AViewStandsForItsHeap)
{
    struct View : DMObj
    {
        View() { Become(DMCLASS_VIEW); }
    };
    View* const view = new (dm::SlotOf(task), -5) View;
    // The view gets a heap of its own, but objects made in it must name the view as their heap,
    // not the handle stored here.
    view->heap = BDM_HeapCreate(view->Slot(), 4096, DMCLASS_VIEW, view->Index() + 3, view->self)->self;
    const DM_HANDLE line = DM_TextLineCreate("x", 0, view->self);
    EXPECT_EQ(DM_ObjGetHeap(line), view->self);
    EXPECT_EQ(EntriesOf(DM_HeapGetObjList(view->self, 0, 0, 0, task)), Handles{line});

    const LONG objects = ObjectCount();
    BDM_TaskReportHeapUse(task);
    EXPECT_EQ(DM_ClassGetCount(task, DMCLASS_HANDLELIST, 0, DMOBJ_CHILD | DMOBJ_PRIVATE), 1);
    EXPECT_EQ(ObjectCount(), objects + 1); // the view's users list stays

    // A lock on the view also holds back its heap: compaction is refused at 2701, where a bad
    // handle gives 2700.
    DM_ObjLock(view->self);
    EXPECT_EQ(DM_HeapCompact(view->self), 1);
    EXPECT_EQ(TakeErrors(), Errors{ArgumentError(39, 2701)});
}
