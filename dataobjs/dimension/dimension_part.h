// IDimension of a CDimension. It answers from the dimension's lists, and has them loaded first.
#pragma once

#include <span>

#include "dataobjs/dimension/dimension.h"

// Being nested in CDimension, it can reach the private lists and loaders through Owner(). It
// declares no data of its own, so whatever it answers reflects the owner's present state.
class CDimension::CDimensionIface : public InterfacePart<IDimension, CDimension>
{
public:
    using InterfacePart::InterfacePart;

    BOOL STDMETHODCALLTYPE GetDimensions(IComponent** iterator) override;
    // The text stays the property of the hierarchy's record. The caller does not free it, and must
    // copy it to use it after Refresh, which drops the hierarchies and their levels.
    BOOL STDMETHODCALLTYPE GetHierarchyName(WORD index, const char** name) override;
    BOOL STDMETHODCALLTYPE GetHierarchyLabel(WORD index, const char** label) override;
    BOOL STDMETHODCALLTYPE SetHierarchy(WORD index) override;
    BOOL STDMETHODCALLTYPE SetHierarchyByName(const char* name) override;
    BOOL STDMETHODCALLTYPE GetLevelCount(WORD* count) override;
    BOOL STDMETHODCALLTYPE GetLevelName(WORD index, const char** name) override;
    BOOL STDMETHODCALLTYPE GetLevelLabel(WORD index, const char** label) override;
    BOOL STDMETHODCALLTYPE GetRelatedDimCount(WORD* count) override;
    BOOL STDMETHODCALLTYPE GetRelatedDimName(WORD index, const char** name) override;
    BOOL STDMETHODCALLTYPE GetRelatedDimRelation(WORD index, const char** relation) override;
    BOOL STDMETHODCALLTYPE GetRelatedDimLabel(WORD index, const char** label) override;
    BOOL STDMETHODCALLTYPE GetSelectionCount(WORD* count) override;
    BOOL STDMETHODCALLTYPE GetSelectionName(WORD index, const char** name) override;
    BOOL STDMETHODCALLTYPE GetSelectionLabel(WORD index, const char** label) override;
    BOOL STDMETHODCALLTYPE GetSelectionType(WORD index, short* type) override;
    BOOL STDMETHODCALLTYPE GetSelectionBaseScript(WORD index, const char** script) override;
    BOOL STDMETHODCALLTYPE GetSelectionBaseText(WORD index, const char** text) override;
    BOOL STDMETHODCALLTYPE GetSelectionHierarchyByName(const char* name, const char** hierarchy) override;
    BOOL STDMETHODCALLTYPE GetSelectionHierarchy(WORD index, const char** hierarchy) override;
    BOOL STDMETHODCALLTYPE GetRelationIterator(const char* filter, IComponent** iterator) override;
    // The count is output only and no capacity is passed, so values must have room for all the
    // numbers that the server gives, at most 65535.
    BOOL STDMETHODCALLTYPE GetLevelValues(const char* level, const char* hierarchy, WORD* count, WORD* values) override;
    BOOL STDMETHODCALLTYPE GetLevelValueCount(const char* level, const char* hierarchy, WORD* count) override;
    // The label is read as well as written: it must hold null or a BSTR on entry, because the old
    // one is released.
    BOOL STDMETHODCALLTYPE GetValueLabel(short labelKind, VARIANT* value, BSTR* label) override;
    BOOL STDMETHODCALLTYPE FindSavedSelection(const char* name, BOOL byLabel, IComponent** selection) override;
    // Leaves no hierarchy current, so one has to be set again before levels are read.
    BOOL STDMETHODCALLTYPE Refresh() override;
    BOOL STDMETHODCALLTYPE GetHierarchyIndex(WORD* index) override;

private:
    // Each pushes an error, with the location given for that failure, before it answers null.
    std::vector<CDimHierarchy>* Hierarchies(WORD notLoaded);
    std::vector<CDimRelated>* RelatedDims(WORD notLoaded);
    std::vector<CDimSavedSelection>* SavedSelections(WORD notLoaded);
    // notLoaded is the location for a list that could not be loaded, missing the one for an index
    // out of range. A call pushes at most one of the two.
    CDimHierarchy* HierarchyAt(WORD index, WORD notLoaded, WORD missing);
    CDimRelated* RelatedDimAt(WORD index, WORD notLoaded, WORD missing);
    CDimSavedSelection* SavedSelectionAt(WORD index, WORD notLoaded, WORD missing);

    // Empty when no hierarchy is current, or when its levels cannot be loaded.
    std::span<const CDimLevel> CurrentLevels();
    BOOL MakeCurrent(CDimHierarchy& hierarchy);
};
