// The databases that one connection has attached, and the objects it knows through them.
#pragma once

#include "standins/server/engine/host.h"
#include "standins/server/engine/model.h"

namespace server
{
// A database as clients name it: a bare name, a file name or a path with either slash, then any attach options.
struct DatabaseReference
{
    enum class Place
    {
        Last,
        First,
        After,
        Before,
    };

    static DatabaseReference Parse(std::string_view text);

    // Without looking for options.
    static DatabaseReference OfPath(std::string_view path);

    std::string directory; // empty, or ending in a backslash
    std::string name;      // in upper case, without the extension
    std::optional<bool> readOnly;
    Place place = Place::Last;
    std::string neighbour;
    std::string clientDirectory; // searched before the server's
    std::string password;
};

class Catalog
{
public:
    explicit Catalog(Host& host);

    const std::vector<std::shared_ptr<Database>>& Attached() const { return m_attached; }

    // By any name that DatabaseReference reads.
    Database* FindDatabase(std::string_view name) const;
    Database& RequireDatabase(std::string_view name) const;

    // The same, but also what the dictionary's database holds while that is not attached.
    Database& RequireContents(std::string_view name) const;

    // The path of the file that would be attached.
    std::string Locate(const DatabaseReference& reference) const;
    Database& Attach(const DatabaseReference& reference);

    // Drops what is not committed.
    void Detach(std::string_view name);
    void Commit(Database& database);

    // Searches `home` first, then the attached databases in order, then what is built in.
    Object* FindObject(std::string_view name, const Database* home = nullptr) const;
    Object& RequireObject(std::string_view name, const Database* home = nullptr) const;
    Dimension& RequireDimension(std::string_view name, const Database* home = nullptr) const;
    void Delete(Object& object);

    // A formula of a read-only database lasts as long as the connection: it comes back at every attach.
    Formula& Define(Database& database, const Formula& formula);

    // The dimension NAME, whose members are the objects of the attached databases or, for a while, of one.
    Dimension& Names() const { return *m_names; }
    Object& ObjectNumbered(int member) const { return *m_named[member]; }
    void ListNames(const Database* only = nullptr);

private:
    struct PersonalFormula
    {
        std::string databasePath;
        Formula formula;
        std::vector<std::string> dimensions;
    };

    void AddBuiltInObjects();
    std::shared_ptr<Database> Open(const DatabaseReference& reference);
    void RestorePersonalFormulas(Database& database) const;
    void ObjectsChanged();

    Host& m_host;
    std::shared_ptr<Database> m_system;
    std::shared_ptr<Database> m_dictionary;
    std::vector<std::shared_ptr<Database>> m_attached;
    std::vector<PersonalFormula> m_personalFormulas;
    Dimension* m_names = nullptr;
    std::vector<Object*> m_named;
    Dimension* m_measures = nullptr;
};

constexpr std::string_view MEASURE_DIMENSION = "VN_MEASUREDIM";
constexpr std::string_view DICTIONARY_DATABASE = "VNDDDATA";
} // namespace server
