// The three kinds of object that can fill a cube's cells: measures (stored variables), formulas and relations.
// A formula defined from the client is a custom measure.
#pragma once

#include "include/dataobjs/server_object.h"

inline constexpr IID IID_IMeasureCommon = SuiteGuid(0x00025C6B);
inline constexpr IID IID_IMeasure = SuiteGuid(0x00025C61);
inline constexpr IID IID_IFormula = SuiteGuid(0x00025C62);

inline constexpr CLSID CLSID_Measure = SuiteGuid(0x00025C6E);
inline constexpr CLSID CLSID_Formula = SuiteGuid(0x00025C6F);
inline constexpr CLSID CLSID_RelationMeasure = SuiteGuid(0x00025C77);

inline constexpr WORD RES_MEASURE = 5004;
inline constexpr WORD RES_FORMULA = 5005;
inline constexpr WORD RES_RELATION_MEASURE = 5009;

// Of all three kinds. The other ids up to 0x2000000a hold what the server sends; no client gives them a meaning.
inline constexpr PropId MEASPROP_DATA_TYPE = 0x20000002;       // short: DATATYPE_*
inline constexpr PropId MEASPROP_FORMAT_VARIABLE = 0x20000035; // text, may be empty

inline constexpr PropId FORMPROP_DATA_TYPE = MEASPROP_DATA_TYPE;
inline constexpr PropId FORMPROP_DEFINED = 0x2000000b;    // bool: defined on the server by this client
inline constexpr PropId FORMPROP_DEFINITION = 0x2000000d; // text
inline constexpr PropId FORMPROP_CUSTOM = 0x2000000e;     // bool

inline constexpr PropId RELPROP_RELATED_DIMENSION = 0x2000000d; // text: the dimension whose values the relation holds

// 1 to 4 are the numeric types.
inline constexpr short DATATYPE_INVALID = 0;
inline constexpr short DATATYPE_INTEGER = 1;
inline constexpr short DATATYPE_SHORTINTEGER = 2;
inline constexpr short DATATYPE_DECIMAL = 3;
inline constexpr short DATATYPE_SHORTDECIMAL = 4;
inline constexpr short DATATYPE_TEXT = 5;
inline constexpr short DATATYPE_ID = 6;
inline constexpr short DATATYPE_DATE = 7;
inline constexpr short DATATYPE_BOOLEAN = 8;
inline constexpr short DATATYPE_DAY = 9;
inline constexpr short DATATYPE_WEEK = 10;
inline constexpr short DATATYPE_MONTH = 11;
inline constexpr short DATATYPE_QUARTER = 12;
inline constexpr short DATATYPE_YEAR = 13;
inline constexpr short DATATYPE_CONJOINT = 14;

struct IMeasureCommon : IHasDimensions
{
    static constexpr const IID& kIid = IID_IMeasureCommon;

    // The caller owns the iterator, which has been executed.
    virtual BOOL STDMETHODCALLTYPE GetFormatIterator(IComponent** iterator) = 0;
};

struct IMeasure : IMeasureCommon
{
    static constexpr const IID& kIid = IID_IMeasure;
};

struct IFormula : IMeasureCommon
{
    static constexpr const IID& kIid = IID_IFormula;

    virtual BOOL STDMETHODCALLTYPE IsSameDefinition(IComponent* other) = 0;
    // Defines the custom measure on the server from this object's name, description, database and definition.
    virtual BOOL STDMETHODCALLTYPE Define(BOOL flag) = 0;
    virtual BOOL STDMETHODCALLTYPE Delete() = 0;
    virtual BOOL STDMETHODCALLTYPE StoreInProject() = 0;
};
