#include "support/ole_values.h"

#include <utility>

#include "support/text.h"

Bstr MakeBstr(std::string_view text)
{
    const std::wstring wide = ToWide(text);
    return Bstr(SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size())));
}

std::string BstrText(BSTR text)
{
    return text ? ToNarrow({text, SysStringLen(text)}) : std::string();
}

Variant::Variant(const VARIANT& value) : VARIANT{}
{
    VariantCopy(this, const_cast<VARIANT*>(&value));
}

Variant& Variant::operator=(Variant other) noexcept
{
    std::swap<VARIANT>(*this, other);
    return *this;
}

Variant Variant::Bool(bool value)
{
    Variant result;
    result.vt = VT_BOOL;
    result.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return result;
}

Variant Variant::Short(short value)
{
    Variant result;
    result.vt = VT_I2;
    result.iVal = value;
    return result;
}

Variant Variant::Long(long value)
{
    Variant result;
    result.vt = VT_I4;
    result.lVal = value;
    return result;
}

Variant Variant::Double(double value)
{
    Variant result;
    result.vt = VT_R8;
    result.dblVal = value;
    return result;
}

Variant Variant::Text(std::string_view text)
{
    Variant result;
    result.vt = VT_BSTR;
    result.bstrVal = MakeBstr(text).Detach();
    return result;
}

Variant Variant::Adopt(const VARIANT& value)
{
    Variant result;
    static_cast<VARIANT&>(result) = value;
    return result;
}

VARIANT* Variant::Put()
{
    *this = Variant();
    return this;
}

VARIANT Variant::Detach()
{
    return std::exchange<VARIANT>(*this, VARIANT{});
}
