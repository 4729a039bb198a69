/*
 * Declares the run time's own component classes and lists them in one table, which HostClasses
 * gives out. Folder and Project add an interface part to what HostObject supplies, Selector is
 * defined elsewhere, and the others are plain objects. A project's Load and SaveAs both end in
 * Bind, which records the project with the run time under its path.
 */
#include "standins/vnwatch/classes/host_classes.h"

#include "standins/vnwatch/classes/selector.h"
#include "standins/vnwatch/run_time.h"

namespace
{
// Nothing but the properties of its definition, and children.
template <ClassId id>
class PlainObject final : public HostObject<PlainObject<id>, id>
{
public:
    using HostObject<PlainObject, id>::HostObject;
};

class Folder final : public HostObject<Folder, CLASSID_FOLDER>
{
public:
    Folder(IUnknown* outer, IUnknown** mapOut, DWORD flags) : HostObject(outer, mapOut, flags)
    {
        // The part has no methods beyond those of IUnknown: a query for IID_IFolder succeeds and
        // so marks the object as a folder.
        AddPart<InterfacePart<IUnknown, Folder>>(*this, IID_IFolder);
    }
};

// A project's file only marks that the project exists: nothing is written to it or read from it.
class ProjectFilePart final : public InterfacePart<IProjectFile, IComponent>
{
public:
    using InterfacePart::InterfacePart;

    BOOL STDMETHODCALLTYPE Create(DWORD, const char*) override { return TRUE; }
    BOOL STDMETHODCALLTYPE Load(DWORD, const char* path) override { return Bind(path, OPEN_EXISTING); }
    BOOL STDMETHODCALLTYPE Op7(DWORD) override { return TRUE; }
    BOOL STDMETHODCALLTYPE SaveAs(DWORD, const char* path) override { return Bind(path, OPEN_ALWAYS); }
    BOOL STDMETHODCALLTYPE IsOpen(const char* path) override { return path && TheRunTime().IsProjectOpen(path); }

private:
    // Load passes OPEN_EXISTING and fails if the file is missing; SaveAs passes OPEN_ALWAYS, which
    // creates an empty file when there is none. The project is recorded only after the file could
    // be opened.
    BOOL Bind(const char* path, DWORD disposition)
    {
        if (!path)
            return FALSE;
        // Read access is enough even to create the file. CreateFileA reports failure as
        // INVALID_HANDLE_VALUE, not null, so the handle is converted before it is tested.
        const OwnedHandle file(ValidOrNull(
            CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr)));
        if (!file)
            return FALSE;
        TheRunTime().KeepProject(&Owner(), path);
        return TRUE;
    }
};

class Project final : public HostObject<Project, CLASSID_PROJECT>
{
public:
    Project(IUnknown* outer, IUnknown** mapOut, DWORD flags) : HostObject(outer, mapOut, flags)
    {
        AddPart<ProjectFilePart>(*this, IID_IProjectFile);
    }
};

// The table has static storage, so the span made from it stays valid. A class that is not listed
// here is not offered.
constexpr ComponentClass CLASSES[] = {
    Project::Entry(),
    Folder::Entry(),
    Selector::Entry(),
    PlainObject<CLASSID_APPLICATION>::Entry(),
    PlainObject<CLASSID_BRIDGE_FOLDER>::Entry(),
    PlainObject<CLASSID_1021>::Entry(),
    PlainObject<CLASSID_CONTEXT>::Entry(),
};
} // namespace

std::span<const ComponentClass> HostClasses()
{
    return CLASSES;
}
