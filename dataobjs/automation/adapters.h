// The adapters through which the host's scripts reach the data objects. Each class object adds its own with
//     AddPart<CDimensionAuto>(*this, CLSID_Dimension, IID_IAutomationMethods);
// They hold no state: a method converts its arguments, calls the instance's interface and converts the result.
#pragma once

#include "framework/component.h"
#include "framework/path_parts.h"
#include "include/dataobjs/automation.h"

// Database paths and names go through NormalizePath, and the lookup then uses the name part alone,
// so a bare name and a full path lead to the same database. GetObject and GetSavedSelection pass
// their names on as they are given.
class CDataDictionaryAuto : public InterfacePart<IDataDictionaryAutomation, CComponent>
{
public:
    using InterfacePart::InterfacePart;

    // An empty path lets the user browse for a file. A database that the dictionary already finds
    // by name is made current, and `flags` then has no effect. Null when the step that was taken
    // fails.
    IDispatch* STDMETHODCALLTYPE AttachDatabase(IComponent* instance, VARIANT* path, VARIANT* flags) override;
    BOOL STDMETHODCALLTYPE NotifyHost(IComponent* instance, VARIANT* code) override;
    short STDMETHODCALLTYPE BridgeCache(IComponent* instance, VARIANT* first, VARIANT* second) override;
    // Gives DETACH_RESULT_DONE or DETACH_RESULT_CANCELLED, and 0 for a failure that was not a
    // cancellation. An empty name stands for the current database.
    short STDMETHODCALLTYPE DetachDatabase(IComponent* instance, VARIANT* name, VARIANT* mode) override;
    BOOL STDMETHODCALLTYPE ShowCustomMeasures(IComponent* instance, VARIANT* database, VARIANT* noDelete) override;
    IDispatch* STDMETHODCALLTYPE GetDatabase(IComponent* instance, BSTR name) override;
    IDispatch* STDMETHODCALLTYPE GetObject(IComponent* instance, BSTR name) override;
    // Null without asking the dictionary when `owner` holds no object.
    BSTR STDMETHODCALLTYPE GetDatabaseNames(IComponent* instance, VARIANT* owner) override;
    BSTR STDMETHODCALLTYPE GetObjectDescription(IComponent* instance, BSTR name) override;
    // Works in two steps: the dictionary finds the dimension, and the dimension finds the
    // selection. Null when either step fails or the object found is no dimension.
    IDispatch* STDMETHODCALLTYPE GetSavedSelection(IComponent* instance, BSTR dimension, BSTR name,
                                                   VARIANT* byLabel) override;
    short STDMETHODCALLTYPE BridgeAddDatabase(IComponent* instance, BSTR path) override;

private:
    // In capitals where the server keeps its file names so. The name part is the database's name.
    static CPathParts NormalizePath(std::string_view text);
};

// The instance is the database itself. Detach still goes through the host's dictionary, with the
// instance as the database to detach.
class CDatabaseAuto : public InterfacePart<IDatabaseAutomation, CComponent>
{
public:
    using InterfacePart::InterfacePart;

    short STDMETHODCALLTYPE Detach(IComponent* instance, VARIANT* mode) override;
    IDispatch* STDMETHODCALLTYPE GetObject(IComponent* instance, BSTR name) override;
    // `key2` counts only beside a `key1` other than 0; without a first key the database is given
    // no sort keys.
    IDispatch* STDMETHODCALLTYPE CreateIterator(IComponent* instance, VARIANT* types, VARIANT* filter, VARIANT* key1,
                                                VARIANT* key2) override;
    IDispatch* STDMETHODCALLTYPE CreateIteratorFromScript(IComponent* instance, BSTR script) override;
};

// A missing index means the current item, and 0 to 65535 means the item at that position. A
// negative index makes GetNames and GetDescriptions join the texts of the items; the separator
// matters in that case alone and is CR LF when empty.
class CObjectIteratorAuto : public InterfacePart<IObjectIteratorAutomation, CComponent>
{
public:
    using InterfacePart::InterfacePart;

    BOOL STDMETHODCALLTYPE First(IComponent* instance) override;
    BSTR STDMETHODCALLTYPE GetNames(IComponent* instance, VARIANT* index, VARIANT* separator) override;
    BSTR STDMETHODCALLTYPE GetDescriptions(IComponent* instance, VARIANT* index, VARIANT* separator) override;
    // 0 when there is no such item, which includes a negative index.
    long STDMETHODCALLTYPE GetType(IComponent* instance, VARIANT* index) override;
    BOOL STDMETHODCALLTYPE IsDone(IComponent* instance) override;
    BOOL STDMETHODCALLTYPE Next(IComponent* instance) override;
};

// Relation measures share this adapter through the alias below, so a change here reaches both
// classes.
class CMeasureAuto : public InterfacePart<IMeasureAutomation, CComponent>
{
public:
    using InterfacePart::InterfacePart;

    IDispatch* STDMETHODCALLTYPE GetDimensions(IComponent* instance) override;
};

using CRelationMeasureAuto = CMeasureAuto;

// The methods that take a hierarchy make it the dimension's chosen one before they ask about
// levels, and they do not restore the earlier choice. Calling them therefore changes the dimension
// for later callers.
class CDimensionAuto : public InterfacePart<IDimensionAutomation, CComponent>
{
public:
    using InterfacePart::InterfacePart;

    IDispatch* STDMETHODCALLTYPE GetDimensions(IComponent* instance) override;
    BSTR STDMETHODCALLTYPE GetHierarchyName(IComponent* instance, short index) override;
    BSTR STDMETHODCALLTYPE GetHierarchyLabel(IComponent* instance, short index) override;
    // 0 also when the hierarchy cannot be chosen, so the script cannot tell that from a hierarchy
    // without levels.
    short STDMETHODCALLTYPE GetLevelCount(IComponent* instance, BSTR hierarchy) override;
    BSTR STDMETHODCALLTYPE GetLevelName(IComponent* instance, BSTR hierarchy, short index) override;
    BSTR STDMETHODCALLTYPE GetLevelLabel(IComponent* instance, BSTR hierarchy, short index) override;
    IDispatch* STDMETHODCALLTYPE GetRelationIterator(IComponent* instance, BSTR name) override;
    IDispatch* STDMETHODCALLTYPE FindSavedSelection(IComponent* instance, BSTR name, VARIANT* byLabel) override;
    BSTR STDMETHODCALLTYPE GetValueLabel(IComponent* instance, VARIANT* value, VARIANT* labelKind) override;
    BOOL STDMETHODCALLTYPE Refresh(IComponent* instance) override;
};

class CFormulaAuto : public InterfacePart<IFormulaAutomation, CComponent>
{
public:
    using InterfacePart::InterfacePart;

    BOOL STDMETHODCALLTYPE Define(IComponent* instance, VARIANT* replace) override;
    BOOL STDMETHODCALLTYPE Delete(IComponent* instance) override;
    IDispatch* STDMETHODCALLTYPE GetDimensions(IComponent* instance) override;
};

// Two script names differ from the operation behind them: Rebuild runs ISelection::Save, and Reset
// runs ISelection::Delete.
class CSelectionAuto : public InterfacePart<ISelectionAutomation, CComponent>
{
public:
    using InterfacePart::InterfacePart;

    BOOL STDMETHODCALLTYPE Rebuild(IComponent* instance) override;
    BOOL STDMETHODCALLTYPE SetContext(IComponent* instance, VARIANT* name) override;
    BSTR STDMETHODCALLTYPE GetValuesFromScript(IComponent* instance, VARIANT* labelKind, VARIANT* first, VARIANT* last,
                                               VARIANT* separator) override;
    BOOL STDMETHODCALLTYPE Reset(IComponent* instance) override;
    BOOL STDMETHODCALLTYPE CreateSelector(IComponent* instance, VARIANT* selector) override;
    // A text goes to EvaluateObject, anything else must hold an object and goes to Evaluate.
    short STDMETHODCALLTYPE Evaluate(IComponent* instance, VARIANT* target) override;
    short STDMETHODCALLTYPE LimitAdd(IComponent* instance, BSTR values, VARIANT* separator) override;
};
