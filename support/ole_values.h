// Owners of OLE's value types: BSTR, SAFEARRAY and VARIANT. Texts on our side are single-byte.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <string>
#include <string_view>

#include "support/handles.h"

namespace release
{
inline void String(BSTR text)
{
    SysFreeString(text);
}

inline void Array(SAFEARRAY* array)
{
    SafeArrayDestroy(array);
}
} // namespace release

using Bstr = Owned<BSTR, release::String>;
using SafeArray = Owned<SAFEARRAY*, release::Array>;

Bstr MakeBstr(std::string_view text);

// A null BSTR is an empty text.
std::string BstrText(BSTR text);

// A VARIANT that clears itself. It adds no member, so its address serves wherever a VARIANT* is asked for.
class Variant : public VARIANT
{
public:
    Variant() : VARIANT{} {}
    explicit Variant(const VARIANT& value);
    Variant(const Variant& other) : Variant(static_cast<const VARIANT&>(other)) {}
    Variant(Variant&& other) noexcept : VARIANT(other.Detach()) {}
    Variant& operator=(Variant other) noexcept;
    ~Variant() { VariantClear(this); }

    static Variant Bool(bool value);
    static Variant Short(short value);
    static Variant Long(long value);
    static Variant Double(double value);
    static Variant Text(std::string_view text);

    // Takes over what `value` owns.
    static Variant Adopt(const VARIANT& value);

    // For an out parameter that receives a value.
    VARIANT* Put();

    // Hands the value to the caller.
    VARIANT Detach();
};
