// The bases of the classes that stand for an object of a server database. Such an object fetches all its properties
// when one is first read, once only, whether that succeeds or not.
#pragma once

#include <string>

#include "dataobjs/module.h"
#include "framework/framework.h"
#include "include/dataobjs/measure.h"

// The bit of a GetCapabilities request to which instances answer with those of their class.
inline constexpr DWORD CAPABILITY_REQUEST_INSTANCE = 0x1;

class CServerObject : public CComponent
{
public:
    CServerObject(IUnknown* outer, IUnknown** mapOut, DWORD flags);

    BOOL STDMETHODCALLTYPE GetResourceHandle(HINSTANCE* instance) override;
    BOOL STDMETHODCALLTYPE GetCapabilities(DWORD mask, int* capabilities) override;
    BOOL STDMETHODCALLTYPE OnBeforeGet(UINT kind, WORD index, void** item, int* proceed) override;

    BOOL FillFromServer();
};

// Of measures, formulas and relations. It adds OBJFLAG_NO_MODULE_FILE.
class CMeasureBase : public CServerObject
{
public:
    CMeasureBase(IUnknown* outer, IUnknown** mapOut, DWORD flags);

    BOOL STDMETHODCALLTYPE GetCapabilities(DWORD mask, int* capabilities) override;
};

// Each hands the caller an executed iterator over the object's database, or null.
BOOL RunIterator(IComponent* object, const std::string& script, IComponent** iterator);
BOOL GetDimensions(IComponent* object, IComponent** iterator);
BOOL GetFormatIterator(IComponent* object, IComponent** iterator);
