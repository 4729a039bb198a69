#include "cube/component_base.h"

#include "cube/current_session.h"
#include "framework/framework.h"
#include "include/cube/cube.h"
#include "include/cube/edge.h"
#include "include/cube/edge_node.h"

bool IsCubeFamily(IUnknown* object)
{
    return QueryAs<IEdgeNode>(object) || QueryAs<IEdge>(object) || QueryAs<ICube>(object);
}

CCubeComponentBase::CCubeComponentBase(IUnknown* outer, IUnknown** mapOut, DWORD flags)
    : CComponent(outer, mapOut, flags)
{
    if (flags & OBJFLAG_CLASS)
        CurrentSessionHandles = {};
    else
        ReadSessionHandles(&CurrentSessionHandles);
    CreateDispatchPart();
}

CCubeComponentBase::~CCubeComponentBase()
{
    VariantClear(&m_answer.value);
}

IComponent* CCubeComponentBase::OwnerObject()
{
    IComponent* owner = nullptr;
    return GetOwner(&owner) ? owner : nullptr;
}

BOOL CCubeComponentBase::NotifyChanged(IComponent* listener, DWORD code, DWORD mask)
{
    return CComponent::NotifyChanged(listener, code, mask ? mask | EVENT_NOTIFICATION : 0);
}

BOOL CCubeComponentBase::HandleEvent(EventRecord* event)
{
    if ((event->event & EVENT_NOTIFICATION) && event->value == EVENTKIND_CUBE)
        return PassUpThenFire(*event);
    return CComponent::HandleEvent(event);
}

BOOL CCubeComponentBase::Notify(NotifyRecord* record)
{
    EventRecord event{EVENT_NOTIFICATION, 0, this, 0, EVENTKIND_CUBE, reinterpret_cast<ULONG_PTR>(record)};
    return PassUpThenFire(event);
}

BOOL CCubeComponentBase::PassUpThenFire(EventRecord& event)
{
    if (IComponent* owner = OwnerObject())
        owner->HandleEvent(&event);
    event.event |= EVENT_TO_HANDLERS;
    return CComponent::HandleEvent(&event);
}

BOOL CCubeComponentBase::ChangeState(WORD clear, WORD set)
{
    return CompWriteShort(this, CUBEPROP_STATE, static_cast<short>((m_state & ~clear) | set));
}

BOOL CCubeComponentBase::MarkDefinitionChanged()
{
    return ChangeState(STATE_EVALUATED | STATE_FRAMED, STATE_DEFINITION_DIRTY | STATE_CHANGED);
}

BOOL CCubeComponentBase::MarkSelectionChanged()
{
    return ChangeState(STATE_EVALUATED | STATE_FRAMED, STATE_CHANGED);
}

BOOL CCubeComponentBase::MarkFrameChanged()
{
    return ChangeState(STATE_FRAMED, STATE_CHANGED);
}

BOOL CCubeComponentBase::MarkLimitTested()
{
    return ChangeState(0, STATE_INVALID | STATE_CHANGED);
}

BOOL CCubeComponentBase::MarkEvaluated()
{
    return ChangeState(STATE_DEFINITION_DIRTY, STATE_EVALUATED | STATE_PROPAGATE);
}

void CCubeComponentBase::PropagateStateToChildren(WORD state)
{
    // A child's hook may change the list, so each is looked up when its turn comes.
    IComponent* child = nullptr;
    for (WORD index = 0; CompGetChildAt(this, index, &child); ++index)
    {
        if (IsCubeFamily(child))
            CompWriteShort(child, CUBEPROP_STATE, static_cast<short>(state & ~STATE_CHANGED));
    }
}

void CCubeComponentBase::PropagateStateToOwner(WORD state)
{
    if (IComponent* owner = OwnerObject(); IsCubeFamily(owner))
        CompWriteShort(owner, CUBEPROP_STATE, static_cast<short>(state & ~STATE_PROPAGATE));
}

BOOL CCubeComponentBase::NotifyDataSource(IUnknown* source)
{
    const auto dispatch = ComPtr<IDispatch>::Query(source, IID_IDispatch);
    if (source && !dispatch)
        return FALSE;
    if (IEventServices* events = HostEventServices(); events && (GetEventMask() & EVENTMASK_SCRIPTS))
        events->FireEvent(this, EVT_DATA_SOURCE_SET, "\t", dispatch.Get());

    DataSourceNotifyRecord record{{CN_DATA_SOURCE_SET}, dispatch.Get()};
    Notify(&record);
    return TRUE;
}
