// The cube model: databases and their dimensions, variables, formulas and relations.
// Each connection has its own copy of a database, so a dimension's status and the pending writes live here too.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>

#include "standins/server/engine/values.h"
#include "standins/server/engine/words.h"

namespace server
{
// Members are numbered from 0 in stored order.
using MemberList = std::vector<int>;
constexpr int NO_MEMBER = -1;

struct Member
{
    std::string name;
    std::string longLabel;
    std::string shortLabel;

    // By the number that clients use: 0 the long label, 1 the short one, 2 the name.
    const std::string& Label(int kind) const { return kind == 0 ? longLabel : kind == 1 ? shortLabel : name; }
};

struct Level
{
    std::string name;
    std::string label;
};

// A forest over some of a dimension's members.
struct Hierarchy
{
    std::string name;
    std::string label;
    std::vector<Level> levels;
    std::map<int, MemberList> children; // has an entry for every member that belongs
    std::unordered_map<int, int> parents;

    int ParentOf(int member) const;
    const MemberList& ChildrenOf(int member) const;

    // The top is level 1; 0 for a member that does not belong.
    int LevelOf(int member) const;
    MemberList Tops() const;

    // The members and their descendants down to `depth` levels below them, each before its children.
    MemberList Walk(const MemberList& from, int depth = INT32_MAX) const;
};

// Further facts about a database or an object, by upper-case name.
struct Properties : std::map<std::string, std::string, std::less<>>
{
    // Empty when not set.
    std::string Get(std::string_view name) const;
    bool Is(std::string_view name, std::string_view value) const { return SameName(Get(name), value); }
};

// The numbers are what clients are told.
enum class Kind
{
    Dimension = 1,
    Variable = 2,
    Formula = 3,
    Relation = 5,
};

struct Database;
struct Dimension;

struct Object
{
    virtual ~Object() = default;

    Kind kind = Kind::Variable;
    std::string name;
    std::string description;
    const DataType* dataType = &DataTypeNamed("TEXT");
    Database* database = nullptr;
    std::vector<Dimension*> dimensions; // a dimension's only dimension is itself
    Properties properties;

    std::string_view KindName() const;
    bool IsUserData() const { return !properties.Is("USERDATA", "NO"); }
    bool IsTemporary() const { return properties.Is("CLASS", "TEMPORARY"); }
    bool IsMeasure() const { return kind != Kind::Dimension && IsUserData() && !dimensions.empty(); }
    size_t CellCount() const;
};

// The variables through which clients read what a dimension knows about its members.
enum class Attribute
{
    LongLabel,
    ShortLabel,
    Depth,
    DrillState,
};

struct Dimension : Object
{
    Dimension();

    std::vector<Member> members;
    std::vector<Hierarchy> hierarchies; // the first is the default
    std::map<Attribute, std::string> attributes;
    MemberList status;
    std::vector<MemberList> pushed;

    // Also puts it into the status.
    void AddMember(Member member);
    void ClearMembers();

    int FindMember(std::string_view memberName) const;
    int RequireMember(std::string_view memberName) const;

    // From a value number, which counts from 1.
    int MemberNumbered(double number) const;
    MemberList MembersNamed(std::string_view lines) const;
    MemberList All() const;

    const Hierarchy* DefaultHierarchy() const { return hierarchies.empty() ? nullptr : &hierarchies.front(); }
    std::string AttributeName(Attribute attribute) const;
    Value AttributeOf(Attribute attribute, int member) const;

private:
    std::unordered_map<std::string, int> m_numbers;
};

// A variable or a relation. Cells are numbered with the first dimension fastest.
struct Variable : Object
{
    Dimension* related = nullptr;              // a relation's cells are members of this
    std::function<Value(int member)> computed; // stands for the cells of a variable that cannot be written

    Value Get(size_t cell) const;
    void Set(size_t cell, const Value& value);
    int RelatedMember(size_t cell) const;

private:
    std::vector<double> m_numbers; // NaN where missing; empty until the first is set
    std::unordered_map<size_t, std::string> m_texts;
};

struct Formula : Object
{
    Formula() { kind = Kind::Formula; }

    std::string definition;

    bool IsCustom() const { return properties.Is("CUSTMEAS", "YES"); }
};

struct SavedSelection
{
    std::string name;
    std::string dimension;
    std::string label;
    std::string hierarchy;
    std::string script;
    std::string text;
    bool evaluated = false;
};

struct Database
{
    std::string name; // the file's base name
    std::string path;
    std::string clientName; // what the client that attached it calls it
    std::string description;
    Properties properties;
    std::vector<std::unique_ptr<Object>> objects;
    std::vector<SavedSelection> selections;
    bool builtIn = false;
    bool readOnly = true;
    bool changed = false;
    size_t fileHash = 0; // of the file as last read or written

    Object* Find(std::string_view objectName) const;

    // An error when the name is taken.
    template <class T>
    T& Add(std::string objectName, std::string objectDescription)
    {
        auto object = std::make_unique<T>();
        object->name = std::move(objectName);
        object->description = std::move(objectDescription);
        return static_cast<T&>(Adopt(std::move(object)));
    }

    Object& Adopt(std::unique_ptr<Object> object);
    void Remove(const Object& object);
    Variable& AddComputed(std::string objectName, std::string_view type, Dimension& dimension,
                          std::function<Value(int)> computed);
};

// An error unless there is an object and it is a dimension.
Dimension& AsDimension(Object* object, std::string_view name);
} // namespace server
