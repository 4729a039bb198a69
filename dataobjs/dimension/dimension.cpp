#include "dataobjs/dimension/dimension.h"

#include <algorithm>

#include "dataobjs/automation/adapters.h"
#include "dataobjs/dimension/dimension_part.h"
#include "dataobjs/host_access.h"
#include "include/dataobjs/selection.h"
#include "support/text.h"

namespace
{
constexpr UINT IDB_DIMENSION = 5701;
constexpr int CAPABILITY_DIMENSION = 0x4000;

ClassBitmap g_bitmap(IDB_DIMENSION);
} // namespace

CDimension::CDimension(IUnknown* outer, IUnknown** mapOut, DWORD flags)
    : CServerObject(outer, mapOut, flags | OBJFLAG_NO_MODULE_FILE)
{
    AddPart<CDimensionIface>(*this, IID_IDimension, IID_IHasDimensions);
    if (flags & OBJFLAG_CLASS)
    {
        RegisterClass(ResourceLibraryHandle(), RES_DIMENSION);
        CreateEventSourcePart();
        AddPart<CDimensionAuto>(*this, CLSID_Dimension, IID_IAutomationMethods);
        CreateSelectionFolder();
    }
}

CDimension::~CDimension()
{
    if (IsClassObject())
        g_bitmap.Free();
}

// Every instance gets a copy of the class object's folder.
void CDimension::CreateSelectionFolder()
{
    const std::string name = ResourceText(HOSTTEXT_SELECTION_FOLDER);
    if (const ComPtr<IComponent> folder = CompCreate(CLASSID_DATA_OBJECT, name.c_str()))
    {
        folder->SetFlags(OBJFLAG_HIDDEN, TRUE);
        CompAddChild(this, folder.Get());
        folder->SetFlags(OBJFLAG_NO_EVENTS, TRUE);
    }
}

BOOL CDimension::CreateInstance(DWORD* flags, IComponent** object)
{
    return MakeDimension(MODE_CREATE_INSTANCE, flags, object);
}

BOOL CDimension::Copy(DWORD* flags, IComponent** object)
{
    return MakeDimension(MODE_COPY, flags, object);
}

BOOL CDimension::MakeDimension(int mode, const DWORD* flags, IComponent** object)
{
    DWORD withFolder = (flags ? *flags : 0) | CREATE_WITH_CHILDREN;
    if (!FillNewObject(NewComponent<CDimension>(INSTANCE_FLAGS), mode, &withFolder, object))
        return FALSE;
    // The folder came along with what it holds, and must not get the same selections again.
    static_cast<CDimension*>(*object)->m_folderFilled = m_folderFilled;
    return TRUE;
}

BOOL CDimension::GetBitmap(HBITMAP* bitmap, ULONG_PTR reserved)
{
    return CServerObject::GetBitmap(bitmap, reserved) || g_bitmap.Lend(bitmap);
}

BOOL CDimension::GetCapabilities(DWORD mask, int* capabilities)
{
    CServerObject::GetCapabilities(mask, capabilities);
    if ((mask & CAPABILITY_REQUEST_INSTANCE) && !IsClassObject())
        *capabilities |= CAPABILITY_DIMENSION;
    return TRUE;
}

BOOL CDimension::GetClassID(GUID* id)
{
    *id = CLSID_Dimension;
    return TRUE;
}

BOOL CDimension::GetAt(UINT kind, WORD index, void** item)
{
    // The class object is no dimension of the server's, and its folder is the pattern of all others.
    if ((kind & ITEM_CHILD) && !IsClassObject() && !std::exchange(m_folderFilled, true))
        FillSelectionFolder();
    return CServerObject::GetAt(kind, index, item);
}

IComponent* CDimension::SelectionFolder()
{
    IComponent* folder = nullptr;
    CompFindChild(this, HOSTTEXT_SELECTION_FOLDER, &folder);
    return folder;
}

BOOL CDimension::FindSavedSelection(const char* name, bool byLabel, IComponent** selection)
{
    IComponent* folder = SelectionFolder();
    IComponent* found = nullptr;
    if (byLabel)
    {
        const std::vector<IComponent*> saved = CompChildren(folder);
        const auto named = std::ranges::find_if(saved, [name](IComponent* each) {
            return IsSameName(TextOrEmpty(name), CompString(each, SELPROP_SAVED_NAME));
        });
        found = named != saved.end() ? *named : nullptr;
    }
    else if (name)
        CompFindChild(folder, name, &found);
    if (found)
        *selection = found;
    return found != nullptr;
}
