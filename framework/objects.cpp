#include "framework/objects.h"

#include "framework/module_app.h"
#include "framework/properties.h"

namespace
{
constexpr DWORD CHANGE_CODE_BITS = 0x0F;
}

const char* HostLoadText(TextOrId text)
{
    if (!text.IsId())
        return text.Text();
    IRarizaDervices* services = HostServices();
    const char* loaded = nullptr;
    return services && services->LoadText(text.Id(), &loaded) ? loaded : nullptr;
}

BOOL CompCreate(ClassId classId, const char* name, const char* text, IComponent** object)
{
    *object = nullptr;
    IEnvironment* environment = HostEnvironment();
    IComponent* classObject = nullptr;
    if (!environment || !environment->FindClass(classId, &classObject))
        return FALSE;

    DWORD flags = name ? CREATE_NAMED : 0;
    ComPtr<IComponent> created;
    if (!classObject->CreateInstance(&flags, created.Put()))
        return FALSE;
    if (name && !CompSetName(created.Get(), name))
        return FALSE;
    if (text && !CompSetStringAt(created.Get(), PROPINDEX_TEXT, text))
        return FALSE;
    *object = created.Detach();
    return TRUE;
}

BOOL CompCreateClass1013(const char* name, const char* text, IComponent** object)
{
    return CompCreate(CLASSID_1013, name, text, object);
}

ComPtr<IComponent> CompCreate(ClassId classId, const char* name)
{
    ComPtr<IComponent> object;
    CompCreate(classId, name, nullptr, object.Put());
    return object;
}

BOOL CompIsRootMarked(IComponent* object)
{
    if (!object)
        return FALSE;
    for (IComponent* parent = nullptr; object->GetParent(&parent) && parent;)
        object = parent;
    return (object->GetFlags() & OBJFLAG_ROOT_MARK) != 0;
}

BOOL CompFireEvent(IComponent* object, DWORD event, DWORD code, DWORD value)
{
    IHostApplication* application = HostApplication();
    if (!object || !application || (object->GetFlags() & (OBJFLAG_CLASS | OBJFLAG_NO_EVENTS)))
        return TRUE;
    const bool hasHandlers = object->GetCount(ITEM_HANDLER) > 0;
    const bool isHooked = application->IsEventHookOn();

    // A handler may drop the last other reference before the hook has seen the sender.
    const auto keepAlive = ComPtr<IComponent>::Share(object);
    EventRecord record{.event = (event & ~EVENT_TO_HANDLERS) | LOBYTE(code),
                       .sender = object,
                       .code = LOBYTE(code),
                       .value = LOWORD(value)};
    if (hasHandlers)
    {
        record.event |= EVENT_TO_HANDLERS;
        object->HandleEvent(&record);
    }
    if (isHooked)
        application->HandleObjectEvent(&record);
    return TRUE;
}

BOOL CompFireChanged(DWORD code, IComponent* object)
{
    return object && (code & CHANGE_CODE_BITS) && CompFireEvent(object, EVENT_CHANGED, code, 0);
}
