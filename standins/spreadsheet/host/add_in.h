// The one add-in that can be loaded: its library, what it has registered, and calls into it by type text.
#pragma once

#include <map>
#include <span>
#include <unordered_map>
#include <vector>

#include "standins/spreadsheet/model/value.h"
#include "support/handles.h"

namespace spreadsheet
{
class Application;

struct Procedure
{
    FARPROC address = nullptr;
    std::string types; // the result's letter, then the arguments'
};

class AddIn : Pinned
{
public:
    explicit AddIn(Application& application) : m_app(application) {}

    // Neither calls an xlAuto function. Load answers false when Windows or the library itself refuses.
    bool Load(const std::string& path);
    void Unload();

    HMODULE Module() const { return m_module.Get(); }
    std::string Path() const;
    bool IsAt(const std::string& path) const;

    // The registration's id; 0 when there is no such export.
    int Register(const std::string& exportName, std::string_view typeText, const std::string& name);
    Value AskToRegister(const std::string& exportName);
    int IdOf(const std::string& exportName) const;
    bool Unregister(int id);
    void ForgetName(std::string_view name);
    std::vector<std::string> Names() const;

    const Procedure* Find(const std::string& upperCaseName) const;

    // These two refuse a name that is unknown.
    Procedure Registered(std::string_view name) const;
    Procedure Exported(const std::string& exportName, std::string_view typeText) const;

    // Missing arguments are 0 or empty. One that does not suit its type gives an error value, without a call.
    Value Invoke(Procedure procedure, std::span<const Value> arguments);

private:
    struct Registration
    {
        std::string exportName;
        std::string name;
        Procedure procedure;
        int uses = 0;
    };

    Value ReadResult(char type, INT_PTR result);

    Application& m_app;
    OwnedModule m_module;
    std::map<int, Registration> m_registrations;
    std::unordered_map<std::string, int> m_names; // in upper case
    int m_lastId = 0;
};
} // namespace spreadsheet
