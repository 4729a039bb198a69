// The base of the cube, the edge, the edge node and the cube cursor: the state word that they share, and the way of
// their notifications up the chain of owners and out to each one's listeners.
#pragma once

#include "framework/component.h"
#include "include/cube/notifications.h"
#include "include/cube/state.h"

// Whether the object is a cube, an edge or an edge node.
bool IsCubeFamily(IUnknown* object);

class CCubeComponentBase : public CComponent
{
public:
    // Builds the dispatch part, and refreshes CurrentSessionHandles.
    CCubeComponentBase(IUnknown* outer, IUnknown** mapOut, DWORD flags);

    BOOL STDMETHODCALLTYPE NotifyChanged(IComponent* listener, DWORD code, DWORD mask) override;
    BOOL STDMETHODCALLTYPE HandleEvent(EventRecord* event) override;

    // Tells the owners first, then this object's listeners.
    virtual BOOL STDMETHODCALLTYPE Notify(NotifyRecord* record);

    // Each writes CUBEPROP_STATE, so the subclass's hook decides what is kept and who else is told.
    BOOL MarkDefinitionChanged();
    BOOL MarkSelectionChanged();
    BOOL MarkFrameChanged();
    BOOL MarkLimitTested();
    BOOL MarkEvaluated();

    void PropagateStateToChildren(WORD state);
    void PropagateStateToOwner(WORD state);

    // Tells scripts and listeners of a new data source, which may be null.
    BOOL NotifyDataSource(IUnknown* source);

    WORD State() const { return m_state; }

    // Lent; null when there is none.
    IComponent* OwnerObject();

protected:
    ~CCubeComponentBase() override;

    // The body of a CreateInstance or Copy (MODE_*) whose new object starts with this one's state word.
    template <class Class>
    BOOL CopyWithState(int mode, DWORD* flags, IComponent** object)
    {
        ComPtr<IComponent> made = NewComponent<Class>(0);
        if (made)
            static_cast<CCubeComponentBase*>(made.Get())->m_state = m_state;
        return FillNewObject(std::move(made), mode, flags, object);
    }

    // The body of a CreateInstance for which `copyChildren` fills the instance, unless the flags ask for no children.
    template <class Class, class CopyChildren>
    BOOL CreateDeepInstance(DWORD* flags, IComponent** object, CopyChildren copyChildren)
    {
        const DWORD asked = flags ? *flags : 0;
        DWORD bare = asked | CREATE_NO_CHILDREN;
        if (!CopyWithState<Class>(MODE_CREATE_INSTANCE, &bare, object))
            return FALSE;
        if (!(asked & CREATE_NO_CHILDREN) && !copyChildren(*object))
            ComPtr<IComponent>::Adopt(std::exchange(*object, nullptr)).Reset();
        return *object != nullptr;
    }

    WORD m_state = 0;     // the subclass's hooks keep CUBEPROP_STATE here
    PropValue m_answer{}; // for a read hook to hand out; what it holds is cleared at the end

private:
    BOOL ChangeState(WORD clear, WORD set);
    BOOL PassUpThenFire(EventRecord& event);
};
