#include "framework/children.h"

#include "framework/objects.h"

namespace
{
BOOL InsertChild(IComponent* parent, IComponent* child, WORD index, WORD itemFlags)
{
    ChildItem item{.flags = itemFlags, .object = child};
    return parent && parent->InsertAt(ITEM_CHILD, index, 0, &item);
}
} // namespace

BOOL CompAddChild(IComponent* parent, IComponent* child, WORD index)
{
    return CompAddChildEx(parent, child, index, 0);
}

BOOL CompAddChildEx(IComponent* parent, IComponent* child, WORD index, WORD itemFlags)
{
    return InsertChild(parent, child, index, itemFlags | ITEMFLAG_OWNED);
}

BOOL CompAddChildLink(IComponent* parent, IComponent* child, WORD index)
{
    return InsertChild(parent, child, index, ITEMFLAG_LINK);
}

BOOL CompRemoveChildAt(IComponent* parent, WORD index)
{
    const ChildItem* item = CompItemAt(parent, ITEM_CHILD, index);
    if (!item)
        return FALSE;
    return item->flags & ITEMFLAG_LINK ? parent->RemoveAt(ITEM_CHILD, index) : item->object->Delete(0);
}

BOOL CompRemoveChild(IComponent* parent, IComponent* child)
{
    WORD index = 0;
    return CompIndexOfChild(parent, child, &index) && CompRemoveChildAt(parent, index);
}

BOOL CompFindChild(IComponent* parent, TextOrId name, IComponent** child)
{
    const char* text = HostLoadText(name);
    void* item = nullptr;
    const bool found = parent && text && parent->GetByName(ITEM_CHILD, text, &item) && item;
    *child = found ? static_cast<ChildItem*>(item)->object : nullptr;
    return *child != nullptr;
}

BOOL CompGetChildAt(IComponent* parent, WORD index, IComponent** child)
{
    const ChildItem* item = CompItemAt(parent, ITEM_CHILD, index);
    *child = item ? item->object : nullptr;
    return *child != nullptr;
}

ChildItem* CompItemAt(IComponent* object, UINT kind, WORD index)
{
    void* item = nullptr;
    return object && object->GetAt(kind, index, &item) ? static_cast<ChildItem*>(item) : nullptr;
}

std::vector<IComponent*> CompChildren(IComponent* parent)
{
    std::vector<IComponent*> children;
    for (WORD index = 0; const ChildItem* item = CompItemAt(parent, ITEM_CHILD, index); ++index)
        children.push_back(item->object);
    return children;
}

BOOL CompIndexOfItem(UINT kind, IComponent* parent, IComponent* item, WORD* index)
{
    const char* name = nullptr;
    if (!parent || !item || !item->GetString(STRING_NAME, &name) || !parent->FindByName(kind, name, index))
        return FALSE;

    // Copies share a name. When the item itself is listed, a namesake before it must not stand in for it.
    WORD exact = 0;
    if (kind == ITEM_CHILD && parent->FindById(kind, reinterpret_cast<ULONG_PTR>(item), &exact))
        *index = exact;
    return TRUE;
}

BOOL CompIndexOfChild(IComponent* parent, IComponent* child, WORD* index)
{
    return CompIndexOfItem(ITEM_CHILD, parent, child, index);
}

BOOL CompFindItemPair(UINT kind, IComponent* object, IComponent* first, ULONG_PTR second, short* index)
{
    *index = -1;
    for (WORD i = 0; const ChildItem* item = CompItemAt(object, kind, i); ++i)
    {
        if (item->object == first && item->data == second)
        {
            *index = static_cast<short>(i);
            return TRUE;
        }
    }
    return FALSE;
}

WORD CompCountItemPairs(UINT kind, IComponent* object)
{
    WORD pairs = 0;
    for (WORD i = 0; const ChildItem* item = CompItemAt(object, kind, i); ++i)
    {
        if (item->object && item->data)
            ++pairs;
    }
    return pairs;
}
