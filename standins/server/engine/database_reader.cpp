#include "standins/server/engine/database_file.h"

#include "standins/server/engine/scanner.h"
#include "support/text.h"

namespace server
{
namespace
{
// Most lines add to the object that the last defining line began.
class Reader
{
public:
    explicit Reader(Database& database) : m_database(database) {}

    void ReadLine(std::string_view line);
    bool HasHeading() const { return m_hasHeading; }

private:
    void ReadHeading();
    void ReadProperty();
    void ReadDimension();
    void ReadAttribute();
    void ReadMember();
    void ReadHierarchy();
    void ReadLevel();
    void ReadChildren();
    void ReadVariable();
    void ReadRelation();
    void ReadFormula();
    void ReadRow();
    void ReadCell();
    void ReadSelection();

    template <class T>
    T& Begin(std::string name, std::string_view type);
    void ReadDimensionNames();
    Dimension& ReadDimensionName();
    size_t ReadCellNumber(const Variable& variable, size_t firstDimension);
    Value ReadValue();
    std::string LiteralOr(const std::string& fallback) { return m_line.AtLiteral() ? m_line.Literal() : fallback; }

    template <class T>
    T& Current(std::string_view what);
    Hierarchy& CurrentHierarchy();

    Database& m_database;
    Scanner m_line{""};
    Object* m_object = nullptr;
    bool m_hasHeading = false;
};

void Reader::ReadLine(std::string_view line)
{
    struct Keyword
    {
        std::string_view name;
        void (Reader::*read)();
    };
    static constexpr Keyword KEYWORDS[] = {
        {"row", &Reader::ReadRow},
        {"cell", &Reader::ReadCell},
        {"member", &Reader::ReadMember},
        {"children", &Reader::ReadChildren},
        {"database", &Reader::ReadHeading},
        {"property", &Reader::ReadProperty},
        {"dimension", &Reader::ReadDimension},
        {"attribute", &Reader::ReadAttribute},
        {"hierarchy", &Reader::ReadHierarchy},
        {"level", &Reader::ReadLevel},
        {"variable", &Reader::ReadVariable},
        {"relation", &Reader::ReadRelation},
        {"formula", &Reader::ReadFormula},
        {"selection", &Reader::ReadSelection},
    };

    if (Trim(line).empty() || Trim(line).starts_with('#'))
        return;
    m_line = Scanner(line);
    const Keyword& keyword = RequireNamed(KEYWORDS, m_line.Word(), "a keyword");
    if ((keyword.read == &Reader::ReadHeading) == m_hasHeading)
        throw ServerError("A file has one database line, which comes first.");
    (this->*keyword.read)();
    if (m_line.Peek())
        m_line.Unexpected("The end of the line");
}

template <class T>
T& Reader::Begin(std::string name, std::string_view type)
{
    T& object = m_database.Add<T>(std::move(name), m_line.Literal());
    object.dataType = &DataTypeNamed(type);
    m_object = &object;
    return object;
}

template <class T>
T& Reader::Current(std::string_view what)
{
    T* const object = dynamic_cast<T*>(m_object);
    if (!object)
        throw ServerError("This line belongs below " + std::string(what) + '.');
    return *object;
}

Hierarchy& Reader::CurrentHierarchy()
{
    std::vector<Hierarchy>& hierarchies = Current<Dimension>("a hierarchy").hierarchies;
    if (hierarchies.empty())
        throw ServerError("This line belongs below a hierarchy.");
    return hierarchies.back();
}

void Reader::ReadHeading()
{
    m_database.description = m_line.Literal();
    m_hasHeading = true;
}

void Reader::ReadProperty()
{
    const std::string name = Upper(m_line.Word());
    (m_object ? m_object->properties : m_database.properties)[name] = m_line.Literal();
}

void Reader::ReadDimension()
{
    const std::string name = m_line.Word();
    Begin<Dimension>(name, m_line.Word());
}

void Reader::ReadAttribute()
{
    Dimension& dimension = Current<Dimension>("a dimension");
    const AttributeRole& role = RequireNamed(ATTRIBUTE_ROLES, m_line.Word(), "an attribute");
    const auto compute = [&dimension, &role](int member) { return dimension.AttributeOf(role.attribute, member); };
    dimension.attributes[role.attribute] = m_database.AddComputed(m_line.Word(), role.type, dimension, compute).name;
}

void Reader::ReadMember()
{
    Member member{m_line.Literal()};
    member.longLabel = LiteralOr(member.name);
    member.shortLabel = LiteralOr(member.longLabel);
    Current<Dimension>("a dimension").AddMember(std::move(member));
}

void Reader::ReadHierarchy()
{
    Current<Dimension>("a dimension").hierarchies.push_back({m_line.Word(), m_line.Literal()});
}

void Reader::ReadLevel()
{
    CurrentHierarchy().levels.push_back({m_line.Word(), m_line.Literal()});
}

void Reader::ReadChildren()
{
    Hierarchy& hierarchy = CurrentHierarchy();
    const Dimension& dimension = Current<Dimension>("a hierarchy");
    const int parent = dimension.RequireMember(m_line.Literal());
    MemberList& children = hierarchy.children[parent];
    while (m_line.AtLiteral())
    {
        const std::string name = m_line.Literal();
        const int child = dimension.RequireMember(name);
        for (int ancestor = parent; ancestor != NO_MEMBER; ancestor = hierarchy.ParentOf(ancestor))
        {
            if (ancestor == child)
                throw ServerError("'" + name + "' would be its own ancestor.");
        }
        if (!hierarchy.parents.emplace(child, parent).second)
            throw ServerError("'" + name + "' already has a parent.");
        hierarchy.children.try_emplace(child);
        children.push_back(child);
    }
}

Dimension& Reader::ReadDimensionName()
{
    const std::string name = m_line.Word();
    return AsDimension(m_database.Find(name), name);
}

void Reader::ReadDimensionNames()
{
    while (!m_line.AtStatementEnd())
    {
        Dimension& dimension = ReadDimensionName();
        if (Contains(m_object->dimensions, &dimension))
            throw ServerError(dimension.name + " is named twice.");
        m_object->dimensions.push_back(&dimension);
    }
    m_object->CellCount();
}

void Reader::ReadVariable()
{
    const std::string name = m_line.Word();
    Begin<Variable>(name, m_line.Word());
    ReadDimensionNames();
}

void Reader::ReadRelation()
{
    const std::string name = m_line.Word();
    Dimension& related = ReadDimensionName();
    Variable& relation = Begin<Variable>(name, "TEXT");
    relation.kind = Kind::Relation;
    relation.related = &related;
    relation.dimensions = {&ReadDimensionName()};
}

void Reader::ReadFormula()
{
    const std::string name = m_line.Word();
    Formula& formula = Begin<Formula>(name, m_line.Word());
    formula.definition = m_line.Literal();
    ReadDimensionNames();
}

// Reads a member of each dimension from `firstDimension` on.
size_t Reader::ReadCellNumber(const Variable& variable, size_t firstDimension)
{
    size_t cell = 0;
    size_t stride = 1;
    for (size_t index = 0; index < variable.dimensions.size(); ++index)
    {
        const Dimension& dimension = *variable.dimensions[index];
        if (index >= firstDimension)
            cell += stride * dimension.RequireMember(m_line.Literal());
        stride *= dimension.members.size();
    }
    return cell;
}

Value Reader::ReadValue()
{
    if (const std::optional<double> number = m_line.AcceptNumber())
        return Value::Decimal(*number);
    if (m_line.AtLiteral())
        return Value::Text(m_line.Literal());
    if (m_line.AcceptWord("NA"))
        return {};
    if (m_line.AcceptWord("YES"))
        return Value::Boolean(true);
    if (!m_line.AcceptWord("NO"))
        m_line.Unexpected("A value");
    return Value::Boolean(false);
}

void Reader::ReadRow()
{
    Variable& variable = Current<Variable>("a variable");
    const size_t first = ReadCellNumber(variable, 1);
    const size_t length = variable.dimensions.empty() ? 1 : variable.dimensions[0]->members.size();
    for (size_t column = 0; column < length; ++column)
        variable.Set(first + column, ReadValue());
}

void Reader::ReadCell()
{
    Variable& variable = Current<Variable>("a variable");
    const size_t cell = ReadCellNumber(variable, 0);
    variable.Set(cell, ReadValue());
}

void Reader::ReadSelection()
{
    m_database.selections.push_back({m_line.Word(), ReadDimensionName().name, m_line.Literal(), m_line.Literal(),
                                     m_line.Literal(), m_line.Literal(), IsTrue(ReadValue())});
}
} // namespace

void ReadDatabase(std::string_view text, Database& database)
{
    Reader reader(database);
    int lineNumber = 0;
    try
    {
        for (const std::string_view line : Split(text, '\n'))
        {
            ++lineNumber;
            reader.ReadLine(line);
        }
        if (!reader.HasHeading())
            throw ServerError("The database line is missing.");
    }
    catch (const ServerError& error)
    {
        throw ServerError(Format("%s, line %d: %s", database.path.c_str(), lineNumber, error.what()));
    }
}
} // namespace server
