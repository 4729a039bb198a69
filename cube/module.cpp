/*
 * Holds the library's one application object, through which classes from the table of CubeClasses
 * are registered and the free functions reach the texts and the handle of the resource library.
 */
#include "cube/module.h"

#include "cube/class_table.h"
#include "support/text.h"

namespace
{
constexpr char RESOURCE_LIBRARY_NAME[] = "VNPRISMR";

CCubeApp g_application(RESOURCE_LIBRARY_NAME);
} // namespace

BOOL CCubeApp::FindClass(TextOrId name)
{
    return RegisterClasses(name, CubeClasses());
}

CResourceLibrary& CubeResources()
{
    return g_application.Resources();
}

std::string CubeText(UINT id)
{
    return std::string(TextOrEmpty(CubeResources().LoadString(id)));
}

BOOL GetCubeResourceHandle(HINSTANCE* instance)
{
    *instance = CubeResources().Handle();
    return *instance != nullptr;
}
