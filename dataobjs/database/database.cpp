/*
 * Gives a database object its life cycle: the constructor assembles its interface parts, InitNew
 * decides whether it stays private or is attached through the host's dictionary, and some tests
 * tell whether an object or the session refers to it. The dictionary finds databases by name, so
 * the attached object may be another one than this, and InitStoredDatabase has to deal with both.
 * OwnsObject and BelongsTo call each other to walk down an object's data parts.
 */
#include "dataobjs/database/database.h"

#include <algorithm>

#include "dataobjs/automation/adapters.h"
#include "dataobjs/database/users.h"
#include "dataobjs/host_access.h"
#include "dataobjs/module.h"
#include "dataobjs/server/session_access.h"
#include "support/text.h"

CDatabase::CDatabase(IUnknown* outer, IUnknown** mapOut, DWORD flags)
    : CComponent(outer, mapOut, flags | OBJFLAG_NO_MODULE_FILE)
{
    AddDatabasePart();
    if (flags & OBJFLAG_CLASS)
    {
        AddPart<CDatabaseAuto>(*this, CLSID_Database, IID_IAutomationMethods);
        RegisterClass(ResourceLibraryHandle(), RES_DATABASE);
    }
    CreateDispatchPart();
}

BOOL CDatabase::CreateInstance(DWORD* flags, IComponent** object)
{
    return CreateInstanceAs<CDatabase>(INSTANCE_FLAGS, flags, object);
}

BOOL CDatabase::Copy(DWORD* flags, IComponent** object)
{
    return CopyAs<CDatabase>(INSTANCE_FLAGS, flags, object);
}

BOOL CDatabase::Open(ULONG_PTR)
{
    OpenStoredObjects(Name());
    return TRUE;
}

BOOL CDatabase::GetResourceHandle(HINSTANCE* instance)
{
    return GetResourceLibraryHandle(instance);
}

BOOL CDatabase::GetCapabilities(DWORD mask, int* capabilities)
{
    *capabilities = CommonCapabilities(mask);
    return TRUE;
}

BOOL CDatabase::GetClassID(GUID* id)
{
    *id = CLSID_Database;
    return TRUE;
}

BOOL CDatabase::SetAt(UINT kind, WORD index, PropValue* value)
{
    // Writing the attached state, to either value, drops the object last lent by GetNthMeasure or
    // GetNthDimension, so a caller who needs it longer must hold a reference.
    if (index == CompPropertyIndex(this, DBPROP_ATTACHED))
        m_lastFetched.Reset();
    return CComponent::SetAt(kind, index, value);
}

BOOL CDatabase::InitNew()
{
    IComponent* project = nullptr;
    IComponent* owner = nullptr;
    GetOwner(&owner);
    // Without a current host object, or when that object owns this one, the database is only
    // marked private and loaded, and never reaches the dictionary.
    if (!HostGetCurrentObject(&project) || project == owner)
        SetFlags(OBJFLAG_PRIVATE, TRUE);
    else if (Name() != DICTIONARY_DATABASE_NAME)
        return InitStoredDatabase();
    return CComponent::InitNew();
}

BOOL CDatabase::InitStoredDatabase()
{
    const ComPtr<IDataDictionary> dictionary = HostDictionary();
    if (!dictionary)
        return FALSE;
    IComponent* attached = nullptr;
    const bool wasAttached = dictionary->FindDatabase(Name().c_str(), &attached);
    if (!wasAttached)
        dictionary->AttachDatabaseObject(this, &attached);
    CompWriteBool(this, DBPROP_ATTACHED, attached != nullptr);
    if (!attached)
        return CComponent::InitNew();

    // The attached object stays silent while the children load; the single event below then gives
    // their number in code.
    SetAttachedEvents(false);
    const BOOL result = CComponent::InitNew();
    // Marked only if this call did the attaching, not if the database was attached before.
    if (!wasAttached)
        CompWriteLong(attached, DBPROP_ATTACHED_FOR_OBJECT, 1);
    // Comes before the result is returned, so that a failed load does not leave the attached
    // object silent.
    SetAttachedEvents(true);
    if (const short count = GetCount(ITEM_CHILD))
    {
        EventRecord event{.event = EVT_CHILD_ADDED, .sender = attached, .code = count};
        attached->HandleEvent(&event);
    }
    return result;
}

IComponent* CDatabase::FindAttachedSelf()
{
    IHostApplication* application = GetHostApplication();
    if (!application || !application->HasDataDictionary())
        return nullptr;
    const ComPtr<IDataDictionary> dictionary = HostDictionary();
    IComponent* attached = nullptr;
    return dictionary && dictionary->FindDatabase(Name().c_str(), &attached) ? attached : nullptr;
}

void CDatabase::SetAttachedEvents(bool on)
{
    if (IComponent* attached = FindAttachedSelf())
        attached->SetFlags(OBJFLAG_NO_EVENTS, !on);
}

bool CDatabase::OwnsObject(IComponent* object)
{
    // Looks at the parts of the object, not at its own database name; without parts the answer is
    // false, which ends the recursion.
    return std::ranges::any_of(DataPartsOf(object), [this](IComponent* part) { return BelongsTo(part); });
}

bool CDatabase::BelongsTo(IComponent* object)
{
    const std::string database = DatabaseNameOf(object);
    return (!database.empty() && database == Name()) || OwnsObject(object);
}

bool CDatabase::IsReferencedByContext()
{
    IComponent* session = CurrentSessionObject();
    const short access = CompShort(session, SESSPROP_ACCESS_KIND);
    if (access != ACCESS_KIND_WORKSPACE && access != ACCESS_KIND_REMOTE_LINK)
        return false;
    const std::string workspace = ToUpper(CompString(session, SESSPROP_GATEWAY_1));
    // The dot closes the name: SALES is found in "SALES.X" but not in "SALES2.X".
    return workspace.find(ToUpper(Name()) + ".") != workspace.npos;
}
