// The item operations of IComponent: they check the index and pass on by item kind. Those by id and by name only
// search, and leave the access to the outer object, whose class may have a say in it.
#include <algorithm>

#include "standins/vnwatch/core/core.h"
#include "standins/vnwatch/core/deferred_deletion.h"
#include "support/text.h"

namespace
{
// Takes off the two modifier bits for comparisons here. Calls to the outer object pass the kind on
// with them.
UINT Bare(UINT kind)
{
    return kind & ~(ITEM_QUIET | ITEM_FIXED_ORDER);
}

// Writes INDEX_END even on failure, so a caller must look at the result before using the index.
BOOL Found(WORD found, WORD* index)
{
    *index = found;
    return found != INDEX_END;
}

template <class Predicate>
WORD FirstIndex(WORD count, Predicate matches)
{
    for (WORD index = 0; index < count; ++index)
    {
        if (matches(index))
            return index;
    }
    return INDEX_END;
}
} // namespace

// An unknown kind counts 0, so the range checks built on this turn away every index for it.
WORD Core::GetCount(UINT kind)
{
    switch (Bare(kind))
    {
    case ITEM_PROPERTY:
        return static_cast<WORD>(m_properties.size());
    case ITEM_CHILD:
        return static_cast<WORD>(m_children.size());
    case ITEM_INSTANCE:
        // Capped so that a WORD can hold it; instances beyond the cap cannot be reached by index.
        return static_cast<WORD>(std::min<size_t>(m_instances.size(), INDEX_END));
    case ITEM_HANDLER:
        return static_cast<WORD>(m_listeners.size());
    default:
        return 0;
    }
}

// Gives a pointer into the list itself, which a change to that list can invalidate. Properties
// give null, as their values need the lookup in ReadProperty.
ChildItem* Core::ListedItem(UINT kind, WORD index)
{
    if (index >= GetCount(kind))
        return nullptr;
    switch (Bare(kind))
    {
    case ITEM_CHILD:
        return &m_children[index].item;
    case ITEM_INSTANCE:
        return &*std::next(m_instances.begin(), index);
    case ITEM_HANDLER:
        return &m_listeners[index].item;
    default:
        return nullptr;
    }
}

// A property's id comes from the class definition, and a hidden property is reported as not found.
// For the other kinds the id is the object's address.
BOOL Core::FindById(UINT kind, ULONG_PTR id, WORD* index)
{
    if (Bare(kind) == ITEM_PROPERTY)
        return Found(m_hiddenProperties.contains(id) ? INDEX_END : m_definition->IndexOf(id), index);
    const auto isWanted = [&](WORD i) { return reinterpret_cast<ULONG_PTR>(ListedItem(kind, i)->object) == id; };
    return Found(FirstIndex(GetCount(kind), isWanted), index);
}

BOOL Core::FindByName(UINT kind, const char* name, WORD* index)
{
    if (!name)
        return Found(INDEX_END, index);
    if (Bare(kind) == ITEM_PROPERTY)
        return Found(m_definition->IndexOfName(name), index);
    if (Bare(kind) == ITEM_CHILD)
        return Found(FindChildByName(name), index);
    // Instances and listeners have no name index, so they are compared one by one, ignoring case.
    const auto isWanted = [&](WORD i) { return EqualsNoCase(Of(ListedItem(kind, i)->object)->Name(), name); };
    return Found(FirstIndex(GetCount(kind), isWanted), index);
}

BOOL Core::GetById(UINT kind, ULONG_PTR id, void** item)
{
    const CoreCall call;
    WORD index = 0;
    *item = nullptr;
    return FindById(kind, id, &index) && m_outer->GetAt(kind, index, item);
}

BOOL Core::GetByName(UINT kind, const char* name, void** item)
{
    const CoreCall call;
    WORD index = 0;
    *item = nullptr;
    return FindByName(kind, name, &index) && m_outer->GetAt(kind, index, item);
}

// A property index out of range falls through to ListedItem, which answers null. A property for
// which ReadProperty finds no value also gives FALSE.
BOOL Core::GetAt(UINT kind, WORD index, void** item)
{
    if (Bare(kind) == ITEM_PROPERTY && index < m_properties.size())
        *item = ReadProperty(index);
    else
        *item = ListedItem(kind, index);
    return *item != nullptr;
}

BOOL Core::SetById(UINT kind, ULONG_PTR id, PropValue* value)
{
    const CoreCall call;
    WORD index = 0;
    return FindById(kind, id, &index) && m_outer->SetAt(kind, index, value);
}

BOOL Core::SetByName(UINT kind, const char* name, PropValue* value)
{
    const CoreCall call;
    WORD index = 0;
    return FindByName(kind, name, &index) && m_outer->SetAt(kind, index, value);
}

// Works for properties alone. The caller's record may change: WriteProperty clears its handed-over
// mark once it has the value.
BOOL Core::SetAt(UINT kind, WORD index, PropValue* value)
{
    const CoreCall call;
    return Bare(kind) == ITEM_PROPERTY && index < m_properties.size() && value && WriteProperty(index, *value);
}

BOOL Core::InsertAt(UINT kind, WORD index, ULONG_PTR, void* item)
{
    const CoreCall call;
    if (!item)
        return FALSE;
    if (Bare(kind) == ITEM_PROPERTY)
    {
        // The table is fixed, so the item's id says where it goes.
        PropertyItem* property = static_cast<PropertyItem*>(item);
        // The index argument plays no part here. An unknown id becomes INDEX_END, which the range
        // check in SetAt rejects.
        return SetAt(kind, m_definition->IndexOf(property->id), &property->value);
    }
    return Bare(kind) == ITEM_CHILD && InsertChild(index, *static_cast<ChildItem*>(item));
}

BOOL Core::RemoveAt(UINT kind, WORD index)
{
    const CoreCall call;
    if (index >= GetCount(kind))
        return FALSE;
    switch (Bare(kind))
    {
    case ITEM_PROPERTY:
        // The property keeps its place in the table and just loses its own value, so the count
        // does not shrink.
        ResetProperty(index);
        return TRUE;
    case ITEM_CHILD:
        RemoveChild(index);
        return TRUE;
    case ITEM_HANDLER:
        Unsubscribe(*m_listeners[index].core);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL Core::RemoveAll(UINT kind)
{
    const CoreCall call;
    // One removal may take other items along.
    for (WORD left = GetCount(kind); left > 0; left = std::min<WORD>(left - 1, GetCount(kind)))
    {
        // A refusal stops the loop, and what was removed before it stays removed.
        if (!m_outer->RemoveAt(kind, left - 1))
            return FALSE;
    }
    return TRUE;
}

// The source must exist, but the target may lie past the end, since MoveChild then appends.
BOOL Core::MoveItem(UINT kind, WORD from, WORD to)
{
    if (Bare(kind) != ITEM_CHILD || from >= m_children.size())
        return FALSE;
    MoveChild(from, to);
    return TRUE;
}

// Answers for the object's own values alone, where GetById also reaches prototypes and defaults.
// The result is the whole property item, not just its value.
BOOL Core::Op66(UINT kind, ULONG_PTR id, void** item)
{
    const WORD index = Bare(kind) == ITEM_PROPERTY ? m_definition->IndexOf(id) : INDEX_END;
    *item = index != INDEX_END && m_properties[index].IsOwn() ? &m_properties[index].item : nullptr;
    return *item != nullptr;
}

BOOL Core::GetIdAt(UINT kind, WORD index, ItemId* id)
{
    *id = {};
    if (index >= GetCount(kind))
        return FALSE;
    // For listed objects just the name is filled in and the id stays zero. The property name below
    // is borrowed from the definition.
    if (Bare(kind) != ITEM_PROPERTY)
        return ListedItem(kind, index)->object->GetString(STRING_NAME, &id->name);
    const PropertyDefinition& property = m_definition->Properties()[index];
    *id = {property.id, property.name.c_str()};
    return TRUE;
}

// A property without any value still succeeds, with flags 0. An inherited value lacks
// ITEMFLAG_HAS_VALUE, which tells it from an own one.
BOOL Core::GetItemFlags(UINT kind, WORD index, WORD* flags)
{
    *flags = 0;
    if (index >= GetCount(kind))
        return FALSE;
    if (Bare(kind) != ITEM_PROPERTY)
        *flags = ListedItem(kind, index)->flags;
    else if (const PropValue* record = ReadProperty(index))
        *flags = record->flags;
    return TRUE;
}

BOOL Core::SetItemFlags(UINT kind, WORD index, WORD flags)
{
    const CoreCall call;
    if (index >= GetCount(kind))
        return FALSE;
    if (Bare(kind) == ITEM_PROPERTY)
        return SetPropertyFlags(index, flags);
    return Bare(kind) == ITEM_CHILD && SetChildFlags(index, flags);
}
