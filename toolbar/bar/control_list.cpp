// Finding, adding, moving and removing a toolbar's controls.
#include <algorithm>
#include <functional>

#include "toolbar/bar/toolbar.h"

namespace bars
{
// Ids need not be unique: with duplicates the control nearest the front of the list wins. An
// unknown id gives null, which Add relies on to tell a real replacement or predecessor from a
// missing one.
ControlPtr TBOBJECT::Find(DWORD id) const
{
    const auto found = std::ranges::find(m_controls, id, &TBControl::id);
    return found == m_controls.end() ? nullptr : *found;
}

// Spacers and hidden controls can be returned here. Button clicks go through ActiveControlAt,
// which filters them out, while a dropped file is reported with whatever this finds.
ControlPtr TBOBJECT::ControlAt(POINT point) const
{
    const auto found = std::ranges::find_if(m_controls, [&](const ControlPtr& control) {
        return Contains(control->rect, point) && !m_shape.GivesUpPlace(*control);
    });
    return found == m_controls.end() ? nullptr : *found;
}

ControlPtr TBOBJECT::ActiveControlAt(POINT point) const
{
    const ControlPtr control = ControlAt(point);
    return control && !control->IsSpacer() && !control->IsHidden() ? control : nullptr;
}

bool TBOBJECT::HasWideControls() const
{
    return std::ranges::any_of(m_controls, [this](const ControlPtr& control) {
        return !control->IsSpacer() && Width(control->rect) > m_shape.button.cx;
    });
}

// The action may reach the owner, who may change the list.
void TBOBJECT::ForEachControl(const std::function<void(TBControl&)>& action)
{
    // The walk uses a copy of the list, whose shared pointers keep the controls alive while the
    // action runs. Controls added meanwhile are not visited.
    for (const ControlPtr& control : ControlList(m_controls))
    {
        // An earlier action in the same walk may have destroyed this control.
        if (!control->IsDestroyed())
            action(*control);
    }
}

// Compares addresses, not ids. A control that is not linked gives the size of the list, so the
// index has to be read while the control is still in it.
size_t TBOBJECT::IndexOf(const TBControl& control) const
{
    return std::ranges::find(m_controls, &control, &ControlPtr::get) - m_controls.begin();
}

ListPlace TBOBJECT::PlaceAt(POINT point) const
{
    return PlaceByPoint(m_controls, m_shape, ClientRect(Current()), point);
}

void TBOBJECT::Link(const ControlPtr& control, const ListPlace& place)
{
    control->group = place.group;
    m_controls.insert(m_controls.begin() + place.index, control);
}

// Takes the control out of the list only; selection and press stay, which suits a move that links
// it again. Removal for good goes through Release.
void TBOBJECT::Unlink(const TBControl& control)
{
    std::erase_if(m_controls, [&](const ControlPtr& linked) { return linked.get() == &control; });
}

// Unlinks the control for good: nothing of the bar may point to it afterwards.
void TBOBJECT::Release(const TBControl& control)
{
    // This drops the list's own reference, so the caller must hold a ControlPtr: the control is
    // still used below, and EndPress calls into it.
    Unlink(control);
    if (m_selected == &control)
        m_selected = nullptr;
    if (m_pressed == &control)
        EndPress();
    if (m_tracker && m_tracker->Drags(control))
        EndTracking();
}

void TBOBJECT::Add(const ControlPtr& control, const Insertion& insertion)
{
    ListPlace place = PlaceByGroup(m_controls, control->group);
    ControlPtr replaced;
    if (insertion.mode == TBINSERT_REPLACE)
    {
        replaced = Find(control->id);
        // The new control goes in at the old one's index. With the old one at 2, the new one takes
        // 2 and the old slides to 3, where Release finds it by address. Without a match the
        // control is appended in TBGROUP_START.
        place = replaced ? ListPlace{IndexOf(*replaced), replaced->group} : ListPlace{m_controls.size(), TBGROUP_START};
    }
    else if (insertion.mode == TBINSERT_AFTER)
    {
        const ControlPtr predecessor = Find(insertion.referenceId);
        // Only the index changes; the group stays the one found for the control's own group.
        place.index = predecessor ? IndexOf(*predecessor) + 1 : m_controls.size();
    }
    else if (insertion.mode == TBINSERT_ATPOINT)
    {
        place = PlaceAt(insertion.point);
    }

    // A control that cannot be placed is destroyed, not left unlinked in the caller's hands.
    if (IsDestroyed() || !(place.group & ANY_GROUP))
    {
        control->Destroy();
        return;
    }
    Link(control, place);
    if (replaced)
    {
        Release(*replaced);
        replaced->Destroy();
    }
    Rearrange();
}

void TBOBJECT::Remove(const ControlList& controls)
{
    // The copy matters if the caller passes the bar's own list, because Release erases from that
    // one.
    for (const ControlPtr& control : ControlList(controls))
    {
        if (control->IsDestroyed())
            continue;
        // Released before the owner is told, so that a handler looking at the bar no longer finds
        // the control.
        Release(*control);
        Notify(TBEV_CTLDESTROYED, {.id = control->id});
        control->Destroy();
    }
    Rearrange();
}

void TBOBJECT::MoveToPoint(const ControlPtr& control, POINT point)
{
    // Unlinked first, so that the control's own rectangle has no say in where the point falls.
    Unlink(*control);
    Link(control, PlaceAt(point));
    Rearrange();
}

void TBOBJECT::MoveAfter(const ControlPtr& control, const ControlPtr& predecessor)
{
    // Once unlinked, the control would have the list's size as its index, and one more would lie
    // beyond the end.
    if (predecessor == control)
        return;
    // The index is read after unlinking. Moving A behind C in A, B, C leaves C at 1, so A goes in
    // at 2; read earlier, it would be 3 in a list of two.
    Unlink(*control);
    if (predecessor)
        Link(control, {IndexOf(*predecessor) + 1, predecessor->group});
    else
        Link(control, {0, m_controls.empty() ? TBGROUP_START : m_controls.front()->group});
    Rearrange();
}

void TBOBJECT::MoveToGroup(const ControlPtr& control, WORD group)
{
    if (!(group & ANY_GROUP) || group == control->group)
        return;
    Unlink(*control);
    Link(control, PlaceByGroup(m_controls, group));
    Rearrange();
}

// A drop leaves the controls where the user has put them, until the next layout.
void TBOBJECT::Drop(const ControlPtr& control, POINT point)
{
    Unlink(*control);
    const ListPlace place = PlaceAt(point);
    control->rect = MakeRoom(m_controls, m_shape, place, point, SizeOf(control->rect));
    Link(control, place);
    ShowMoves();
}

void TBOBJECT::DropOutside(const ControlPtr& control)
{
    // The owner may destroy the control while handling this, in which case there is nothing left
    // to close up.
    Notify(TBEV_CTLDRAGGEDOFF, {.id = control->id});
    if (control->IsDestroyed())
        return;

    const bool vertical = m_shape.IsVertical();
    // The shift that closes the hole: a control 24 wide with a spacing of 2 gives -26 along the
    // bar. On a vertical bar it acts on y.
    const POINT back = Turned(POINT{-Width(Turned(control->rect, vertical)) - m_shape.spacing, 0}, vertical);
    // The run is taken while the control is still linked, because IndexOf needs it in the list.
    // Only the controls behind it in the run move back.
    const auto run = TouchingRun(m_controls, m_shape, IndexOf(*control));
    for (auto later = std::ranges::find(run, control) + 1; later != run.end(); ++later)
        (*later)->rect = Shifted((*later)->rect, back.x, back.y);
    Release(*control);
    control->Destroy();
    ShowMoves();
}

void TBOBJECT::MakeRoomForGap(POINT point)
{
    // Opens a gap of one button's size; the rectangle returned is not needed, as nothing is linked
    // into it.
    MakeRoom(m_controls, m_shape, PlaceAt(point), point, m_shape.button);
    ShowMoves();
}

void TBOBJECT::ShowMoves()
{
    ForEachControl([](TBControl& control) { control.Moved(true); });
    Invalidate();
}

WORD TBOBJECT::AddState(WORD bits)
{
    const WORD previous = m_shape.state;
    bits &= TBBS_COLLAPSEHIDDEN | TBBS_RESERVED;
    if (!m_shape.IsDocked() || !bits || (previous & bits))
        return previous;
    m_shape.state |= bits;
    // The layout is redone only if some control other than a gap is hidden.
    if (std::ranges::any_of(m_controls,
                            [](auto& control) { return control->kind != TBKIND_GAP && control->IsHidden(); }))
        Rearrange();
    return previous;
}

bool TBOBJECT::LockControls(bool locked)
{
    const bool previous = std::exchange(m_controlsLocked, locked);
    if (previous != locked)
        ForEachControl([locked](TBControl& control) { control.SetLock(locked); });
    return previous;
}
} // namespace bars
