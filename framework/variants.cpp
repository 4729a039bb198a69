#include "framework/variants.h"

#include "support/com_ptr.h"
#include "support/ole_values.h"
#include "support/text.h"

namespace
{
constexpr VARTYPE VARIANT_REFERENCE = VT_BYREF | VT_VARIANT;

// A copy that is never by reference; empty for what no conversion handles.
Variant PlainValue(const VARIANT* value)
{
    Variant plain;
    if (value && !(value->vt & VT_ARRAY) && value->vt != VARIANT_REFERENCE)
        VariantCopyInd(&plain, const_cast<VARIANT*>(value));
    return plain;
}

const VARIANT* FollowVariantReference(const VARIANT* value)
{
    return value && value->vt == VARIANT_REFERENCE ? value->pvarVal : value;
}

template <class T>
int Order(T a, T b)
{
    if (a < b)
        return -1;
    return a > b ? 1 : 0;
}

int CompareTexts(BSTR a, BSTR b)
{
    if (!a || !b)
        return Order(a != nullptr, b != nullptr);
    return Order(lstrcmpA(BstrText(a).c_str(), BstrText(b).c_str()), 0);
}
} // namespace

BOOL VarToBool(const VARIANT* value)
{
    return VarToLong(value) != 0;
}

short VarToShort(const VARIANT* value)
{
    return static_cast<short>(VarToLong(value));
}

long VarToLong(const VARIANT* value)
{
    const Variant plain = PlainValue(value);
    switch (plain.vt)
    {
    case VT_I2:
        return plain.iVal;
    case VT_BOOL:
        return plain.boolVal;
    case VT_I4:
        return plain.lVal;
    default:
        return 0;
    }
}

short VarToIndex(IComponent* object, UINT kind, const VARIANT* value)
{
    const Variant plain = PlainValue(value);
    if (plain.vt == VT_I2 || plain.vt == VT_I4)
        return VarToShort(&plain);
    if (plain.vt != VT_BSTR || !object)
        return -1;

    const std::string name = BstrText(plain.bstrVal);
    WORD index = 0;
    if (!object->FindByName(kind, plain.bstrVal ? name.c_str() : nullptr, &index))
        return -1;
    return static_cast<short>(index);
}

short VarRefToShort(const VARIANT* value)
{
    return VarToShort(FollowVariantReference(value));
}

double VarToDouble(const VARIANT* value)
{
    const Variant plain = PlainValue(FollowVariantReference(value));
    if (plain.vt == VT_R8)
        return plain.dblVal;
    if (plain.vt == VT_R4)
        return plain.fltVal;
    return VarToLong(&plain);
}

const char* VarToString(const VARIANT* value)
{
    static std::string sharedText;
    const Variant plain = PlainValue(value);
    sharedText = BstrText(plain.vt == VT_BSTR ? plain.bstrVal : nullptr);
    return sharedText.c_str();
}

const char* VarToStringOrNull(const VARIANT* value)
{
    const char* text = VarToString(value);
    return *text ? text : nullptr;
}

IComponent* VarToComponent(const VARIANT* value)
{
    const Variant plain = PlainValue(value);
    if (plain.vt != VT_DISPATCH)
        return nullptr;
    // The caller's VARIANT keeps the object alive after our references have gone.
    return ComPtr<IComponent>::Query(plain.pdispVal, IID_IComponent).Get();
}

IUnknown* VarToObject(const VARIANT* value)
{
    const Variant plain = PlainValue(value);
    if (plain.vt != VT_DISPATCH && plain.vt != VT_UNKNOWN)
        return nullptr;
    // As above, the caller's VARIANT keeps the object alive.
    return plain.vt == VT_DISPATCH ? plain.pdispVal : plain.punkVal;
}

BOOL StringToVariant(const char* text, VARIANT* out)
{
    out->vt = VT_BSTR;
    out->bstrVal = text ? MakeBstr(text).Detach() : nullptr;
    return out->bstrVal != nullptr;
}

BOOL ComponentToVariant(IUnknown* object, VARIANT* out)
{
    out->vt = VT_DISPATCH;
    out->pdispVal = ComPtr<IDispatch>::Query(object, IID_IDispatch).Get();
    return out->pdispVal != nullptr;
}

VARIANT* MissingVariant(VARIANT* out)
{
    out->vt = VT_ERROR;
    out->scode = DISP_E_PARAMNOTFOUND;
    return out;
}

bool IsMissingVariant(const VARIANT* value)
{
    return !value || (value->vt == VT_ERROR && value->scode == DISP_E_PARAMNOTFOUND);
}

int VarCompare(const VARIANT* a, const VARIANT* b)
{
    if (!a || !b || a->vt != b->vt)
        return VAR_NOT_COMPARABLE;

    switch (a->vt)
    {
    case VT_I2:
    case VT_BOOL:
    case VT_I4:
        return Order(VarToLong(a), VarToLong(b));
    case VT_DISPATCH:
    case VT_UNKNOWN:
        return Order(reinterpret_cast<intptr_t>(a->punkVal), reinterpret_cast<intptr_t>(b->punkVal));
    case VT_R4:
        return Order(a->fltVal, b->fltVal);
    case VT_R8:
    case VT_DATE:
        return Order(a->dblVal, b->dblVal);
    case VT_CY:
        return Order(a->cyVal.int64, b->cyVal.int64);
    case VT_BSTR:
        return CompareTexts(a->bstrVal, b->bstrVal);
    default:
        return VAR_NOT_COMPARABLE;
    }
}
