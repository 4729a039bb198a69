// CMeasure stands for a stored variable of a server database, CRelationMeasure for a relation that fills cells like
// one. Both are their base class, with an identity and a picture of their own.
#pragma once

#include "dataobjs/server_object.h"

class CMeasure : public CMeasureBase
{
public:
    static constexpr DWORD INSTANCE_FLAGS = OBJFLAG_HAS_CLASS_NUMBER | OBJFLAG_NO_INSTANCES | OBJFLAG_SERVER_OBJECT;

    CMeasure(IUnknown* outer, IUnknown** mapOut, DWORD flags);

    BOOL STDMETHODCALLTYPE CreateInstance(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE Copy(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE GetBitmap(HBITMAP* bitmap, ULONG_PTR reserved) override;
    BOOL STDMETHODCALLTYPE GetClassID(GUID* id) override;

protected:
    ~CMeasure() override;
};

class CRelationMeasure : public CMeasureBase
{
public:
    static constexpr DWORD INSTANCE_FLAGS = CMeasure::INSTANCE_FLAGS | OBJFLAG_NO_PERSISTENCE;

    CRelationMeasure(IUnknown* outer, IUnknown** mapOut, DWORD flags);

    BOOL STDMETHODCALLTYPE CreateInstance(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE Copy(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE GetBitmap(HBITMAP* bitmap, ULONG_PTR reserved) override;
    BOOL STDMETHODCALLTYPE GetClassID(GUID* id) override;

protected:
    ~CRelationMeasure() override;
};
