#include "standins/spreadsheet/host/add_in.h"

#include <array>

#include "standins/spreadsheet/api/call.h"
#include "support/module.h"
#include "support/text.h"

namespace spreadsheet
{
namespace
{
constexpr size_t MAX_ARGUMENTS = 6;
constexpr std::string_view TYPE_LETTERS = "ACDIJR";

using Slots = std::array<INT_PTR, MAX_ARGUMENTS>;

// A stdcall function takes its arguments off the stack, so it must be called with exactly their number.
template <size_t... Index>
INT_PTR CallWith(FARPROC address, [[maybe_unused]] const Slots& slots, std::index_sequence<Index...>)
{
    using Signature = INT_PTR(WINAPI*)(std::tuple_element_t<Index, Slots>...);
    return reinterpret_cast<Signature>(address)(slots[Index]...);
}

template <size_t Count = MAX_ARGUMENTS>
INT_PTR CallWith(FARPROC address, const Slots& slots, size_t count)
{
    if constexpr (Count > 0)
        if (count < Count)
            return CallWith<Count - 1>(address, slots, count);
    return CallWith(address, slots, std::make_index_sequence<Count>());
}

// The memory that one argument points at.
class Argument
{
public:
    std::optional<INT_PTR> Prepare(char type, const Value& value)
    {
        switch (type)
        {
        case 'A':
            return ToBoolean(value);
        case 'I':
            return ToInteger<short>(value);
        case 'J':
            return ToInteger<int>(value);
        case 'C':
            CopyText(ToText(value), m_text, sizeof m_text);
            return reinterpret_cast<INT_PTR>(m_text);
        case 'D':
            return reinterpret_cast<INT_PTR>(MakeOper(ToText(value), m_text).val.str);
        default:
            m_oper = IsEmpty(value) ? XLOPER{{}, xltypeMissing} : MakeOper(value, m_text);
            return reinterpret_cast<INT_PTR>(&m_oper);
        }
    }

private:
    char m_text[xlMaxTextLength + 1];
    XLOPER m_oper;
};

std::string TypeLetters(std::string_view typeText)
{
    const std::string letters = ToUpper(typeText.substr(0, typeText.find_first_of("!#")));
    if (letters.empty() || letters.size() > MAX_ARGUMENTS + 1 ||
        letters.find_first_not_of(TYPE_LETTERS) != std::string::npos)
        throw NotModelled("the type text " + std::string(typeText));
    return letters;
}

Value ReadAndFree(Application& app, LPXLOPER oper)
{
    const ScopeExit release([&] {
        if ((oper->xltype & xlbitXLFree) && !app.pool.Free(*oper))
            app.probe.complaints.push_back("xlbitXLFree on memory that is not Excel's");
    });
    try
    {
        return TypeOf(*oper) == xltypeMulti ? ReadArray(*oper).values.front() : Call(app, {&oper, 1}).ValueAt(0);
    }
    catch (const Refusal& refusal)
    {
        app.probe.complaints.push_back(Format("a function's result: %s", refusal.what()));
        return Error{xlerrValue};
    }
}
} // namespace

bool AddIn::Load(const std::string& path)
{
    if (m_module)
        throw NotModelled("only one add-in can be loaded");
    m_module.Reset(LoadLibraryA(path.c_str()));
    return static_cast<bool>(m_module);
}

void AddIn::Unload()
{
    m_names.clear();
    m_registrations.clear();
    m_module.Reset();
}

std::string AddIn::Path() const
{
    if (!m_module)
        throw Refusal("no add-in is loaded");
    return ModulePath(Module());
}

bool AddIn::IsAt(const std::string& path) const
{
    return m_module && GetModuleHandleA(path.c_str()) == Module();
}

int AddIn::Register(const std::string& exportName, std::string_view typeText, const std::string& name)
{
    const FARPROC address = FindExport<FARPROC>(Module(), exportName.c_str());
    if (!address)
        return 0;

    Procedure procedure{address, TypeLetters(typeText)};
    const int known = IdOf(exportName);
    const int id = known ? known : ++m_lastId;
    Registration& registration = m_registrations[id];
    registration = {exportName, name.empty() ? registration.name : name, std::move(procedure), registration.uses + 1};
    if (!name.empty())
        m_names[ToUpper(name)] = id;
    return id;
}

Value AddIn::AskToRegister(const std::string& exportName)
{
    const FARPROC address = FindExport<FARPROC>(Module(), "xlAutoRegister");
    const Value name = exportName;
    return address ? Invoke({address, "RR"}, {&name, 1}) : Error{xlerrValue};
}

int AddIn::IdOf(const std::string& exportName) const
{
    for (const auto& [id, registration] : m_registrations)
        if (registration.exportName == exportName)
            return id;
    return 0;
}

bool AddIn::Unregister(int id)
{
    const auto found = m_registrations.find(id);
    if (found == m_registrations.end())
        return false;
    if (--found->second.uses == 0)
    {
        m_registrations.erase(found);
        std::erase_if(m_names, [id](const auto& entry) { return entry.second == id; });
    }
    return true;
}

void AddIn::ForgetName(std::string_view name)
{
    m_names.erase(ToUpper(name));
}

std::vector<std::string> AddIn::Names() const
{
    std::vector<std::string> names;
    for (const auto& [id, registration] : m_registrations)
        if (m_names.contains(ToUpper(registration.name)))
            names.push_back(registration.name);
    return names;
}

const Procedure* AddIn::Find(const std::string& upperCaseName) const
{
    const auto found = m_names.find(upperCaseName);
    return found == m_names.end() ? nullptr : &m_registrations.at(found->second).procedure;
}

Procedure AddIn::Registered(std::string_view name) const
{
    if (const Procedure* procedure = Find(ToUpper(name)))
        return *procedure;
    throw Refusal("nothing is registered as " + std::string(name));
}

Procedure AddIn::Exported(const std::string& exportName, std::string_view typeText) const
{
    if (const FARPROC address = FindExport<FARPROC>(Module(), exportName.c_str()))
        return {address, TypeLetters(typeText)};
    throw Refusal("no add-in exports " + exportName);
}

Value AddIn::Invoke(Procedure procedure, std::span<const Value> arguments)
{
    const size_t count = procedure.types.size() - 1;
    if (arguments.size() > count)
        return Error{xlerrValue};

    const Value missing;
    std::array<Argument, MAX_ARGUMENTS> memory;
    Slots slots{};
    for (size_t index = 0; index < count; ++index)
    {
        const char type = procedure.types[index + 1];
        const Value& value = index < arguments.size() ? arguments[index] : missing;
        if (type != 'R' && std::holds_alternative<Error>(value))
            return value;
        const std::optional<INT_PTR> slot = memory[index].Prepare(type, value);
        if (!slot)
            return Error{std::holds_alternative<double>(value) ? xlerrNum : xlerrValue};
        slots[index] = *slot;
    }

    const Stopwatch::Scope untimed(m_app.probe.insideCalls, false);
    return ReadResult(procedure.types.front(), CallWith(procedure.address, slots, count));
}

// Only the declared width counts: the rest of the register holds whatever was left in it.
Value AddIn::ReadResult(char type, INT_PTR result)
{
    switch (type)
    {
    case 'A':
        return static_cast<short>(result) != 0;
    case 'I':
        return static_cast<double>(static_cast<short>(result));
    case 'J':
        return static_cast<double>(static_cast<int>(result));
    }

    if (!result)
        return Error{xlerrNum};
    if (type == 'R')
        return ReadAndFree(m_app, reinterpret_cast<LPXLOPER>(result));
    char* const text = reinterpret_cast<char*>(result);
    return type == 'C' ? Value(std::string(text)) : ReadValue({{.str = text}, xltypeStr});
}
} // namespace spreadsheet
