// Cube frames with their edges and segments.
#include <algorithm>
#include <climits>

#include "standins/vngrid/grid.h"

using namespace grid;

ObjectStore<Frame> grid::frames(DMCLASS_DDC, report);
ObjectStore<Edge> grid::edges(DMCLASS_EDGE, report);
ObjectStore<Segment> grid::segments(DMCLASS_SEGMENT, report);

namespace
{

void Destroy(DM_HANDLE object)
{
    BDM_ObjDestroy(BDM_IsObj(object));
}

void Unframe(DM_HANDLE edge)
{
    Frame& frame = *frames.Find(edges.Find(edge)->frame);
    frame.framed = false;
    for (const DM_HANDLE cursor : frame.cursors)
        BDM_HndGetPtr(cursor)->info |= CURINFO_UNREAD;
}

// Each object takes itself out of its owner, so an owner goes through a copy of its list.
short WINAPI DestroyFrameOrEdge(DMRec* object)
{
    if (const Edge* const edge = edges.Find(object->self))
    {
        Destroy(edge->segment);
        Unframe(object->self);
        std::erase_if(frames.Find(edge->frame)->edges,
                      [object](const auto& entry) { return entry.second == object->self; });
        return edges.Free(object);
    }
    const Frame frame = *frames.Find(object->self);
    std::ranges::for_each(frame.cursors, Destroy);
    for (const auto& [code, edge] : frame.edges)
        Destroy(edge);
    return frames.Free(object);
}

short WINAPI DestroySegment(DMRec* object)
{
    const Segment& segment = *segments.Find(object->self);
    for (const Segment::Entry& entry : segment.entries)
        BDM_ObjDestroy(entry.status);
    if (DM_HANDLE& held = edges.Find(segment.edge)->segment; held == object->self)
        held = 0;
    Unframe(segment.edge);
    return segments.Free(object);
}

Segment* SegmentOf(DM_HANDLE edge)
{
    const Edge* const state = edges.Find(edge);
    return state ? segments.Find(state->segment) : nullptr;
}

DM_HANDLE StatusOf(const Segment::Entry& entry)
{
    const DM_HANDLE definition = DM_SelGetDef(entry.selection);
    return DM_IsIndexList(definition) ? definition : dm::HandleOf(entry.status);
}

bool EvaluateEdge(DM_HANDLE edge)
{
    Segment* const segment = SegmentOf(edge);
    if (!segment)
        return true;
    const DMRec* const owner = BDM_HndGetPtr(edges.Find(edge)->segment);
    for (Segment::Entry& entry : segment->entries)
    {
        if (StatusOf(entry) != 0)
            continue;
        const dm::OwnedRecord list(BDM_IsObj(DM_SelEvaluate(entry.selection, 0, 0, owner->heap)));
        entry.status = list ? BDM_ObjCopy(list.get(), owner->heap, TRUE, 0, 0, 0, owner) : nullptr;
        if (!entry.status)
            return false;
    }
    return true;
}

// 0, or the error count of the refusal.
short CheckPlace(const Segment* segment, LONG position, size_t spare, DM_HANDLE selection)
{
    if (!segment)
        return Refuse(MSG_NOT_SEGMENT, 900);
    if (!DM_IsSel(selection))
        return Refuse(MSG_NOT_SELECTION, 901);
    if (position < 0 || static_cast<size_t>(position) >= segment->entries.size() + spare)
        return report.Argument(DMMSG_BAD_POSITION, 902);
    return 0;
}

} // namespace

const DMClassMethods grid::FRAME_AND_EDGE_METHODS = {.ObjDestroy = DestroyFrameOrEdge};
const DMClassMethods grid::SEGMENT_METHODS = {.ObjDestroy = DestroySegment};

void grid::SelectionChanged(DM_HANDLE selection, bool remove)
{
    const auto isIt = [selection](const Segment::Entry& entry) { return entry.selection == selection; };
    for (const DM_HANDLE handle : segments.HandlesOf(dm::TaskOf(selection)))
    {
        Segment& segment = *segments.Find(handle);
        if (std::ranges::none_of(segment.entries, isIt))
            continue;
        for (Segment::Entry& entry : segment.entries)
        {
            if (isIt(entry))
                BDM_ObjDestroy(std::exchange(entry.status, nullptr));
        }
        Unframe(segment.edge);
        if (remove)
            std::erase_if(segment.entries, isIt);
        if (segment.entries.empty())
            Destroy(handle);
    }
}

std::vector<DM_HANDLE> grid::StatusesOf(DM_HANDLE edge)
{
    std::vector<DM_HANDLE> statuses;
    if (const Segment* const segment = SegmentOf(edge))
        std::ranges::transform(segment->entries, std::back_inserter(statuses), StatusOf);
    return statuses;
}

DM_HANDLE WINAPI DM_DDCCreate(DM_HANDLE heap, int, int, int)
{
    return dm::HandleOf(frames.Create(BDM_ObjDecodeHeap(heap), {}));
}

BOOL WINAPI DM_IsDDC(DM_HANDLE handle)
{
    return frames.Find(handle) != nullptr;
}

short WINAPI DM_DDCDestroy(DM_HANDLE ddc, int)
{
    return DM_IsDDC(ddc) ? DM_ObjDestroy(ddc) : Refuse(MSG_NOT_FRAME, 1000);
}

short WINAPI DM_DDCFrame(DM_HANDLE ddcs, int, int, int)
{
    for (const DM_HANDLE handle : OneOrMany(ddcs))
    {
        Frame* const frame = frames.Find(handle);
        if (!frame)
            return Refuse(MSG_NOT_FRAME, 1100);
        for (const auto& [code, edge] : frame->edges)
        {
            if (!EvaluateEdge(edge))
                return 1;
            Unframe(edge);
        }
        frame->framed = true;
    }
    return 0;
}

WORD WINAPI DM_DDCGetFrameState(DM_HANDLE ddc)
{
    return DM_IsDDC(ddc) && frames.Find(ddc)->framed ? DDCSTATE_FRAMED : 0;
}

DM_HANDLE WINAPI DM_EdgeChildCreate(DM_HANDLE ddc, int code, int, int)
{
    if (!DM_IsDDC(ddc))
        return Fail(MSG_NOT_FRAME, 1200);
    if (code != DDCEDGE_ACROSS && code != DDCEDGE_DOWN && code != DDCEDGE_PAGE)
        return Fail(MSG_NOT_EDGE, 1201);
    Destroy(DM_DDCGetEdge(ddc, code));
    const DM_HANDLE edge = dm::HandleOf(edges.Create(BDM_HndGetPtr(ddc)->heap, {ddc}));
    if (edge != 0)
    {
        frames.Find(ddc)->edges[code] = edge;
        Unframe(edge);
    }
    return edge;
}

DM_HANDLE WINAPI DM_DDCGetEdge(DM_HANDLE ddc, int code)
{
    Frame* const frame = frames.Find(ddc);
    return frame && frame->edges.contains(code) ? frame->edges[code] : 0;
}

DM_HANDLE WINAPI DM_EdgeGetSeg(DM_HANDLE edge, LONG n)
{
    return n == 0 && edges.Find(edge) ? edges.Find(edge)->segment : 0;
}

LONG WINAPI DM_EdgeGetDepth(DM_HANDLE edge)
{
    return static_cast<LONG>(StatusesOf(edge).size());
}

LONG WINAPI DM_EdgeGetCellCount(DM_HANDLE edge)
{
    long long count = edges.Find(edge) ? 1 : 0;
    for (const DM_HANDLE status : StatusesOf(edge))
        count = std::min<long long>(count * (status != 0 ? DM_IndexListGetCount(status) : 0), LONG_MAX);
    return static_cast<LONG>(count);
}

DM_HANDLE WINAPI DM_EdgeSegInsert(DM_HANDLE edge, LONG, DM_HANDLE selection, int)
{
    Edge* const state = edges.Find(edge);
    if (!state)
        return Fail(MSG_NOT_EDGE, 1300);
    if (selection != 0 && !DM_IsSel(selection))
        return Fail(MSG_NOT_SELECTION, 1301);
    Destroy(state->segment);
    Segment segment{edge};
    if (selection != 0)
        segment.entries.push_back({selection});
    state->segment = dm::HandleOf(segments.Create(BDM_HndGetPtr(edge)->heap, segment));
    Unframe(edge);
    return state->segment;
}

short WINAPI DM_EdgeSegDelete(DM_HANDLE segment, int)
{
    return segments.Find(segment) ? DM_ObjDestroy(segment) : Refuse(MSG_NOT_SEGMENT, 1400);
}

short WINAPI DM_EdgeSegInsertSel(DM_HANDLE segment, LONG position, DM_HANDLE selection, int)
{
    Segment* const state = segments.Find(segment);
    if (const short errors = CheckPlace(state, position, 1, selection))
        return errors;
    state->entries.insert(state->entries.begin() + position, {selection});
    Unframe(state->edge);
    return 0;
}

short WINAPI DM_EdgeSegReplaceSel(DM_HANDLE segment, LONG position, DM_HANDLE selection, int)
{
    Segment* const state = segments.Find(segment);
    if (const short errors = CheckPlace(state, position, 0, selection))
        return errors;
    BDM_ObjDestroy(std::exchange(state->entries[position], {selection}).status);
    Unframe(state->edge);
    return 0;
}

DM_HANDLE WINAPI DM_EdgeSegGetStatus(DM_HANDLE segment, LONG position)
{
    const Segment* const state = segments.Find(segment);
    if (!state || position < 0 || static_cast<size_t>(position) >= state->entries.size())
        return Fail(MSG_NOT_SEGMENT, 1500);
    return StatusOf(state->entries[position]);
}
