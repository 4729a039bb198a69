// What the model and the grid library share: objects of the data manager whose state is an ordinary C++ value,
// kept beside the record. A library destroys a task's objects when the task goes, since the data manager does not.
#pragma once

#include <map>
#include <vector>

#include "include/vncore_sibling.h"

template <typename State>
class ObjectStore
{
public:
    constexpr ObjectStore(int objClass, dm::Reporter report) : m_class(objClass), m_report(report) {}

    // A public object, or a child of `parent`, in the first of a run of records. Null on failure.
    DMRec* Create(DM_HANDLE heap, State state, DM_HANDLE parent = 0, LONG records = 1)
    {
        Object* const object = heap != 0 ? new (dm::SlotOf(heap), -records) Object(heap, m_class, parent) : nullptr;
        if (!object)
            return nullptr;
        m_states.emplace(object->self, std::move(state));
        dm::OwnedRecord owner(object);
        return dm::Enlist(object, m_report, 100, 101) ? owner.release() : nullptr;
    }

    State* Find(DM_HANDLE handle)
    {
        const auto found = m_states.find(handle);
        return found != m_states.end() ? &found->second : nullptr;
    }

    // The last thing that a class's ObjDestroy does.
    short Free(DMRec* object)
    {
        m_states.erase(object->self);
        return dm::DestroyAs<Object>(object);
    }

    std::vector<DM_HANDLE> HandlesOf(DM_HANDLE task) const
    {
        std::vector<DM_HANDLE> handles;
        for (auto entry = m_states.lower_bound(task); entry != m_states.end() && dm::TaskOf(entry->first) == task;
             ++entry)
            handles.push_back(entry->first);
        return handles;
    }

    void DestroyAllOf(DM_HANDLE task)
    {
        for (const DM_HANDLE handle : HandlesOf(task))
        {
            if (Find(handle))
                BDM_ObjDestroy(BDM_HndGetPtr(handle));
        }
    }

private:
    class Object : public DMObj
    {
    public:
        Object(DM_HANDLE owningHeap, int objClass, DM_HANDLE parent) : DMObj(owningHeap)
        {
            Become(objClass, 0, parent);
        }
        ~Object() { dm::Delist(this); }
    };

    int m_class;
    dm::Reporter m_report;
    std::map<DM_HANDLE, State> m_states;
};

inline BOOL WINAPI IsCopyableWithinTask(const DMRec* object, DM_HANDLE targetTask, WORD)
{
    return targetTask == 0 || targetTask == object->Task();
}

// A new list that refers to the objects and does not own them. Null on failure.
inline dm::OwnedRecord MakeHandleList(int objClass, const std::vector<DMRec*>& objects, DM_HANDLE heap)
{
    dm::OwnedRecord list(
        BDM_HandleListCreate(objClass, DMLIST_POSITIONAL | DMLIST_REPEATS | DMLIST_ONE_KIND, 0, heap, 0, 0));
    for (DMRec* const object : objects)
    {
        if (!list || BDM_HandleListInsert(list.get(), -1, object, TRUE) != 0)
            return nullptr;
    }
    return list;
}

// The entries of a handle list, or the object itself.
inline std::vector<DM_HANDLE> OneOrMany(DM_HANDLE handle)
{
    const DMRec* const list = BDM_IsHandleList(handle);
    if (!list)
        return {handle};
    std::vector<DM_HANDLE> entries(BDM_HandleListGetCount(list));
    for (size_t index = 0; index < entries.size(); ++index)
        entries[index] = dm::HandleOf(BDM_HandleListGetNth(list, static_cast<LONG>(index)));
    return entries;
}
