#include "framework/host_objects.h"

#include "framework/framework.h"
#include "framework/platform.h"

namespace
{
using Link = BOOL (STDMETHODCALLTYPE IComponent::*)(IComponent**);

// What a window object's Open takes.
struct WindowPlacement
{
    DWORD leading[3] = {};
    int x = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    DWORD trailing[4] = {};
};

static_assert(sizeof(WindowPlacement) == 36);

IComponent* Follow(IComponent* object, Link link)
{
    IComponent* next = nullptr;
    return object && (object->*link)(&next) ? next : nullptr;
}

bool ChainHolds(IComponent* object, Link link, IComponent* wanted)
{
    while (object && object != wanted)
        object = Follow(object, link);
    return object != nullptr;
}

BOOL GetStandardObject(ClassId classId, IComponent** object)
{
    *object = nullptr;
    IHostApplication* host = HostApplication();
    return host && host->GetStandardObject(classId, object) && *object;
}

bool IsOfAnyClass(IComponent* object, const DWORD* classIds)
{
    for (; *classIds != 0; ++classIds)
    {
        if (CompIsClass(object, static_cast<ClassId>(*classIds)))
            return true;
    }
    return false;
}

// The view is lent; null on failure.
IComponent* AddView(IComponent* window, ClassId viewClassId)
{
    IComponent* viewClass = HostFindClass(viewClassId);
    const ComPtr<IWindowObject> windowPart = QueryAs<IWindowObject>(window);
    IComponent* view = nullptr;
    return viewClass && windowPart && windowPart->CreateView(viewClass, &view, 0, 8, 2) ? view : nullptr;
}

bool EnsureWindowRect(IComponent* window)
{
    RECT rect{};
    if (CompGetRect(window, OBJPROP_WINDOW_RECT, &rect) && !IsRectEmpty(&rect))
        return true;
    DefaultWindowRect(&rect);
    return CompSetQuad16(window, OBJPROP_WINDOW_RECT, &rect);
}
} // namespace

BOOL HostGetApplicationObject(IComponent** application)
{
    return GetStandardObject(CLASSID_APPLICATION, application);
}

BOOL HostGetStandardObject1021(IComponent** object)
{
    return GetStandardObject(CLASSID_1021, object);
}

BOOL HostAddToApplication(IComponent* child)
{
    IComponent* application = nullptr;
    return HostGetApplicationObject(&application) && CompAddChild(application, child);
}

BOOL HostGetWindowOwner(IComponent** owner)
{
    if (!HostGetApplicationObject(owner))
        return FALSE;
    IComponent* application = *owner;
    short index = 0;
    if (CompLong(application, APPPROP_HAS_WINDOW_OWNER) &&
        CompFindChildOfClass(application, CLASSID_WINDOW_OWNER, 0, &index))
        return CompGetChildAt(application, index, owner);
    return TRUE;
}

IComponent* HostContext()
{
    IEnvironment* environment = HostEnvironment();
    IComponent* context = nullptr;
    return environment && environment->GetContext(&context) ? context : nullptr;
}

BOOL HostGetCurrentObject(IComponent** object)
{
    *object = CompObject(HostContext(), CTXPROP_CURRENT_OBJECT);
    return *object != nullptr;
}

long HostGetContextLong(PropId id)
{
    return CompLong(HostContext(), id);
}

short HostGetContextMode()
{
    return CompShort(HostContext(), CTXPROP_MODE);
}

IComponent* HostFindClass(ClassId classId)
{
    IEnvironment* environment = HostEnvironment();
    IComponent* classObject = nullptr;
    return environment && environment->FindClass(classId, &classObject) ? classObject : nullptr;
}

BOOL CompIsClass(IComponent* object, ClassId classId)
{
    IComponent* classObject = Follow(object, &IComponent::GetClass);
    return classObject && classObject == HostFindClass(classId);
}

BOOL CompIsClass1006Unflagged(IComponent* object)
{
    return CompIsClass(object, CLASSID_WINDOW) && CompShort(object, WINPROP_FLAG) == 0;
}

BOOL CompIsOfClasses(IComponent* object, const DWORD* classIds)
{
    if (!classIds || !IsOfAnyClass(object, classIds))
        return FALSE;
    if (!CompIsClass(object, CLASSID_FOLDER))
        return TRUE;
    for (IComponent* child : CompChildren(object))
    {
        if (!CompIsOfClasses(child, classIds))
            return FALSE;
    }
    return TRUE;
}

BOOL CompFindChildOfClass(IComponent* parent, ClassId classId, WORD start, short* index)
{
    *index = -1;
    IComponent* child = nullptr;
    for (WORD i = start; CompGetChildAt(parent, i, &child); ++i)
    {
        if (CompIsClass(child, classId))
        {
            *index = static_cast<short>(i);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CompHasAncestor(IComponent* object, IComponent* other)
{
    return ChainHolds(object, &IComponent::GetParent, other);
}

BOOL CompIsOwnedBy(IComponent* object, IComponent* other)
{
    return ChainHolds(object, &IComponent::GetOwner, other);
}

IComponent* CompFindOwnerOfClass(IComponent* object, ClassId classId, DWORD unwantedFlags)
{
    while (object && (!CompIsClass(object, classId) || (object->GetFlags() & unwantedFlags)))
        object = Follow(object, &IComponent::GetOwner);
    return object;
}

BOOL CompFindProject(IComponent* object)
{
    return CompFindOwnerOfClass(object, CLASSID_PROJECT, OBJFLAG_PRIVATE) != nullptr;
}

BOOL HostCreateView(ULONG_PTR argument, DWORD flags, IComponent** window)
{
    *window = nullptr;
    ComPtr<IComponent> created = CompCreate(CLASSID_WINDOW);
    WindowPlacement placement;
    if (!created || !created->Open(reinterpret_cast<ULONG_PTR>(&placement)))
        return FALSE;

    IComponent* view = AddView(created.Get(), flags & VIEWFLAG_CLASS_1024 ? CLASSID_VIEW_1024 : CLASSID_VIEW_1025);
    if (!view)
        return FALSE;
    if (argument)
    {
        const ComPtr<IViewContent> content = QueryAs<IViewContent>(view);
        if (!content || !content->Op7(argument))
            return FALSE;
    }
    *window = created.Detach();
    return TRUE;
}

BOOL HostCreateWindowObject(IComponent** window)
{
    *window = nullptr;
    const ComPtr<IComponent> created = CompCreate(CLASSID_WINDOW);
    IComponent* owner = nullptr;
    if (!created || !EnsureWindowRect(created.Get()) || !HostGetWindowOwner(&owner) ||
        !CompAddChild(owner, created.Get()))
        return FALSE;
    *window = created.Get();
    return TRUE;
}
