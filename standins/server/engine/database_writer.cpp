#include "standins/server/engine/database_file.h"

#include "standins/server/engine/scanner.h"

namespace server
{
namespace
{
std::string ValueText(const Value& value)
{
    return value.present && (value.IsText() || value.type == Type::Date) ? Quote(ToText(value)) : ToText(value);
}

void WriteProperties(std::string& file, const Properties& properties)
{
    for (const auto& [name, value] : properties)
        file += "  property " + name + ' ' + Quote(value) + '\n';
}

void WriteHierarchy(std::string& file, const Dimension& dimension, const Hierarchy& hierarchy)
{
    file += "  hierarchy " + hierarchy.name + ' ' + Quote(hierarchy.label) + '\n';
    for (const Level& level : hierarchy.levels)
        file += "    level " + level.name + ' ' + Quote(level.label) + '\n';
    for (const auto& [parent, children] : hierarchy.children)
    {
        if (children.empty() && hierarchy.ParentOf(parent) != NO_MEMBER)
            continue;
        file += "    children " + Quote(dimension.members[parent].name);
        for (const int child : children)
            file += ' ' + Quote(dimension.members[child].name);
        file += '\n';
    }
}

void WriteDimension(std::string& file, const Dimension& dimension)
{
    for (const auto& [attribute, variable] : dimension.attributes)
        file += "  attribute " + std::string(ATTRIBUTE_ROLES[static_cast<int>(attribute)].name) + ' ' + variable + '\n';
    for (const Member& member : dimension.members)
        file +=
            "  member " + Quote(member.name) + ' ' + Quote(member.longLabel) + ' ' + Quote(member.shortLabel) + '\n';
    for (const Hierarchy& hierarchy : dimension.hierarchies)
        WriteHierarchy(file, dimension, hierarchy);
}

// The cell's member of each dimension from `firstDimension` on.
std::string CellAddress(const Variable& variable, size_t cell, size_t firstDimension)
{
    std::string address;
    for (size_t index = 0; index < variable.dimensions.size(); ++index)
    {
        const std::vector<Member>& members = variable.dimensions[index]->members;
        if (index >= firstDimension)
            address += ' ' + Quote(members[cell % members.size()].name);
        cell /= members.size();
    }
    return address;
}

// Numbers go in rows, anything else cell by cell. What is wholly missing is left out.
void WriteCells(std::string& file, const Variable& variable)
{
    const bool inRows = IsNumeric(variable.dataType->type) && variable.dimensions.size() > 1;
    const size_t length = inRows ? variable.dimensions[0]->members.size() : 1;
    for (size_t first = 0, count = variable.CellCount(); first < count; first += length)
    {
        std::string values;
        bool anyPresent = false;
        for (size_t cell = first; cell < first + length; ++cell)
        {
            const Value value = variable.Get(cell);
            anyPresent = anyPresent || value.present;
            values += ' ' + ValueText(value);
        }
        if (anyPresent)
            file += (inRows ? "  row" : "  cell") + CellAddress(variable, first, inRows ? 1 : 0) + values + '\n';
    }
}

std::string DefiningLine(const Object& object)
{
    const std::string type(object.dataType->name);
    const std::string description = ' ' + Quote(object.description);
    std::string line;
    if (object.kind == Kind::Dimension)
        return "dimension " + object.name + ' ' + type + description;
    if (object.kind == Kind::Relation)
        line = "relation " + object.name + ' ' + static_cast<const Variable&>(object).related->name + description;
    else if (const auto* const formula = dynamic_cast<const Formula*>(&object))
        line = "formula " + object.name + ' ' + type + description + ' ' + Quote(formula->definition);
    else
        line = "variable " + object.name + ' ' + type + description;
    for (const Dimension* dimension : object.dimensions)
        line += ' ' + dimension->name;
    return line;
}

void WriteObject(std::string& file, const Object& object)
{
    const auto* const variable = dynamic_cast<const Variable*>(&object);
    const bool isPersonalFormula = object.kind == Kind::Formula && object.IsTemporary();
    if ((variable && variable->computed) || isPersonalFormula)
        return;
    file += '\n' + DefiningLine(object) + '\n';
    WriteProperties(file, object.properties);
    if (const auto* const dimension = dynamic_cast<const Dimension*>(&object))
        WriteDimension(file, *dimension);
    if (variable && !variable->IsTemporary())
        WriteCells(file, *variable);
}
} // namespace

std::string WriteDatabase(const Database& database)
{
    std::string file = "database " + Quote(database.description) + '\n';
    WriteProperties(file, database.properties);
    for (const auto& object : database.objects)
        WriteObject(file, *object);
    for (const SavedSelection& selection : database.selections)
    {
        file += "\nselection " + selection.name + ' ' + selection.dimension;
        for (const std::string& text : {selection.label, selection.hierarchy, selection.script, selection.text})
            file += ' ' + Quote(text);
        file += selection.evaluated ? " yes\n" : " no\n";
    }
    return file;
}
} // namespace server
