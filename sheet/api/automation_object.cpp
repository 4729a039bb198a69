#include "sheet/api/automation_object.h"

#include <algorithm>
#include <vector>

#include "sheet/base/excel/automation_client.h"
#include "support/text.h"

namespace
{
constexpr long LONG_FAILURE = -1;

VARTYPE VariantTypeOf(AutoType type)
{
    switch (type)
    {
    case AutoType::Text:
        return VT_BSTR;
    case AutoType::Short:
        return VT_I2;
    case AutoType::Long:
        return VT_I4;
    case AutoType::Bool:
        return VT_BOOL;
    default:
        return VT_EMPTY;
    }
}

AutoType TypeAt(const AutoMethod& method, size_t index)
{
    return static_cast<AutoType>(method.parameters[index]);
}

// What a Run method hands to Excel for one argument. A boolean carries the low 16 bits of the flag it arrived as.
Variant MacroArgument(AutoType type, const Variant& argument)
{
    if (type != AutoType::Bool)
        return argument;
    Variant flag;
    flag.vt = VT_BOOL;
    flag.boolVal = static_cast<VARIANT_BOOL>(argument.boolVal != VARIANT_FALSE ? 1 : 0);
    return flag;
}

// Excel's answer, as the method's result type has it.
Variant MacroResult(AutoType type, HRESULT outcome, const Variant& answer)
{
    const bool ran = SUCCEEDED(outcome);
    switch (type)
    {
    case AutoType::Bool:
        return Variant::Bool(ran && answer.vt == VT_BOOL && answer.boolVal != VARIANT_FALSE);
    case AutoType::Short:
        return Variant::Short(ran && answer.vt == VT_R8 ? static_cast<short>(static_cast<long>(answer.dblVal)) : 0);
    case AutoType::Long:
        return Variant::Long(ran && answer.vt == VT_R8 ? static_cast<long>(answer.dblVal) : LONG_FAILURE);
    case AutoType::Text:
        return ran && answer.vt == VT_BSTR ? answer : Variant::Text("");
    default:
        return {};
    }
}

Variant RunInExcel(const AutoMethod& method, std::span<const Variant> arguments)
{
    std::vector<Variant> values;
    for (size_t index = 0; index < arguments.size(); ++index)
        values.push_back(MacroArgument(TypeAt(method, index), arguments[index]));
    Variant answer;
    // Variant adds no member to VARIANT, so the list serves as one of VARIANTs.
    const std::span<const VARIANT> plain(static_cast<const VARIANT*>(values.data()), values.size());
    const HRESULT outcome = RunExcelMacro(method.function, plain, answer.Put());
    return MacroResult(method.result, outcome, answer);
}

// The client's arguments come last to first; each becomes the type that the method takes in its place.
HRESULT ReadArguments(const AutoMethod& method, const DISPPARAMS& parameters, std::span<Variant> arguments,
                      UINT* badArgument)
{
    for (UINT index = 0; index < parameters.cArgs; ++index)
    {
        Variant given;
        VariantCopyInd(&given, &parameters.rgvarg[parameters.cArgs - 1 - index]);
        if (FAILED(VariantChangeType(&arguments[index], &given, 0, VariantTypeOf(TypeAt(method, index)))))
        {
            if (badArgument)
                *badArgument = parameters.cArgs - 1 - index;
            return DISP_E_TYPEMISMATCH;
        }
    }
    return S_OK;
}

class CAutoAPI final : public IDispatch
{
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (iid != IID_IUnknown && iid != IID_IDispatch && iid != IID_IAUTO_API)
        {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }
    STDMETHODIMP_(ULONG) Release() override
    {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override
    {
        *info = nullptr;
        return DISP_E_BADINDEX;
    }

    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        std::fill_n(ids, count, DISPID_UNKNOWN);
        const std::span<const AutoMethod> methods = AutomationMethods();
        const std::string wanted = ToNarrow(names[0]);
        const auto found =
            std::ranges::find_if(methods, [&](const AutoMethod& m) { return EqualsNoCase(m.name, wanted); });
        if (found == methods.end())
            return DISP_E_UNKNOWNNAME;
        ids[0] = static_cast<DISPID>(found - methods.begin()) + 1;
        return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
    }

    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD kind, DISPPARAMS* parameters, VARIANT* result, EXCEPINFO*,
                        UINT* badArgument) override
    {
        const std::span<const AutoMethod> methods = AutomationMethods();
        if (id < 1 || id > static_cast<DISPID>(methods.size()) || !(kind & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)))
            return DISP_E_MEMBERNOTFOUND;
        const AutoMethod& method = methods[id - 1];
        if (parameters->cNamedArgs != 0)
            return DISP_E_NONAMEDARGS;
        if (parameters->cArgs != std::char_traits<char>::length(method.parameters))
            return DISP_E_BADPARAMCOUNT;
        std::vector<Variant> arguments(parameters->cArgs);
        if (const HRESULT read = ReadArguments(method, *parameters, arguments, badArgument); FAILED(read))
            return read;
        Variant answer = method.direct ? method.direct(arguments) : RunInExcel(method, arguments);
        if (result)
            *result = answer.Detach();
        return S_OK;
    }

private:
    ULONG m_references = 1;
};

// The library's one class factory; it lives as long as the library.
class AutomationFactory final : public IClassFactory
{
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (iid != IID_IUnknown && iid != IID_IClassFactory)
        {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        return CreateAutomationObject()->QueryInterface(iid, object);
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

AutomationFactory factory;
DWORD factoryCookie = 0;
} // namespace

ComPtr<IDispatch> CreateAutomationObject()
{
    return ComPtr<IDispatch>::Adopt(new CAutoAPI);
}

bool RegisterAutomationObject(ComPtr<IUnknown>& object, DWORD& cookie)
{
    const ComPtr<IDispatch> automation = CreateAutomationObject();
    object = ComPtr<IUnknown>::Share(automation.Get());
    if (!factoryCookie)
        CoRegisterClassObject(CLSID_AUTO_API, &factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &factoryCookie);
    CLSID registered{};
    if (FAILED(CLSIDFromProgID(AUTOMATION_PROGRAM_ID, &registered)))
        return false;
    return SUCCEEDED(RegisterActiveObject(object.Get(), registered, ACTIVEOBJECT_STRONG, &cookie));
}

void RevokeAutomationObject(ComPtr<IUnknown>& object, DWORD& cookie)
{
    if (cookie)
        RevokeActiveObject(std::exchange(cookie, 0), nullptr);
    if (factoryCookie)
        CoRevokeClassObject(std::exchange(factoryCookie, 0));
    object.Reset();
}
