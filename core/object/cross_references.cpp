// Users and sources. An object knows who refers to it (its users), so that it can tell them when it goes.
#include <algorithm>

#include "core/checks.h"
#include "core/lists/handle_list.h"
#include "core/object/class_table.h"
#include "core/object/object_filter.h"

using namespace core;

namespace
{

// The span looks into the list itself, so it must not be kept while users are added or dropped.
std::span<RecRef> UserEntriesOf(const DMRec* object)
{
    return object->Users() ? EntriesOf(object->Users()) : std::span<RecRef>();
}

// An object that refers to itself is left out. Repeated entries are kept, so a user listed twice
// also counts twice in DM_ObjGetUserCount.
std::vector<DMRec*> OtherUsersOf(const DMRec* object, int objClass)
{
    const ObjectFilter filter{ClassOrAny(objClass)};
    std::vector<DMRec*> users;
    for (DMRec* const user : UserEntriesOf(object))
    {
        if (user != object && filter(user))
            users.push_back(user);
    }
    return users;
}

// The three checks report at consecutive locations.
bool RefuseQuery(const DMRec* object, int objClass, DMERR_LOCATION first)
{
    // Stops at the first refusal, so one call gives one report. With 501 as `first`, a private
    // object is reported at 501, a child at 502 and a bad class at 503.
    return RefusePrivate(object, first) || RefuseChild(object, first + 1) || RefuseBadClassFilter(objClass, first + 2);
}

} // namespace

BOOL WINAPI BDM_IsObjXrefable(const DMRec* object)
{
    if (!object || !object->IsLive() || object->Class() == DMCLASS_TASK || object->IsChild())
        return FALSE;
    // A private object qualifies only while it is locked.
    return !object->IsPrivate() || (object->classFlags & DMOBJ_LOCKED);
}

BOOL WINAPI BDM_AreUsersLocked(const DMRec* object)
{
    // If the question is refused the answer is TRUE, which keeps a caller from going ahead as if
    // nothing were locked.
    if (RefuseChild(object, 15000) || RefusePrivate(object, 15001))
        return TRUE;
    return std::ranges::any_of(UserEntriesOf(object), [](const DMRec* user) { return BDM_IsObjLocked(user); });
}

// Tells each user on the list that the source is going. What the users answer is ignored; the
// result is the number of errors added meanwhile.
short WINAPI BDM_ObjDerefAll(DM_HANDLE object, DM_HANDLE usersList)
{
    const ErrorCounter errors;
    DMRec* const source = BDM_HndGetPtr(object);
    DMRec* const users = BDM_HndGetPtr(usersList);
    // A user may destroy itself, and others with it, so the list is read afresh each time.
    while (BDM_HandleListGetCount(users) > 0)
    {
        DMRec* const user = BDM_HandleListGetNth(users, 0);
        // Removed before the user is told, so each round shortens the list and the loop ends even
        // if the user does nothing.
        BDM_HandleListDelete(users, 0, 1, FALSE, FALSE);
        BDM_ObjDropSource(user, source, FALSE);
    }
    return errors.Added();
}

LONG WINAPI DM_ObjGetUserCount(DM_HANDLE object, int objClass)
{
    const DMRec* const record = RequireObjectButTask(object, 500);
    // -1 sets a refusal apart from an object that has no users.
    if (!record || RefuseQuery(record, objClass, 501))
        return -1;
    return static_cast<LONG>(OtherUsersOf(record, objClass).size());
}

DM_HANDLE WINAPI DM_ObjGetUserList(DM_HANDLE object, int objClass, DM_HANDLE heap)
{
    const DMRec* const record = RequireObjectButTask(object, 800);
    // The heap is looked at only once the object and class have passed, so a bad object gives no
    // second report about the heap.
    const DM_HANDLE target = !record || RefuseQuery(record, objClass, 801) ? 0 : RequireHeap(heap, 804);
    if (!target)
        return 0;
    const std::vector<DMRec*> users = OtherUsersOf(record, objClass);
    return FillAnswerList(CreateAnswerList(ClassOrAny(objClass), REFERENCE_LIST, target, 805), users, 806);
}

LONG WINAPI DM_ObjGetSourceCount(DM_HANDLE object, int objClass)
{
    const DMRec* const record = RequireObject(object, 14000);
    if (!record || RefuseQuery(record, objClass, 14001))
        return -1;
    // Sources are not kept in a common place, as users are, so only the class can count them. The
    // base class answers 0.
    return MethodOf(record->Class(), &DMClassMethods::ObjGetSrcCnt)(object, objClass);
}

DM_HANDLE WINAPI DM_ObjGetSourceList(DM_HANDLE object, int objClass, DM_HANDLE heap)
{
    const DMRec* const record = RequireObject(object, 1200);
    const DM_HANDLE target = !record || RefuseQuery(record, objClass, 1201) ? 0 : RequireHeap(heap, 1204);
    // 0 means a refusal or a failure; an object of a class without sources gets an empty list.
    return target ? MethodOf(record->Class(), &DMClassMethods::ObjGetSrcList)(object, objClass, target) : 0;
}
