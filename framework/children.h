// An object's children and other listed items. The list holds a reference on each child; the getters lend.
// All answer nonzero for success and take a null object as a failure.
#pragma once

#include <vector>

#include "include/component.h"

// INDEX_END appends. An owned child has the parent as its owner; a link leaves the owner as it is.
BOOL CompAddChild(IComponent* parent, IComponent* child, WORD index = INDEX_END);
BOOL CompAddChildEx(IComponent* parent, IComponent* child, WORD index, WORD itemFlags);
BOOL CompAddChildLink(IComponent* parent, IComponent* child, WORD index = INDEX_END);

// Drops a link, and tells an owned child to delete itself.
BOOL CompRemoveChildAt(IComponent* parent, WORD index);
BOOL CompRemoveChild(IComponent* parent, IComponent* child);

BOOL CompFindChild(IComponent* parent, TextOrId name, IComponent** child);
BOOL CompGetChildAt(IComponent* parent, WORD index, IComponent** child);

// The record of an item that is no property, lent until the list changes; null when there is none.
ChildItem* CompItemAt(IComponent* object, UINT kind, WORD index);

// The children as they are now, lent.
std::vector<IComponent*> CompChildren(IComponent* parent);

// The item is found by its name.
BOOL CompIndexOfItem(UINT kind, IComponent* parent, IComponent* item, WORD* index);
BOOL CompIndexOfChild(IComponent* parent, IComponent* child, WORD* index);

// Pairs are the fields `object` and `data` of a ChildItem. The index is -1 when no item matches.
BOOL CompFindItemPair(UINT kind, IComponent* object, IComponent* first, ULONG_PTR second, short* index);
WORD CompCountItemPairs(UINT kind, IComponent* object);
