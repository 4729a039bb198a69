// A property's value is the object's own, else that of the nearest prototype that has one, else the class's default.
#include "framework/properties.h"
#include "standins/vnwatch/core/core.h"

namespace
{
// The pointer may still be null, so callers that use it must check.
bool HoldsObject(const PropValue& value)
{
    return (value.kind & ~VALUEKIND_HANDED_OVER) == VALUEKIND_OBJECT && value.value.vt == VT_UNKNOWN;
}

// Such an object serves its one holder, as the cursors do their cube.
bool IsPrivateObject(const PropertyDefinition& property)
{
    return property.valueKind == VALUEKIND_OBJECT && !property.saved;
}
} // namespace

// Uses one index for the whole prototype chain, so the tables must line up. A private object is
// never taken from a prototype: null is returned unless this object has its own.
const Core* Core::HolderOfValue(WORD index) const
{
    const Core* holder = this;
    while (holder && !holder->m_properties[index].IsOwn())
        holder = holder->m_prototype;
    return holder != this && IsPrivateObject(m_definition->Properties()[index]) ? nullptr : holder;
}

// A value that is not the object's own is written into its record afresh on each read, so changes
// in the prototype show. The record merely borrows that value, and without ITEMFLAG_HAS_VALUE it
// does not become an own one.
PropValue* Core::ReadProperty(WORD index)
{
    PropValue& record = m_properties[index].item.value;
    const Core* holder = HolderOfValue(index);
    if (holder == this)
        return &record;

    const PropertyDefinition& definition = m_definition->Properties()[index];
    if (holder)
    {
        const Property& inherited = holder->m_properties[index];
        record = inherited.item.value;
        // An inherited object is shown as a link, because its owner is not this object.
        record.flags = inherited.held ? ITEMFLAG_LINK : 0;
    }
    else if (definition.defaultValue)
        record = {0, definition.valueKind, 0, *definition.defaultValue};
    else
        return nullptr;
    return &record;
}

bool Core::WriteProperty(WORD index, PropValue& value)
{
    WORD flags = value.flags;
    Core* held = nullptr;
    if (HoldsObject(value) && value.value.punkVal)
    {
        held = Of(static_cast<IComponent*>(value.value.punkVal));
        if (!held)
            return false;
        // A record that was read elsewhere and is only passed on must not take the object from its owner.
        if ((flags & ITEMFLAG_HAS_VALUE) && m_properties[index].held != held)
            flags |= ITEMFLAG_LINK;
        // Nor does a holder lose its object by being given it again: it would no longer be saved.
        if (!(flags & ITEMFLAG_HAS_VALUE) && m_properties[index].held == held && m_properties[index].OwnsObject())
            flags &= ~ITEMFLAG_LINK;
        // Links need no such check, as they cannot close a ring of owners.
        if (!(flags & ITEMFLAG_LINK) && !CanOwn(*held))
            return false;
    }

    // Plain values marked as handed over are taken without a copy. An object is shared instead, so
    // the caller's reference remains the caller's.
    const bool handedOver = (value.kind & VALUEKIND_HANDED_OVER) && !held;
    Variant stored = handedOver ? Variant::Adopt(value.value) : Variant(value.value);
    // A failed copy shows in a differing type. The property is still untouched, and the mark stays
    // on the record because it is cleared below.
    if (stored.vt != value.value.vt)
        return false;
    value.kind &= ~VALUEKIND_HANDED_OVER;

    // A handle property keeps its kind whatever the record says; SaveProperties relies on that to
    // write 0 instead of the handle.
    const bool isHandle = m_definition->Properties()[index].valueKind == VALUEKIND_HANDLE;
    ReplaceProperty(index, flags | ITEMFLAG_HAS_VALUE, isHandle ? VALUEKIND_HANDLE : value.kind, std::move(stored),
                    held);
    return true;
}

void Core::ReplaceProperty(WORD index, WORD flags, WORD kind, Variant value, Core* held)
{
    Property& property = m_properties[index];
    // Compared while the old value is still in place. An unchanged name, or an object in no child
    // list, leaves the name indexes valid.
    if (index == PROPINDEX_NAME && m_timesListed > 0 && PropToString({.value = value}) != Name())
        NoteRenamed();
    // The old object is let go before the new one is taken. If both are the same object, the other
    // order would leave it without an owner.
    if (property.OwnsObject())
        property.held->m_owner = nullptr;
    if (held && !(flags & ITEMFLAG_LINK))
        TakeOwnership(*held);

    // The old value is released last, because that may call back into this object.
    const Variant old = std::exchange(property.storage, std::move(value));
    property.item = {{flags, kind, 0, property.storage}, m_definition->Properties()[index].id};
    property.held = held;
}

void Core::ResetProperty(WORD index)
{
    if (m_properties[index].IsOwn())
        ReplaceProperty(index, 0, VALUEKIND_PLAIN, {}, nullptr);
}

// Without ITEMFLAG_HAS_VALUE the own value is given up. With it the current value is written back,
// so an inherited or default value becomes the object's own; an inherited object becomes a link.
bool Core::SetPropertyFlags(WORD index, WORD flags)
{
    if (!(flags & ITEMFLAG_HAS_VALUE))
    {
        ResetProperty(index);
        return true;
    }
    const PropValue* current = ReadProperty(index);
    if (!current)
        return false;
    // A copy, since the pointer leads into the very record that WriteProperty replaces.
    PropValue record = *current;
    record.flags = flags;
    return WriteProperty(index, record);
}

// Copies own values alone. An owned object is duplicated, a linked one stays shared, and on
// failure the values already written stay in the target.
bool Core::CopyPropertiesTo(Core& target)
{
    for (WORD index = 0; index < GetCount(ITEM_PROPERTY); ++index)
    {
        const Property& property = m_properties[index];
        if (!property.IsOwn() || IsPrivateObject(m_definition->Properties()[index]))
            continue;

        PropValue record = property.item.value;
        ComPtr<IComponent> copy;
        if (property.OwnsObject())
        {
            DWORD flags = CREATE_NAMED;
            if (!property.held->m_outer->Copy(&flags, copy.Put()))
                return false;
            // With ITEMFLAG_HAS_VALUE left on, WriteProperty would take the record for one read
            // elsewhere and store the copy as a link without an owner.
            record = ObjectProp(copy.Get(), record.flags & ~ITEMFLAG_HAS_VALUE);
        }
        if (!target.WriteProperty(index, record))
            return false;
    }
    return true;
}

void Core::SetName(std::string_view name)
{
    ReplaceProperty(PROPINDEX_NAME, ITEMFLAG_HAS_VALUE, VALUEKIND_PLAIN, Variant::Text(name), nullptr);
}

// The cached text is replaced only when the name differs, so pointers lent from it survive
// repeated calls. Without an own or inherited name the result is empty; the class default is not
// consulted.
const std::string& Core::Name()
{
    const Core* holder = HolderOfValue(PROPINDEX_NAME);
    const std::string current = holder ? PropToString(holder->m_properties[PROPINDEX_NAME].item.value) : "";
    if (m_name != current)
        m_name = current;
    return m_name;
}
