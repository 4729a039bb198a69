// Attaching, saving and detaching databases. Their paths stand unquoted at the end of the statement.

#include "standins/server/engine/statements.h"

namespace server::statement
{
void ManageDatabase(Parser& parser)
{
    Catalog& catalog = parser.session.catalog;
    const std::string action = Upper(parser.scanner.Word());
    if (action == "ATTACH")
    {
        catalog.Attach(DatabaseReference::Parse(parser.scanner.Rest()));
    }
    else if (action == "DETACH")
    {
        parser.scanner.AcceptWord("NOQ");
        catalog.Detach(parser.scanner.Rest());
    }
    else if (action == "LIST")
    {
        for (const auto& database : catalog.Attached())
            parser.session.Print((database->readOnly ? "RO " : "RW ") + database->path);
    }
    else
    {
        throw ServerError("DATABASE " + action + " is not a command.");
    }
}

void Update(Parser& parser)
{
    Catalog& catalog = parser.session.catalog;
    if (const std::string name = parser.scanner.Rest(); !name.empty())
        return catalog.Commit(catalog.RequireDatabase(name));
    for (const auto& database : catalog.Attached())
    {
        if (!database->readOnly)
            catalog.Commit(*database);
    }
}

void Delete(Parser& parser)
{
    Catalog& catalog = parser.session.catalog;
    const std::string name = parser.scanner.Word();
    const Database* const database =
        parser.scanner.AcceptWord("DATABASE") ? &catalog.RequireDatabase(parser.scanner.Rest()) : nullptr;
    parser.scanner.ExpectStatementEnd();
    Object& object = catalog.RequireObject(name, database);
    if (database && object.database != database)
        throw ServerError(name + " does not exist in " + database->name + '.');
    catalog.Delete(object);
}

void Exit(Parser& parser)
{
    if (!parser.scanner.AcceptWord("NOQ"))
        parser.scanner.Unexpected("NOQ");
    parser.scanner.ExpectStatementEnd();
    parser.session.exitRequested = true;
}
} // namespace server::statement
