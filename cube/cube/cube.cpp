// The cube's life as a component: construction, copies, its properties' hooks and the DDC.
#include "cube/cube/cube.h"

#include "cube/cube/automation.h"
#include "cube/cube/cube_part.h"
#include "cube/current_session.h"
#include "cube/cursor/cube_cursor.h"
#include "cube/cursor/cube_data.h"
#include "cube/module.h"
#include "framework/framework.h"
#include "standins/vngrid/vngrid.h"

namespace
{
constexpr long DEFAULT_LINK_VALUE = 1;

bool CopyEdges(IComponent* source, DWORD* flags, IComponent* target)
{
    for (IComponent* child : CompChildren(source))
    {
        ComPtr<IComponent> copy;
        if (CEdge* edge = CEdge::From(child))
            copy = edge->DeepCopy(flags);
        else
            child->CreateInstance(flags, copy.Put());
        if (!copy || !CompAddChild(target, copy.Get()))
            return false;
    }
    return true;
}
} // namespace

CCube::CCube(IUnknown* outer, IUnknown** mapOut, DWORD flags)
    : CCubeComponentBase(outer, mapOut, flags | OBJFLAG_NO_MODULE_FILE | OBJFLAG_CONTAINER),
      m_cube(AddPart<CCubePart>(*this, IID_ICube))
{
    AddPart<CCubeDataPart>(*this, IID_ICubeData);
    if (flags & OBJFLAG_CLASS)
    {
        RegisterClass(CubeResources().Handle(), RES_CUBE);
        CreateEventSourcePart();
        AddPart<CCubeAutomation>(*this, CLSID_Cube, IID_IAutomationMethods);
    }
}

BOOL CCube::CreateInstance(DWORD* flags, IComponent** object)
{
    return CreateDeepInstance<CCube>(flags, object, [&](IComponent* made) { return CopyEdges(this, flags, made); });
}

BOOL CCube::Copy(DWORD* flags, IComponent** object)
{
    // The DDC is out of sight meanwhile: a copy that fails half way would destroy it as its own.
    const DM_HANDLE ddc = OwnDdc().value_or(0);
    if (ddc)
        StoreDdc(0);
    const BOOL copied = CopyWithState<CCube>(MODE_COPY, flags, object);
    if (ddc)
        StoreDdc(ddc);
    return copied;
}

BOOL CCube::HandleEvent(EventRecord* event)
{
    if (m_validating && (event->event & EVENT_NOTIFICATION) && event->value == EVENTKIND_CUBE)
        return TRUE;
    return CCubeComponentBase::HandleEvent(event);
}

BOOL CCube::Notify(NotifyRecord* record)
{
    return m_validating || CCubeComponentBase::Notify(record);
}

BOOL CCube::Announce(WORD code, long argument)
{
    ArgumentNotifyRecord record{{code}, argument};
    return Notify(&record);
}

BOOL CCube::ReleaseResources()
{
    DropDDC();
    return CCubeComponentBase::ReleaseResources();
}

BOOL CCube::GetResourceHandle(HINSTANCE* instance)
{
    return GetCubeResourceHandle(instance);
}

BOOL CCube::GetClassID(GUID* id)
{
    *id = CLSID_Cube;
    return TRUE;
}

BOOL CCube::Load(IStream* stream, ULONG_PTR a, ULONG_PTR b)
{
    // A handle from the stream may name anybody's object by now, so it is forgotten and never destroyed.
    DropDDC();
    const BOOL loaded = CCubeComponentBase::Load(stream, a, b);
    StoreDdc(0);
    return loaded;
}

BOOL CCube::GetAt(UINT kind, WORD index, void** item)
{
    const PropId id = kind & ITEM_PROPERTY ? PropertyIdAt(index) : 0;
    if (id == CUBEPROP_STATE)
    {
        m_answer = ShortProp(static_cast<short>(m_state));
        *item = &m_answer;
        return TRUE;
    }
    if (id == CUBEPROP_DDC && OwnDdc() == DM_HANDLE{0} && !BuildDdc())
        return FALSE;
    return CCubeComponentBase::GetAt(kind, index, item);
}

BOOL CCube::SetAt(UINT kind, WORD index, PropValue* value)
{
    const PropId id = (kind & ITEM_PROPERTY) && value ? PropertyIdAt(index) : 0;
    const bool quiet = kind & ITEM_QUIET;
    if (IComponent* parent = Parent();
        id == CUBEPROP_LINK_VALUE && !quiet && parent && !(parent->GetFlags() & OBJFLAG_CLASS))
    {
        CompWriteBool(parent, CUBEPROP_LINK_VALUE, LOWORD(PropToLong(*value)) != 0);
        return TRUE;
    }
    if (!CCubeComponentBase::SetAt(kind, index, value))
        return FALSE;

    if (id == CUBEPROP_STATE)
        TakeState(static_cast<WORD>(PropToLong(*value)), quiet);
    else if (id == CUBEPROP_STATUS)
        Announce(CN_STATUS_CHANGED, PropToLong(*value));
    else if (NotifyRecord record{CN_LINK_VALUE_CHANGED}; id == CUBEPROP_LINK_VALUE)
        Notify(&record);
    return TRUE;
}

void CCube::TakeState(WORD written, bool quiet)
{
    const WORD before = std::exchange(m_state, written & STATE_STORED_BITS);
    if (quiet)
        return;
    // A cube that has changed can no longer show its parent's data.
    if ((!(m_state & STATE_EVALUATED) || (m_state & STATE_DEFINITION_DIRTY)) && !OwnDdc())
        StoreDdc(0);
    if (m_state != before && (written & STATE_PROPAGATE))
        PropagateStateToChildren(written);
}

IComponent* CCube::Parent()
{
    IComponent* parent = nullptr;
    return GetParent(&parent) ? parent : nullptr;
}

std::optional<DM_HANDLE> CCube::OwnDdc()
{
    void* item = nullptr;
    if (!Op66(ITEM_PROPERTY, CUBEPROP_DDC, &item) || !item)
        return std::nullopt;
    return PropToLong(static_cast<PropertyItem*>(item)->value);
}

BOOL CCube::StoreDdc(DM_HANDLE ddc)
{
    PropValue value = LongProp(static_cast<long>(ddc), VALUEKIND_HANDLE);
    return SetById(ITEM_PROPERTY, CUBEPROP_DDC, &value);
}

BOOL CCube::BuildDdc()
{
    if (!m_cube.EvaluateSelections() || !CurrentSessionHandles.task)
        return FALSE;
    const DM_HANDLE ddc = DM_DDCCreate(CurrentSessionHandles.task, 0, 0, 0);
    return ddc && StoreDdc(ddc);
}

void CCube::DropDDC()
{
    DropCursors();
    if (const DM_HANDLE ddc = OwnDdc().value_or(0); DM_IsDDC(ddc))
        DM_DDCDestroy(ddc, 0);
    StoreDdc(0);
}

bool CCube::EnsureLabels(short edge)
{
    if (!m_labelsRead[edge])
        m_labelsRead[edge] = m_cube.RefreshEdge(edge);
    return m_labelsRead[edge];
}

void CCube::DropCursors()
{
    m_labelsRead = {};
    IComponent* cursors = CompObject(this, CUBEPROP_DATA_OBJECT);
    for (IComponent* child : CompChildren(cursors))
    {
        if (CCubeCursor* cursor = CCubeCursor::From(child))
            cursor->Drop();
    }
}

long CCubePart::GetLinkValue()
{
    return CompLong(&Owner(), CUBEPROP_LINK_VALUE, DEFAULT_LINK_VALUE);
}

BOOL CCubePart::SetLinkValue(long value)
{
    if (long current = 0; CompGetLong(&Owner(), CUBEPROP_LINK_VALUE, &current) && current != value)
        CompWriteBool(&Owner(), CUBEPROP_LINK_VALUE, value != 0);
    return TRUE;
}

BOOL CCubePart::NotifyDefinitionChanged(long argument)
{
    return Owner().Announce(CN_DEFINITION_CHANGED, argument);
}
