// A class's property table, read from its definition text (docs/components.md gives the format). All objects of the
// class share one.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "include/component.h"
#include "support/ole_values.h"

struct PropertyDefinition
{
    PropId id = 0;
    std::string name;
    VARTYPE type = VT_EMPTY;
    WORD valueKind = VALUEKIND_PLAIN;
    std::optional<Variant> defaultValue;
    bool saved = true;
};

class ClassDefinition
{
public:
    // Of no class, with the four properties that every object has.
    ClassDefinition();

    // Null for a faulty text; `faultyLine` then counts from 1.
    static std::shared_ptr<ClassDefinition> Parse(std::string_view text, int& faultyLine);

    ClassId Id() const { return m_id; }
    const std::string& Name() const { return m_name; }
    const std::vector<PropertyDefinition>& Properties() const { return m_properties; }

    // INDEX_END when there is no such property.
    WORD IndexOf(ULONG_PTR id) const;
    WORD IndexOfName(std::string_view name) const;

    // The class's name and a number that no name made or reserved before has.
    std::string MakeInstanceName();
    void ReserveInstanceName(std::string_view name);

private:
    bool ParseHeading(const std::vector<std::string>& words);
    bool Add(PropertyDefinition property);

    ClassId m_id = 0;
    std::string m_name;
    std::vector<PropertyDefinition> m_properties;
    std::unordered_map<ULONG_PTR, WORD> m_indexById;
    unsigned long long m_lastInstanceNumber = 0;
};

// The value that a text stands for in a property of that type; nothing when it is no such value.
std::optional<Variant> ValueFromText(std::string_view text, VARTYPE type);
