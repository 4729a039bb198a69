// The handle list as an object: its making, its end and its class methods.
#include "core/lists/handle_list.h"
#include "core/object/class_table.h"
#include "core/object/object_filter.h"
#include "core/object/object_size.h"

using namespace core;

namespace
{

bool IsOwning(WORD listFlags)
{
    return (listFlags & DMLIST_OWNING) == DMLIST_OWNING;
}

// Drops the flags that contradict the others.
WORD InfoFor(int elementClass, WORD listFlags)
{
    listFlags &= DMOBJ_FLAG_MASK;
    if (elementClass != DMCLASS_BASE && elementClass != DMCLASS_HANDLELIST)
        listFlags &= ~DMLIST_SELF;
    if (IsOwning(listFlags) || (listFlags & DMLIST_SELF))
        listFlags &= ~DMLIST_REPEATS;
    return static_cast<WORD>(listFlags | elementClass);
}

// Deletes the source's first entry. The source has dropped this user once already, so no second link is taken.
bool DeleteSource(DMRec* list, const DMRec* source)
{
    const LONG position = BDM_HandleListLookup(list, 0, -1, source, TRUE);
    if (position != DM_NOT_FOUND)
        RemoveItems(list, position, 1);
    return position != DM_NOT_FOUND;
}

bool CopyEntries(const DMRec* source, DMRec* copy, LONG count, MemberCopier& copier)
{
    if (Failed(!InsertEmptyEntries(copy, 0, count), DMOP_HANDLE_LIST_INSERT, 16212))
        return false;
    for (LONG n = 0; n < count; ++n)
    {
        DMRec* const entry = BDM_HandleListGetNth(source, n);
        if (!entry)
            continue;
        DMRec* const element = copier.CounterpartIn(copy, entry);
        if (Failed(!element, DMOP_OBJ_COPY, 16213) ||
            Failed(!ReplaceEntry(copy, n, element, true, true, RepeatsIn(source)), DMOP_HANDLE_LIST_REPLACE, 16214))
            return false;
    }
    copier.Commit();
    return true;
}

class DMHandleListObj : public DMObj
{
public:
    DMHandleListObj() = default;

    DMHandleListObj(DM_HANDLE owningHeap, WORD objFlags, WORD listInfo, DM_HANDLE parent) : DMObj(owningHeap)
    {
        Become(DMCLASS_HANDLELIST, objFlags, parent);
        info = listInfo;
        if (!HasInfo(DMLIST_ONE_KIND))
            info |= DMLIST_CHILDREN;
        if (IsOwning(info))
            info &= ~DMLIST_SELF;
    }

    ~DMHandleListObj()
    {
        BDM_HandleListDelete(this, 0, -1, TRUE, TRUE);
        dm::Delist(this);
    }

    static OwnedRecord Create(DM_HANDLE heap, LONG index, WORD objFlags, WORD info, DM_HANDLE parent)
    {
        OwnedRecord list(new (dm::SlotOf(heap), index) DMHandleListObj(heap, objFlags, info, parent));
        return list && dm::Enlist(list.get(), report, 16200, 16201) ? std::move(list) : nullptr;
    }

    static DMRec* WINAPI ObjCopy(const DMRec* source, DM_HANDLE heap, LONG index, WORD flags, WORD info,
                                 const DMRec* parent)
    {
        MemberCopier copier(source);
        if (!copier.CanCopyInto(heap, 16210))
            return nullptr;
        VacateRecord(heap, index);
        const LONG count = CountOf(source);
        OwnedRecord copy = Create(heap, index, flags, info, HandleOf(parent));
        if (Failed(!copy, DMOP_HANDLE_LIST_CREATE, 16211) || !CopyEntries(source, copy.get(), count, copier))
            return nullptr;
        return copy.release();
    }

    static BOOL WINAPI ObjIsCopyable(const DMRec* list, DM_HANDLE targetTask, WORD reportFlags)
    {
        return !IsOtherTask(list, targetTask) ||
               AreMembersCopyable(list, MembersOfHandleList(list), targetTask, reportFlags, 16240);
    }

    static short WINAPI ObjDropSource(DMRec* list, DMRec* source, BOOL query)
    {
        if (query)
            return static_cast<short>(BDM_IsObjLocked(list));
        const ErrorCounter errors;
        if (DeleteSource(list, source))
            return 0;
        // The list is also the user of what its child lists hold.
        for (DMRec* const entry : EntriesOf(list))
        {
            if (entry && entry->IsChild() && entry->Class() == DMCLASS_HANDLELIST && DeleteSource(entry, source))
                break;
        }
        return errors.Added();
    }

    static LONG WINAPI ObjGetSrcCnt(DM_HANDLE list, int objClass)
    {
        return static_cast<LONG>(SourcesAmong(MembersOfHandleList(BDM_HndGetPtr(list)), objClass).size());
    }

    static DM_HANDLE WINAPI ObjGetSrcList(DM_HANDLE list, int objClass, DM_HANDLE heap)
    {
        const std::vector<DMRec*> sources = SourcesAmong(MembersOfHandleList(BDM_HndGetPtr(list)), objClass);
        return FillAnswerList(CreateAnswerList(ClassOrAny(objClass), REFERENCE_LIST, heap, 16220), sources, 16221);
    }

    static DWORD WINAPI ObjGetSize(const DMRec* list, BOOL withParts)
    {
        return withParts ? SizeOfList(list, MembersOfHandleList(list)) : SizeOfPlainObject(list, FALSE);
    }
};

constexpr DMClassMethods HANDLE_LIST_METHODS = {
    .ObjDestroy = dm::DestroyAs<DMHandleListObj>,
    .ObjCopy = DMHandleListObj::ObjCopy,
    .ObjIsCopyable = DMHandleListObj::ObjIsCopyable,
    .ObjDropSource = DMHandleListObj::ObjDropSource,
    .ObjGetSrcCnt = DMHandleListObj::ObjGetSrcCnt,
    .ObjGetSrcList = DMHandleListObj::ObjGetSrcList,
    .ObjGetSize = DMHandleListObj::ObjGetSize,
};

} // namespace

void core::RegisterHandleListClass()
{
    BDM_ClassInit(DMCLASS_HANDLELIST, &HANDLE_LIST_METHODS);
}

DMRec* WINAPI BDM_IsHandleList(DM_HANDLE handle)
{
    return dm::ObjectOfClass(handle, DMCLASS_HANDLELIST);
}

DMRec* WINAPI BDM_HandleListCreate(int elementClass, WORD listFlags, WORD objFlags, DM_HANDLE heap, DM_HANDLE parent,
                                   LONG index)
{
    return DMHandleListObj::Create(heap, index, objFlags, InfoFor(elementClass, listFlags), parent).release();
}
