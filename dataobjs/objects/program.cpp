/*
 * Attaches an IProgram part that passes the owning object to a shared dimension helper, and makes
 * new instances and copies through shared templates with one common set of flags.
 */
#include "dataobjs/objects/program.h"

namespace
{
class CProgramObjectIface : public InterfacePart<IProgram, CProgramObject>
{
public:
    using InterfacePart::InterfacePart;

    // The leading :: is needed, as the bare name would find this method and not the helper.
    BOOL STDMETHODCALLTYPE GetDimensions(IComponent** iterator) override { return ::GetDimensions(&Owner(), iterator); }
};
} // namespace

CProgramObject::CProgramObject(IUnknown* outer, IUnknown** mapOut, DWORD flags) : CServerObject(outer, mapOut, flags)
{
    AddPart<CProgramObjectIface>(*this, IID_IProgram);
    // Ordinary instances skip the registration.
    if (flags & OBJFLAG_CLASS)
        RegisterClass(ResourceLibraryHandle(), RES_PROGRAM);
}

BOOL CProgramObject::Edit()
{
    MessageBoxA(nullptr, "Called the Edit method", "Program Object", MB_ICONWARNING);
    return TRUE;
}

BOOL CProgramObject::CreateInstance(DWORD* flags, IComponent** object)
{
    return CreateInstanceAs<CProgramObject>(INSTANCE_FLAGS, flags, object);
}

BOOL CProgramObject::Copy(DWORD* flags, IComponent** object)
{
    return CopyAs<CProgramObject>(INSTANCE_FLAGS, flags, object);
}
