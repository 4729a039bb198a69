// The argument checks that the public entries share. Each pushes its report at the caller's location.
// A Require function answers what was asked for, or null; a Refuse function answers true when it refused.
#pragma once

#include "include/vncore_sibling.h"

namespace core
{

using dm::ErrorCounter;
using dm::HandleOf;
using dm::OwnedBlock;
using dm::OwnedRecord;

inline constexpr dm::Reporter report{DMMODULE_CORE};

// The error count of a call whose arguments were refused.
constexpr short REFUSED = 1;

inline bool Refuse(bool wrong, DM_MESSAGE message, DMERR_LOCATION location)
{
    if (wrong)
        report.Argument(message, location);
    return wrong;
}

// Names the operation in a report when it has failed.
inline bool Failed(bool failed, DM_OPERATION operation, DMERR_LOCATION location)
{
    if (failed)
        report.Internal(operation, location);
    return failed;
}

inline bool PoolFailed(bool failed, DM_POOL_MESSAGE message, DMERR_LOCATION location)
{
    if (failed)
        report.Pool(message, location);
    return failed;
}

inline DMRec* Require(DMRec* found, DM_MESSAGE message, DMERR_LOCATION location)
{
    Refuse(found == nullptr, message, location);
    return found;
}

inline DMRec* RequireObject(DM_HANDLE handle, DMERR_LOCATION location)
{
    return Require(BDM_IsObj(handle), DMMSG_NOT_OBJECT, location);
}

inline DMRec* RequireObjectButTask(DM_HANDLE handle, DMERR_LOCATION location)
{
    return Require(DM_IsTask(handle) ? nullptr : BDM_IsObj(handle), DMMSG_NOT_OBJECT, location);
}

inline DMRec* RequireHandleList(DM_HANDLE handle, DMERR_LOCATION location)
{
    return Require(BDM_IsHandleList(handle), DMMSG_NOT_HANDLE_LIST, location);
}

inline TASK_REC_struct* RequireTask(DM_HANDLE handle, DMERR_LOCATION location)
{
    return Refuse(!DM_IsTask(handle), DMMSG_NOT_TASK, location) ? nullptr : BDM_TaskGetTaskTable(handle);
}

// The heap behind a task, heap or view.
inline DM_HANDLE RequireHeap(DM_HANDLE handle, DMERR_LOCATION location, DM_MESSAGE message = DMMSG_NO_HEAP)
{
    const DM_HANDLE heap = BDM_ObjDecodeHeap(handle);
    Refuse(heap == 0, message, location);
    return heap;
}

inline bool RefusePrivate(const DMRec* object, DMERR_LOCATION location)
{
    return Refuse(object->IsPrivate(), DMMSG_PRIVATE, location);
}

inline bool RefuseChild(const DMRec* object, DMERR_LOCATION location)
{
    return Refuse(object->IsChild(), DMMSG_CHILD, location);
}

inline bool RefuseLocked(const DMRec* object, DMERR_LOCATION location)
{
    return Refuse(BDM_IsObjLocked(object), DMMSG_LOCKED, location);
}

inline bool RefuseLockedUser(const DMRec* object, DMERR_LOCATION location)
{
    return Refuse(BDM_AreUsersLocked(object), DMMSG_USER_LOCKED, location);
}

inline bool RefuseBadClass(int objClass, DMERR_LOCATION location)
{
    return Refuse(!DM_IsClassValid(objClass), DMMSG_BAD_CLASS, location);
}

// A class filter may also be 0, for any class.
inline bool RefuseBadClassFilter(int objClass, DMERR_LOCATION location)
{
    return objClass != DMCLASS_BASE && RefuseBadClass(objClass, location);
}

inline bool RefuseNegativeStart(LONG start, DMERR_LOCATION location)
{
    return Refuse(start < 0, DMMSG_BAD_POSITION, location);
}

inline bool RefuseZeroCount(LONG count, DMERR_LOCATION location)
{
    return Refuse(count == 0, DMMSG_BAD_COUNT, location);
}

// An insertion position may be -1 or past the end.
inline bool RefuseBadPosition(LONG position, DMERR_LOCATION location)
{
    return Refuse(position < -1, DMMSG_BAD_POSITION, location);
}

inline bool RefuseOutside(LONG n, LONG total, DMERR_LOCATION location)
{
    return Refuse(n < 0 || n >= total, DMMSG_BAD_POSITION, location);
}

// Runs the work of an acting entry and answers its error count.
template <class Work>
short CountErrors(Work&& work)
{
    const ErrorCounter errors;
    work();
    return errors.Added();
}

} // namespace core
