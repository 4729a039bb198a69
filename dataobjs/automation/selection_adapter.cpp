// Script methods of selections.
#include "dataobjs/automation/adapters.h"
#include "dataobjs/automation/script_values.h"
#include "include/dataobjs/selection.h"

BOOL CSelectionAuto::Rebuild(IComponent* instance)
{
    // The reference that CallOn holds keeps the selection alive while the operation runs, which
    // matters most for Delete in Reset below.
    return CallOn(instance, &ISelection::Save);
}

BOOL CSelectionAuto::SetContext(IComponent* instance, VARIANT* name)
{
    const std::string text = TextArgument(name);
    // An empty text is passed as null, so a script has no way to set an empty context name.
    return CallOn(instance, &ISelection::SetContext, text.empty() ? nullptr : text.c_str());
}

BSTR CSelectionAuto::GetValuesFromScript(IComponent* instance, VARIANT* labelKind, VARIANT* first, VARIANT* last,
                                         VARIANT* separator)
{
    Variant values;
    const BOOL fetched = CallOn(instance, &ISelection::GetValuesFromScript, &values, VarToShort(labelKind),
                                VarToLong(first), VarToLong(last));
    // The type must match exactly, since the join reads the array as strings. A successful call
    // that yields an empty variant or another element type therefore gives null.
    if (!fetched || values.vt != (VT_ARRAY | VT_BSTR))
        return nullptr;
    return JoinSafeArrayStr(values.parray, SeparatorArgument(separator).c_str());
}

BOOL CSelectionAuto::Reset(IComponent* instance)
{
    return CallOn(instance, &ISelection::Delete);
}

BOOL CSelectionAuto::CreateSelector(IComponent* instance, VARIANT* selector)
{
    return CallOn(instance, &ISelection::CreateSelector, VarToComponent(selector));
}

short CSelectionAuto::Evaluate(IComponent* instance, VARIANT* target)
{
    // The mask removes the VT_BYREF bit, so a string passed by reference, 0x4008, is treated like
    // a plain one, 8. Without it such an argument would be taken for an object.
    if (target && (target->vt & VT_TYPEMASK) == VT_BSTR)
        return CallOn(instance, &ISelection::EvaluateObject, TextArgument(target).c_str());
    IComponent* dimension = VarToComponent(target);
    return dimension && CallOn(instance, &ISelection::Evaluate, dimension);
}

short CSelectionAuto::LimitAdd(IComponent* instance, BSTR values, VARIANT* separator)
{
    Variant list;
    // The type describes what the split delivers, an array of strings, and must change together
    // with it. An empty separator argument splits at CR LF.
    list.vt = VT_ARRAY | VT_BSTR;
    list.parray = SplitToSafeArrayStr(BstrText(values).c_str(), SeparatorArgument(separator).c_str());
    return CallOn(instance, &ISelection::LimitAdd, &list);
}
