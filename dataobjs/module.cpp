/*
 * Holds the library's one application object, through which classes are registered and texts,
 * pictures and the module handle are fetched from the resource library.
 */
#include "dataobjs/module.h"

#include "dataobjs/class_table.h"
#include "support/text.h"

namespace
{
constexpr char RESOURCE_LIBRARY_NAME[] = "VNSOURCR";
constexpr DWORD CAPABILITY_REQUEST_COMMON = 0x2;
constexpr int CAPABILITIES_COMMON = 0x20;

CDataRarizadApp g_application(RESOURCE_LIBRARY_NAME);
} // namespace

BOOL CDataRarizadApp::FindClass(TextOrId name)
{
    return RegisterClasses(name, DataObjectClasses());
}

CResourceLibrary& ResourceLibrary()
{
    return g_application.Resources();
}

HINSTANCE ResourceLibraryHandle()
{
    return ResourceLibrary().Handle();
}

std::string ResourceText(UINT id)
{
    return std::string(TextOrEmpty(ResourceLibrary().LoadString(id)));
}

BOOL GetResourceLibraryHandle(HINSTANCE* instance)
{
    *instance = ResourceLibraryHandle();
    return *instance != nullptr;
}

int CommonCapabilities(DWORD mask)
{
    // A mask of 0x3 contains the request bit and gives 0x20; a mask of 0x1 gives 0.
    return mask & CAPABILITY_REQUEST_COMMON ? CAPABILITIES_COMMON : 0;
}

BOOL ClassBitmap::Lend(HBITMAP* bitmap)
{
    // A failed load leaves the member null, so the next call tries again.
    if (!m_bitmap)
        m_bitmap.Reset(ResourceLibrary().LoadBitmap(m_id));
    *bitmap = m_bitmap.Get();
    return *bitmap != nullptr;
}
