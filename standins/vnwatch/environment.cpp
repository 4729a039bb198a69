// IEnvironment.
#include <algorithm>

#include "standins/vnwatch/run_time.h"
#include "support/text.h"

namespace
{
constexpr DWORD MAX_SECTION_SIZE = 32767;

// The lines of the section are `anything=FILE`. Without any, the suite's two component libraries are meant.
std::vector<std::string> LibrariesToPreload(const std::string& profileFile, const char* section)
{
    // Windows fills the buffer with lines separated by null characters and returns the length, to
    // which the string is then cut. Without a section or profile file the length is 0.
    std::string lines(MAX_SECTION_SIZE, '\0');
    const bool canRead = section && !profileFile.empty();
    lines.resize(canRead ? GetPrivateProfileSectionA(section, lines.data(), MAX_SECTION_SIZE, profileFile.c_str()) : 0);

    std::vector<std::string> files;
    for (const std::string_view line : Split(lines, '\0'))
    {
        // In a line without an equals sign, find gives npos and npos + 1 wraps to 0, so the whole
        // line is the file name. "a=X.DLL" and "X.DLL" both give X.DLL.
        const std::string_view file = Trim(line.substr(line.find('=') + 1));
        // Lines that start with a semicolon are left out, as are those with nothing after the
        // equals sign.
        if (!file.empty() && !line.starts_with(';'))
            files.emplace_back(file);
    }
    // An unreadable section ends up here too, so the result is never empty.
    if (files.empty())
        return {"VNPRISM.DLL", "VNSOURCE.DLL"};
    return files;
}

// Keeps no state of its own: each call goes to the RunTime behind Owner(). The getters lend their
// pointers, so the caller gets no reference to release.
class Environment final : public InterfacePart<IEnvironment, RunTime>
{
public:
    using InterfacePart::InterfacePart;

    BOOL STDMETHODCALLTYPE SetProfileFile(const char* path) override
    {
        // A null path clears the setting; GetProfileFile then answers FALSE with a null pointer,
        // and preloading uses the built-in list.
        Owner().profileFile = TextOrEmpty(path);
        return TRUE;
    }

    BOOL STDMETHODCALLTYPE GetProfileFile(const char** path) override
    {
        // The text belongs to the run time and can become invalid with the next SetProfileFile.
        return Lend(Owner().profileFile.empty() ? nullptr : Owner().profileFile.c_str(), path);
    }

    BOOL STDMETHODCALLTYPE GetSettingsObject(IComponent** settings) override { return GetContext(settings); }
    BOOL STDMETHODCALLTYPE LoadModule(const char* file) override { return file && Owner().LoadComponentLibrary(file); }

    BOOL STDMETHODCALLTYPE PreloadRarizad(const char* section) override
    {
        // Loads in the order listed and stops at the first library that fails; those before it
        // stay loaded.
        return std::ranges::all_of(LibrariesToPreload(Owner().profileFile, section),
                                   [this](const std::string& file) { return Owner().LoadComponentLibrary(file); });
    }

    BOOL STDMETHODCALLTYPE CloseAll() override
    {
        Owner().CloseAll();
        return TRUE;
    }

    BOOL STDMETHODCALLTYPE FindClass(TextOrId classIdOrName, IComponent** classObject) override
    {
        return Lend(Owner().FindClass(classIdOrName), classObject);
    }

    BOOL STDMETHODCALLTYPE FindClassByName(const char* name, IComponent** classObject) override
    {
        return Lend(Owner().RegisteredClass(name), classObject);
    }

    BOOL STDMETHODCALLTYPE RegisterClassObject(IComponent* classObject) override
    {
        return Owner().RegisterClass(classObject);
    }

    BOOL STDMETHODCALLTYPE FindProject(const char* name, DWORD, IComponent** project) override
    {
        // A null name is looked up as an empty one, and the DWORD argument is ignored.
        return Lend(Owner().FindProject(TextOrEmpty(name)), project);
    }

    BOOL STDMETHODCALLTYPE GetContext(IComponent** context) override
    {
        return Lend(Owner().StandardObject(CLASSID_CONTEXT), context);
    }

    BOOL STDMETHODCALLTYPE GetApplication(IHostApplication** application) override
    {
        return Lend(Owner().application, application);
    }

    BOOL STDMETHODCALLTYPE GetCurrentDatabase(IComponent** session) override
    {
        return Lend(Owner().CurrentDatabase(), session);
    }

    BOOL STDMETHODCALLTYPE SetCurrentDatabase(IComponent* session) override
    {
        Owner().SetCurrentDatabase(session);
        return TRUE;
    }
};
} // namespace

// The part refers to the run time without owning it, so the run time must live longer. The caller
// enters the part in the map, as RunTimeModule does through Offer.
std::shared_ptr<IEnvironment> MakeEnvironment(CInterfaceMap& map, RunTime& runTime)
{
    return std::make_shared<Environment>(map, runTime);
}
