#include "standins/vnwatch/run_time.h"

#include <algorithm>

#include "framework/objects.h"
#include "framework/path_parts.h"
#include "standins/vnfault/vnfault.h"
#include "standins/vnwatch/core/core.h"
#include "support/module.h"
#include "support/text.h"

namespace
{
constexpr long ERROR_SEVERITY = 16;
constexpr long ERROR_FLAGS = 768;

// The program that holds the run time lives elsewhere, so a bare name is first tried beside the run time itself.
OwnedModule OpenLibrary(const std::string& file)
{
    const bool isBare = file.find_first_of("\\/:") == std::string::npos;
    const std::string path = isBare ? ModuleDirectory(ThisModule()) + file : file;
    OwnedModule library(LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    if (!library && isBare)
        library.Reset(LoadLibraryA(file.c_str()));
    return library;
}

// Takes the element out before it is destroyed, which may call back into the container's owner.
template <class Element>
Element TakeLast(std::vector<Element>& elements)
{
    Element last = std::move(elements.back());
    elements.pop_back();
    return last;
}
} // namespace

bool DefineClassObject(IComponent* classObject, std::string_view definition)
{
    Core* core = Core::Of(classObject);
    if (!core || !(core->GetFlags() & OBJFLAG_CLASS))
        return false;

    int faultyLine = 0;
    std::shared_ptr<ClassDefinition> parsed = ClassDefinition::Parse(definition, faultyLine);
    if (!parsed)
    {
        const std::string message = Format("Line %d of a class definition cannot be read.", faultyLine);
        EH_StackPush(nullptr, message.c_str(), "VNWATCH", 100, ERROR_SEVERITY, ERROR_FLAGS);
        return false;
    }
    core->Define(std::move(parsed));
    return true;
}

bool RunTime::LoadComponentLibrary(const std::string& file)
{
    OwnedModule library = m_closing ? OwnedModule() : OpenLibrary(file);
    const auto entry = FindExport<ModuleEntry>(library.Get(), MODULE_ENTRY_NAME);
    if (!entry || library.Get() == ThisModule())
        return false;
    if (std::ranges::any_of(m_libraries, [&](const Library& known) { return known.file.Get() == library.Get(); }))
        return true;

    ComPtr<IModule> module;
    if (FAILED(entry(IID_IModule, module.PutVoid())) || module->Attach(ThisModule()) == 0)
        return false;
    m_libraries.push_back({std::move(library), module});
    return module->FindClass({});
}

bool RunTime::RegisterClass(IComponent* classObject)
{
    const Core* core = Core::Of(classObject);
    if (!core || !(classObject->GetFlags() & OBJFLAG_CLASS))
        return false;
    const ClassDefinition& definition = core->Definition();
    if (definition.Id() == 0 || RegisteredClass(definition.Id()) || RegisteredClass(definition.Name().c_str()))
        return false;
    m_classes.push_back(ComPtr<IComponent>::Share(classObject));
    return true;
}

IComponent* RunTime::RegisteredClass(TextOrId classIdOrName) const
{
    for (const ComPtr<IComponent>& classObject : m_classes)
    {
        const ClassDefinition& definition = Core::Of(classObject.Get())->Definition();
        if (classIdOrName.IsId() ? definition.Id() == classIdOrName.Id()
                                 : EqualsNoCase(definition.Name(), classIdOrName.Text()))
            return classObject.Get();
    }
    return nullptr;
}

IComponent* RunTime::FindClass(TextOrId classIdOrName)
{
    IComponent* found = RegisteredClass(classIdOrName);
    const char* name = found || m_closing ? nullptr : HostLoadText(classIdOrName);
    for (size_t i = 0; name && !found && i < m_libraries.size(); ++i)
    {
        m_libraries[i].module->FindClass(name);
        found = RegisteredClass(classIdOrName);
    }
    return found;
}

IComponent* RunTime::StandardObject(ClassId classId)
{
    if (const auto known = m_standardObjects.find(classId); known != m_standardObjects.end())
        return known->second.Get();
    const ComPtr<IComponent> object = m_closing ? nullptr : CompCreate(classId, Text(classId));
    if (object)
        m_standardObjects.emplace(classId, object);
    return object.Get();
}

IComponent* RunTime::DatabaseSession()
{
    if (!m_currentDatabase)
        SetCurrentDatabase(StandardObject(CLASSID_DATABASE_SESSION));
    return CurrentDatabase();
}

void RunTime::KeepProject(IComponent* project, const std::string& path)
{
    const auto known = std::ranges::find(m_projects, project, [](const Project& open) { return open.object.Get(); });
    if (known == m_projects.end())
        m_projects.push_back({ComPtr<IComponent>::Share(project), path});
    else
        known->path = path;
}

bool RunTime::IsProjectOpen(std::string_view path) const
{
    return std::ranges::any_of(m_projects, [&](const Project& open) { return EqualsNoCase(open.path, path); });
}

IComponent* RunTime::FindProject(std::string_view name) const
{
    for (const Project& open : m_projects)
    {
        if (EqualsNoCase(CPathParts(open.path).GetName(), name))
            return open.object.Get();
    }
    return nullptr;
}

void RunTime::CloseAll()
{
    if (m_closing)
        return;
    const ScopedValue closing(m_closing, true);
    DropObjects();
    while (m_classes.size() > m_hostClassCount)
        TakeLast(m_classes);
    UnloadLibraries();
}

void RunTime::DropObjects()
{
    for (const auto& [classId, object] : m_standardObjects)
        object->RemoveAll(ITEM_HANDLER);
    while (!m_projects.empty())
        TakeLast(m_projects);

    // What the containers hold may still need the dictionary, and the dictionary the session.
    for (const ClassId classId : {CLASSID_CONTEXT, CLASSID_APPLICATION, CLASSID_BRIDGE_FOLDER, CLASSID_1021,
                                  CLASSID_DATA_DICTIONARY, CLASSID_DATABASE_SESSION})
        m_standardObjects.extract(classId);
    m_currentDatabase.Reset();
}

void RunTime::UnloadLibraries()
{
    // The objects of one library hold those of another, so none is freed before all have let go.
    std::vector<OwnedModule> files;
    while (!m_libraries.empty())
    {
        Library library = TakeLast(m_libraries);
        library.module->Detach();
        files.push_back(std::move(library.file));
    }
    for (OwnedModule& file : files)
    {
        // Whoever still holds one of its objects would call into nothing.
        if (Core::AnyAliveIn(file.Get()))
            file.Detach();
    }
}

void RunTime::Reset()
{
    m_hostClassCount = 0;
    CloseAll();
    profileFile.clear();
    settings = {};
    state = {};
    observer = nullptr;
}

const char* RunTime::Text(WORD id)
{
    const auto [entry, isNew] = m_texts.try_emplace(id);
    if (isNew)
        entry->second = LoadResourceString(ThisModule(), id);
    return entry->second.empty() ? nullptr : entry->second.c_str();
}
