// What the client objects for a server's dimensions, measures, formulas, relations and programs have in common.
// The data dictionary lends them out; each fetches its properties on the first read of any but its name.
#pragma once

#include "include/component.h"

inline constexpr IID IID_IHasDimensions = SuiteGuid(0x00025C6A);
inline constexpr IID IID_IProgram = SuiteGuid(0x00025C63);
inline constexpr WORD RES_PROGRAM = 5006;

// Kinds of server objects, as CompGetClassNumber gives them. Kind k has the class id CLASSID_KIND_BASE + k.
inline constexpr short OBJKIND_DIMENSION = 1;
inline constexpr short OBJKIND_MEASURE = 2;
inline constexpr short OBJKIND_FORMULA = 3;
inline constexpr short OBJKIND_RELATION = 5;
inline constexpr ClassId CLASSID_KIND_BASE = 1800;

// The members of a dimension are its values; those of the other kinds are the names of their dimensions.
inline constexpr PropId SRVPROP_MEMBER_COUNT = 0x20000064; // short, to be read as unsigned
inline constexpr PropId SRVPROP_MEMBERS = 0x20000065;      // array of BSTR
inline constexpr PropId SRVPROP_LOADED = 0x20000066;       // bool: the properties have been fetched

// Which text stands for a dimension value.
inline constexpr short LABEL_KIND_LONG = 0;
inline constexpr short LABEL_KIND_SHORT = 1;
inline constexpr short LABEL_KIND_VALUE = 2;

struct IHasDimensions : IUnknown
{
    static constexpr const IID& kIid = IID_IHasDimensions;

    // The caller owns the iterator, which has been executed.
    virtual BOOL STDMETHODCALLTYPE GetDimensions(IComponent** iterator) = 0;
};

struct IProgram : IHasDimensions
{
    static constexpr const IID& kIid = IID_IProgram;
};
