// Script methods of dimensions, measures, relations and formulas.
#include "dataobjs/automation/adapters.h"
#include "dataobjs/automation/script_values.h"
#include "include/dataobjs/dimension.h"
#include "include/dataobjs/measure.h"

namespace
{
// Sets the hierarchy in the dimension itself, since the level operations take no hierarchy
// argument and work on the one that is set. It must come directly before them, and the choice
// remains afterwards.
bool ChooseHierarchy(IComponent* dimension, BSTR hierarchy)
{
    return CallOn(dimension, &IDimension::SetHierarchyByName, BstrText(hierarchy).c_str());
}
} // namespace

IDispatch* CMeasureAuto::GetDimensions(IComponent* instance)
{
    // The operation belongs to IHasDimensions, which measures, formulas and dimensions are all
    // asked for. The object comes back owned; NewObjectFrom drops that reference once the script
    // has its own.
    return NewObjectFrom(instance, &IHasDimensions::GetDimensions);
}

BOOL CFormulaAuto::Define(IComponent* instance, VARIANT* replace)
{
    return CallOn(instance, &IFormula::Define, VarToBool(replace));
}

BOOL CFormulaAuto::Delete(IComponent* instance)
{
    // CallOn keeps a reference until the operation returns, so the formula may leave its owner
    // meanwhile.
    return CallOn(instance, &IFormula::Delete);
}

IDispatch* CFormulaAuto::GetDimensions(IComponent* instance)
{
    return NewObjectFrom(instance, &IHasDimensions::GetDimensions);
}

IDispatch* CDimensionAuto::GetDimensions(IComponent* instance)
{
    return NewObjectFrom(instance, &IHasDimensions::GetDimensions);
}

BSTR CDimensionAuto::GetHierarchyName(IComponent* instance, short index)
{
    // The text is lent by the dimension and copied into a new BSTR, which the script then owns. A
    // null text gives a null BSTR.
    return LentTextFrom(instance, &IDimension::GetHierarchyName, index);
}

BSTR CDimensionAuto::GetHierarchyLabel(IComponent* instance, short index)
{
    return LentTextFrom(instance, &IDimension::GetHierarchyLabel, index);
}

short CDimensionAuto::GetLevelCount(IComponent* instance, BSTR hierarchy)
{
    WORD count = 0;
    // `count` is read only if both calls succeed. Asking without choosing first would count the
    // levels of whichever hierarchy was set before.
    return ChooseHierarchy(instance, hierarchy) && CallOn(instance, &IDimension::GetLevelCount, &count) ? count : 0;
}

BSTR CDimensionAuto::GetLevelName(IComponent* instance, BSTR hierarchy, short index)
{
    // When the hierarchy is refused, no name is asked for, because it would come from the
    // hierarchy set earlier.
    return ChooseHierarchy(instance, hierarchy) ? LentTextFrom(instance, &IDimension::GetLevelName, index) : nullptr;
}

BSTR CDimensionAuto::GetLevelLabel(IComponent* instance, BSTR hierarchy, short index)
{
    return ChooseHierarchy(instance, hierarchy) ? LentTextFrom(instance, &IDimension::GetLevelLabel, index) : nullptr;
}

IDispatch* CDimensionAuto::GetRelationIterator(IComponent* instance, BSTR name)
{
    return NewObjectFrom(instance, &IDimension::GetRelationIterator, BstrText(name).c_str());
}

IDispatch* CDimensionAuto::FindSavedSelection(IComponent* instance, BSTR name, VARIANT* byLabel)
{
    // The selection is lent, unlike the relation iterator above, so only the script's new
    // reference is handed out.
    return LentObjectFrom(instance, &IDimension::FindSavedSelection, BstrText(name).c_str(), VarToBool(byLabel));
}

BSTR CDimensionAuto::GetValueLabel(IComponent* instance, VARIANT* value, VARIANT* labelKind)
{
    // `value` goes on as the script's own variant, with its type intact, and is not turned into
    // text.
    return NewTextFrom(instance, &IDimension::GetValueLabel, VarToShort(labelKind), value);
}

BOOL CDimensionAuto::Refresh(IComponent* instance)
{
    return CallOn(instance, &IDimension::Refresh);
}
