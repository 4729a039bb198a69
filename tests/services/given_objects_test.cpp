// Replies that go into the objects of the model and grid libraries, which are played here by minimal classes.
#include "standins/vnpool/testing.h"
#include "standins/vnvalue/vnvalue.h"
#include "support/text.h"
#include "tests/services/services_fixture.h"

using wire::Cell;
using Row = std::vector<Cell>;

namespace
{

const Cell HEADER = Cell::Text("\x1b\x01");
const Cell END = Cell::Text("\x1b\x02");

Lines heard;

Row Numbers(std::initializer_list<int> numbers)
{
    Row row;
    for (const int number : numbers)
        row.push_back(Cell::Integer(number));
    return row;
}

class Outsider : public DMObj
{
public:
    Outsider(DM_HANDLE owningHeap, int objClass) : DMObj(owningHeap)
    {
        Become(objClass);
        dm::Enlist(this, {DMMODULE_CORE}, 0, 0);
    }

    ~Outsider() { dm::Delist(this); }

    static short WINAPI CurFilled(DM_HANDLE, short flag)
    {
        heard.push_back(flag == VDMFILLED_COMPLETE ? "complete" : "stopped");
        return 0;
    }

    static short WINAPI TakeValue(DMRec* target, LONG a, LONG b, short operation)
    {
        heard.push_back(Format("%lu:%d(%ld,%ld)", target->classData, operation, a, b));
        return b == 666;
    }
};

constexpr DMClassMethods OUTSIDER_METHODS = {.ObjDestroy = dm::DestroyAs<Outsider>, .CurFilled = Outsider::CurFilled};

} // namespace

class GivenObject : public ConnectedTest
{
protected:
    GivenObject()
    {
        heard.clear();
        BDM_ClassInit(DMCLASS_EXTERNAL5, &OUTSIDER_METHODS);
        BDM_ClassInit(DMCLASS_CURSOR, &OUTSIDER_METHODS);
        VDM_REGISTEREDM(Outsider::TakeValue);
    }

    DMRec* ListOf(int objClass) const { return BDM_HandleListCreate(objClass, DMLIST_ONE_KIND, 0, Heap(), 0, 0); }

    DMRec* ModelObject(DWORD number) const
    {
        DMRec* const object = new (dm::SlotOf(task), 0) Outsider(Heap(), DMCLASS_EXTERNAL5);
        object->classData = number;
        return object;
    }

    DMRec* AddCursor(DMRec* list, int rows, int columns, const std::vector<VDM_LAYOUT_REC>& layouts,
                     WORD labels = 0) const
    {
        DMRec* const cursor = new (dm::SlotOf(task), -2) Outsider(Heap(), DMCLASS_CURSOR);
        DMRec* const rowList =
            BDM_HandleListCreate(DMCLASS_DATALIST, DMLIST_OWNING, 0, Heap(), cursor->self, cursor->Index() + 1);
        for (int row = 0; row < rows; ++row)
        {
            DMRec* const values = BDM_DataListCreate(Heap(), 0, DMLIST_REPEATS | DMLIST_HANDLES, 0, 0, rowList->self);
            BDM_DataListExpand(values, -1, columns, DM_DataFromNan(DM_NAN_NA));
            BDM_HandleListInsert(rowList, -1, values, FALSE);
        }
        DMRec* const records =
            BDM_RecordListCreate(DMLIST_REPEATS, sizeof(VDM_LAYOUT_REC), Heap(), 0, 4, cursor->self, 0);
        for (const VDM_LAYOUT_REC& layout : layouts)
            BDM_RecordListInsert(records, -1, &layout);

        cursor->dataBlock = dm::AllocateBlock(Heap(), sizeof(VDM_CURSOR_HEAD)).Detach();
        *dm::DataOf<VDM_CURSOR_HEAD>(cursor) = {labels, labels, list, records};
        BDM_HandleListInsert(list, -1, cursor, TRUE);
        return cursor;
    }

    static Lines Grid(const DMRec* cursor)
    {
        Lines rows;
        for (LONG index = 0; index < BDM_HandleListGetCount(cursor->After()); ++index)
        {
            rows.emplace_back();
            for (const std::string& value : ValuesOf(BDM_HandleListGetNth(cursor->After(), index)->self))
                rows.back() += (rows.back().empty() ? "" : " ") + value;
        }
        return rows;
    }

    // With a failing allocation, counted from the send on.
    bool Deliver(DMRec* given, const wire::Reply& reply, long failingAllocation = 0)
    {
        heard.clear();
        probe.ScriptReply("read", reply);
        dm::OwnedRecord script(BDM_IsObj(Script("read")));
        Heap_TestFailAllocation(failingAllocation);
        return vdm::SendPrivately(VDM_ISDB(database), std::move(script), given) != nullptr;
    }
};

TEST_F(GivenObject, ModelObjectsHearTheirValuesInTurn)
{
    DMRec* const list = ListOf(DMCLASS_EXTERNAL5);
    for (DWORD number = 1; number <= 5; ++number)
        BDM_HandleListInsert(list, -1, ModelObject(number), TRUE);
    EXPECT_TRUE(Deliver(list, ReplyOf({{HEADER},
                                       Numbers({2, 7, 9}),
                                       {HEADER},
                                       Numbers({0}),
                                       {HEADER},
                                       Numbers({-1}),
                                       {HEADER},
                                       Numbers({-2, 4}),
                                       {HEADER},
                                       Numbers({666})})));
    EXPECT_EQ(heard, (Lines{"1:6(0,2)", "1:1(0,2)", "1:0(0,6)", "1:0(1,8)", "2:6(0,0)", "3:6(0,-1)", "3:2(0,0)",
                            "4:6(0,-2)", "4:3(0,1)", "4:5(-1,4)", "5:6(0,666)", "5:4(0,1)"}));
    EXPECT_TRUE(list->IsLive());
}

TEST_F(GivenObject, IsDestroyedWhenItCannotTakeTheReply)
{
    const LONG objects = Count(DMCLASS_BASE);
    EXPECT_TRUE(Deliver(ModelObject(1), ReplyOf({{HEADER}, Numbers({1, 667})})));
    EXPECT_TRUE(Deliver(ModelObject(1), ReplyOf({{HEADER, Cell::Decimal(1)}})));
    EXPECT_TRUE(Deliver(ListOf(DMCLASS_EXTERNAL5), ReplyOf({{HEADER}})));
    EXPECT_EQ(TakeErrorLocations(), (Locations{10325, 10322}));
    EXPECT_EQ(Count(DMCLASS_BASE), objects);
}

TEST_F(GivenObject, ACursorGetsItsBlocksAndPagesInPlace)
{
    constexpr VDM_LAYOUT_REC plain{2, 2, 1, 1, 0, 0, 1}, narrow{1, 2, 1, 1, 0, 0, 1}, wide{2, 1, 1, 1, 0, 0, 1},
        across{4, 2, -1, 1, 0, 0, 2}, down{1, 4, 1, -1, 0, 0, 2}, bad{2, 2, 2, 1, 0, 0, 1},
        highBitsSet{0x30002, 0x10002, 0x50001, 0x7FFF0001, 0, 0, 1};
    const Row h{HEADER}, a = Numbers({1, 2}), b = Numbers({3, 4}), c = Numbers({5, 6}), d = Numbers({7, 8});
    const Row one = Numbers({1}), two = Numbers({2}), three = Numbers({3}), four = Numbers({4});
    const struct
    {
        const char* name;
        int rows, columns;
        std::vector<VDM_LAYOUT_REC> layouts;
        std::vector<Row> reply;
        Lines grid;
        const char* outcome;
    } cases[] = {
        {"plain",
         2,
         2,
         {plain},
         {h, a, {Cell::Text("x"), Cell::Missing(wire::Type::Fill)}},
         {"1 2", "x fill"},
         "complete"},
        {"side by side", 2, 2, {narrow, narrow}, {h, one, two, h, three, four}, {"1 3", "2 4"}, "complete"},
        {"one below the other", 2, 2, {wide, wide}, {h, a, h, b}, {"1 2", "3 4"}, "complete"},
        {"only the low words counted", 2, 2, {highBitsSet}, {h, a, b}, {"1 2", "3 4"}, "complete"},
        {"pages across", 2, 4, {across, across}, {h, a, b, h, c, d}, {"1 5 2 6", "3 7 4 8"}, "complete"},
        {"pages down", 4, 1, {down, down}, {h, one, two, h, three, four}, {"1", "3", "2", "4"}, "complete"},
        {"too many rows", 2, 2, {plain}, {h, a, b, c}, {"1 2", "3 4"}, "stopped"},
        {"too many headers", 2, 2, {wide}, {h, a, h, b}, {"1 2", "NA NA"}, "stopped"},
        {"no interleaving", 2, 2, {bad}, {h, a}, {"NA NA", "NA NA"}, "stopped"},
        {"no rows", 0, 0, {plain}, {h, a}, {}, "stopped"},
    };
    for (const auto& [name, rows, columns, layouts, reply, grid, outcome] : cases)
    {
        DMRec* const list = ListOf(DMCLASS_CURSOR);
        const DMRec* const cursor = AddCursor(list, rows, columns, layouts);
        EXPECT_TRUE(Deliver(list, ReplyOf(reply))) << name;
        EXPECT_EQ(Grid(cursor), grid) << name;
        EXPECT_EQ(heard, Lines{outcome}) << name;
        EXPECT_FALSE(list->IsLive()) << name;
    }
}

TEST_F(GivenObject, SeveralCursorsShareAReplyOrItsFailure)
{
    constexpr VDM_LAYOUT_REC cell{1, 1, 1, 1, 0, 0, 1};
    DMRec* list = ListOf(DMCLASS_CURSOR);
    DMRec* const cursors[] = {AddCursor(list, 1, 1, {cell}), AddCursor(list, 1, 1, {cell}),
                              AddCursor(list, 1, 1, {cell})};
    dm::DataOf<VDM_CURSOR_HEAD>(cursors[1])->cursorList = nullptr;
    Deliver(list,
            ReplyOf({{HEADER}, Numbers({1}), {END}, {HEADER}, Numbers({2}), {END}, {HEADER}, Numbers({3}), {END}}));
    EXPECT_EQ(heard, (Lines{"complete", "complete"}));
    EXPECT_EQ((Lines{Grid(cursors[0])[0], Grid(cursors[1])[0], Grid(cursors[2])[0]}), (Lines{"1", "NA", "3"}));

    // The server's words are shown to the user, so they come in the user's letters.
    list = ListOf(DMCLASS_CURSOR);
    AddCursor(list, 1, 1, {cell});
    AddCursor(list, 1, 1, {cell});
    EXPECT_TRUE(Deliver(list, {.message = "Z\x81rich is no variable.", .failed = true}));
    EXPECT_EQ(heard, (Lines{"stopped", "stopped"}));
    EXPECT_EQ(TakeErrors(), (Errors{{"The network layer reported a failure.", 10330, -2, 768},
                                    {"Z\xFCrich is no variable.", 10332, -2, 768}}));
}

TEST_F(GivenObject, ACursorThatCannotReadATextStopsThere)
{
    DMRec* const list = ListOf(DMCLASS_CURSOR);
    const DMRec* const cursor = AddCursor(list, 1, 3, {{3, 1, 1, 1, 0, 0, 1}});
    probe.FailCall(NL_TEST_GET_TEXT, 3);
    Deliver(list, ReplyOf({{HEADER, Cell::Text("a"), Cell::Text("b"), Cell::Integer(3)}}));
    EXPECT_EQ(Grid(cursor), Lines{"a NA NA"});
    EXPECT_EQ(heard, Lines{"stopped"});
    EXPECT_EQ(TakeErrors(), Errors{});
}

TEST_F(GivenObject, AFailedReplyWithoutABufferForTheServersWordsEndsThere)
{
    constexpr VDM_LAYOUT_REC cell{1, 1, 1, 1, 0, 0, 1};
    VDM_CTRL_struct& control = *VDM_GETCTRLPTR(dm::SlotOf(task));
    // The buffer is taken once for the task: each round takes it anew, and runs out of memory one step later.
    for (long failing = 1;; ++failing)
    {
        dm::FreeBlock(std::exchange(control.messageBuffer, 0));
        DMRec* const list = ListOf(DMCLASS_CURSOR);
        AddCursor(list, 1, 1, {cell});
        Deliver(list, {.message = "No such variable.", .failed = true}, failing);
        ASSERT_FALSE(Heap_TestFailAllocation(0)) << "the buffer was never taken";
        const Errors errors = TakeErrors();
        if (errors.size() < 2 || errors[1].location != 10331)
            continue;
        EXPECT_EQ(errors, (Errors{{"The network layer reported a failure.", 10330, -2, 768}, errors[1]}));
        EXPECT_EQ(heard, Lines{});
        break;
    }
}

TEST_F(GivenObject, LabelsGoIntoTheReservedRowAndColumn)
{
    wire::Reply reply = ReplyOf({{HEADER}});
    reply.results.push_back({1,
                             Numbers({1, 2, 3, 4}),
                             {{"TIME", 2, {"JAN", "FEB"}}, {"PRODUCT", 2, {"TENTS", "CANOES"}}, {"GEOG", 1, {"OSLO"}}},
                             true});
    const std::pair<short, Lines> gridsBySideLines[] = {
        {2, {"1 2 OSLO|TENTS", "3 4 OSLO|CANOES", "JAN FEB OSLO|TENTS|JAN"}},
        {-2, {"1 2 JAN", "3 4 JAN", "OSLO|TENTS OSLO|TENTS OSLO|TENTS|JAN"}},
    };
    for (const auto& [sideLines, grid] : gridsBySideLines)
    {
        DMRec* const list = ListOf(DMCLASS_CURSOR);
        const DMRec* const cursor = AddCursor(list, 3, 3, {{2, 2, 1, 1, 1, sideLines, 1}}, TRUE);
        Deliver(list, reply);
        EXPECT_EQ(Grid(cursor), grid) << sideLines;
    }
}
