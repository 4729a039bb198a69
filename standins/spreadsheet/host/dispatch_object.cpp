/*
 * Lets late-bound clients call a list of named functions. GetIDsOfNames turns a name into an id,
 * and Invoke uses that id to index the same list, which is const so that ids stay valid as long as
 * the object. Invoke checks the owner, the id, the kind of call and the argument count, then
 * Perform runs the member and translates its answer or its Refusal.
 */
#include "standins/spreadsheet/host/dispatch_object.h"

#include <algorithm>

#include "standins/spreadsheet/model/value.h"
#include "support/text.h"

namespace spreadsheet
{
namespace
{
class DispatchObject final : public IDispatch
{
public:
    DispatchObject(std::weak_ptr<void> owner, std::vector<Member> members)
        : m_owner(std::move(owner)), m_members(std::move(members))
    {
    }

    STDMETHODIMP QueryInterface(REFIID id, void** object) override
    {
        *object = id == IID_IUnknown || id == IID_IDispatch ? ComPtr<IDispatch>::Share(this).Detach() : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }

    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&m_references); }

    STDMETHODIMP_(ULONG) Release() override
    {
        // The count is kept in a local because the object may be gone by the time it is returned.
        const ULONG left = InterlockedDecrement(&m_references);
        if (left == 0)
            delete this;
        return left;
    }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }

    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }

    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        // Filled first, so that the caller finds no stale id after a failure.
        std::fill_n(ids, count, DISPID_UNKNOWN);
        // Further names would be those of named arguments, which Invoke does not take either.
        if (count != 1)
            return DISP_E_UNKNOWNNAME;
        const auto upperName = [](const Member& member) { return ToUpper(member.name); };
        const auto found = std::ranges::find(m_members, ToUpper(ToNarrow(names[0])), upperName);
        if (found == m_members.end())
            return DISP_E_UNKNOWNNAME;
        // Ids are positions plus one, since 0 is DISPID_VALUE, the default member. The third
        // member gets 3.
        ids[0] = static_cast<DISPID>(found - m_members.begin()) + 1;
        return S_OK;
    }

    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD kind, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT*) override
    {
        if (m_owner.expired())
            return RPC_E_DISCONNECTED;
        // A property put carries neither flag and ends here.
        if (id < 1 || id > std::ssize(m_members) || !(kind & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)))
            return DISP_E_MEMBERNOTFOUND;
        if (parameters->cNamedArgs != 0)
            return DISP_E_NONAMEDARGS;
        const Member& member = m_members[id - 1];
        if (parameters->cArgs < member.leastArguments || parameters->cArgs > member.mostArguments)
            return DISP_E_BADPARAMCOUNT;

        // COM passes arguments last first: for f(a, b), rgvarg[1] is a. The copy restores the
        // written order, and VariantCopyInd also follows by-reference arguments to their values.
        std::vector<Variant> arguments(parameters->cArgs);
        for (size_t index = 0; index < arguments.size(); ++index)
            VariantCopyInd(&arguments[index], &parameters->rgvarg[arguments.size() - 1 - index]);
        return Perform(member, arguments, result, exception);
    }

private:
    static HRESULT Perform(const Member& member, Member::Arguments arguments, VARIANT* result, EXCEPINFO* exception)
    {
        try
        {
            Variant answer = member.invoke(arguments);
            // A caller that wants no answer passes null.
            if (result)
                *result = answer.Detach();
            return S_OK;
        }
        catch (const Refusal& refusal)
        {
            // The caller may pass null here too. Otherwise the description is detached, because
            // the caller has to free it.
            if (exception)
                *exception = {.bstrDescription = MakeBstr(refusal.what()).Detach(), .scode = E_FAIL};
            return DISP_E_EXCEPTION;
        }
    }

    // The first reference belongs to the ComPtr that adopts the new object.
    LONG m_references = 1;
    const std::weak_ptr<void> m_owner;
    const std::vector<Member> m_members;
};
} // namespace

ComPtr<IDispatch> MakeDispatchObject(std::weak_ptr<void> owner, std::vector<Member> members)
{
    return ComPtr<IDispatch>::Adopt(new DispatchObject(std::move(owner), std::move(members)));
}
} // namespace spreadsheet
