#include "dataobjs/server_object.h"

#include <algorithm>

#include "dataobjs/server/command_text.h"
#include "dataobjs/server/object_result.h"
#include "dataobjs/server/programs.h"
#include "include/dataobjs/iterator.h"

namespace
{
constexpr PropId CLIENT_PROPERTIES[] = {OBJPROP_NAME, OBJPROP_TEXT, OBJPROP_PATH, OBJPROP_TAG, SRVPROP_LOADED};

constexpr int CAPABILITIES_OF_MEASURES = 0x610;

std::string QuotedName(IComponent* object)
{
    return QuoteServerText(CompString(object, OBJPROP_NAME));
}
} // namespace

CServerObject::CServerObject(IUnknown* outer, IUnknown** mapOut, DWORD flags) : CComponent(outer, mapOut, flags)
{
    CreateDispatchPart();
}

BOOL CServerObject::GetResourceHandle(HINSTANCE* instance)
{
    return GetResourceLibraryHandle(instance);
}

BOOL CServerObject::GetCapabilities(DWORD mask, int* capabilities)
{
    *capabilities = CommonCapabilities(mask);
    return TRUE;
}

BOOL CServerObject::OnBeforeGet(UINT, WORD index, void**, int* proceed)
{
    *proceed = TRUE;
    const PropId id = PropertyIdAt(index);
    if (id == 0)
        return FALSE;
    if (std::ranges::count(CLIENT_PROPERTIES, id) || IsClassObject() || CompLong(this, SRVPROP_LOADED))
        return TRUE;
    return FillFromServer();
}

BOOL CServerObject::FillFromServer()
{
    SetFlags(OBJFLAG_NO_EVENTS, TRUE);
    const ScopeExit eventsOn([this] { SetFlags(OBJFLAG_NO_EVENTS, FALSE); });
    CompWriteBool(this, SRVPROP_LOADED, true);

    const std::string name = CompString(this, OBJPROP_NAME);
    CServerCommand command;
    if (!CmdObjGetProps(name, command))
    {
        PushErrorArgs(MSG_CANNOT_FETCH_OBJECT, 180, name);
        return FALSE;
    }
    IComponent* self = this;
    if (command.SeekTag(TAG_OBJECT) && !ObjectFromResult(command, &self))
        return Fail(MSG_CANNOT_BUILD_OBJECT, 181);
    return TRUE;
}

CMeasureBase::CMeasureBase(IUnknown* outer, IUnknown** mapOut, DWORD flags)
    : CServerObject(outer, mapOut, flags | OBJFLAG_NO_MODULE_FILE)
{
}

BOOL CMeasureBase::GetCapabilities(DWORD mask, int* capabilities)
{
    CServerObject::GetCapabilities(mask, capabilities);
    if ((mask & CAPABILITY_REQUEST_INSTANCE) && !IsClassObject())
        *capabilities |= CAPABILITIES_OF_MEASURES;
    return TRUE;
}

BOOL RunIterator(IComponent* object, const std::string& script, IComponent** iterator)
{
    *iterator = nullptr;
    ComPtr<IComponent> created = CompCreate(CLASSID_OBJECTITERATOR);
    if (!created || !CompCopyProperty(created.Get(), object, OBJPROP_DATABASE) ||
        !CompSetString(created.Get(), ITERPROP_SCRIPT, script) || !QueryAs<IObjectIterator>(created.Get())->Execute())
        return FALSE;
    *iterator = created.Detach();
    return TRUE;
}

BOOL GetDimensions(IComponent* object, IComponent** iterator)
{
    return RunIterator(object, "limit name to obj(dims, " + QuotedName(object) + ")", iterator);
}

BOOL GetFormatIterator(IComponent* object, IComponent** iterator)
{
    return RunIterator(object, "call VN_MSGETFMTITER( " + QuotedName(object) + ")", iterator);
}
