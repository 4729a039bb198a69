// The workspace's link to a further server. There is none: the login and the order of the steps are checked, and what
// is to be executed there runs here.

#include "standins/server/engine/statements.h"

namespace server::statement
{
namespace
{
Workspace& RequireConnected(Parser& parser)
{
    if (!parser.session.workspace.connected)
        throw ServerError("No remote server is connected.");
    return parser.session.workspace;
}

Workspace& RequireOpen(Parser& parser)
{
    if (!parser.session.workspace.open)
        throw ServerError("No remote session is open.");
    return parser.session.workspace;
}
} // namespace

void SetCommunication(Parser& parser)
{
    if (!parser.scanner.AcceptWord("TYPE") || !parser.scanner.AcceptWord("SOCKET"))
        parser.scanner.Unexpected("TYPE SOCKET");
}

void Connect(Parser& parser)
{
    constexpr std::string_view CLAUSES[] = {"SERVER", "ID", "PASSWORD", "COMMAND", "PORTNO"};
    Properties given;
    while (!parser.scanner.AtStatementEnd())
    {
        const std::string clause = parser.Keyword();
        if (!Contains(CLAUSES, clause))
            throw ServerError("CONNECT has an unknown clause.");
        given[clause] = parser.scanner.Literal();
    }
    if (!parser.session.host.Admits(Realm::Gateway, given.Get("ID"), given.Get("PASSWORD")))
        throw ServerError("The remote server refuses the login.");
    parser.session.workspace.connected = true;
}

void OpenRemote(Parser& parser)
{
    RequireConnected(parser).open = true;
}

void ExecuteRemote(Parser& parser)
{
    RequireOpen(parser);
    parser.session.Run(parser.scanner.Literal());
}

void CloseRemote(Parser& parser)
{
    RequireOpen(parser).open = false;
}

void Send(Parser& parser)
{
    RequireConnected(parser);
    parser.scanner.Literal();
}

void Disconnect(Parser& parser)
{
    Workspace& workspace = RequireConnected(parser);
    workspace.connected = workspace.open = false;
}
} // namespace server::statement
