// The data list as an object: its making, its end and its class methods.
#include "core/lists/data_list.h"
#include "core/lists/handle_list.h"
#include "core/object/class_table.h"
#include "core/object/object_filter.h"
#include "core/object/object_size.h"
#include "standins/vnvalue/vnvalue.h"

using namespace core;

namespace
{

// The copy is first expanded to full length with a fill value, then each item is replaced in
// place, which keeps positions equal to the source's. Objects are swapped for the counterparts
// that the copier supplies.
bool CopyValues(const DMRec* source, DMRec* copy, MemberCopier& copier)
{
    const LONG count = CountOf(source);
    // Several equal fill values are accepted even for a list without repeats, since the expansion
    // checks only against the copy's contents, which are still empty.
    if (Failed(BDM_DataListExpand(copy, 0, count, DM_DataFromNan(DM_NAN_FILL)) != 0, DMOP_DATA_LIST_EXPAND, 16512))
        return false;
    for (LONG n = 0; n < count; ++n)
    {
        DM_DATA value = ValuesOf(source)[n];
        if (DMRec* const object = ObjectIn(value))
        {
            const DMRec* const counterpart = copier.CounterpartIn(copy, object);
            if (Failed(!counterpart, DMOP_OBJ_COPY, 16513))
                return false;
            value = DM_DataFromHandle(counterpart->self);
        }
        // A source value equal to the fill is already in place, and ReplaceValue counts that as
        // success.
        if (Failed(!ReplaceValue(copy, n, value, true, true, RepeatsIn(source)), DMOP_DATA_LIST_REPLACE, 16514))
            return false;
    }
    // Reached only when every value has been placed; an earlier return leaves the copier
    // uncommitted.
    copier.Commit();
    return true;
}

class DMDataListObj : public DMObj
{
public:
    DMDataListObj() = default;

    // Bits outside DMOBJ_FLAG_MASK are dropped from the caller's flags. Some flags then force
    // others: a list not limited to one kind may hold children, and one that allows repeats is
    // positional. An owning list loses DMLIST_SELF even if the caller asked for it.
    DMDataListObj(DM_HANDLE owningHeap, WORD objFlags, WORD listFlags, DM_HANDLE parent) : DMObj(owningHeap)
    {
        Become(DMCLASS_DATALIST, objFlags, parent);
        info = (listFlags & DMOBJ_FLAG_MASK) | DMLIST_HANDLES;
        if (!HasInfo(DMLIST_ONE_KIND))
            info |= DMLIST_CHILDREN;
        if (HasInfo(DMLIST_REPEATS))
            info |= DMLIST_POSITIONAL;
        if (HasInfo(DMLIST_OWNING))
            info &= ~DMLIST_SELF;
    }

    ~DMDataListObj()
    {
        // The values go while the list is still enlisted and has its storage; users are dropped
        // and owned members destroyed with them.
        BDM_DataListDelete(this, 0, -1, TRUE, TRUE);
        dm::Delist(this);
    }

    // Answers null on failure, and a partly filled copy is then destroyed. The copy is created
    // with the source's capacity.
    static DMRec* WINAPI ObjCopy(const DMRec* source, DM_HANDLE heap, LONG index, WORD flags, WORD info,
                                 const DMRec* parent)
    {
        MemberCopier copier(source);
        if (!copier.CanCopyInto(heap, 16510))
            return nullptr;
        // The wanted record has to be free before the copy is created at that index.
        VacateRecord(heap, index);
        OwnedRecord copy(BDM_DataListCreate(heap, flags, info, CapacityOf(source), index, HandleOf(parent)));
        if (Failed(!copy, DMOP_DATA_LIST_CREATE, 16511) || !CopyValues(source, copy.get(), copier))
            return nullptr;
        return copy.release();
    }

    static BOOL WINAPI ObjIsCopyable(const DMRec* list, DM_HANDLE targetTask, WORD reportFlags)
    {
        return AreMembersCopyable(list, MembersOfDataList(list), targetTask, reportFlags, 16540);
    }

    // With query set, nothing changes and the answer only tells whether the list is locked.
    // Otherwise the first value that carries the source is removed and the number of errors added
    // is returned.
    static short WINAPI ObjDropSource(DMRec* list, DMRec* source, BOOL query)
    {
        if (query)
            return static_cast<short>(BDM_IsObjLocked(list));
        const ErrorCounter errors;
        // The source has dropped this user once already, so no second link is taken.
        const LONG position = BDM_DataListLookup(list, 0, -1, DM_DataFromHandle(source->self), TRUE);
        if (position != DM_NOT_FOUND)
            RemoveItems(list, position, 1);
        return errors.Added();
    }

    static LONG WINAPI ObjGetSrcCnt(DM_HANDLE list, int objClass)
    {
        return static_cast<LONG>(SourcesAmong(MembersOfDataList(BDM_HndGetPtr(list)), objClass).size());
    }

    // The sources are gathered before the answer list is made. If making it fails, FillAnswerList
    // receives null and returns 0.
    static DM_HANDLE WINAPI ObjGetSrcList(DM_HANDLE list, int objClass, DM_HANDLE heap)
    {
        const std::vector<DMRec*> sources = SourcesAmong(MembersOfDataList(BDM_HndGetPtr(list)), objClass);
        return FillAnswerList(CreateAnswerList(ClassOrAny(objClass), REFERENCE_LIST, heap, 16520), sources, 16531);
    }

    // With parts, the members are passed along as well, so that SizeOfList can take them into
    // account.
    static DWORD WINAPI ObjGetSize(const DMRec* list, BOOL withParts)
    {
        return withParts ? SizeOfList(list, MembersOfDataList(list)) : SizeOfPlainObject(list, FALSE);
    }
};

constexpr DMClassMethods DATA_LIST_METHODS = {
    .ObjDestroy = dm::DestroyAs<DMDataListObj>,
    .ObjCopy = DMDataListObj::ObjCopy,
    .ObjIsCopyable = DMDataListObj::ObjIsCopyable,
    .ObjDropSource = DMDataListObj::ObjDropSource,
    .ObjGetSrcCnt = DMDataListObj::ObjGetSrcCnt,
    .ObjGetSrcList = DMDataListObj::ObjGetSrcList,
    .ObjGetSize = DMDataListObj::ObjGetSize,
};

} // namespace

void core::RegisterDataListClass()
{
    BDM_ClassInit(DMCLASS_DATALIST, &DATA_LIST_METHODS);
}

DMRec* WINAPI BDM_IsDataList(DM_HANDLE handle)
{
    return dm::ObjectOfClass(handle, DMCLASS_DATALIST);
}

// A capacity below DEFAULT_CAPACITY is raised to it. The list is enlisted before its storage is
// made, and a failure in either step destroys it. On success the caller owns the record.
DMRec* WINAPI BDM_DataListCreate(DM_HANDLE heap, WORD objFlags, WORD listFlags, WORD capacity, LONG index,
                                 DM_HANDLE parent)
{
    OwnedRecord list(new (dm::SlotOf(heap), index) DMDataListObj(heap, objFlags, listFlags, parent));
    if (!list || !dm::Enlist(list.get(), report, 16500, 16501) ||
        PoolFailed(!EnsureSet(list.get(), sizeof(DM_DATA), std::max(capacity, DEFAULT_CAPACITY)), DMPOOL_NO_SET, 16502))
        return nullptr;
    return list.release();
}
