#include "framework/projects.h"

#include <optional>

#include "framework/framework.h"
#include "framework/host_objects.h"
#include "framework/path_parts.h"
#include "support/paths.h"
#include "support/text.h"

namespace
{
constexpr char PROJECT_EXTENSION[] = "VNJ";
constexpr char GLOBAL_MODULE_NAME[] = "GlobalModule";

bool HasDirectory(const CPathParts& file)
{
    return !file.GetDrive().empty() || !file.GetDir().empty();
}

bool CanOpen(const std::string& path)
{
    const OwnedHandle file(
        ValidOrNull(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)));
    return static_cast<bool>(file);
}

std::optional<std::string> FindInDirectory(std::string_view directory, const std::string& name)
{
    if (directory.empty())
        return std::nullopt;
    const std::string path = JoinPath(directory, name);
    return CanOpen(path) ? std::optional(path) : std::nullopt;
}

std::string CurrentDirectory()
{
    char directory[MAX_PATH];
    const DWORD length = GetCurrentDirectoryA(sizeof directory, directory);
    return std::string(directory, length < sizeof directory ? length : 0);
}

std::optional<std::string> SearchProjectDirectories(const std::string& name)
{
    IComponent* application = nullptr;
    if (!HostGetApplicationObject(&application))
        return std::nullopt;

    // An unset text property reads as empty: the application then has no file.
    if (const CPathParts file(CompString(application, APPPROP_FILE)); !file.GetPath().empty())
    {
        if (!HasDirectory(file))
            return std::nullopt;
        if (auto found = FindInDirectory(file.GetDrive() + file.GetDir(), name))
            return found;
    }

    const std::string current = CurrentDirectory();
    if (current.empty())
        return std::nullopt;
    if (auto found = FindInDirectory(current, name))
        return found;

    const std::string projectPath = CompString(HostContext(), CTXPROP_PROJECT_PATH);
    for (const std::string_view directory : Split(projectPath, ';'))
    {
        if (auto found = FindInDirectory(directory, name))
            return found;
    }
    return std::nullopt;
}

// The file's path with its directory and extension.
std::optional<std::string> LocateProjectFile(CPathParts file)
{
    if (file.GetExt().empty())
        file.SetExt(PROJECT_EXTENSION);
    if (!HasDirectory(file))
        return SearchProjectDirectories(file.GetPath());
    return CanOpen(file.GetPath()) ? std::optional(file.GetPath()) : std::nullopt;
}

// The project's global module, lent; null on failure.
IComponent* EnsureGlobalModule(IComponent* project)
{
    IComponent* module = nullptr;
    if (CompFindChild(project, GLOBAL_MODULE_NAME, &module))
        return module;
    const ComPtr<IComponent> created = CompCreate(CLASSID_GLOBAL_MODULE);
    return created && CompAddChild(project, created.Get()) ? created.Get() : nullptr;
}

ComPtr<IComponent> EnsureModuleObject(IComponent& object)
{
    IComponent* module = nullptr;
    if (object.GetModuleObject(&module) && module)
        return ComPtr<IComponent>::Share(module);
    ComPtr<IComponent> created = CompCreate(CLASSID_GLOBAL_MODULE);
    if (!created || !object.SetModuleObject(created.Get()))
        return nullptr;
    return created;
}

BOOL CallGlobalModuleClass(BOOL (STDMETHODCALLTYPE IGlobalModuleClass::*operation)(ULONG_PTR), ULONG_PTR argument)
{
    IComponent* classObject = HostFindClass(CLASSID_GLOBAL_MODULE);
    if (!classObject)
        return TRUE;
    const ComPtr<IGlobalModuleClass> part = QueryAs<IGlobalModuleClass>(classObject);
    return part ? (part.Get()->*operation)(argument) : FALSE;
}
} // namespace

BOOL FindProjectFile(char* path)
{
    const CPathParts file(TextOrEmpty(path));
    const std::optional<std::string> found = LocateProjectFile(file);
    if (!found || HasDirectory(file))
        return found.has_value();
    return found->size() < MAX_PATH && CopyText(*found, path, MAX_PATH);
}

IComponent* HostOpenProjectFile(const char* fileName, BOOL* isNew)
{
    const CPathParts name(TextOrEmpty(fileName));
    const std::optional<std::string> path = LocateProjectFile(name);
    if (!path)
        return nullptr;

    const ComPtr<IComponent> created = CompCreate(CLASSID_PROJECT);
    const ComPtr<IProjectFile> file = QueryAs<IProjectFile>(created.Get());
    if (!file)
        return nullptr;

    IComponent* project = nullptr;
    const bool wasOpen = file->IsOpen(path->c_str());
    if (wasOpen)
        HostEnvironment()->FindProject(name.GetName().c_str(), 0, &project);
    else if (file->Load(PROJECT_QUIET, path->c_str()))
        project = created.Get();
    if (isNew)
        *isNew = project && !wasOpen;
    return project;
}

BOOL ProjectInitGlobalModule(IComponent* object)
{
    IComponent* project = CompFindOwnerOfClass(object, CLASSID_PROJECT);
    if (!object)
        HostGetApplicationObject(&project);
    if (!project)
        return FALSE;

    const ComPtr<IGlobalModule> module = QueryAs<IGlobalModule>(EnsureGlobalModule(project));
    if (!module)
        return FALSE;
    module->Op3(nullptr, 0, TRUE);
    return TRUE;
}

BOOL CompEditModule(IComponent* object, ULONG_PTR argument)
{
    if (!object)
        return FALSE;
    if (CompIsClass(object, CLASSID_GLOBAL_MODULE))
        return object->Edit();
    const ComPtr<IGlobalModule> module = QueryAs<IGlobalModule>(EnsureModuleObject(*object).Get());
    return module ? module->Op3(object, argument, FALSE) : FALSE;
}

BOOL HostGlobalModuleClassOp3(ULONG_PTR argument)
{
    return CallGlobalModuleClass(&IGlobalModuleClass::Op3, argument);
}

BOOL HostGlobalModuleClassOp7(ULONG_PTR argument)
{
    return CallGlobalModuleClass(&IGlobalModuleClass::Op7, argument);
}
