// SAMPLES.DLL, a small component library: the framework's tests load it, and docs/components.md walks through it.
#pragma once

#include "include/component.h"

inline constexpr char SAMPLES_LIBRARY[] = "SAMPLES.DLL";
inline constexpr ClassId CLASSID_BOX = 3001;
inline constexpr IID IID_IBox = SuiteGuid(0x00025CF1);

inline constexpr PropId BOXPROP_WIDTH = 0x20000001; // refuses a negative value, and announces a change
inline constexpr PropId BOXPROP_AREA = 0x20000002;  // computed: the width squared
inline constexpr PropId BOXPROP_LABEL = 0x20000003;
inline constexpr PropId BOXPROP_SEALED = 0x20000004;
inline constexpr PropId BOXPROP_LID = 0x20000005;
inline constexpr PropId BOXPROP_HANDLE = 0x20000006;
inline constexpr PropId BOXPROP_PASSWORD = 0x20000007;
inline constexpr PropId BOXPROP_CONTENTS = 0x20000008;
inline constexpr PropId BOXPROP_CACHE = 0x20000009;
inline constexpr PropId BOXPROP_WEIGHT = 0x2000000a;
inline constexpr PropId BOXPROP_COLOR = 0x2000000b;

struct IBox : IUnknown
{
    static constexpr const IID& kIid = IID_IBox;

    // The stamp is a field of the class, which copies and saves it itself.
    virtual short STDMETHODCALLTYPE GetStamp() = 0;
    virtual BOOL STDMETHODCALLTYPE SetStamp(short stamp) = 0;

    // How many width changes of other boxes this one has heard. A box listens to its lid once it is loaded.
    virtual long STDMETHODCALLTYPE CountChangesHeard() = 0;
};
