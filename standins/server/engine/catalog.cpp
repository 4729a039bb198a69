#include "standins/server/engine/catalog.h"

#include <utility>

#include "standins/server/engine/database_file.h"

namespace server
{
namespace
{
constexpr std::string_view SYSTEM_DATABASE = "VANTREL";

// These attach without a file.
constexpr std::string_view BUILT_IN_DATABASES[] = {
    SYSTEM_DATABASE, DICTIONARY_DATABASE, "VNDB", "VNDDCODE", "WSCOCOON", "WSINITDS", "DSCODE", "DSFETCH",
};

constexpr std::string_view SYSTEM_VARIABLES[] = {
    "ERRORTEXT",   "VN_ERRORBUFFER", "_V4W_TEXT", "IFCOPY",    "NASPELL",  "WS.START.TIMEOUT",
    "II.NOWDRIVE", "OSREADYSEND",    "COMSYSTEM", "WS.DBMODE", "HOOK_LOG",
};

std::shared_ptr<Database> NewDatabase(std::string_view name, const std::string& path)
{
    auto database = std::make_shared<Database>();
    database->name = database->clientName = name;
    database->path = path;
    database->builtIn = Contains(BUILT_IN_DATABASES, name);
    return database;
}

size_t HashOf(std::string_view content)
{
    return std::hash<std::string_view>{}(content);
}

Formula& AddCopy(Database& database, const Formula& formula)
{
    return static_cast<Formula&>(database.Adopt(std::make_unique<Formula>(formula)));
}
} // namespace

Catalog::Catalog(Host& host) : m_host(host)
{
    m_system = NewDatabase(SYSTEM_DATABASE, Locate(DatabaseReference::OfPath(SYSTEM_DATABASE)));
    m_dictionary = NewDatabase(DICTIONARY_DATABASE, Locate(DatabaseReference::OfPath(DICTIONARY_DATABASE)));
    m_attached = {m_system};
    AddBuiltInObjects();
}

void Catalog::AddBuiltInObjects()
{
    m_names = &m_system->Add<Dimension>("NAME", "Objects");
    for (const std::string_view name : SYSTEM_VARIABLES)
        m_system->Add<Variable>(std::string(name), "").properties["CLASS"] = "TEMPORARY";

    m_measures = &m_dictionary->Add<Dimension>(std::string(MEASURE_DIMENSION), "Measure");
    const auto label = [this](int member) { return m_measures->AttributeOf(Attribute::LongLabel, member); };
    m_measures->attributes[Attribute::LongLabel] =
        m_dictionary->AddComputed("VN_MEASUREDESC", "TEXT", *m_measures, label).name;
    m_dictionary->AddComputed("VN_MSNUMFORMAT", "TEXT", *m_measures, [this](int member) {
        const std::string format = RequireObject(m_measures->members[member].name).properties.Get("FORMAT");
        return format.empty() ? Value::Missing(Type::Text) : Value::Text(format);
    });

    // Stands in for the format variable of a measure that has none, so it is missing in every cell.
    m_dictionary->Add<Variable>("VN_DDFORMATVAR", "").properties["CLASS"] = "TEMPORARY";
}

Database* Catalog::FindDatabase(std::string_view name) const
{
    const std::string wanted = DatabaseReference::Parse(name).name;
    const auto found = std::ranges::find_if(m_attached, [&](const auto& database) {
        return database->name == wanted || SameName(database->clientName, name);
    });
    return found == m_attached.end() ? nullptr : found->get();
}

Database& Catalog::RequireDatabase(std::string_view name) const
{
    Database* const database = FindDatabase(name);
    if (!database)
        throw ServerError("The database " + std::string(name) + " is not attached.");
    return *database;
}

Database& Catalog::RequireContents(std::string_view name) const
{
    return SameName(name, DICTIONARY_DATABASE) ? *m_dictionary : RequireDatabase(name);
}

std::string Catalog::Locate(const DatabaseReference& reference) const
{
    const std::string file = reference.name + ".DB";
    if (!reference.directory.empty())
        return m_host.FullPath(reference.directory + file);
    if (!reference.clientDirectory.empty())
    {
        const std::string path = m_host.FullPath(reference.clientDirectory + '\\' + file);
        if (m_host.Read(path))
            return path;
    }
    return m_host.FullPath(m_host.Directory() + file);
}

std::shared_ptr<Database> Catalog::Open(const DatabaseReference& reference)
{
    const std::string path = Locate(reference);
    const auto database = reference.name == DICTIONARY_DATABASE ? m_dictionary : NewDatabase(reference.name, path);
    database->path = path;
    database->readOnly = reference.readOnly.value_or(true);
    if (database->builtIn)
        return database;

    const std::optional<std::string> content = m_host.Read(path);
    if (!content)
        throw ServerError("The database " + path + " cannot be found.");
    if (!m_host.Admits(Realm::Database, reference.name, reference.password))
        throw ServerError("The database " + path + " needs its password.");
    ReadDatabase(*content, *database);
    database->fileHash = HashOf(*content);
    RestorePersonalFormulas(*database);
    return database;
}

Database& Catalog::Attach(const DatabaseReference& reference)
{
    using Place = DatabaseReference::Place;
    const auto named = [this](std::string_view name) {
        return std::ranges::find(m_attached, name, [](const auto& database) { return database->name; });
    };

    if (const auto attached = named(reference.name); attached != m_attached.end())
    {
        Database& database = **attached;
        if (!reference.directory.empty() && Locate(reference) != database.path)
            throw ServerError("Another database named " + reference.name + " is attached.");
        if (database.readOnly && database.changed && reference.readOnly == false)
            throw ServerError(database.name + " has read-only changes, which must be dropped first.");
        database.readOnly = reference.readOnly.value_or(database.readOnly);
        return database;
    }

    auto place = reference.place == Place::First ? m_attached.begin() : m_attached.end();
    if (reference.place == Place::After || reference.place == Place::Before)
        place = named(RequireDatabase(reference.neighbour).name) + (reference.place == Place::After ? 1 : 0);
    Database& database = **m_attached.insert(place, Open(reference));
    if (!database.builtIn)
        ObjectsChanged();
    return database;
}

void Catalog::Detach(std::string_view name)
{
    const bool builtIn = Contains(BUILT_IN_DATABASES, DatabaseReference::Parse(name).name);
    const Database* const database = builtIn ? FindDatabase(name) : &RequireDatabase(name);
    if (database == m_system.get())
        throw ServerError(database->name + " cannot be detached.");
    std::erase_if(m_attached, [database](const auto& attached) { return attached.get() == database; });
    if (!builtIn)
        ObjectsChanged();
}

void Catalog::Commit(Database& database)
{
    if (database.readOnly)
        throw ServerError("The database " + database.name + " is attached read-only.");
    if (database.builtIn || !database.changed)
        return;
    if (HashOf(m_host.Read(database.path).value_or("")) != database.fileHash)
        throw ServerError("The database " + database.name + " was changed by somebody else after it was attached.");
    const std::string content = WriteDatabase(database);
    if (!m_host.Replace(database.path, content))
        throw ServerError("The database " + database.path + " cannot be written.");
    database.fileHash = HashOf(content);
    database.changed = false;
}

Object* Catalog::FindObject(std::string_view name, const Database* home) const
{
    if (Object* const object = home ? home->Find(name) : nullptr)
        return object;
    for (const auto& database : m_attached)
    {
        if (Object* const object = database->Find(name))
            return object;
    }
    return m_dictionary->Find(name);
}

Object& Catalog::RequireObject(std::string_view name, const Database* home) const
{
    Object* const object = FindObject(name, home);
    if (!object)
        throw ServerError(std::string(name) + " does not exist in any attached database.");
    return *object;
}

Dimension& Catalog::RequireDimension(std::string_view name, const Database* home) const
{
    return AsDimension(FindObject(name, home), name);
}

void Catalog::Delete(Object& object)
{
    Database& database = *object.database;
    const auto dependsOnIt = [&](const std::unique_ptr<Object>& other) {
        const auto* const variable = dynamic_cast<const Variable*>(other.get());
        return other.get() != &object &&
               (Contains(other->dimensions, &object) || (variable && variable->related == &object));
    };
    const auto* const variable = dynamic_cast<const Variable*>(&object);
    if (database.builtIn || (variable && variable->computed) || std::ranges::any_of(database.objects, dependsOnIt))
        throw ServerError(object.name + " is in use and cannot be deleted.");

    const auto isThisFormula = [&](const PersonalFormula& personal) {
        return personal.databasePath == database.path && personal.formula.name == object.name;
    };
    if (std::erase_if(m_personalFormulas, isThisFormula) == 0)
        database.changed = true;
    std::erase_if(database.selections, [&](const SavedSelection& saved) { return saved.dimension == object.name; });
    database.Remove(object);
    ObjectsChanged();
}

Formula& Catalog::Define(Database& database, const Formula& formula)
{
    Formula& defined = AddCopy(database, formula);
    if (database.readOnly)
    {
        defined.properties["CLASS"] = "TEMPORARY";
        PersonalFormula& personal = m_personalFormulas.emplace_back(PersonalFormula{database.path, defined});
        for (const Dimension* dimension : std::exchange(personal.formula.dimensions, {}))
            personal.dimensions.push_back(dimension->name);
    }
    else
    {
        database.changed = true;
    }
    ObjectsChanged();
    return defined;
}

void Catalog::RestorePersonalFormulas(Database& database) const
{
    for (const PersonalFormula& personal : m_personalFormulas)
    {
        if (personal.databasePath != database.path || database.Find(personal.formula.name))
            continue;
        Formula formula = personal.formula;
        for (const std::string& name : personal.dimensions)
            formula.dimensions.push_back(dynamic_cast<Dimension*>(database.Find(name)));
        if (!Contains(formula.dimensions, nullptr))
            AddCopy(database, formula);
    }
}

void Catalog::ListNames(const Database* only)
{
    m_names->ClearMembers();
    m_named.clear();
    const auto list = [this](const Database& database) {
        for (const auto& object : database.objects)
        {
            if (m_names->FindMember(object->name) != NO_MEMBER)
                continue;
            m_names->AddMember({object->name, object->name, object->name});
            m_named.push_back(object.get());
        }
    };
    if (only)
        return list(*only);
    for (const auto& database : m_attached)
    {
        if (!database->builtIn)
            list(*database);
    }
}

void Catalog::ObjectsChanged()
{
    ListNames();
    m_measures->ClearMembers();
    for (const Object* object : m_named)
    {
        const std::string label = object->description.empty() ? object->name : object->description;
        const std::string shortLabel = object->properties.Get("SHORTNAME");
        if (object->IsMeasure())
            m_measures->AddMember({object->name, label, shortLabel.empty() ? label : shortLabel});
    }
}
} // namespace server
