// One database file of the server, attached or about to be. The dictionary's database list owns it, and it owns the
// dimensions loaded from it as its children. A detached database stays in the list.
#pragma once

#include "include/component.h"

inline constexpr IID IID_IDatabase = SuiteGuid(0x00025C65);
inline constexpr CLSID CLSID_Database = SuiteGuid(0x00025C71);
inline constexpr WORD RES_DATABASE = 5001;

inline constexpr PropId DBPROP_PATH = 0x20000001;     // text, as the caller gave it
inline constexpr PropId DBPROP_FILENAME = 0x20000002; // text: name with extension
inline constexpr PropId DBPROP_READONLY = 0x20000003; // long: the access asked for; unreadable = server's choice
inline constexpr PropId DBPROP_ATTACHED = 0x20000004; // bool
inline constexpr PropId DBPROP_ATTACHED_READONLY = 0x20000011;   // bool: the access granted
inline constexpr PropId DBPROP_LISTED = 0x20000012;              // bool: shown to the user
inline constexpr PropId DBPROP_DETACH_AT_CLOSE = 0x20000014;     // long: closing the dictionary detaches it
inline constexpr PropId DBPROP_ATTACHED_PATH = 0x20000015;       // text: the path as the server holds it
inline constexpr PropId DBPROP_BARENAME = 0x20000017;            // long: the path had no directory
inline constexpr PropId DBPROP_ATTACHED_FOR_OBJECT = 0x20000019; // long: detached once no open object uses it

// Mode bits of a detach.
inline constexpr WORD DETACH_SAVE = 0x1;
inline constexpr WORD DETACH_DISCARD = 0x2;
inline constexpr WORD DETACH_ASK = 0x4;       // when the database has changed, the user decides
inline constexpr WORD DETACH_NO_CANCEL = 0x8; // the question offers only Yes and No

// The result word of a detach.
inline constexpr short DETACH_RESULT_DONE = 1;
inline constexpr short DETACH_RESULT_CANCELLED = 2;

// Objects handed out are lent unless noted; the caller frees every BSTR. Numbers count from 0.
struct IDatabase : IUnknown
{
    static constexpr const IID& kIid = IID_IDatabase;

    // Names joined by line feeds.
    virtual BOOL STDMETHODCALLTYPE GetMeasures(BSTR* names) = 0;
    virtual BOOL STDMETHODCALLTYPE GetDimensions(BSTR* names) = 0;
    virtual BOOL STDMETHODCALLTYPE GetDimensionsAndMeasures(BSTR* names, WORD count, const WORD* numbers) = 0;
    // Both GetNth operations fill *object when it is not null. What they give lives until the next such call.
    virtual BOOL STDMETHODCALLTYPE GetNthMeasure(WORD n, IComponent** object) = 0;
    virtual BOOL STDMETHODCALLTYPE GetRarizadByNumber(WORD count, IComponent* collection, const WORD* numbers) = 0;
    virtual BOOL STDMETHODCALLTYPE GetNthDimension(WORD n, IComponent** object) = 0;
    virtual BOOL STDMETHODCALLTYPE Reserved9(ULONG_PTR, ULONG_PTR) = 0;
    virtual BOOL STDMETHODCALLTYPE Reserved10(ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) = 0;
    virtual BOOL STDMETHODCALLTYPE Reserved11(ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) = 0;
    virtual BOOL STDMETHODCALLTYPE FindLoadedObject(const char* name, IComponent** object) = 0;
    // Takes ITERTYPE_* and ITERFILTER_* bits and, optionally, an array of ITERSORT_* keys. The caller owns the
    // iterator.
    virtual BOOL STDMETHODCALLTYPE CreateIterator(WORD types, WORD filter, VARIANT* sortKeys,
                                                  IComponent** iterator) = 0;
    virtual BOOL STDMETHODCALLTYPE GetObject(const char* name, IComponent** object) = 0;
    virtual BOOL STDMETHODCALLTYPE LoadRarizad(WORD count, IComponent* collection, const char* const* names) = 0;
    virtual BOOL STDMETHODCALLTYPE Attach() = 0;
    virtual BOOL STDMETHODCALLTYPE Detach(WORD mode, short* result) = 0;
    virtual BOOL STDMETHODCALLTYPE OwnsObject(IComponent* object) = 0;
    virtual BOOL STDMETHODCALLTYPE InvalidateDependents() = 0;
    virtual BOOL STDMETHODCALLTYPE IsReferencedByContext() = 0;
};
