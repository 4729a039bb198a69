#include "dataobjs/dictionary/dictionary.h"

#include "dataobjs/automation/adapters.h"
#include "dataobjs/module.h"

namespace
{
constexpr UINT MSG_CANNOT_REGISTER_DICTIONARY = 2053;
}

CDataDictionary::CDataDictionary(IUnknown* outer, IUnknown** mapOut, DWORD flags)
    : CComponent(outer, mapOut, flags | OBJFLAG_NO_MODULE_FILE)
{
    AddDictionaryPart();
    if (flags & OBJFLAG_CLASS)
    {
        if (!RegisterClass(ResourceLibraryHandle(), RES_DATA_DICTIONARY))
        {
            PushError(MSG_CANNOT_REGISTER_DICTIONARY, 110);
            return;
        }
        AddPart<CDataDictionaryAuto>(*this, CLSID_DataDictionary, IID_IAutomationMethods);
    }
    CreateDispatchPart();
}

BOOL CDataDictionary::CreateInstance(DWORD* flags, IComponent** object)
{
    return CreateInstanceAs<CDataDictionary>(INSTANCE_FLAGS, flags, object);
}

BOOL CDataDictionary::Copy(DWORD* flags, IComponent** object)
{
    return CopyAs<CDataDictionary>(INSTANCE_FLAGS, flags, object);
}

BOOL CDataDictionary::GetResourceHandle(HINSTANCE* instance)
{
    return GetResourceLibraryHandle(instance);
}

BOOL CDataDictionary::GetCapabilities(DWORD mask, int* capabilities)
{
    *capabilities = CommonCapabilities(mask);
    return TRUE;
}

BOOL CDataDictionary::GetClassID(GUID* id)
{
    *id = CLSID_DataDictionary;
    return TRUE;
}
