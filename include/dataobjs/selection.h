// A selection: which values of one dimension are chosen and in which order, kept as a script in the server's language.
// Every edge node owns one; saved ones are children of their dimension's selection folder.
#pragma once

#include "include/dataobjs/server_object.h"

inline constexpr IID IID_ISelection = SuiteGuid(0x00025C69);
inline constexpr CLSID CLSID_Selection = SuiteGuid(0x00025C74);
inline constexpr WORD RES_SELECTION = 5008;

inline constexpr PropId SELPROP_DIMENSION = 0x20000004;   // text
inline constexpr PropId SELPROP_EVALUATED = 0x20000005;   // bool: false for a plain value list
inline constexpr PropId SELPROP_HIERARCHY = 0x20000006;   // text, or NO_HIERARCHY
inline constexpr PropId SELPROP_TEXT = 0x20000007;        // text, computed: base text, then sort text
inline constexpr PropId SELPROP_SCRIPT = 0x2000000a;      // text, computed: base script, then sort script
inline constexpr PropId SELPROP_BASE_SCRIPT = 0x20000018; // text
inline constexpr PropId SELPROP_BASE_TEXT = 0x20000019;   // text
inline constexpr PropId SELPROP_NOTIFY = 0x2000001f;      // long: listeners hear of property changes

inline constexpr PropId SELPROP_SAVED = 0x20000008;      // long: stored on the server
inline constexpr PropId SELPROP_SAVE_KIND = 0x20000009;  // short: SAVE_KIND_*
inline constexpr PropId SELPROP_SAVED_NAME = 0x2000000c; // text

inline constexpr PropId SELPROP_SORT_ENABLED = 0x2000000f;   // long
inline constexpr PropId SELPROP_SORT_OPTION = 0x20000010;    // kept for the selector; a write rebuilds the sort
inline constexpr PropId SELPROP_SORT_TEXT = 0x20000011;      // text
inline constexpr PropId SELPROP_SORT_MEASURE = 0x20000012;   // text
inline constexpr PropId SELPROP_SORT_REQUEST = 0x20000013;   // long: sort until the next Evaluate
inline constexpr PropId SELPROP_SORT_DIRECTION = 0x20000014; // short: SORT_ASCENDING or SORT_DESCENDING
inline constexpr PropId SELPROP_SORT_SCRIPT = 0x20000016;    // text
inline constexpr PropId SELPROP_SORT_KIND = 0x20000017;      // short: SORT_KIND_*
inline constexpr PropId SELPROP_SORT_CONTEXT = 0x2000001c;   // text: a hierarchy, a level or NO_HIERARCHY
inline constexpr PropId SELPROP_LABEL_KIND = 0x2000001e;     // short: LABEL_KIND_*

// Arrays of BSTR for SORT_KIND_MEASURE: the measure's other dimensions and one value of each.
// The last element of both is a spare and is not read.
inline constexpr PropId SELPROP_SORT_DIMENSIONS = 0x20000015;
inline constexpr PropId SELPROP_SORT_VALUES = 0x2000001b;

inline constexpr char NO_HIERARCHY[] = "NONE";

// Fixed at the first save, by whether the dictionary could be written.
inline constexpr short SAVE_KIND_PROJECT = 0;
inline constexpr short SAVE_KIND_DICTIONARY = 1;

inline constexpr short SORT_ASCENDING = 0;
inline constexpr short SORT_DESCENDING = 1;

inline constexpr short SORT_KIND_NAME = 0;
inline constexpr short SORT_KIND_ORIGINAL = 1;
inline constexpr short SORT_KIND_MEASURE = 2;
inline constexpr short SORT_KIND_HIERARCHY = 4;
inline constexpr short SORT_KIND_LEVEL = 5;
inline constexpr short SORT_KIND_TIME = 6;

// SortRecord::code is one of these plus the direction; SORT_CODE_UNKNOWN stands alone.
inline constexpr long SORT_CODE_NAME = 0; // also for SORT_KIND_LEVEL
inline constexpr long SORT_CODE_ORIGINAL = 2;
inline constexpr long SORT_CODE_MEASURE = 4;
inline constexpr long SORT_CODE_HIERARCHY = 6;
inline constexpr long SORT_CODE_TIME = 8;
inline constexpr long SORT_CODE_UNKNOWN = 10;

// From this the selector's language library words a sort. The texts are lent by the caller.
struct SortRecord
{
    long kind;
    long code;
    const char* dimensionLabel;
    const char* contextLabel;
    long labelKind;
    // For SORT_KIND_MEASURE only, otherwise null. Each list ends with a null.
    const char* measureLabel;
    const char* const* dimensionLabels;
    const char* const* valueLabels;
};

static_assert(sizeof(void*) != 4 || sizeof(SortRecord) == 32);

// Positions count from 1. The caller frees the BSTR and clears the VARIANT handed out.
struct ISelection : IUnknown
{
    static constexpr const IID& kIid = IID_ISelection;

    virtual BOOL STDMETHODCALLTYPE Save() = 0;
    virtual BOOL STDMETHODCALLTYPE Delete() = 0;
    // Runs the script and, given a name, has the server keep the result as the context of that name.
    virtual BOOL STDMETHODCALLTYPE SetContext(const char* name) = 0;
    // These two set the script of the dimension's default selection; nothing is run on the server.
    virtual BOOL STDMETHODCALLTYPE EvaluateObject(const char* dimensionName) = 0;
    virtual BOOL STDMETHODCALLTYPE Evaluate(IComponent* dimension) = 0;
    virtual BOOL STDMETHODCALLTYPE SetOption(BOOL notify) = 0;
    virtual BOOL STDMETHODCALLTYPE GetValue(long position, BSTR* value) = 0;
    virtual BOOL STDMETHODCALLTYPE GetIndex(const char* value, long* position) = 0;
    // An array of BSTR; first and last of 0 ask for all values.
    virtual BOOL STDMETHODCALLTYPE GetValuesFromScript(VARIANT* values, short labelKind, long first, long last) = 0;
    // Replaces the base script with the values named in an array of BSTR.
    virtual BOOL STDMETHODCALLTYPE LimitAdd(VARIANT* values) = 0;
    // Runs the given selector, or a new one, on this selection.
    virtual BOOL STDMETHODCALLTYPE CreateSelector(IComponent* selector) = 0;
};
