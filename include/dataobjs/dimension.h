// A dimension of a server database, with its hierarchies, levels, related dimensions and saved selections.
// The data dictionary lends it out; it lives as long as its database stays attached.
#pragma once

#include "include/dataobjs/server_object.h"

inline constexpr IID IID_IDimension = SuiteGuid(0x00025C64);
inline constexpr CLSID CLSID_Dimension = SuiteGuid(0x00025C70);
inline constexpr WORD RES_DIMENSION = 5003;

// The dimension whose values are the measures of all attached databases.
inline constexpr char MEASURE_DIMENSION_NAME[] = "VN_MEASUREDIM";

// The other ids up to 0x20000021 hold what the server sends; no client gives them a meaning.
inline constexpr PropId DIMPROP_SHORT_NAME = 0x20000003;         // text
inline constexpr PropId DIMPROP_LABEL = 0x20000004;              // text
inline constexpr PropId DIMPROP_SECOND_LABEL = 0x20000005;       // text
inline constexpr PropId DIMPROP_LABEL_VARIABLE = 0x20000007;     // text: the variable that holds the values' labels
inline constexpr PropId DIMPROP_KIND = 0x20000008;               // short: DIMKIND_*
inline constexpr PropId DIMPROP_HIERARCHY_COUNT = 0x20000010;    // long
inline constexpr PropId DIMPROP_LIMIT_TARGET = 0x20000011;       // text: the dimension that lists the hierarchies
inline constexpr PropId DIMPROP_DEFAULT_HIERARCHY = 0x20000013;  // text
inline constexpr PropId DIMPROP_ATTRIBUTE_VARIABLE = 0x2000001a; // text
inline constexpr PropId DIMPROP_DRILL_VARIABLE = 0x2000001c; // text: the variable that gives each value's drill state
inline constexpr PropId DIMPROP_DEFAULT_SELECTION = 0x2000001e; // text: name of a saved selection
inline constexpr PropId DIMPROP_VALUE_COUNT = 0x20000022;       // long
inline constexpr PropId DIMPROP_HIERARCHY = 0x20000023;         // long: the server's number of the current hierarchy

inline constexpr short DIMKIND_TIME_BIT = 0x1;
inline constexpr short DIMKIND_MEASURE = 2; // the whole value, not a bit

// Answers of GetSelectionType.
inline constexpr short SAVED_SELECTION_EVALUATED = 0;
inline constexpr short SAVED_SELECTION_VALUE_LIST = 1;

// Indexes count from 0. Texts are lent; those of hierarchies and levels go with the next Refresh.
struct IDimension : IHasDimensions
{
    static constexpr const IID& kIid = IID_IDimension;

    virtual BOOL STDMETHODCALLTYPE GetHierarchyName(WORD index, const char** name) = 0;
    virtual BOOL STDMETHODCALLTYPE GetHierarchyLabel(WORD index, const char** label) = 0;
    virtual BOOL STDMETHODCALLTYPE SetHierarchy(WORD index) = 0;
    virtual BOOL STDMETHODCALLTYPE SetHierarchyByName(const char* name) = 0;

    // Of the current hierarchy.
    virtual BOOL STDMETHODCALLTYPE GetLevelCount(WORD* count) = 0;
    virtual BOOL STDMETHODCALLTYPE GetLevelName(WORD index, const char** name) = 0;
    virtual BOOL STDMETHODCALLTYPE GetLevelLabel(WORD index, const char** label) = 0;

    virtual BOOL STDMETHODCALLTYPE GetRelatedDimCount(WORD* count) = 0;
    virtual BOOL STDMETHODCALLTYPE GetRelatedDimName(WORD index, const char** name) = 0;
    virtual BOOL STDMETHODCALLTYPE GetRelatedDimRelation(WORD index, const char** relation) = 0;
    virtual BOOL STDMETHODCALLTYPE GetRelatedDimLabel(WORD index, const char** label) = 0;

    virtual BOOL STDMETHODCALLTYPE GetSelectionCount(WORD* count) = 0;
    virtual BOOL STDMETHODCALLTYPE GetSelectionName(WORD index, const char** name) = 0;
    virtual BOOL STDMETHODCALLTYPE GetSelectionLabel(WORD index, const char** label) = 0;
    virtual BOOL STDMETHODCALLTYPE GetSelectionType(WORD index, short* type) = 0;
    virtual BOOL STDMETHODCALLTYPE GetSelectionBaseScript(WORD index, const char** script) = 0;
    virtual BOOL STDMETHODCALLTYPE GetSelectionBaseText(WORD index, const char** text) = 0;
    virtual BOOL STDMETHODCALLTYPE GetSelectionHierarchyByName(const char* name, const char** hierarchy) = 0;
    virtual BOOL STDMETHODCALLTYPE GetSelectionHierarchy(WORD index, const char** hierarchy) = 0;

    // The caller owns the iterator, which has been executed.
    virtual BOOL STDMETHODCALLTYPE GetRelationIterator(const char* filter, IComponent** iterator) = 0;
    // The caller provides room for all the values.
    virtual BOOL STDMETHODCALLTYPE GetLevelValues(const char* level, const char* hierarchy, WORD* count,
                                                  WORD* values) = 0;
    // Despite its name: given a dimension value, the answer is that value's level, counted from 1 at the top.
    virtual BOOL STDMETHODCALLTYPE GetLevelValueCount(const char* level, const char* hierarchy, WORD* count) = 0;
    // value holds a name or a position. Frees the BSTR passed in; the caller frees the new one.
    virtual BOOL STDMETHODCALLTYPE GetValueLabel(short labelKind, VARIANT* value, BSTR* label) = 0;
    // The selection is lent.
    virtual BOOL STDMETHODCALLTYPE FindSavedSelection(const char* name, BOOL byLabel, IComponent** selection) = 0;
    virtual BOOL STDMETHODCALLTYPE Refresh() = 0;
    virtual BOOL STDMETHODCALLTYPE GetHierarchyIndex(WORD* index) = 0;
};
