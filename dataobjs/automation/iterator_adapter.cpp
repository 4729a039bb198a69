// Script methods of the object iterator.
#include "dataobjs/automation/adapters.h"
#include "dataobjs/automation/script_values.h"
#include "include/dataobjs/iterator.h"

namespace
{
// The iterator fills in the text pointers and nothing here frees them. TextsOf copies the chosen
// text into a new BSTR straight away.
struct Item
{
    const char* name = nullptr;
    const char* description = nullptr;
    long type = 0;
};

// Empty when there is no such item.
Item ItemAt(IComponent* iterator, const VARIANT* index)
{
    Item item;
    BOOL found = FALSE;
    if (IsMissingVariant(index))
        found = CallOn(iterator, &IObjectIterator::GetCurrent, &item.name, &item.description, &item.type);
    else if (const long n = VarToLong(index); n >= 0 && n <= MAXWORD)
        found = CallOn(iterator, &IObjectIterator::GetItem, n, &item.name, &item.description, &item.type);
    // After a failure a fresh Item is returned, so nothing half filled gets out: the texts are
    // null and the type is 0.
    return found ? item : Item{};
}

BSTR TextsOf(IComponent* iterator, WORD which, const VARIANT* index, const VARIANT* separator)
{
    // The missing index is tested first because it means the current item, whatever number it
    // would convert to. With -1 the texts are joined; 70000 is not negative, so it goes to ItemAt,
    // is out of range there and gives null.
    if (IsMissingVariant(index) || VarToLong(index) >= 0)
    {
        const Item item = ItemAt(iterator, index);
        return ScriptText(which == ITERJOIN_NAMES ? item.name : item.description);
    }
    Bstr joined;
    const BOOL done =
        CallOn(iterator, &IObjectIterator::JoinNames, which, joined.Put(), SeparatorArgument(separator).c_str());
    // Detach hands the BSTR to the script; after a failure the local frees whatever it holds.
    return done ? joined.Detach() : nullptr;
}
} // namespace

BOOL CObjectIteratorAuto::First(IComponent* instance)
{
    return CallOn(instance, &IObjectIterator::First);
}

BSTR CObjectIteratorAuto::GetNames(IComponent* instance, VARIANT* index, VARIANT* separator)
{
    return TextsOf(instance, ITERJOIN_NAMES, index, separator);
}

BSTR CObjectIteratorAuto::GetDescriptions(IComponent* instance, VARIANT* index, VARIANT* separator)
{
    return TextsOf(instance, ITERJOIN_DESCRIPTIONS, index, separator);
}

long CObjectIteratorAuto::GetType(IComponent* instance, VARIANT* index)
{
    return ItemAt(instance, index).type;
}

BOOL CObjectIteratorAuto::IsDone(IComponent* instance)
{
    return CallOn(instance, &IObjectIterator::IsDone);
}

BOOL CObjectIteratorAuto::Next(IComponent* instance)
{
    return CallOn(instance, &IObjectIterator::Next);
}
