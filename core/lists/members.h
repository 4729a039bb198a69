// The rules that handle lists and data lists share for the objects they hold, their members.
// A list owns the members that are its children. Of the others its root, the first ancestor that is no child, is a
// user, once for each entry.
#pragma once

#include <span>
#include <vector>

#include "core/checks.h"

namespace core
{

using Members = std::span<const DM_HANDLE>;

// Searching for an equal entry makes filling a list quadratic, so it is left out where there can be none.
enum class Repeats
{
    Possible,
    RuledOut,
};

inline Repeats RepeatsIn(const DMRec* source)
{
    return source->HasInfo(DMLIST_REPEATS) ? Repeats::Possible : Repeats::RuledOut;
}

// A list is mostly filled with objects just made, which need not be searched for. For that, whoever writes an entry
// notes its member. The member is null for an entry that holds no object.
void NoteMember(const DMRec* list, const DMRec* member);
bool MayHold(const DMRec* list, const DMRec* member);

inline bool MustSearchForRepeat(const DMRec* list, const DMRec* member, Repeats repeats)
{
    return repeats == Repeats::Possible && !list->HasInfo(DMLIST_REPEATS) && MayHold(list, member);
}

inline bool IsChild(const DMRec* object)
{
    return object && object->IsChild();
}

inline bool IsLockedChild(const DMRec* object)
{
    return IsChild(object) && BDM_IsObjLocked(object);
}

bool HasLockedChild(Members members);

// A child may only go into its parent, or into a list that is another child of its parent.
bool RefuseForeignChild(const DMRec* list, const DMRec* member, DMERR_LOCATION location);

// Three checks, at consecutive locations: the list itself, the list itself as a child, and its parent.
bool RefuseSelfOrParent(const DMRec* list, const DMRec* member, DMERR_LOCATION first);

// False when the link could not be made. The member may be null.
bool AddRootAsUser(DMRec* list, DMRec* member);

// For a member whose entry has been overwritten.
void ReleaseReplacedMember(DMRec* list, DMRec* member, bool dropUser, bool destroyChild);

// Deletes entries and releases their members; answers the error count.
using MembersOfRange = std::vector<DM_HANDLE> (*)(const DMRec* list, LONG start, LONG count);
short DeleteRange(DMRec* list, LONG start, LONG count, bool dropUsers, bool destroyOwned, MembersOfRange membersOf);

// The public members of a class.
std::vector<DMRec*> SourcesAmong(Members members, int objClass);

DWORD SizeOfList(const DMRec* list, Members members);

bool IsOtherTask(const DMRec* list, DM_HANDLE targetTask);

// Reports at `location` with `reportFlags`, unless those are 0.
bool AreMembersCopyable(const DMRec* list, Members members, DM_HANDLE targetTask, WORD reportFlags,
                        DMERR_LOCATION location);

// A child's copy as a child of `list`, for an extract.
OwnedRecord CopyChildInto(const DMRec* list, const DMRec* child);

// Marks a list as being worked on, so that a walk over lists that hold each other can notice that it has come round.
class Visit : Pinned
{
public:
    Visit(std::vector<const DMRec*>& path, const DMRec* list);
    ~Visit() { m_path.pop_back(); }
    bool IsRepeat() const { return m_isRepeat; }

private:
    std::vector<const DMRec*>& m_path;
    bool m_isRepeat;
};

// Finds or makes what stands for each member in the copy of a list. Until Commit, it answers for what it has made.
class MemberCopier : Pinned
{
public:
    explicit MemberCopier(const DMRec* source);
    ~MemberCopier();

    // False, with a report at `location`, when the source cannot be copied into that heap.
    bool CanCopyInto(DM_HANDLE heap, DMERR_LOCATION location) const;

    // Null when the member had to be copied and could not be.
    DMRec* CounterpartIn(DMRec* copy, DMRec* member);

    void Commit() { m_made.clear(); }

private:
    const DMRec* m_source;
    Visit m_visit;
    std::vector<DM_HANDLE> m_made;
};

} // namespace core
