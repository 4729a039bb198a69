// Counts, lists and sizes of a task's objects by class.
#include <algorithm>

#include "core/checks.h"
#include "core/lists/handle_list.h"
#include "core/names/names.h"
#include "core/object/object_filter.h"
#include "core/records/record_table.h"

using namespace core;

namespace
{

// A child or private object has at least one of these bits; a public one has neither.
constexpr WORD NOT_PUBLIC = DMOBJ_CHILD | DMOBJ_PRIVATE;
constexpr DWORD UNKNOWN_SIZE = static_cast<DWORD>(-1);

// Starts at slot 1, so slot 0 is not counted as a task.
LONG CountTasks()
{
    LONG count = 0;
    for (int slot = 1; slot < DM_SLOT_COUNT; ++slot)
        count += BDM_IsNTaskValid(slot) ? 1 : 0;
    return count;
}

// Of a class's object list or of one of its directories; either may be missing.
LONG CountIn(const DMRec* container, int kind)
{
    if (!container)
        return 0;
    return kind == DMSL_OBJLIST ? BDM_HandleListGetCount(container) : BDM_DirGetCount(container);
}

DMRec* NthObjectIn(const DMRec* container, int kind, LONG n)
{
    // A directory holds name records, not the objects themselves, so each entry is led back to its
    // owner.
    return kind == DMSL_OBJLIST ? BDM_HandleListGetNth(container, n) : OwnerOfName(BDM_DirGetNth(container, n), kind);
}

// The defaults take the whole container. CutCount fits the count to what is there, and a missing
// container counts as empty.
std::vector<DMRec*> ObjectsIn(const DMRec* container, int kind, LONG start = 0, LONG count = -1)
{
    std::vector<DMRec*> objects(CutCount(start, count, CountIn(container, kind)));
    for (DMRec*& object : objects)
        object = NthObjectIn(container, kind, start++);
    return objects;
}

// Picks the cheapest way that still gives the right answer: stored counts if no flags are asked
// about, the two public containers if only public objects can match, else a scan of the task's
// records.
LONG CountOfClass(int slot, const ObjectFilter& filter)
{
    // The mask must cover both bits and the value must have neither. A mask with only
    // DMOBJ_PRIVATE would let children match too, and so needs the scan.
    const bool onlyPublic = (filter.flagMask & NOT_PUBLIC) == NOT_PUBLIC && (filter.flagValue & NOT_PUBLIC) == 0;
    if (filter.flagMask != 0 && !onlyPublic)
        return std::ranges::count_if(RecordsOfTask(slot), [&](const DMRec& record) { return filter(&record); });

    // The class's counter is left out for public objects. The two containers are added up, so an
    // object found in both would count twice.
    LONG count = onlyPublic ? 0 : BDM_GetCount(slot, filter.objClass);
    for (const DM_SLTYPE kind : {DMSL_OBJLIST, DMSL_SHORT})
    {
        const DMRec* const container = BDM_ClassGetDir(slot, filter.objClass, kind);
        // The filter still has to run here, as the mask may ask about more than the two bits, such
        // as DMOBJ_DIRTY.
        count += onlyPublic ? std::ranges::count_if(ObjectsIn(container, kind), filter) : CountIn(container, kind);
    }
    return count;
}

} // namespace

LONG WINAPI DM_ClassGetCount(DM_HANDLE task, int objClass, WORD flagValue, WORD flagMask)
{
    if (!RequireTask(task, 6500) || RefuseBadClassFilter(objClass, 6501))
        return -1;
    if (objClass == DMCLASS_TASK)
        return CountTasks();

    ObjectFilter filter = ObjectFilter::ByFlags(objClass, flagValue, flagMask, DMOBJ_FLAG_MASK);
    if (objClass != DMCLASS_BASE)
        return CountOfClass(dm::SlotOf(task), filter);

    // The task's own record is tested while the filter still accepts all classes; the loop then
    // narrows it to one class at a time, starting above the task's.
    LONG count = filter(BDM_HndGetPtr(task)) ? 1 : 0;
    for (filter.objClass = DMCLASS_HEAP; filter.objClass < DM_CLASS_COUNT; ++filter.objClass)
        count += CountOfClass(dm::SlotOf(task), filter);
    return count;
}

DM_HANDLE WINAPI DM_ClassGetDir(int objClass, LONG start, LONG count, int kind, DM_HANDLE heap)
{
    const DM_HANDLE target = RequireHeap(heap, 12100);
    if (!target || RefuseZeroCount(count, 12101) || RefuseBadClassFilter(objClass, 12102))
        return 0;
    objClass = ClassOrAny(objClass);
    kind = KindOrObjectList(kind);
    // There is no object list for all classes together, so that combination gives null here and is
    // refused. Any class with a name directory works.
    const DMRec* const source =
        Require(BDM_ClassGetDir(dm::SlotOf(target), objClass, kind), DMMSG_BAD_NAME_KIND, 12103);
    if (!source || RefuseNegativeStart(start, 12104))
        return 0;

    // Read first: the answer is itself a handle list and joins that class's object list.
    const std::vector<DMRec*> objects = ObjectsIn(source, kind, start, count);
    // Objects from a name directory come in its order, which the positional flag marks as
    // meaningful; the object list gets no such flag.
    const bool sorted = kind != DMSL_OBJLIST;
    const WORD listFlags = DMLIST_ONE_KIND | (sorted ? DMLIST_POSITIONAL : 0);
    return FillAnswerList(CreateAnswerList(objClass, listFlags, target, 12105), objects, sorted ? 12107 : 12106);
}

DM_HANDLE WINAPI DM_ClassGetNth(DM_HANDLE task, int objClass, int kind, LONG n)
{
    if (!RequireTask(task, 12700) || RefuseBadClassFilter(objClass, 12701))
        return 0;
    kind = KindOrObjectList(kind);
    const DMRec* const source = Require(BDM_ClassGetDir(dm::SlotOf(task), objClass, kind), DMMSG_NO_DIRECTORY, 12702);
    // The position is checked against the same container it is read from, since the object list
    // and a directory may differ in length.
    if (!source || RefuseOutside(n, CountIn(source, kind), kind == DMSL_OBJLIST ? 12703 : 12704))
        return 0;
    return HandleOf(NthObjectIn(source, kind, n));
}

DM_HANDLE WINAPI DM_ClassGetObjList(int objClass, WORD flagValue, WORD flagMask, WORD infoValue, WORD infoMask,
                                    DM_HANDLE heap)
{
    const DM_HANDLE target = RefuseBadClass(objClass, 11400) ? 0 : RequireHeap(heap, 11401);
    if (!target)
        return 0;
    // The child flag is taken out of the mask because the loop below leaves children out anyway;
    // asking for it has no effect.
    const ObjectFilter filter = ObjectFilter::ByFlags(objClass, flagValue, flagMask, DMOBJ_FLAG_MASK & ~DMOBJ_CHILD)
                                    .WithInfo(infoValue, infoMask);

    OwnedRecord answer = CreateAnswerList(filter.objClass, QUERY_LIST, target, 11402);
    std::vector<DMRec*> objects;
    // The first record is skipped, as it is the task's own.
    for (DMRec& record : RecordsOfTask(dm::SlotOf(target)).subspan(1))
    {
        if (!record.IsChild() && filter(&record))
            objects.push_back(&record);
    }
    return FillAnswerList(std::move(answer), objects, 11403);
}

// Adds up the matching objects, and answers -1 as soon as one size is unknown, so a partial sum is
// never given.
LONG WINAPI DM_ClassGetObjSize(DM_HANDLE task, int objClass, WORD flagValue, WORD flagMask, WORD infoValue,
                               WORD infoMask)
{
    if (!RequireTask(task, 11300) || RefuseBadClass(objClass, 11301))
        return -1;
    const ObjectFilter filter =
        ObjectFilter::ByFlags(objClass, flagValue, flagMask, DMOBJ_FLAG_MASK).WithInfo(infoValue, infoMask);

    DWORD total = 0;
    for (const DMRec& record : RecordsOfTask(dm::SlotOf(task)))
    {
        // Taken without parts: a users list, for one, is an object with a record of its own, and
        // could otherwise be counted twice.
        const DWORD size = filter(&record) ? BDM_ObjGetSize(&record, FALSE) : 0;
        if (Failed(size == UNKNOWN_SIZE, DMOP_HANDLE_LIST_INSERT, 11302))
            return -1;
        total += size;
    }
    return static_cast<LONG>(total);
}
