// Adding a database to the dictionary, the questions that this may raise, and removing it again.

#include "standins/server/engine/programs/programs.h"

namespace server
{
namespace
{
// What the client is asked for: a user and a password, or a data source as well.
constexpr int ASK_NOTHING = 0;
constexpr int ASK_LOGIN = 1;
constexpr int ASK_SOURCE_AND_LOGIN = 5;

enum Verdict
{
    ADMITTED = 0,
    ADMITTED_WITH_TEXT = 2,
    REFUSED = 3,
    REFUSED_WITH_TEXT = 4,
};

DatabaseReference ReadReference(const Call& call)
{
    // The path may be that of the file, or of its directory.
    const std::string path = call.Text(0);
    DatabaseReference reference = DatabaseReference::OfPath(call.Text(1));
    if (const DatabaseReference whole = DatabaseReference::OfPath(path); whole.name == reference.name)
        reference = whole;
    else if (!path.empty())
        reference = DatabaseReference::OfPath(path + '/' + call.Text(1));
    reference.readOnly = !SameName(call.Text(3), "RW");
    reference.clientDirectory = call.Text(4);
    reference.password = call.Text(6);
    return reference;
}

void AskForLogins(Call& call, const Properties& properties)
{
    const std::string first = properties.Get("LOGIN");
    const std::string second = properties.Get("SECONDLOGIN");
    const int firstQuestion = properties.Is("ASKSOURCE", "YES") ? ASK_SOURCE_AND_LOGIN : ASK_LOGIN;
    if (!first.empty() || !second.empty())
        call.Answer(Tag::LoginsWanted, {Item(first.empty() ? ASK_NOTHING : firstQuestion), Item(first),
                                        Item(second.empty() ? ASK_NOTHING : ASK_LOGIN), Item(second)});
}

// (path, file, name, RO or RW, the client's directory, context, password, not listed)
void AddDatabase(Call& call)
{
    const DatabaseReference reference = ReadReference(call);
    if (!call.session.host.Admits(Realm::Database, reference.name, reference.password))
        return call.Answer(Tag::PasswordWanted, {});

    const bool listed = !call.Flag(7);
    Database& database = call.catalog.Attach(reference);
    if (!call.Text(2).empty())
        database.clientName = call.Text(2);
    const Properties& properties = database.properties;
    call.Answer(Tag::Attached, {Item(database.clientName), Item(database.path), Item(database.name),
                                Item(database.readOnly), Item(listed), Item(database.description)});
    call.Answer(Tag::BridgeCount, {Item(properties.Is("BRIDGE", "YES") ? database.objects.size() : 0)});
    call.Answer(Tag::Upgrade, {Item(properties.Is("UPGRADE", "CONFIRM")), Item(properties.contains("UPGRADE"))});
    AskForLogins(call, properties);
}

Items CheckLogin(const Call& call, const Properties& properties, std::string_view question, size_t status, size_t user)
{
    if (!properties.contains(question))
        return {Item(+ADMITTED), Item("")};
    if (call.Number(status) != 0)
        return {Item(+REFUSED), Item("")};
    if (!call.session.host.Admits(Realm::Gateway, call.Text(user), call.Text(user + 1)))
        return {Item(+REFUSED_WITH_TEXT), Item("The login is refused.")};
    const std::string notice = properties.Get("NOTICE");
    return {Item(+(notice.empty() ? ADMITTED : ADMITTED_WITH_TEXT)), Item(notice)};
}

// (name, status, source, user, password, status, user, password); a status other than 0 means cancelled.
void CheckLogins(Call& call)
{
    const Properties& properties = call.catalog.RequireDatabase(call.Text(0)).properties;
    Items verdicts = CheckLogin(call, properties, "LOGIN", 1, 3);
    std::ranges::copy(CheckLogin(call, properties, "SECONDLOGIN", 5, 6), std::back_inserter(verdicts));
    call.Answer(Tag::LoginsChecked, verdicts);
}

void Settle(Database& database, const std::string& property)
{
    if (database.properties.erase(property) && !database.readOnly)
        database.changed = true;
}

void Upgrade(Call& call)
{
    Settle(call.catalog.RequireDatabase(call.Text(1)), "UPGRADE");
}

void Bridge(Call& call)
{
    Settle(call.catalog.RequireDatabase(call.Text(0)), "BRIDGE");
}

void TellChanged(Call& call)
{
    call.Answer(Tag::Changed, {Item(call.catalog.RequireDatabase(call.Text(0)).changed)});
}

// When the commit fails the database stays attached, and keeps its writes.
void RemoveDatabase(Call& call)
{
    Database& database = call.catalog.RequireDatabase(call.Text(0));
    if (call.Flag(1) && database.changed)
        call.catalog.Commit(database);
    call.catalog.Detach(call.Text(0));
}

constexpr Program PROGRAMS[] = {
    {"VN_DDADDDB", AddDatabase, Failure::Tagged},   {"VN_DDADDDBPOST", CheckLogins, Failure::Tagged},
    {"VN_UPGMAIN", Upgrade, Failure::Tagged},       {"VN_BRDBADD", Bridge, Failure::Tagged},
    {"VN_DBCHANGED", TellChanged, Failure::Tagged}, {"VN_DDREMOVEDB", RemoveDatabase, Failure::Tagged},
};
} // namespace

std::span<const Program> DatabasePrograms()
{
    return PROGRAMS;
}
} // namespace server
