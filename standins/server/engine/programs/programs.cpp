/*
 * Runs a stored program by name. FindProgram searches the tables of all families, and CallProgram
 * reads the arguments from the parser, runs the program on a Call and passes the items gathered
 * there to the session. A Call lives for one run and converts arguments only when the program asks
 * for them, so an unsuitable argument fails inside the program.
 */
#include "standins/server/engine/programs/programs.h"

#include "support/text.h"

namespace server
{
namespace
{
// The message id that makes a client show the group's text as it is.
constexpr int PLAIN_MESSAGE = 1000;

// Inside a quoted call the continuation marks have become plain line ends.
bool AcceptClosingBracket(Scanner& scanner)
{
    while (scanner.Accept('\n'))
    {
    }
    return scanner.Accept(')');
}

std::vector<Value> ReadArguments(Parser& parser)
{
    std::vector<Value> arguments;
    // A program named without brackets simply has no arguments.
    if (parser.scanner.Accept('('))
    {
        while (!AcceptClosingBracket(parser.scanner))
            arguments.push_back(parser.ArgumentValue());
    }
    parser.scanner.ExpectStatementEnd();
    return arguments;
}
} // namespace

Call::Call(Session& owner, std::string_view programName, std::vector<Value> arguments)
    : session(owner), catalog(owner.catalog), program(programName), m_arguments(std::move(arguments))
{
}

const Value& Call::Argument(size_t index) const
{
    if (index >= Count())
        throw ServerError(std::string(program) + Format(" lacks argument %zu.", index + 1));
    return m_arguments[index];
}

std::string Call::Text(size_t index) const
{
    return Argument(index).present ? ToText(Argument(index)) : "";
}

std::string Call::OptionalText(size_t index) const
{
    // The count is tested first, because Text throws for a missing argument.
    return index >= Count() || Text(index) == "NA" ? "" : Text(index);
}

int Call::Number(size_t index) const
{
    const std::string text = Text(index);
    Scanner scanner(text);
    const std::optional<double> number = scanner.AcceptNumber();
    // The number must fill the whole text: 12 passes, but 12x leaves a character to peek at and is
    // refused.
    if (!number || scanner.Peek())
        throw ServerError(std::string(program) + Format(" needs a number as argument %zu.", index + 1));
    return static_cast<int>(Convert(Value::Decimal(*number), Type::Integer).number);
}

bool Call::Flag(size_t index) const
{
    const Value& flag = Argument(index);
    // A text is true if it begins with Y or y, so YES is true and TRUE is not.
    return flag.IsText() ? Upper(flag.text).starts_with('Y') : IsTrue(flag);
}

void Call::Answer(const Items& answer)
{
    items.insert(items.end(), answer.begin(), answer.end());
}

void Call::Answer(Tag tag, const Items& group)
{
    Answer({Item(static_cast<int>(tag)), Item(group.size())});
    Answer(group);
}

const Program* FindProgram(std::string_view name)
{
    // The first match wins, so the order of the families matters if two tables share a name.
    for (const auto family :
         {ServicePrograms, CursorPrograms, ContextPrograms, HookPrograms, SelectionScriptPrograms, SelectionPrograms,
          DictionaryPrograms, DatabasePrograms, ObjectPrograms, DimensionPrograms, FilePrograms})
    {
        const std::span<const Program> programs = family();
        if (const Program* const program = FindNamed(programs, name))
            return program;
    }
    return nullptr;
}

void CallProgram(Parser& parser, const Program& program)
{
    // The arguments are read outside the try, so a malformed list is raised even for a program
    // that tags its failures.
    Call call(parser.session, program.name, ReadArguments(parser));
    try
    {
        program.run(call);
    }
    catch (const ServerError& error)
    {
        if (program.failure == Failure::Raised)
            throw;
        // Groups answered before the failure are dropped, so the client gets the failure alone.
        call.items.clear();
        call.Answer(Tag::Failure, {Item(PLAIN_MESSAGE), Item(error.what())});
    }
    if (!call.items.empty())
        parser.session.AddResult({1, std::move(call.items)});
}
} // namespace server
