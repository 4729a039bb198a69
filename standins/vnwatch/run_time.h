// All that the run time knows while it is attached: component libraries, classes, its standard objects and what the
// surrounding program has set. The host interfaces are thin faces of it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/interface_map.h"
#include "standins/vnwatch/lend.h"
#include "standins/vnwatch/vnwatch.h"
#include "support/handles.h"

// The context's class. Nobody outside creates one, so it is not among the public class ids.
inline constexpr ClassId CLASSID_CONTEXT = 1019;

class RunTime : Pinned
{
public:
    // Loads a component library, attaches it and has it register its classes. A second call does nothing.
    bool LoadComponentLibrary(const std::string& file);
    size_t CountLibraries() const { return m_libraries.size(); }

    bool RegisterClass(IComponent* classObject);
    IComponent* RegisteredClass(TextOrId classIdOrName) const;

    // Asks the libraries when the class is not registered yet.
    IComponent* FindClass(TextOrId classIdOrName);

    // The classes registered so far are the host's own, and outlast CloseAll.
    void MarkHostClasses() { m_hostClassCount = m_classes.size(); }

    // The one object of that class, made on first use. Null when the class is unknown, and while closing.
    IComponent* StandardObject(ClassId classId);

    // The first call makes the session, and makes it the current database.
    IComponent* DatabaseSession();
    IComponent* CurrentDatabase() const { return m_currentDatabase.Get(); }
    void SetCurrentDatabase(IComponent* session) { m_currentDatabase = ComPtr<IComponent>::Share(session); }

    // The run time keeps a project that has a file.
    void KeepProject(IComponent* project, const std::string& path);
    bool IsProjectOpen(std::string_view path) const;
    IComponent* FindProject(std::string_view name) const;

    // Drops the standard objects and the projects, and unloads the libraries.
    void CloseAll();
    bool IsClosing() const { return m_closing; }

    // For the last detach: nothing is left that a later attach could see.
    void Reset();

    // Lent for as long as the run time is loaded; null when there is no such text.
    const char* Text(WORD id);

    std::string profileFile;
    HostSettings settings;
    HostState state;
    IHostObserver* observer = nullptr;
    IHostApplication* application = nullptr;
    bool terminating = false;

private:
    struct Library
    {
        OwnedModule file;
        ComPtr<IModule> module;
    };

    struct Project
    {
        ComPtr<IComponent> object;
        std::string path;
    };

    void DropObjects();
    void UnloadLibraries();

    std::vector<Library> m_libraries;
    std::vector<ComPtr<IComponent>> m_classes;
    size_t m_hostClassCount = 0;
    std::map<ClassId, ComPtr<IComponent>> m_standardObjects;
    ComPtr<IComponent> m_currentDatabase;
    std::vector<Project> m_projects;
    std::map<WORD, std::string> m_texts;
    bool m_closing = false;
};

RunTime& TheRunTime();

// Gives a class object the definition in that text; a faulty one is reported on the error stack.
bool DefineClassObject(IComponent* classObject, std::string_view definition);

// The host interfaces. Each lives as long as its owner keeps the result.
std::shared_ptr<IRarizaDervices> MakeServices(CInterfaceMap& map, RunTime& runTime);
std::shared_ptr<IEventServices> MakeEventServices(CInterfaceMap& map, RunTime& runTime);
std::shared_ptr<IEnvironment> MakeEnvironment(CInterfaceMap& map, RunTime& runTime);
std::shared_ptr<IHostApplication> MakeApplication(CInterfaceMap& map, RunTime& runTime);
std::shared_ptr<IRunTimeControl> MakeControl(CInterfaceMap& map, RunTime& runTime);
