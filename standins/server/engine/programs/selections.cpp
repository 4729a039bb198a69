// Default and saved selections, and questions about the status that a selection script has left.

#include <utility>

#include "standins/server/engine/programs/hierarchies.h"
#include "standins/server/engine/programs/programs.h"

namespace server
{
namespace
{
// Calls `visit` with each list of saved selections and its database; the connection's own list has none.
template <class Visit>
void ForEachList(Call& call, Visit visit)
{
    for (const auto& database : call.catalog.Attached())
        visit(database->selections, database.get());
    visit(call.session.personalSelections, nullptr);
}

// A personal selection hides a database's of the same name.
const SavedSelection* FindSelection(Call& call, std::string_view name)
{
    const SavedSelection* found = nullptr;
    ForEachList(call, [&](const std::vector<SavedSelection>& list, Database*) {
        if (const SavedSelection* const selection = FindNamed(list, name))
            found = selection;
    });
    return found;
}

bool RemoveSelection(Call& call, std::string_view name)
{
    bool removed = false;
    ForEachList(call, [&](std::vector<SavedSelection>& list, Database* database) {
        if ((database && database->readOnly) ||
            !std::erase_if(list, [&](const SavedSelection& selection) { return SameName(selection.name, name); }))
            return;
        removed = true;
        if (database)
            database->changed = true;
    });
    return removed;
}

// (dimension, saved selection or NA), or (dimension, NA, hierarchy, how many of its members)
void Evaluate(Call& call)
{
    Dimension& dimension = call.DimensionAt(0);
    if (call.Count() > 2)
    {
        dimension.status = AllMembers(dimension, OptionalHierarchy(dimension, call.Text(2)));
        dimension.status.resize(std::min<size_t>(dimension.status.size(), call.Number(3)));
        return;
    }

    const std::string name = call.OptionalText(1);
    const SavedSelection* const saved = name.empty() ? nullptr : FindSelection(call, name);
    if (!name.empty() && !(saved && SameName(saved->dimension, dimension.name)))
        throw ServerError(name + " is not a saved selection of " + dimension.name + '.');
    dimension.status = TopMembers(dimension, dimension.DefaultHierarchy());
    if (saved)
        call.session.Run(std::string(saved->script));
}

// (dimension, kind of label, first, last); 0 leaves an end open.
void ListLabels(Call& call)
{
    const Dimension& dimension = call.DimensionAt(0);
    const size_t first = std::max(call.Number(2), 1);
    const size_t last = call.Number(3) > 0 ? call.Number(3) : SIZE_MAX;
    Items labels;
    for (size_t position = first; position <= std::min(last, dimension.status.size()); ++position)
        labels.push_back(Item(dimension.members[dimension.status[position - 1]].Label(call.Number(1))));
    call.Answer(Tag::Labels, labels);
}

void MemberAt(Call& call)
{
    const Dimension& dimension = call.DimensionAt(0);
    const int position = call.Number(1);
    if (position < 1 || std::cmp_greater(position, dimension.status.size()))
        throw ServerError("The selection has no position " + call.Text(1) + '.');
    call.Answer(Tag::Member, {Item(dimension.members[dimension.status[position - 1]].name)});
}

void PositionOf(Call& call)
{
    const Dimension& dimension = call.DimensionAt(0);
    const auto found = std::ranges::find(dimension.status, dimension.FindMember(call.Text(1)));
    call.Answer(Tag::Index, {Item(found == dimension.status.end() ? 0 : found - dimension.status.begin() + 1)});
}

void KeepAsContext(Call& call)
{
    call.session.SaveStatus(call.Text(1), call.DimensionAt(0), call.DimensionAt(0).status);
}

std::string FreeSelectionName(Call& call)
{
    for (int number = 1;; ++number)
    {
        if (std::string name = "VN_SEL" + std::to_string(number); !FindSelection(call, name))
            return name;
    }
}

// (name or '', TRUE, dimension, database, description, evaluated, SCRIPT or LIST, script, text, hierarchy, flag)
void Save(Call& call)
{
    const Dimension& dimension = call.DimensionAt(2);
    const bool isNew = call.Text(0).empty();
    const SavedSelection selection{isNew ? FreeSelectionName(call) : call.Text(0),
                                   dimension.name,
                                   call.Text(4),
                                   call.Text(9),
                                   call.Text(7),
                                   call.Text(8),
                                   call.Flag(5)};
    if (!IsWord(selection.name))
        throw ServerError("'" + selection.name + "' is not a name.");
    RemoveSelection(call, selection.name);

    Database& database = *dimension.database;
    const bool personal = database.readOnly || database.builtIn;
    (personal ? call.session.personalSelections : database.selections).push_back(selection);
    database.changed = database.changed || !personal;
    if (isNew)
        call.Answer(Tag::SelectionName, {Item(selection.name)});
}

void Delete(Call& call)
{
    if (!RemoveSelection(call, call.Text(0)))
        throw ServerError(call.Text(0) + " is not a saved selection that can be deleted.");
}

void ListSelections(Call& call)
{
    const Dimension& dimension = call.DimensionAt(0);
    ForEachList(call, [&](const std::vector<SavedSelection>& list, Database*) {
        for (const SavedSelection& saved : list)
        {
            if (SameName(saved.dimension, dimension.name) && FindSelection(call, saved.name) == &saved)
                call.Answer(Tag::Selection, {Item(saved.name), Item(saved.label), Item(saved.evaluated),
                                             Item(saved.hierarchy), Item(saved.script), Item(saved.text)});
        }
    });
}

constexpr Program PROGRAMS[] = {
    {"VN_SELEVALUATE", Evaluate},
    {"VN_VALFROMSCRIPT", ListLabels, Failure::Tagged},
    {"VN_SELGETVALUE", MemberAt, Failure::Tagged},
    {"VN_SELGETINDEX", PositionOf, Failure::Tagged},
    {"VN_SETCONTEXT", KeepAsContext},
    {"VN_SELUPDATE", Save, Failure::Tagged},
    {"VN_SELDELETE", Delete, Failure::Tagged},
    {"VN_DIMGETSELS", ListSelections, Failure::Tagged},
};
} // namespace

std::span<const Program> SelectionPrograms()
{
    return PROGRAMS;
}
} // namespace server
