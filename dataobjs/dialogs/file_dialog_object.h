// CFileDialogObject carries the settings of the server file dialog as properties, and runs it on Execute.
#pragma once

#include "framework/framework.h"

class CFileDialogObject : public CComponent
{
public:
    static constexpr DWORD INSTANCE_FLAGS = 0;

    CFileDialogObject(IUnknown* outer, IUnknown** mapOut, DWORD flags);

    BOOL STDMETHODCALLTYPE Execute(ULONG_PTR action) override;
    BOOL STDMETHODCALLTYPE GetResourceHandle(HINSTANCE* instance) override;
    BOOL STDMETHODCALLTYPE CreateDefaultObject(DWORD* flags, int mode, IComponent** object) override;
};
