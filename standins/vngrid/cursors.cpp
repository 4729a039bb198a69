// Cursors. The database services fill a cursor's rows straight from the reply; the record after the cursor lists them.
#include <algorithm>
#include <ranges>

#include "standins/vngrid/grid.h"
#include "standins/vnvalue/vnvalue.h"
#include "support/server_text.h"
#include "support/text.h"

using namespace grid;

ObjectStore<Cursor> grid::cursors(DMCLASS_CURSOR, report);

namespace
{

constexpr LONG RECORDS_OF_A_CURSOR = 2;
constexpr WORD ROW_FLAGS = DMLIST_POSITIONAL | DMLIST_REPEATS | DMLIST_HANDLES;

VDM_CURSOR_HEAD& HeadOf(const DMRec* cursor)
{
    return *dm::DataOf<VDM_CURSOR_HEAD>(cursor);
}

short WINAPI Destroy(DMRec* object)
{
    const Cursor& cursor = *cursors.Find(object->self);
    std::erase(frames.Find(cursor.frame)->cursors, object->self);
    BDM_ObjDestroy(cursor.names);
    if (object->dataBlock != 0)
        BDM_ObjDestroy(HeadOf(object).layoutRecords);
    if (object->After()->Class() != DMCLASS_BASE)
        BDM_ObjDestroy(object->After());
    return cursors.Free(object);
}

short WINAPI CurFilled(DM_HANDLE cursor, short outcome)
{
    if (outcome == VDMFILLED_COMPLETE)
        BDM_HndGetPtr(cursor)->info &= ~CURINFO_NEEDS_READ;
    return 0;
}

// Sets each dimension's status, fetches one page, and puts the statuses back.
class FetchScript
{
public:
    // Answers the edge's dimensions for the fetch, with "*" in the place of the variables.
    std::string AddEdge(DM_HANDLE edge)
    {
        std::string dimensions;
        for (const DM_HANDLE status : StatusesOf(edge))
            AppendItem(dimensions, Choose(status, 0, DM_IndexListGetCount(status)));
        return dimensions;
    }

    void AddPage(DM_HANDLE edge, LONG page)
    {
        const std::vector<DM_HANDLE> statuses = StatusesOf(edge);
        for (const DM_HANDLE status : statuses | std::views::reverse)
        {
            Choose(status, page % DM_IndexListGetCount(status), 1);
            page /= DM_IndexListGetCount(status);
        }
    }

    bool HasVariables() const { return !m_expressions.empty(); }

    std::string Text(const std::string& across, const std::string& down) const
    {
        return m_limits + "CALL _DMCURFETCH('" + m_expressions + "', '" + across + "', '" + down + "')" + m_restores;
    }

private:
    static void AppendItem(std::string& list, std::string_view item)
    {
        list.append(list.empty() ? "" : "\\n").append(EscapeForServer(item));
    }

    std::string Choose(DM_HANDLE status, LONG first, LONG count)
    {
        const DM_HANDLE dimension = DM_IndexListGetDim(status);
        if (EDM_IsVarDim(dimension))
        {
            for (LONG index = first; index < first + count; ++index)
                AppendItem(m_expressions, EDM_IndexListGetExpression(status, index));
            return "*";
        }
        const std::string name = ServerNameOf(dimension);
        m_limits += "PUSH " + name + '\n' + LimitCommand(status, first, count) + '\n';
        m_restores += "\nPOP " + name;
        return name;
    }

    std::string m_limits;
    std::string m_restores;
    std::string m_expressions;
};

LONG Extent(DM_HANDLE frame, int code)
{
    const DM_HANDLE edge = DM_DDCGetEdge(frame, code);
    return edge != 0 ? DM_EdgeGetCellCount(edge) : 1;
}

bool MakeRows(DMRec* cursor, LONG width, LONG height)
{
    DMRec* const rows = cursor->After();
    if (BDM_HandleListGetCount(rows) > 0)
        BDM_HandleListDelete(rows, 0, -1, FALSE, TRUE);
    for (LONG index = 0; width > 0 && index < height; ++index)
    {
        dm::OwnedRecord row(BDM_DataListCreate(cursor->heap, 0, ROW_FLAGS, 0, 0, rows->self));
        if (!row || BDM_DataListExpand(row.get(), -1, width, DM_DataFromNan(DM_NAN_NA)) != 0 ||
            BDM_HandleListInsert(rows, -1, row.get(), FALSE) != 0)
            return false;
        row.release();
    }
    const VDM_LAYOUT_REC layout{width, height, 1, 1, 0, 0, 1};
    return BDM_RecordListReplace(HeadOf(cursor).layoutRecords, 0, &layout) == 0;
}

// Each column is named after its value of the innermost selection.
bool ReadNames(DMRec* object, Cursor& cursor, LONG width)
{
    BDM_ObjDestroy(std::exchange(cursor.names, nullptr));
    const std::vector<DM_HANDLE> across = StatusesOf(DM_DDCGetEdge(cursor.frame, DDCEDGE_ACROSS));
    if (!cursor.wantsNames || across.empty() || width == 0)
        return true;

    const dm::OwnedRecord names(BDM_IsObj(DM_DimElGetNames(0, across.back(), object->heap)));
    cursor.names = names ? BDM_DataListCreate(object->heap, 0, ROW_FLAGS, 0, 0, object->self) : nullptr;
    for (LONG column = 0; cursor.names && column < width; ++column)
    {
        const DMRec* const line = BDM_TextGetTextLine(names.get(), column % BDM_TextGetCount(names.get()));
        const char* const name = line ? dm::DataOf<const char>(line) : nullptr;
        dm::OwnedRecord text(BDM_TextLineCreate(name ? name : "", 0, object->heap, cursor.names->self, 0, 0));
        if (!text || BDM_DataListInsert(cursor.names, -1, DM_DataFromHandle(text->self), TRUE) != 0)
            return false;
        text.release();
    }
    return cursor.names != nullptr;
}

bool FetchCells(DMRec* object, const Cursor& cursor)
{
    FetchScript fetch;
    const std::string across = fetch.AddEdge(DM_DDCGetEdge(cursor.frame, DDCEDGE_ACROSS));
    const std::string down = fetch.AddEdge(DM_DDCGetEdge(cursor.frame, DDCEDGE_DOWN));
    fetch.AddPage(DM_DDCGetEdge(cursor.frame, DDCEDGE_PAGE), cursor.page);
    if (!fetch.HasVariables())
        return Fail(MSG_NO_VARIABLES, 1602);

    dm::OwnedRecord script(BDM_ScriptCreate(fetch.Text(across, down).c_str(), 0, object->heap, 0, 0, 0));
    DMRec* const database = DatabaseOfTask(object->self);
    // The transmission destroys the list, unless it cannot be made itself.
    const dm::OwnedHandle list(dm::HandleOf(MakeHandleList(DMCLASS_CURSOR, {object}, object->heap).release()));
    if (!script || !database || !list)
        return false;
    HeadOf(object).cursorList.handle = list.Get();
    vdm::SendPrivately(database, std::move(script), BDM_HndGetPtr(list.Get()));
    HeadOf(object).cursorList = nullptr;
    return (object->info & CURINFO_NEEDS_READ) == 0 || Fail(MSG_BAD_REPLY, 1603);
}

bool Read(DMRec* object)
{
    Cursor& cursor = *cursors.Find(object->self);
    object->info |= CURINFO_UNREAD;
    if (DM_DDCGetFrameState(cursor.frame) != DDCSTATE_FRAMED && DM_DDCFrame(cursor.frame, DDCEDGE_ALL, 0, 0) != 0)
        return false;
    if (cursor.page < 0 || cursor.page >= Extent(cursor.frame, DDCEDGE_PAGE))
    {
        report.Argument(DMMSG_BAD_POSITION, 1601);
        return false;
    }

    const LONG width = Extent(cursor.frame, DDCEDGE_ACROSS);
    const LONG height = Extent(cursor.frame, DDCEDGE_DOWN);
    if (!MakeRows(object, width, height) || !ReadNames(object, cursor, width))
        return false;
    if (width > 0 && height > 0)
        return FetchCells(object, cursor);
    return CurFilled(object->self, VDMFILLED_COMPLETE) == 0;
}

} // namespace

const DMClassMethods grid::CURSOR_METHODS = {.ObjDestroy = Destroy, .CurFilled = CurFilled};

DM_HANDLE WINAPI DM_CurCreate(DM_HANDLE ddc, LONG page, const LONG[4], BOOL names, int)
{
    if (!DM_IsDDC(ddc))
        return Fail(MSG_NOT_FRAME, 1700);
    const DM_HANDLE heap = BDM_HndGetPtr(ddc)->heap;
    dm::OwnedRecord cursor(cursors.Create(heap, {ddc, page, names != FALSE}, 0, RECORDS_OF_A_CURSOR));
    if (!cursor)
        return 0;
    frames.Find(ddc)->cursors.push_back(cursor->self);
    cursor->info = CURINFO_UNREAD;
    cursor->dataBlock = dm::AllocateBlock(heap, sizeof(VDM_CURSOR_HEAD)).Detach();
    if (cursor->dataBlock == 0 || !BDM_HandleListCreate(DMCLASS_DATALIST, DMLIST_OWNING | DMLIST_REPEATS, 0, heap,
                                                        cursor->self, cursor->Index() + 1))
        return 0;

    RecRef& layouts = HeadOf(cursor.get()).layoutRecords;
    layouts =
        BDM_RecordListCreate(DMLIST_EMPTIES | DMLIST_REPEATS, sizeof(VDM_LAYOUT_REC), heap, 0, 1, cursor->self, 0);
    return layouts && BDM_RecordListInsert(layouts, -1, nullptr) == 0 ? cursor.release()->self : 0;
}

DMRec* WINAPI DDM_IsCur(DM_HANDLE handle)
{
    return cursors.Find(handle) ? BDM_HndGetPtr(handle) : nullptr;
}

BOOL WINAPI DM_IsCur(DM_HANDLE handle)
{
    return DDM_IsCur(handle) != nullptr;
}

short WINAPI DM_CurDestroy(DM_HANDLE cursor, int)
{
    return DM_IsCur(cursor) ? DM_ObjDestroy(cursor) : Refuse(MSG_NOT_CURSOR, 1800);
}

short WINAPI DM_CurRead(DM_HANDLE handles)
{
    for (const DM_HANDLE handle : OneOrMany(handles))
    {
        if (!DM_IsCur(handle))
            return Refuse(MSG_NOT_CURSOR, 1600);
        if (!Read(DDM_IsCur(handle)))
            return 1;
    }
    return 0;
}

// A cursor's rows never move between two reads.
short WINAPI DDM_CurMemLock(DMRec*)
{
    return 0;
}

LONG WINAPI DDM_CurGetWidth(const DMRec* cursor)
{
    return Extent(cursors.Find(cursor->self)->frame, DDCEDGE_ACROSS);
}

DM_DATA WINAPI DDM_CurGetValue(const DMRec* cursor, LONG across, LONG down)
{
    const DM_DATA* const value = DDM_CurGetCellPtr(cursor, across, down);
    return value ? *value : DM_DataFromNan(DM_NAN_NA);
}

const DM_DATA* WINAPI DDM_CurGetCellPtr(const DMRec* cursor, LONG across, LONG down)
{
    if ((cursor->info & CURINFO_NEEDS_READ) || down < CURROW_NAMES || down >= BDM_HandleListGetCount(cursor->After()))
        return nullptr;
    const DMRec* const row =
        down == CURROW_NAMES ? cursors.Find(cursor->self)->names : BDM_HandleListGetNth(cursor->After(), down);
    return row && across >= 0 ? static_cast<const DM_DATA*>(Heap_RecordGetAddress(row->dataBlock, across + 1))
                              : nullptr;
}
