#include "core/records/record_table.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <vector>

#include "core/checks.h"
#include "core/records/free_chain_index.h"
#include "core/task/task_slots.h"

namespace core
{
namespace
{

constexpr LONG MAX_RECORDS = DM_INDEX_MASK + 1;
constexpr DWORD POOL_OVERHEAD = 1024;

WORD growthStep = 0;

class RecordTable : Pinned
{
public:
    explicit RecordTable(int slot) : m_slot(slot), m_task(TaskInSlot(slot)) {}

    ~RecordTable()
    {
        m_task.classRecs = nullptr;
        m_task.recordCount = 0;
        if (const DWORD set = std::exchange(m_task.recordSet, 0))
        {
            Heap_Unlock(set & ~DWORD{1});
            Heap_RecordFree(Chain().tablePool, set);
        }
        if (Chain().tablePool != 0)
            Heap_Destroy(Chain().tablePool);
    }

    bool Open()
    {
        Chain().tablePool = Heap_Create(growthStep * sizeof(DMRec) + POOL_OVERHEAD);
        if (PoolFailed(Chain().tablePool == 0, DMPOOL_NO_POOL, 2603))
            return false;
        const DWORD set = Heap_RecordAlloc(Chain().tablePool, growthStep, sizeof(DMRec), growthStep);
        if (PoolFailed(set == 0, DMPOOL_NO_SET, 2604))
            return false;
        Chain().initialRecordCount = growthStep;
        AddFreeBlock(set, 1, growthStep);
        BuildTaskObject();
        m_task.classRecs = m_classRecs.data();
        return true;
    }

    std::span<DMRec> Records() const { return m_records; }
    std::vector<bool>& EverListed() { return m_everListed; }

    DMRec* TakeRun(LONG length)
    {
        LONG first = 0;
        while ((first = length == 1 ? Chain().firstFree : m_index.FindRun(length)) == 0)
        {
            if (!Grow())
                return nullptr;
        }
        for (LONG index = first; index < first + length; ++index)
            Take(index);
        return &m_records[first];
    }

    // A record that is taken already stays as it is.
    void Take(LONG index)
    {
        if (!m_index.Contains(index))
            return;
        m_index.Remove(index);
        DMRec& record = m_records[index];
        Join(record.previousFree, record.nextFree);
        record.classFlags = record.Flags() | DMCLASS_ALLOCATED;
        record.heap = dm::MakeHandle(m_slot);
        record.link = nullptr;
    }

    void Free(LONG index)
    {
        if (index == 0 || m_index.Contains(index))
            return;
        const LONG next = m_index.Add(index);
        Join(next != 0 ? m_records[next].previousFree : Chain().lastFree, index);
        Join(index, next);
        m_records[index].classFlags = 0;
        m_records[index].info = 0;
    }

private:
    CLASS_REC_struct& Chain() { return m_classRecs[DMCLASS_BASE]; }

    // Makes the two neighbours in the chain; 0 stands for either end.
    void Join(LONG previous, LONG next)
    {
        (previous != 0 ? m_records[previous].nextFree : Chain().firstFree) = next;
        (next != 0 ? m_records[next].previousFree : Chain().lastFree) = previous;
    }

    void BuildTaskObject()
    {
        DMRec& task = m_records[0];
        task = {};
        task.classFlags = DMOBJ_PRIVATE | DMCLASS_TASK;
        task.dataBlock = m_slot;
        task.self = dm::MakeHandle(m_slot);
        task.heap = dm::MakeHandle(m_slot, 1);
    }

    bool Grow()
    {
        const LONG oldCount = m_task.recordCount;
        const LONG newCount = std::min(oldCount + growthStep, MAX_RECORDS);
        const DWORD set = newCount > oldCount ? Heap_RecordResize(Chain().tablePool, m_task.recordSet, newCount) : 0;
        if (set != 0)
            AddFreeBlock(set, oldCount, newCount);
        return set != 0;
    }

    void AddFreeBlock(DWORD set, LONG first, LONG end)
    {
        m_task.recordSet = set;
        m_task.recordCount = end;
        m_records = {static_cast<DMRec*>(Heap_RecordGetAddress(set, 1)), static_cast<size_t>(end)};
        m_everListed.resize(end);

        const LONG oldFirst = Chain().firstFree;
        for (LONG index = first; index < end; ++index)
        {
            m_records[index] = {};
            m_records[index].self = dm::MakeHandle(m_slot, index);
            Join(index > first ? index - 1 : 0, index);
        }
        Join(end - 1, oldFirst);
        m_index.AddBlock(first, end);
    }

    const int m_slot;
    TASK_REC_struct& m_task;
    std::array<CLASS_REC_struct, DM_CLASS_COUNT> m_classRecs{};
    std::span<DMRec> m_records;
    std::vector<bool> m_everListed; // by record index
    FreeChainIndex m_index;
};

// Plain pointers, because a task that is never deregistered must outlast the library's static destructors.
std::array<RecordTable*, DM_SLOT_COUNT> tables{};

} // namespace

void MeasureGrowthStep()
{
    growthStep = static_cast<WORD>((Heap_GetMaxAllocation() - POOL_OVERHEAD) / sizeof(DMRec));
}

bool OpenRecordTable(int slot)
{
    std::unique_ptr<RecordTable> table(new (std::nothrow) RecordTable(slot));
    if (!table || !table->Open())
        return false;
    tables[slot] = table.release();
    return true;
}

void CloseRecordTable(int slot)
{
    delete std::exchange(tables[slot], nullptr);
}

std::span<DMRec> RecordsOfTask(int slot)
{
    return BDM_IsNTaskValid(slot) ? tables[slot]->Records() : std::span<DMRec>();
}

void SetEverListed(const DMRec* object, bool listed)
{
    tables[object->Slot()]->EverListed()[object->Index()] = listed;
}

bool WasEverListed(const DMRec* object)
{
    return tables[object->Slot()]->EverListed()[object->Index()];
}

} // namespace core

using namespace core;

BOOL WINAPI BDM_IsNTaskValid(int slot)
{
    return slot > 0 && slot < DM_SLOT_COUNT && tables[slot] != nullptr;
}

int WINAPI BDM_HDecompose(DM_HANDLE handle, LONG* index)
{
    *index = dm::IndexOf(handle);
    return dm::SlotOf(handle);
}

DMRec* WINAPI BDM_GetDMObj(int slot, LONG index)
{
    const std::span<DMRec> records = RecordsOfTask(slot);
    return static_cast<size_t>(index) < records.size() ? &records[index] : nullptr;
}

DMRec* WINAPI BDM_HndGetPtr(DM_HANDLE handle)
{
    return BDM_GetDMObj(dm::SlotOf(handle), dm::IndexOf(handle));
}

DMRec* WINAPI BDM_GetLocalDMObj(LONG index)
{
    return BDM_GetDMObj(dm::SlotOf(DM_TaskLookup()), index);
}

int WINAPI BDM_ObjGetClass(int slot, LONG index)
{
    const DMRec* const record = BDM_GetDMObj(slot, index);
    return record && record->IsLive() ? record->Class() : -1;
}

BOOL WINAPI BDM_AllocHandle(int slot, LONG index)
{
    tables[slot]->Take(index);
    return TRUE;
}

DMRec* WINAPI DMObj_New(size_t, int slot, LONG index)
{
    if (!BDM_IsNTaskValid(slot))
        return nullptr;
    if (index <= 0)
        return tables[slot]->TakeRun(std::max<LONG>(-index, 1));
    tables[slot]->Take(index);
    return BDM_GetDMObj(slot, index);
}

void WINAPI DMObj_Delete(DMRec* record)
{
    if (record)
        tables[record->Slot()]->Free(record->Index());
}
