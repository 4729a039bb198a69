#include "standins/server/engine/statements.h"

#include "standins/server/engine/programs/programs.h"

namespace server
{
namespace
{
using namespace statement;

void CallStatement(Parser& parser)
{
    const std::string name = parser.scanner.Word();
    const Program* const program = FindProgram(name);
    if (!program)
        throw ServerError(name + " is not a program.");
    CallProgram(parser, *program);
}

constexpr struct
{
    std::string_view name;
    void (*run)(Parser&);
} STATEMENTS[] = {
    {"CALL", CallStatement},
    {"FETCH", Fetch},
    {"SHOW", Show},
    {"LIMIT", Limit},
    {"LMT", Limit},
    {"SORT", Sort},
    {"PUSH", Push},
    {"POP", Pop},
    {"CONTEXT", ManageContext},
    {"DATABASE", ManageDatabase},
    {"DTB", ManageDatabase},
    {"UPDATE", Update},
    {"DELETE", Delete},
    {"EXIT", Exit},
    {"COMSET", SetCommunication},
    {"CONNECT", Connect},
    {"XOPEN", OpenRemote},
    {"EXECUTE", ExecuteRemote},
    {"XCLOSE", CloseRemote},
    {"SEND", Send},
    {"DISCONNECT", Disconnect},
};
} // namespace

void RunStatement(Session& session, Scanner& scanner)
{
    Parser parser(session, scanner);
    const std::string word = scanner.Word();
    const bool mayAssign = scanner.Peek() == '=' || scanner.Peek() == '(';
    if (Object* const target = mayAssign ? session.catalog.FindObject(word) : nullptr)
        Assign(parser, *target);
    else if (const auto* const known = FindNamed(STATEMENTS, word))
        known->run(parser);
    else if (const Program* const program = FindProgram(word))
        CallProgram(parser, *program);
    else
        throw ServerError(word + " is not a command.");
    scanner.ExpectStatementEnd();
}
} // namespace server
