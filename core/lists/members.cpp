#include "core/lists/members.h"

#include <algorithm>

#include "core/lists/record_set.h"
#include "core/object/object_filter.h"
#include "core/object/object_size.h"
#include "core/records/record_table.h"

namespace core
{
namespace
{

std::vector<const DMRec*> listsBeingMeasured;
std::vector<const DMRec*> listsBeingExamined;
std::vector<const DMRec*> listsBeingCopied;

DMRec* RootOf(DMRec* list)
{
    while (list->IsChild())
        list = list->link;
    return list;
}

void DropRootAsUser(DMRec* list, DMRec* member)
{
    if (BDM_IsObjXrefable(member))
        BDM_ObjDropUser(member, RootOf(list));
}

bool Owns(const DMRec* list, const DMRec* member)
{
    const bool ownsAll = list->HasInfo(DMLIST_OWNING) && !(list->classFlags & DMOBJ_LOCKED);
    return member != list && (ownsAll || member->Parent() == list);
}

// The member through which a list refers to itself: in a copy it becomes the copy, or the copy's parent.
const DMRec* AnchorOf(const DMRec* list)
{
    if (!list->HasInfo(DMLIST_SELF))
        return nullptr;
    return list->IsChild() ? list->Parent() : list;
}

} // namespace

// Private lists are left out, because every public object is on two of them from the start.
void NoteMember(const DMRec* list, const DMRec* member)
{
    if (member && !list->IsPrivate())
        SetEverListed(member, true);
}

bool MayHold(const DMRec* list, const DMRec* member)
{
    return !member || list->IsPrivate() || WasEverListed(member);
}

bool HasLockedChild(Members members)
{
    return std::ranges::any_of(members, [](DM_HANDLE member) { return IsLockedChild(BDM_IsObj(member)); });
}

bool RefuseForeignChild(const DMRec* list, const DMRec* member, DMERR_LOCATION location)
{
    const bool foreign = IsChild(member) && member->Parent() != list && member->Parent() != list->Parent();
    return Refuse(foreign, DMMSG_OTHER_OWNER, location);
}

bool RefuseSelfOrParent(const DMRec* list, const DMRec* member, DMERR_LOCATION first)
{
    const bool forbidden = !list->HasInfo(DMLIST_SELF);
    if (member == list)
        return Refuse(forbidden, DMMSG_SELF_NOT_ALLOWED, first) || RefuseChild(list, first + 1);
    const bool isParent = member && !list->IsPrivate() && member == list->Parent();
    return Refuse(isParent && forbidden, DMMSG_SELF_NOT_ALLOWED, first + 2);
}

bool AddRootAsUser(DMRec* list, DMRec* member)
{
    if (!BDM_IsObjXrefable(member))
        return true;
    DMRec* const root = RootOf(list);
    return !BDM_IsObjXrefable(root) || BDM_ObjAddUser(member, root) == 0;
}

void ReleaseReplacedMember(DMRec* list, DMRec* member, bool dropUser, bool destroyChild)
{
    if (destroyChild && IsChild(member))
        BDM_ObjDestroy(member);
    else if (dropUser && member && BDM_IsObjXrefable(RootOf(list)))
        DropRootAsUser(list, member);
}

short DeleteRange(DMRec* list, LONG start, LONG count, bool dropUsers, bool destroyOwned, MembersOfRange membersOf)
{
    count = CutCount(start, count, CountOf(list));
    if (count == 0)
        return 0;
    // The entries go first: a dying member may look at the list.
    const auto members = dropUsers || destroyOwned ? membersOf(list, start, count) : std::vector<DM_HANDLE>();
    RemoveItems(list, start, count);

    const ErrorCounter errors;
    for (const DM_HANDLE handle : members)
    {
        DMRec* const member = BDM_IsObj(handle);
        if (destroyOwned && member && Owns(list, member))
            BDM_ObjDestroy(member);
        else if (dropUsers)
            DropRootAsUser(list, member);
    }
    return errors.Added();
}

std::vector<DMRec*> SourcesAmong(Members members, int objClass)
{
    const ObjectFilter filter{ClassOrAny(objClass)};
    std::vector<DMRec*> sources;
    for (const DM_HANDLE handle : members)
    {
        DMRec* const member = BDM_HndGetPtr(handle);
        if (filter(member) && member->IsPublic())
            sources.push_back(member);
    }
    return sources;
}

DWORD SizeOfList(const DMRec* list, Members members)
{
    const Visit visit(listsBeingMeasured, list);
    if (visit.IsRepeat())
        return 0;
    // A list that is a part of some other object holds that object's children.
    const DMRec* const owner = BDM_IsObjXrefable(list) ? list : list->Parent();
    DWORD size = SizeOfPlainObject(list, TRUE);
    for (const DM_HANDLE handle : members)
    {
        const DMRec* const member = BDM_IsObj(handle);
        if (IsChild(member) && member->Parent() == owner)
            size += BDM_ObjGetSize(member, TRUE);
    }
    return size;
}

bool IsOtherTask(const DMRec* list, DM_HANDLE targetTask)
{
    return targetTask != 0 && dm::TaskOf(targetTask) != list->Task();
}

bool AreMembersCopyable(const DMRec* list, Members members, DM_HANDLE targetTask, WORD reportFlags,
                        DMERR_LOCATION location)
{
    // Within a task a copy merely refers to the lists of a circle; into another it would go round for ever.
    const bool otherTask = IsOtherTask(list, targetTask);
    const Visit visit(listsBeingExamined, list);
    if (visit.IsRepeat())
        return !otherTask;

    const bool copyable = std::ranges::all_of(members, [&](DM_HANDLE handle) {
        const DMRec* const member = BDM_IsObj(handle);
        if (!member)
            return false;
        return member == list || (otherTask && member == AnchorOf(list)) || BDM_IsObjCopyable(member, targetTask, 0);
    });
    if (!copyable && reportFlags != 0)
        report.Push(DMERR_CORE, DMMSG_NOT_COPYABLE, location, DMSEV_REFUSED, reportFlags);
    return copyable;
}

OwnedRecord CopyChildInto(const DMRec* list, const DMRec* child)
{
    return OwnedRecord(BDM_ObjCopy(child, list->heap, TRUE, 0, child->Flags(), child->info, list));
}

Visit::Visit(std::vector<const DMRec*>& path, const DMRec* list)
    : m_path(path), m_isRepeat(std::ranges::find(path, list) != path.end())
{
    path.push_back(list);
}

MemberCopier::MemberCopier(const DMRec* source) : m_source(source), m_visit(listsBeingCopied, source) {}

// The children among them may have gone with the copy by now.
MemberCopier::~MemberCopier()
{
    for (const DM_HANDLE made : m_made)
        BDM_ObjDestroy(BDM_IsObj(made));
}

bool MemberCopier::CanCopyInto(DM_HANDLE heap, DMERR_LOCATION location) const
{
    const bool copyable = !m_visit.IsRepeat() && BDM_IsObjCopyable(m_source, dm::TaskOf(heap), DMERRF_ERROR);
    if (!copyable)
        report.Refused(DMMSG_NOT_COPYABLE, location);
    return copyable;
}

DMRec* MemberCopier::CounterpartIn(DMRec* copy, DMRec* member)
{
    if (member == AnchorOf(m_source))
        return copy->IsChild() ? copy->Parent() : copy;
    if (!member->IsChild() && copy->Task() == m_source->Task())
        return member;
    DMRec* const made =
        BDM_ObjCopy(member, copy->heap, TRUE, 0, member->Flags(), member->info, member->IsChild() ? copy : nullptr);
    m_made.push_back(HandleOf(made));
    return made;
}

} // namespace core
