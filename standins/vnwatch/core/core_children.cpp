// Children and ownership. An object has at most one owner, which holds it in exactly one child item or property;
// every other item that refers to it is a link.
#include <algorithm>

#include "standins/vnwatch/core/core.h"
#include "standins/vnwatch/core/deferred_deletion.h"
#include "support/text.h"

namespace
{
// A child does not know who links to it, so the renaming of any listed object puts every name index out of date.
unsigned long long g_renames = 0;

// Positions fit a WORD because InsertChild stops at INDEX_END entries, so the highest position is
// INDEX_END - 1 and INDEX_END itself can mean "not found".
template <class Items, class Predicate>
WORD IndexWhere(const Items& items, Predicate predicate)
{
    const auto found = std::ranges::find_if(items, predicate);
    return found == items.end() ? INDEX_END : static_cast<WORD>(found - items.begin());
}
} // namespace

// Climbs from this object through its owners and refuses an object met on the way, itself
// included, since ownership must not form a ring. If A owns B and B owns C, C.CanOwn(A) climbs C,
// B, A and fails, while A.CanOwn(C) succeeds.
bool Core::CanOwn(const Core& object) const
{
    const Core* above = this;
    while (above && above != &object)
        above = above->m_owner;
    return above == nullptr;
}

// Turns the former owner's item into a link, which stays listed and keeps its reference. Callers
// run this before they store their own item as owning: if the former owner is this same object,
// the search could otherwise find the new item instead of the old one.
void Core::TakeOwnership(Core& object)
{
    if (Core* former = object.m_owner)
    {
        // A child's flags are replaced, but a property also carries ITEMFLAG_HAS_VALUE, so there
        // the link bit is added to what is set.
        if (const WORD index = former->OwningChildIndex(object); index != INDEX_END)
            former->m_children[index].item.flags = ITEMFLAG_LINK;
        else
            former->m_properties[former->OwningPropertyIndex(object)].item.value.flags |= ITEMFLAG_LINK;
    }
    object.m_owner = this;
}

WORD Core::OwningChildIndex(const Core& object) const
{
    return IndexWhere(m_children, [&](const Child& child) { return child.core == &object && child.IsOwned(); });
}

WORD Core::OwningPropertyIndex(const Core& object) const
{
    return IndexWhere(m_properties, [&](const Property& value) { return value.held == &object && value.OwnsObject(); });
}

bool Core::InsertChild(WORD index, const ChildItem& item)
{
    Child child{{.flags = item.flags, .object = item.object}, ComPtr<IComponent>::Share(item.object), Of(item.object)};
    // The limit keeps INDEX_END from ever being a valid position. Links skip the CanOwn check and
    // may refer to an owner further up.
    if (!child.core || m_children.size() == INDEX_END || (child.IsOwned() && !CanOwn(*child.core)))
        return false;

    if (child.IsOwned())
        TakeOwnership(*child.core);
    ++child.core->m_timesListed;
    // Appending moves no other child, so the name index stays usable and FindChildByName adds just
    // the new tail. An insertion further up shifts positions and forces a rebuild.
    if (index < m_children.size())
        m_childrenIndexed = 0;
    m_children.insert(m_children.begin() + std::min<size_t>(index, m_children.size()), std::move(child));
    return true;
}

void Core::RemoveChild(WORD index)
{
    // The local holds the list's reference until the function ends, so the core is still there for
    // the count and owner updates below. The index must be valid; RemoveAt checks it.
    const Child child = std::move(m_children[index]);
    m_children.erase(m_children.begin() + index);
    m_childrenIndexed = 0;
    --child.core->m_timesListed;
    if (child.IsOwned())
        child.core->m_owner = nullptr;
}

// The target position counts after the removal: with A, B, C, D, moving 0 to 2 gives B, C, A, D. A
// position past the end appends. Owner and listing count stay as they are.
void Core::MoveChild(WORD from, WORD to)
{
    Child child = std::move(m_children[from]);
    m_children.erase(m_children.begin() + from);
    m_children.insert(m_children.begin() + std::min<size_t>(to, m_children.size()), std::move(child));
    m_childrenIndexed = 0;
}

bool Core::SetChildFlags(WORD index, WORD flags)
{
    Child& child = m_children[index];
    const bool toOwn = !(flags & ITEMFLAG_LINK);
    if (toOwn && !child.IsOwned())
    {
        if (!CanOwn(*child.core))
            return false;
        // Must come before the new flags are stored, or the search for the former owning item
        // could hit this one.
        TakeOwnership(*child.core);
    }
    else if (!toOwn && child.IsOwned())
        child.core->m_owner = nullptr;
    child.item.flags = flags;
    return true;
}

void Core::NoteRenamed()
{
    ++g_renames;
}

// The index is built on demand. If positions 0 to 2 are indexed and a fourth child is appended,
// the loop adds position 3 alone; a reset count or a rename anywhere starts it from 0.
WORD Core::FindChildByName(std::string_view name)
{
    if (m_childrenIndexed == 0 || m_renamesAtIndexing != g_renames)
    {
        m_childByName.clear();
        m_childrenIndexed = 0;
        m_renamesAtIndexing = g_renames;
    }
    for (; m_childrenIndexed < m_children.size(); ++m_childrenIndexed)
        m_childByName.emplace(ToUpper(m_children[m_childrenIndexed].core->Name()), m_childrenIndexed);

    const auto found = m_childByName.find(ToUpper(name));
    return found == m_childByName.end() ? INDEX_END : found->second;
}

// Owned children are copied and links are passed on as they are, so a link in the copy still
// refers to the original object. On failure the children already inserted stay in the target.
bool Core::CopyChildrenTo(Core& target)
{
    for (const Child& child : std::vector(m_children))
    {
        ChildItem item = child.item;
        ComPtr<IComponent> copy;
        if (child.IsOwned())
        {
            DWORD flags = CREATE_NAMED;
            if (!item.object->Copy(&flags, copy.Put()))
                return false;
            item.object = copy.Get();
        }
        if (!target.m_outer->InsertAt(ITEM_CHILD, INDEX_END, 0, &item))
            return false;
    }
    return true;
}

// Asks the owner to drop its item, through the outer object so that the owner's class can step in.
// An object without an owner counts as done.
BOOL Core::Delete(ULONG_PTR)
{
    const CoreCall call;
    if (!m_owner)
        return TRUE;
    if (const WORD index = m_owner->OwningChildIndex(*this); index != INDEX_END)
        return m_owner->m_outer->RemoveAt(ITEM_CHILD, index);
    return m_owner->m_outer->RemoveAt(ITEM_PROPERTY, m_owner->OwningPropertyIndex(*this));
}

BOOL Core::MoveTo(IComponent* newOwner, WORD position)
{
    const CoreCall call;
    const Core* destination = Of(newOwner);
    if (!destination || !destination->CanOwn(*this))
        return FALSE;

    // Delete takes away the owner's reference, which may be the last one, before the new owner has
    // its own.
    const auto keepAlive = ComPtr<IComponent>::Share(m_outer);
    Core* former = m_owner;
    // Position and flags are noted before the removal, so that a refused insertion can put the
    // child back where it was.
    const WORD formerIndex = former ? former->OwningChildIndex(*this) : INDEX_END;
    ChildItem item{.flags = ITEMFLAG_OWNED, .object = m_outer};
    if (formerIndex != INDEX_END)
        item.flags = former->m_children[formerIndex].item.flags;

    if (!Delete(0))
        return FALSE;
    // When the owner stays the same, the position counts without the object, which has already
    // been taken out.
    if (newOwner->InsertAt(ITEM_CHILD, position, 0, &item))
        return TRUE;
    if (formerIndex != INDEX_END)
        former->m_outer->InsertAt(ITEM_CHILD, formerIndex, 0, &item);
    return FALSE;
}
