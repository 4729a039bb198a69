// The script methods of the data objects. A class object answers its own under IID_IAutomationMethods and under its
// class id. The first argument is the instance that the script acts on; indexes count from 0.
// The caller owns every IDispatch and BSTR returned. A failure gives null or 0.
#pragma once

#include "include/component.h"

struct IDataDictionaryAutomation : IUnknown
{
    // An empty path lets the user choose the file.
    virtual IDispatch* STDMETHODCALLTYPE AttachDatabase(IComponent* instance, VARIANT* path, VARIANT* flags) = 0;
    virtual BOOL STDMETHODCALLTYPE NotifyHost(IComponent* instance, VARIANT* code) = 0;
    virtual short STDMETHODCALLTYPE BridgeCache(IComponent* instance, VARIANT* first, VARIANT* second) = 0;
    // An empty name stands for the current database. Answers a DETACH_RESULT_* or 0.
    virtual short STDMETHODCALLTYPE DetachDatabase(IComponent* instance, VARIANT* name, VARIANT* mode) = 0;
    virtual BOOL STDMETHODCALLTYPE ShowCustomMeasures(IComponent* instance, VARIANT* database, VARIANT* noDelete) = 0;
    virtual IDispatch* STDMETHODCALLTYPE GetDatabase(IComponent* instance, BSTR name) = 0;
    virtual IDispatch* STDMETHODCALLTYPE GetObject(IComponent* instance, BSTR name) = 0;
    virtual BSTR STDMETHODCALLTYPE GetDatabaseNames(IComponent* instance, VARIANT* owner) = 0;
    virtual BSTR STDMETHODCALLTYPE GetObjectDescription(IComponent* instance, BSTR name) = 0;
    virtual IDispatch* STDMETHODCALLTYPE GetSavedSelection(IComponent* instance, BSTR dimension, BSTR name,
                                                           VARIANT* byLabel) = 0;
    virtual short STDMETHODCALLTYPE BridgeAddDatabase(IComponent* instance, BSTR path) = 0;
};

struct IDatabaseAutomation : IUnknown
{
    // Answers a DETACH_RESULT_* or 0.
    virtual short STDMETHODCALLTYPE Detach(IComponent* instance, VARIANT* mode) = 0;
    virtual IDispatch* STDMETHODCALLTYPE GetObject(IComponent* instance, BSTR name) = 0;
    // A sort key of 0 ends the keys.
    virtual IDispatch* STDMETHODCALLTYPE CreateIterator(IComponent* instance, VARIANT* types, VARIANT* filter,
                                                        VARIANT* key1, VARIANT* key2) = 0;
    virtual IDispatch* STDMETHODCALLTYPE CreateIteratorFromScript(IComponent* instance, BSTR script) = 0;
};

// An omitted index stands for the current item. A negative one joins the texts of all items.
struct IObjectIteratorAutomation : IUnknown
{
    virtual BOOL STDMETHODCALLTYPE First(IComponent* instance) = 0;
    virtual BSTR STDMETHODCALLTYPE GetNames(IComponent* instance, VARIANT* index, VARIANT* separator) = 0;
    virtual BSTR STDMETHODCALLTYPE GetDescriptions(IComponent* instance, VARIANT* index, VARIANT* separator) = 0;
    virtual long STDMETHODCALLTYPE GetType(IComponent* instance, VARIANT* index) = 0;
    virtual BOOL STDMETHODCALLTYPE IsDone(IComponent* instance) = 0;
    virtual BOOL STDMETHODCALLTYPE Next(IComponent* instance) = 0;
};

// Of measures and of relations.
struct IMeasureAutomation : IUnknown
{
    virtual IDispatch* STDMETHODCALLTYPE GetDimensions(IComponent* instance) = 0;
};

// A method that takes a hierarchy makes it the dimension's current one.
struct IDimensionAutomation : IUnknown
{
    virtual IDispatch* STDMETHODCALLTYPE GetDimensions(IComponent* instance) = 0;
    virtual BSTR STDMETHODCALLTYPE GetHierarchyName(IComponent* instance, short index) = 0;
    virtual BSTR STDMETHODCALLTYPE GetHierarchyLabel(IComponent* instance, short index) = 0;
    virtual short STDMETHODCALLTYPE GetLevelCount(IComponent* instance, BSTR hierarchy) = 0;
    virtual BSTR STDMETHODCALLTYPE GetLevelName(IComponent* instance, BSTR hierarchy, short index) = 0;
    virtual BSTR STDMETHODCALLTYPE GetLevelLabel(IComponent* instance, BSTR hierarchy, short index) = 0;
    virtual IDispatch* STDMETHODCALLTYPE GetRelationIterator(IComponent* instance, BSTR name) = 0;
    virtual IDispatch* STDMETHODCALLTYPE FindSavedSelection(IComponent* instance, BSTR name, VARIANT* byLabel) = 0;
    virtual BSTR STDMETHODCALLTYPE GetValueLabel(IComponent* instance, VARIANT* value, VARIANT* labelKind) = 0;
    virtual BOOL STDMETHODCALLTYPE Refresh(IComponent* instance) = 0;
};

struct IFormulaAutomation : IUnknown
{
    virtual BOOL STDMETHODCALLTYPE Define(IComponent* instance, VARIANT* replace) = 0;
    virtual BOOL STDMETHODCALLTYPE Delete(IComponent* instance) = 0;
    virtual IDispatch* STDMETHODCALLTYPE GetDimensions(IComponent* instance) = 0;
};

// An empty separator stands for CR LF.
struct ISelectionAutomation : IUnknown
{
    // ISelection::Save, under the name that scripts know.
    virtual BOOL STDMETHODCALLTYPE Rebuild(IComponent* instance) = 0;
    virtual BOOL STDMETHODCALLTYPE SetContext(IComponent* instance, VARIANT* name) = 0;
    virtual BSTR STDMETHODCALLTYPE GetValuesFromScript(IComponent* instance, VARIANT* labelKind, VARIANT* first,
                                                       VARIANT* last, VARIANT* separator) = 0;
    // ISelection::Delete.
    virtual BOOL STDMETHODCALLTYPE Reset(IComponent* instance) = 0;
    virtual BOOL STDMETHODCALLTYPE CreateSelector(IComponent* instance, VARIANT* selector) = 0;
    // The target is a dimension or its name.
    virtual short STDMETHODCALLTYPE Evaluate(IComponent* instance, VARIANT* target) = 0;
    virtual short STDMETHODCALLTYPE LimitAdd(IComponent* instance, BSTR values, VARIANT* separator) = 0;
};
