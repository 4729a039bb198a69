/*
 * Answers questions about a cube's axes, dimensions and cells from its DDC. Each query first goes
 * through Prepare, which checks the arguments, has the cube framed if need be and leaves the DDC
 * in m_ddc for the steps that follow. GetCursor then looks among the children of the cube's data
 * object for a cursor on the same subject, and opens and adds one if there is none. The other
 * queries read the nodes or count cells, while DrillNode, PlaceNode and SwapEdges skip Prepare and
 * pass their arguments on to the cube's own interface.
 */
#include "cube/cursor/cube_data.h"

#include <algorithm>

#include "cube/cursor/cube_cursor.h"
#include "cube/node/edge_node.h"
#include "framework/framework.h"
#include "standins/vngrid/vngrid.h"
#include "support/text.h"

namespace
{
constexpr short SEPARATE_WITH_A = 1;

HRESULT Outcome(BOOL succeeded)
{
    return succeeded ? S_OK : E_FAIL;
}

// 0 for an edge or a DDC that is not there.
long CellsOn(DM_HANDLE ddc, int edgeCode)
{
    return DM_IsDDC(ddc) ? DM_EdgeGetCellCount(DM_DDCGetEdge(ddc, edgeCode)) : 0;
}

long WindowLength(DM_HANDLE ddc, int edgeCode)
{
    // A DDC without this edge is still one cell wide in that direction, so the answer is 1 where
    // CellsOn would give 0.
    return DM_DDCGetEdge(ddc, edgeCode) ? CellsOn(ddc, edgeCode) : 1;
}

bool IsFramed(DM_HANDLE ddc)
{
    return DM_IsDDC(ddc) && (DM_DDCGetFrameState(ddc) & DDCSTATE_FRAMED);
}

bool ReadIfUnread(DM_HANDLE cursor)
{
    // True also when nothing had to be read; otherwise the read must return 0.
    return !(DM_ObjGetInfo(cursor) & CURINFO_NEEDS_READ) || DM_CurRead(cursor) == 0;
}

IComponent* RequireDataObject(CCube& cube)
{
    if (!CompObject(&cube, CUBEPROP_DATA_OBJECT))
        CompSetObjectEx(&cube, CUBEPROP_DATA_OBJECT, CompCreate(CLASSID_DATA_OBJECT).Get(), 0);
    // Asked for again rather than taken from the creation, so a data object that could not be made
    // or stored shows up as null.
    return CompObject(&cube, CUBEPROP_DATA_OBJECT);
}

// Cursors that have gone stale are dropped on the way.
CCubeCursor* FindCursor(IComponent* dataObject, const CursorSubject& subject)
{
    for (IComponent* child : CompChildren(dataObject))
    {
        CCubeCursor* cursor = CCubeCursor::From(child);
        // Currency is tested before the subject, so a stale cursor on the wanted subject is not
        // returned and the caller opens a new one.
        if (cursor && !cursor->IsCurrent())
            cursor->Drop();
        else if (cursor && cursor->Subject() == subject)
            return cursor;
    }
    return nullptr;
}

bool OpenOnCells(CCubeCursor& cursor, CCube& cube, const CursorSubject& subject, DM_HANDLE ddc)
{
    const long rows = WindowLength(ddc, DDCEDGE_ACROSS);
    const long columns = WindowLength(ddc, DDCEDGE_DOWN);
    // First and last cells, counted from 0 and both included: 12 rows and 5 columns give 0, 0, 11,
    // 4. The page is counted from 0 as well, so index 3 opens page 2.
    const LONG window[] = {0, 0, rows - 1, columns - 1};
    const DM_HANDLE handle = DM_CurCreate(ddc, subject.index - 1, window, FALSE, 0);
    // Attached before the read is tested, so that the cursor owns the handle and destroys it if
    // the read fails.
    cursor.Attach(cube, subject, handle, rows, columns);
    return handle && ReadIfUnread(handle);
}

bool OpenOnDimension(CCubeCursor& cursor, CCube& cube, const CursorSubject& subject)
{
    CEdge* edge = cube.EdgeAt(subject.edge);
    CEdgeNode* node = edge ? edge->GetDimensionNodeAt(subject.index - 1) : nullptr;
    const DM_HANDLE ddc = node ? node->Handle(NODEPROP_PRIVATE_DDC) : 0;
    if (!DM_IsDDC(ddc))
        return false;
    // The counts and spans are refreshed before the node is asked for its value cursor, so the
    // handle taken is the one that holds after the refresh.
    edge->RefreshValues(NODE_READ_COUNT | EDGE_READ_SPANS);
    const DM_HANDLE handle = node->Handle(NODEPROP_VALUE_CURSOR);
    if (!DM_IsCur(handle) || !ReadIfUnread(handle))
        return false;
    node->ReadSelectionValues(NODE_READ_TEXT);
    // Attached last, since the handle stays the node's and a failure above leaves nothing to give
    // back.
    cursor.Attach(cube, subject, handle, WindowLength(ddc, DDCEDGE_ACROSS), WindowLength(ddc, DDCEDGE_DOWN));
    return true;
}
} // namespace

HRESULT CCubeDataPart::Prepare(short axis, short lowestAxis, bool argumentsSound)
{
    // Callers pass their result pointer as `argumentsSound`, so a null pointer ends here.
    // `lowestAxis` is AXIS_CELLS for questions that may concern the cells and AXIS_ACROSS for
    // those about an edge only.
    if (axis < lowestAxis || axis > AXIS_PAGE || !argumentsSound)
        return E_INVALIDARG;
    CCube& cube = Owner();
    if (cube.State() & STATE_INVALID)
        return E_FAIL;
    // The nodes of an instance have no labels until they are framed, which the parent's frame does not do for them.
    if (!cube.OwnDdc() && cube.GetCount(ITEM_CHILD) > 0)
        cube.DropDDC();
    m_ddc = CompLong(&cube, CUBEPROP_DDC);
    // Evaluated must be set and dirty clear at once; an evaluated cube whose definition has
    // changed since is framed again, as is one whose DDC has lost its frame.
    if ((cube.State() & (STATE_EVALUATED | STATE_DEFINITION_DIRTY)) == STATE_EVALUATED && IsFramed(m_ddc))
        return S_OK;
    // The frame state is looked at once more, because success of FrameData alone is not taken as
    // proof of a frame.
    return Outcome(m_ddc && cube.Interface().FrameData() && IsFramed(m_ddc));
}

CEdge* CCubeDataPart::EdgeOf(short axis)
{
    return Owner().EdgeAt(static_cast<short>(axis - AXIS_ACROSS));
}

CEdgeNode* CCubeDataPart::NodeOf(short axis, long position)
{
    // The range is tested before the cast to short, which would turn position 65537 into 0 and so
    // name the first node.
    if (position < 1 || position > SHRT_MAX)
        return nullptr;
    return Owner().NodeAt(static_cast<short>(axis - AXIS_ACROSS), static_cast<short>(position - 1));
}

HRESULT CCubeDataPart::GetCursor(short axis, long index, long, ICubeCursor** result)
{
    if (result)
        *result = nullptr;
    // The result is already null at this point, so a failed call does not leave an old pointer
    // with the caller.
    if (const HRESULT ready = Prepare(axis, AXIS_CELLS, result); FAILED(ready))
        return ready;
    // A cursor must be with the cube that can tell it when its frame goes.
    if (const ComPtr<ICubeData> parent = QueryAs<ICubeData>(Owner().Parent()); parent && !Owner().OwnDdc())
        return parent->GetCursor(axis, index, 0, result);
    IComponent* dataObject = RequireDataObject(Owner());
    if (!dataObject || index < 1)
        return E_FAIL;

    const CursorSubject subject{axis == AXIS_CELLS ? CursorSubject::CELLS : static_cast<short>(axis - AXIS_ACROSS),
                                index};
    CCubeCursor* cursor = FindCursor(dataObject, subject);
    if (!cursor)
    {
        // This reference keeps the new cursor alive until the data object has taken it as a child;
        // if opening fails, the cursor goes with it.
        const ComPtr<IComponent> made = CompCreate(CLASSID_CUBE_CURSOR);
        cursor = CCubeCursor::From(made.Get());
        const bool opened = cursor && (axis == AXIS_CELLS ? OpenOnCells(*cursor, Owner(), subject, m_ddc)
                                                          : OpenOnDimension(*cursor, Owner(), subject));
        if (!opened || !CompAddChild(dataObject, cursor, 0))
            return E_FAIL;
    }
    *result = QueryAs<ICubeCursor>(cursor).Detach();
    return S_OK;
}

HRESULT CCubeDataPart::GetDimensionText(short axis, long position, short kind, BSTR* text)
{
    if (const HRESULT ready = Prepare(axis, AXIS_ACROSS, text); FAILED(ready))
        return ready;
    // A text that is empty is reported as null with E_FAIL, not as an empty string.
    const std::string found = CompString(NodeOf(axis, position), DimensionTextProperty(kind));
    *text = found.empty() ? nullptr : MakeBstr(found).Detach();
    return Outcome(*text != nullptr);
}

HRESULT CCubeDataPart::GetTypeCode(short axis, long position, unsigned typeBits, long* code)
{
    // Axis and position are only checked; the code itself depends on `typeBits` alone.
    const HRESULT ready = Prepare(axis, AXIS_ACROSS, position > 0 && code);
    return FAILED(ready) ? ready : TypeCodeOf(typeBits, code);
}

HRESULT CCubeDataPart::GetElementLabel(short axis, long position, short level, short kind, const char* a, const char* b,
                                       BSTR* label)
{
    const bool sound = position > 0 && level >= DIMENSION_TEXT_NAME && level <= DIMENSION_TEXT_LONG_NAME && label;
    if (const HRESULT ready = Prepare(axis, AXIS_ACROSS, sound); FAILED(ready))
        return ready;
    *label = nullptr;
    CEdge* edge = EdgeOf(axis);
    // The labels must be there before GetLabels below can collect them.
    if (!edge || !Owner().EnsureLabels(static_cast<short>(axis - AXIS_ACROSS)))
        return E_FAIL;

    // One place for each dimension on the edge: an edge with 3 dimensions gives 3 parts, joined
    // into one label.
    const SafeArray parts(SafeArrayCreateVector(VT_BSTR, 0, edge->Interface().GetDimensionCount()));
    // Kind 1 takes `a` and every other kind takes `b`; if the chosen one is null, a single space
    // separates the parts.
    const char* separator = kind == SEPARATE_WITH_A ? a : b;
    if (long filled = 0; parts && edge->GetLabels(position, parts.Get(), &filled, level, false))
        *label = JoinSafeArrayStr(parts.Get(), separator ? separator : " ");
    return Outcome(*label != nullptr);
}

HRESULT CCubeDataPart::GetDimensionCount(short axis, long* count)
{
    if (const HRESULT ready = Prepare(axis, AXIS_CELLS, count); FAILED(ready))
        return ready;
    *count = 0;
    // For AXIS_CELLS all three edges are added up, and a missing page edge counts as nothing: 2
    // across and 1 down give 3. Asked for by itself, a missing page edge is a failure.
    for (const short counted : {AXIS_ACROSS, AXIS_DOWN, AXIS_PAGE})
    {
        if (axis != AXIS_CELLS && axis != counted)
            continue;
        if (CEdge* edge = EdgeOf(counted))
            *count += edge->Interface().GetNodeCount();
        else if (counted != AXIS_PAGE || axis == AXIS_PAGE)
            return E_FAIL;
    }
    return S_OK;
}

HRESULT CCubeDataPart::GetMemberCount(short axis, long position, long* count)
{
    if (const HRESULT ready = Prepare(axis, AXIS_CELLS, count); FAILED(ready))
        return ready;
    // A dimension is counted on the down edge of its node's private DDC, the cells on the across
    // edge of the cube's DDC.
    CEdgeNode* node = NodeOf(axis, position);
    if (axis != AXIS_CELLS && !node)
        return E_FAIL;
    *count = node ? CellsOn(node->Handle(NODEPROP_PRIVATE_DDC), DDCEDGE_DOWN) : CellsOn(m_ddc, DDCEDGE_ACROSS);
    return S_OK;
}

HRESULT CCubeDataPart::GetAxisLength(short axis, long* count)
{
    // For an edge the length is its number of dimensions, for the cells the number of pages, which
    // is 0 without a page edge.
    if (axis != AXIS_CELLS)
        return GetDimensionCount(axis, count);
    const HRESULT ready = Prepare(axis, AXIS_CELLS, count);
    if (SUCCEEDED(ready))
        *count = CellsOn(m_ddc, DDCEDGE_PAGE);
    return ready;
}

HRESULT CCubeDataPart::GetCellCount(short axis, long position, BOOL wholeEdge, long* count)
{
    if (const HRESULT ready = Prepare(axis, AXIS_CELLS, count); FAILED(ready))
        return ready;
    // The node is required even when the whole edge is counted, so a position without a dimension
    // fails there too.
    CEdgeNode* node = NodeOf(axis, position);
    if (axis == AXIS_CELLS)
        *count = CellsOn(m_ddc, DDCEDGE_DOWN);
    else if (!node)
        return E_FAIL;
    else if (wholeEdge)
        *count = CellsOn(m_ddc, DdcEdgeCode(static_cast<short>(axis - AXIS_ACROSS)));
    else
        *count = CellsOn(node->Handle(NODEPROP_PRIVATE_DDC), DDCEDGE_ACROSS);
    return S_OK;
}

HRESULT CCubeDataPart::DrillNode(const char* node, VARIANT* values, short depth, short mode, long levelKind, BOOL flag)
{
    // The plain arguments are wrapped in local variants because the cube's interface takes their
    // addresses; they live until the call returns.
    Variant name = Variant::Text(TextOrEmpty(node));
    Variant kind = Variant::Long(levelKind);
    Variant option = Variant::Bool(flag);
    return Outcome(Owner().Interface().DrillNode(&name, values, depth, mode, &kind, &option));
}

HRESULT CCubeDataPart::PlaceNode(short how, const char* node, const char* anchor)
{
    Variant name = Variant::Text(TextOrEmpty(node));
    Variant anchorName = Variant::Text(TextOrEmpty(anchor));
    return Outcome(Owner().Interface().PlaceNode(how, &name, &anchorName, FALSE));
}

HRESULT CCubeDataPart::SwapEdges(short edgeNumber1, short edgeNumber2, long)
{
    return Outcome(Owner().Interface().SwapEdges(edgeNumber1, edgeNumber2, FALSE));
}
