// CProgramObject stands for a stored program of a server database. The class table does not list it, so the run time
// cannot make one: an instance comes only from another.
#pragma once

#include "dataobjs/server_object.h"

class CProgramObject : public CServerObject
{
public:
    static constexpr DWORD INSTANCE_FLAGS = OBJFLAG_HAS_CLASS_NUMBER | OBJFLAG_NO_INSTANCES | OBJFLAG_NO_PERSISTENCE;

    CProgramObject(IUnknown* outer, IUnknown** mapOut, DWORD flags);

    BOOL STDMETHODCALLTYPE Edit() override;
    BOOL STDMETHODCALLTYPE CreateInstance(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE Copy(DWORD* flags, IComponent** object) override;
};
