/*
 * Hands out single values of a data manager cursor as variants, either cells on a page of a cube
 * or values of one dimension. GetValue on the COM part goes to CCubeCursor, which checks that its
 * handle is still current, turns the row and column, counted from 1, into positions counted from
 * 0, and converts what it finds there. Attach has to come first, because the cube, the handle and
 * the window's size are set by it. ReleaseHandle undoes the link, both from Drop and from the
 * destructor, and destroys the handle only for a cursor on cells.
 */
#include "cube/cursor/cube_cursor.h"

#include <algorithm>

#include "cube/cube/cube.h"
#include "cube/module.h"
#include "cube/node/node_support.h"
#include "framework/framework.h"
#include "standins/vngrid/vngrid.h"
#include "standins/vnvalue/vnvalue.h"

namespace
{
class CCubeCursorPart : public InterfacePart<ICubeCursor, CCubeCursor>
{
public:
    using InterfacePart::InterfacePart;

    HRESULT STDMETHODCALLTYPE GetValue(long row, long column, short mode, VARIANT* value) override
    {
        return Owner().GetValue(row, column, mode, value);
    }

    HRESULT STDMETHODCALLTYPE GetTypeCode(unsigned typeBits, long* code) override { return TypeCodeOf(typeBits, code); }

    HRESULT STDMETHODCALLTYPE Reserved3(ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved4(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved5(ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved7(ULONG_PTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved8(ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Reserved9(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved10(ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved12(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved13() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved14(ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return E_NOTIMPL; }
};

// A missing value becomes VT_NULL, while a class that is not handled, or an object whose text
// cannot be had, gives an untouched Variant. A caller can so tell NA from a value that was not
// converted.
Variant ToVariant(const DM_DATA& data)
{
    Variant value;
    switch (DM_PDataGetDataClass(&data))
    {
    case DM_DATACLASS_NA:
        value.vt = VT_NULL;
        return value;
    case DM_DATACLASS_LONG:
        return Variant::Long(DM_PDataToLong(&data));
    case DM_DATACLASS_DOUBLE:
        return Variant::Double(data.AsDouble());
    case DM_DATACLASS_OBJECT:
        if (const std::optional<std::string> text = WholeText(DM_PDataToHandle(&data)))
            return Variant::Text(*text);
        return value;
    default:
        return value;
    }
}
} // namespace

HRESULT TypeCodeOf(unsigned typeBits, long* code)
{
    // The whole number must match an entry: 4 gives 2, but 16 and the combination 3 are not listed
    // and give 0. As 0 stands for failure, it cannot serve as a code in this table.
    constexpr std::pair<unsigned, long> codes[] = {{1, 1}, {2, 2}, {4, 2}, {8, 3}, {32, 4}, {64, 5}};
    if (!code)
        return E_INVALIDARG;
    const auto found = std::ranges::find(codes, typeBits, &std::pair<unsigned, long>::first);
    *code = found == std::end(codes) ? 0 : found->second;
    return *code ? S_OK : E_FAIL;
}

CCubeCursor::CCubeCursor(IUnknown* outer, IUnknown** mapOut, DWORD flags)
    : CCubeComponentBase(outer, mapOut, flags | OBJFLAG_NO_MODULE_FILE)
{
    AddPart<CCubeCursorPart>(*this, IID_ICubeCursor);
    // Registration and the event source belong to the class object; an ordinary cursor has only
    // its ICubeCursor part.
    if (flags & OBJFLAG_CLASS)
    {
        RegisterClass(CubeResources().Handle(), RES_CUBE_CURSOR);
        CreateEventSourcePart();
    }
}

CCubeCursor::~CCubeCursor()
{
    ReleaseHandle();
}

CCubeCursor* CCubeCursor::From(IComponent* object)
{
    // The cast itself checks nothing, so the interface has to be found first as proof of the type.
    return QueryAs<ICubeCursor>(object) ? static_cast<CCubeCursor*>(object) : nullptr;
}

BOOL CCubeCursor::CreateInstance(DWORD* flags, IComponent** object)
{
    return CopyWithState<CCubeCursor>(MODE_CREATE_INSTANCE, flags, object);
}

BOOL CCubeCursor::Copy(DWORD* flags, IComponent** object)
{
    return CopyWithState<CCubeCursor>(MODE_COPY, flags, object);
}

BOOL CCubeCursor::GetResourceHandle(HINSTANCE* instance)
{
    return GetCubeResourceHandle(instance);
}

void CCubeCursor::Attach(CCube& cube, const CursorSubject& subject, DM_HANDLE handle, long rows, long columns)
{
    m_cube = &cube;
    m_subject = subject;
    m_handle = handle;
    m_rows = rows;
    m_columns = columns;
}

void CCubeCursor::ReleaseHandle()
{
    // The member is zeroed before anything is destroyed, so the destructor finds no handle left
    // after Drop. DM_IsCur skips a cursor that the data manager no longer knows.
    if (const DM_HANDLE handle = std::exchange(m_handle, 0); ShowsCells() && DM_IsCur(handle))
        DM_CurDestroy(handle, 0);
    m_cube = nullptr;
}

void CCubeCursor::Drop()
{
    ReleaseHandle();
    Delete(0);
}

CEdgeNode* CCubeCursor::Node()
{
    // The node is looked up through the cube each time rather than kept, so one that has left its
    // edge is not reached by an old pointer. Index 1 is the edge's position 0.
    CEdge* edge = m_cube ? m_cube->EdgeAt(m_subject.edge) : nullptr;
    return edge ? edge->GetDimensionNodeAt(m_subject.index - 1) : nullptr;
}

bool CCubeCursor::IsCurrent()
{
    if (!DM_IsCur(m_handle) || (DM_ObjGetInfo(m_handle) & CURINFO_NEEDS_READ))
        return false;
    // The node may have destroyed its cursor, and the number may name another by now.
    CEdgeNode* node = ShowsCells() ? nullptr : Node();
    return ShowsCells() || (node && node->PeekHandle(NODEPROP_VALUE_CURSOR) == m_handle);
}

// Each of the node's values stands for a run of elements, and the values come round again for every outer value.
HRESULT CCubeCursor::FindValueOfElement(long row, long element, long& value)
{
    // m_cube is not null here, because IsCurrent has already found the node through it.
    if (row > m_columns || element > CompLong(m_cube->EdgeAt(m_subject.edge), EDGEPROP_ELEMENT_COUNT))
        return E_INVALIDARG;
    CEdgeNode* node = Node();
    const long count = CompLong(node, NODEPROP_SEL_COUNT);
    // With 3 values and an element count of 6 the run is 2: elements 1 and 2 give value 0, 3 and 4
    // give 1, 5 and 6 give 2, and element 7 starts again at 0. A count of 0 leaves the run at 0,
    // which is refused before the division below.
    const long run = count > 0 ? CompLong(node, NODEPROP_ELEMENT_COUNT) / count : 0;
    if (run < 1)
        return E_FAIL;
    value = (element - 1) / run % count;
    return S_OK;
}

HRESULT CCubeCursor::GetValue(long row, long column, short mode, VARIANT* value)
{
    if (!value)
        return E_INVALIDARG;
    if (!IsCurrent())
        return E_FAIL;
    if ((mode != CURSOR_BY_VALUE && mode != CURSOR_BY_ELEMENT) || row < 1 || column < 1)
        return E_INVALIDARG;

    // On an edge the arguments are crossed: the column chooses the value, and row 1 is the value's name.
    long across = ShowsCells() ? row - 1 : column - 1;
    // On an edge, row 1 and column 4 read value 3 at CURROW_NAMES; on cells the same arguments
    // read across 0 and down 3.
    const long down = ShowsCells() ? column - 1 : row - 1 + CURROW_NAMES;
    // By element, the column is an element of the edge and is turned into the node's value first.
    // On cells the mode makes no difference.
    if (!ShowsCells() && mode == CURSOR_BY_ELEMENT)
    {
        if (const HRESULT result = FindValueOfElement(row, column, across); FAILED(result))
            return result;
    }
    else if (across >= m_rows || (ShowsCells() ? column : row) > m_columns)
        return E_INVALIDARG;

    // Cleared only after the arguments have passed, so a refused call leaves the caller's variant
    // alone. The caller must hand in an initialised one, since its old content is freed here.
    VariantClear(value);
    *value = ToVariant(DDM_CurGetValue(DDM_IsCur(m_handle), across, down)).Detach();
    return S_OK;
}
