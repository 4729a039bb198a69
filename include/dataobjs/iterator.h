// The object iterator: names, descriptions and types of the objects of one database (OBJPROP_DATABASE).
// Whoever created it, or had it created, owns it; its copies share the answer and walk it separately.
#pragma once

#include "include/component.h"

inline constexpr IID IID_IObjectIterator = SuiteGuid(0x00025C67);
inline constexpr CLSID CLSID_ObjectIterator = SuiteGuid(0x00025C73);
inline constexpr WORD RES_OBJECTITERATOR = 5007;

inline constexpr PropId ITERPROP_COUNT = 0x20000001;    // long, written by Execute
inline constexpr PropId ITERPROP_POSITION = 0x20000002; // long
inline constexpr PropId ITERPROP_FILTER = 0x20000003;   // short: ITERFILTER_* bits
inline constexpr PropId ITERPROP_TYPES = 0x20000004;    // short: ITERTYPE_* bits
inline constexpr PropId ITERPROP_SORTKEYS = 0x20000005; // array of short: ITERSORT_*
inline constexpr PropId ITERPROP_SCRIPT =
    0x20000006; // text; while it has no value, Execute builds it from the three above

inline constexpr WORD ITERTYPE_DIMENSION = 0x01;
inline constexpr WORD ITERTYPE_FORMULA = 0x02;
inline constexpr WORD ITERTYPE_MODEL = 0x04;
inline constexpr WORD ITERTYPE_PROGRAM = 0x08;
inline constexpr WORD ITERTYPE_RELATION = 0x10;
inline constexpr WORD ITERTYPE_VALUESET = 0x20;
inline constexpr WORD ITERTYPE_VARIABLE = 0x40;
inline constexpr WORD ITERTYPE_WORKSHEET = 0x80;

inline constexpr WORD ITERFILTER_CUSTOM_MEASURES = 0x0100;
inline constexpr WORD ITERFILTER_USER_DATA = 0x0200;

inline constexpr short ITERSORT_NAME = 1;
inline constexpr short ITERSORT_LONG_NAME = 2;
inline constexpr short ITERSORT_DATA_TYPE = 4;
inline constexpr short ITERSORT_OBJECT_TYPE = 8;

inline constexpr WORD ITERJOIN_NAMES = 0;
inline constexpr WORD ITERJOIN_DESCRIPTIONS = 1;

// Texts are lent until the next Execute, and an empty one is given as null. An out pointer may be null.
struct IObjectIterator : IUnknown
{
    static constexpr const IID& kIid = IID_IObjectIterator;

    virtual BOOL STDMETHODCALLTYPE First() = 0;
    virtual BOOL STDMETHODCALLTYPE GetItem(WORD index, const char** name, const char** description, long* type) = 0;
    virtual BOOL STDMETHODCALLTYPE GetCurrent(const char** name, const char** description, long* type) = 0;
    virtual BOOL STDMETHODCALLTYPE IsDone() = 0;
    virtual BOOL STDMETHODCALLTYPE Next() = 0;
    // Leaves the position alone.
    virtual BOOL STDMETHODCALLTYPE Execute() = 0;
    // Frees the BSTR passed in; the caller frees the new one. An empty separator stands for CR LF.
    virtual BOOL STDMETHODCALLTYPE JoinNames(WORD which, BSTR* text, const char* separator) = 0;
};
