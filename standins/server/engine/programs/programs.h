// The stored programs. Each file of this folder holds one family and its table.
#pragma once

#include <span>

#include "standins/server/engine/expression.h"

namespace server
{
using Items = std::vector<Value>;

inline Value Item(std::string_view text)
{
    return Value::Text(text);
}

template <std::integral Number>
Value Item(Number number)
{
    return Value::Integer(static_cast<double>(number));
}

// What the groups of a tagged answer hold.
enum class Tag
{
    DictionaryReady = 2,
    Object = 4,
    Attached = 5,
    BridgeCount = 6,
    Changed = 7,
    Failure = 8,
    Hierarchies = 9,
    Levels = 10,
    RelatedDimensions = 11,
    Selection = 12,
    Files = 13,
    SelectionName = 14,
    Labels = 15,
    DatabasesToAttach = 17,
    LoginsWanted = 18,
    LoginsChecked = 20,
    PasswordWanted = 21,
    DictionaryClosed = 22,
    Index = 23,
    Member = 24,
    LevelNumbers = 25,
    Description = 26,
    ObjectList = 27,
    Drives = 28,
    Upgrade = 29,
    MemberCount = 30,
};

// One run of a program: its arguments, numbered from 0, and the items it answers.
class Call
{
public:
    Call(Session& owner, std::string_view programName, std::vector<Value> arguments);

    size_t Count() const { return m_arguments.size(); }

    // A missing argument is an error; NA reads as an empty text. A number may come quoted.
    std::string Text(size_t index) const;
    int Number(size_t index) const;
    bool Flag(size_t index) const;
    Dimension& DimensionAt(size_t index) const { return catalog.RequireDimension(Text(index)); }

    // Empty also when the argument is left out, or is the text NA.
    std::string OptionalText(size_t index) const;

    void Answer(const Items& answer);

    // The tag, the number of items, and the items.
    void Answer(Tag tag, const Items& group);

    Session& session;
    Catalog& catalog;
    const std::string_view program;
    Items items;

private:
    const Value& Argument(size_t index) const;

    std::vector<Value> m_arguments;
};

// How a program reports that it failed: as a server error, or as a Tag::Failure group.
enum class Failure
{
    Raised,
    Tagged,
};

struct Program
{
    std::string_view name;
    void (*run)(Call& call);
    Failure failure = Failure::Raised;
};

const Program* FindProgram(std::string_view name);

// Reads the arguments, if there are any, and yields the items as one result of one column.
void CallProgram(Parser& parser, const Program& program);

// For a program whose work has no counterpart in this model.
inline void AcceptCall(Call&) {}

std::span<const Program> ServicePrograms();
std::span<const Program> CursorPrograms();
std::span<const Program> ContextPrograms();
std::span<const Program> HookPrograms();
std::span<const Program> SelectionScriptPrograms();
std::span<const Program> SelectionPrograms();
std::span<const Program> DictionaryPrograms();
std::span<const Program> DatabasePrograms();
std::span<const Program> ObjectPrograms();
std::span<const Program> DimensionPrograms();
std::span<const Program> FilePrograms();
} // namespace server
