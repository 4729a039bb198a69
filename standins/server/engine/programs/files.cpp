// The server's drives, directories and files, for the server-file dialog.

#include "standins/server/engine/programs/programs.h"
#include "support/text.h"

namespace server
{
namespace
{
// The values go to the client as the numbers 0, 1 and 2, so their order is part of the answer's
// format.
enum class EntryKind
{
    Plain,
    Ancestor,
    Current,
};

// The depth is sent twice: as the place in the chain of directories, and as the indentation.
void AddEntry(Items& entries, std::string_view name, size_t depth, EntryKind kind)
{
    // The entry's number follows from the items already there: 10 items are two entries, so the
    // next is number 3. The list must therefore hold nothing but whole entries.
    constexpr size_t ITEMS_PER_ENTRY = 5;
    entries.insert(entries.end(), {Item(entries.size() / ITEMS_PER_ENTRY + 1), Item(name), Item(depth), Item(depth),
                                   Item(static_cast<int>(kind))});
}

bool Matches(std::string_view name, std::string_view pattern)
{
    // Consumes name and pattern together up to the first star. A question mark takes one
    // character, and a name that runs out too early fails.
    for (; !pattern.empty() && pattern[0] != '*'; name.remove_prefix(1), pattern.remove_prefix(1))
    {
        if (name.empty() || (pattern[0] != '?' && !SameName(name.substr(0, 1), pattern.substr(0, 1))))
            return false;
    }
    if (pattern.empty())
        return name.empty();
    // The star stands for nothing, or swallows one character and is tried again. For AB.TXT and
    // A*.TXT it swallows the B, and then .TXT matches the rest.
    return Matches(name, pattern.substr(1)) || (!name.empty() && Matches(name.substr(1), pattern));
}

bool MatchesAny(std::string_view name, std::string_view patterns)
{
    // The pattern *.* takes every name, even one without a dot, which Matches alone would refuse.
    return std::ranges::any_of(Split(patterns, ','), [&](std::string_view pattern) {
        return patterns.empty() || Trim(pattern) == "*.*" || Matches(name, Trim(pattern));
    });
}

// The directories from the root down to this one; answers how many they are.
size_t AddChain(Items& entries, std::string_view directory)
{
    std::vector<std::string_view> chain = Split(directory, '\\');
    chain.pop_back();
    for (size_t depth = 0; depth < chain.size(); ++depth)
    {
        // Splitting took the root's backslash away, so it is put back: C: is sent as C:\.
        const std::string name = std::string(chain[depth]) + (depth == 0 ? "\\" : "");
        AddEntry(entries, name, depth, depth + 1 == chain.size() ? EntryKind::Current : EntryKind::Ancestor);
    }
    return chain.size();
}

// (directory or '', patterns or DIRECTORY)
void ListFiles(Call& call)
{
    const Host& host = call.session.host;
    const std::string directory = call.Text(0).empty() ? host.Directory() : host.FullPath(call.Text(0) + '\\');
    // A directory that cannot be listed is an error, while an empty one gives an answer without
    // plain entries.
    std::optional<std::vector<DirectoryEntry>> found = host.List(directory);
    if (!found)
        throw ServerError("The directory " + call.Text(0) + " cannot be found.");
    std::ranges::sort(*found, {}, [](const DirectoryEntry& entry) { return Upper(entry.name); });

    const std::string patterns = call.Text(1);
    // The word DIRECTORY asks for the tree: the chain down to the directory, then its
    // subdirectories one step deeper. With patterns only the files that match are sent, at depth
    // 0.
    const bool wantsTree = patterns == "DIRECTORY";
    Items entries;
    const size_t depth = wantsTree ? AddChain(entries, directory) : 0;
    for (const DirectoryEntry& entry : *found)
    {
        if (entry.isDirectory == wantsTree && (wantsTree || MatchesAny(entry.name, patterns)))
            AddEntry(entries, entry.name, depth, EntryKind::Plain);
    }
    call.Answer(Tag::Files, entries);
}

void ListDrives(Call& call)
{
    Items drives;
    // Two items for each drive: its first character, then its full text.
    for (const std::string& drive : call.session.host.Drives())
        drives.insert(drives.end(), {Item(drive.substr(0, 1)), Item(drive)});
    call.Answer(Tag::Drives, drives);
}

constexpr Program PROGRAMS[] = {
    {"VN_GETFILELIST", ListFiles, Failure::Tagged},
    {"VN_GETDRIVELIST", ListDrives, Failure::Tagged},
};
} // namespace

std::span<const Program> FilePrograms()
{
    return PROGRAMS;
}
} // namespace server
