// Opening and closing the data dictionary and the workspace.

#include "standins/server/engine/programs/programs.h"

namespace server
{
namespace
{
constexpr std::string_view CODE_DATABASE = "VNDDCODE";
constexpr std::string_view FETCH_DATABASE = "DSFETCH";
constexpr int PLATFORM_WITH_DRIVE_LETTERS = 1;

// Names no database to attach: a read-only one would block the add-in's Commit and Rollback.
void Open(Call& call)
{
    for (const std::string_view name : {CODE_DATABASE, DICTIONARY_DATABASE})
        call.catalog.Attach(DatabaseReference::OfPath(name));
    call.Answer(Tag::DatabasesToAttach, {});
}

void FinishOpening(Call& call)
{
    call.Answer(Tag::DictionaryReady, {Item(call.catalog.RequireDatabase(DICTIONARY_DATABASE).path),
                                       Item(call.catalog.RequireDatabase(CODE_DATABASE).path),
                                       Item(call.session.host.Directory()), Item(PLATFORM_WITH_DRIVE_LETTERS)});
}

void Close(Call& call)
{
    call.catalog.Detach(DICTIONARY_DATABASE);
    // No one else uses this server, so it stops when the client started it.
    call.Answer(Tag::DictionaryClosed, {Item(0), Item(0), Item(call.Count() > 1 && call.Flag(1))});
}

void StartWorkspace(Call& call)
{
    constexpr size_t PATH_ARGUMENT = 3;
    call.session.workspace.path = call.Text(PATH_ARGUMENT);
    call.catalog.Attach(DatabaseReference::OfPath(FETCH_DATABASE));
}

void EndWorkspace(Call& call)
{
    call.session.workspace.path.clear();
}

constexpr Program PROGRAMS[] = {
    {"VN_DDINIT", Open, Failure::Tagged},
    {"VN_DDINITDONE", FinishOpening, Failure::Tagged},
    {"VN_DDTERM", Close, Failure::Tagged},
    {"DS.STARTUP", StartWorkspace},
    {"DS.DETACH.DB", EndWorkspace},
    {"WS.MAINT.DBLIST", AcceptCall},
    {"VN_UPG2.0", AcceptCall}, // the dictionary holds no formulas of an older form
    {"VN_DDCLOSEPROC", AcceptCall},
    {"VN_BRIDGECACHE", AcceptCall},
    {"VN_DBAUTOATT", AcceptCall},
    {"VN_DBAUTOATTPOST", AcceptCall},
    {"VN_DBGETCUSTMEAS", AcceptCall},
    {"VN_DBGETOBJS", AcceptCall},
    {"VN_DIMGETDEFREL", AcceptCall},
    {"VN_RUNPROC", AcceptCall},
};
} // namespace

std::span<const Program> DictionaryPrograms()
{
    return PROGRAMS;
}
} // namespace server
