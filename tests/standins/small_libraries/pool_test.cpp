#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "standins/vnpool/testing.h"
#include "standins/vnpool/vnpool.h"

class Pool : public testing::Test
{
protected:
    ~Pool() override
    {
        Heap_Destroy(pool);
        EXPECT_EQ(Heap_TestLiveCount(), 0);
    }

    static std::vector<int> Contents(HEAP_HANDLE set)
    {
        const int* first = static_cast<int*>(Heap_GetAddress(set));
        return {first, first + Heap_RecordCount(set)};
    }

    const HEAP_HANDLE pool = Heap_Create(16);
};

TEST_F(Pool, ReportsLogicalSizesAndForgetsStaleHandles)
{
    const HEAP_HANDLE block = Heap_Alloc(pool, 70000);
    const HEAP_HANDLE set = Heap_RecordAlloc(pool, 0, 4, 32);
    EXPECT_FALSE(Heap_RecordHandle(block));
    EXPECT_TRUE(Heap_RecordHandle(set));
    EXPECT_EQ(Heap_AllocSize(set), 128);
    Heap_RecordResize(pool, set, 33);
    EXPECT_EQ(Heap_GetSize(pool), 70256);

    Heap_Free(block);
    for (int round = 0; round < 20000; ++round)
    {
        const HEAP_HANDLE other = Heap_Alloc(pool, 1);
        Heap_Free(block);
        ASSERT_EQ(Heap_GetAddress(block), nullptr);
        ASSERT_NE(Heap_GetAddress(other), nullptr);
        Heap_Free(other);
    }
}

TEST_F(Pool, RecordSetAgreesWithAVector)
{
    const HEAP_HANDLE set = Heap_RecordAlloc(pool, 0, sizeof(int), 8);
    std::vector<int> model;
    std::mt19937 random(1);
    for (int round = 0; round < 3000; ++round)
    {
        const int value = random() % 50;
        const size_t at = random() % (model.size() + 1);
        const size_t count = random() % 4;
        if (random() % 2)
        {
            ASSERT_EQ(Heap_RecordExpand(pool, set, at == model.size() ? -1 : at + 1, count, &value), set);
            model.insert(model.begin() + at, count, value);
        }
        else
        {
            Heap_RecordDelete(set, at + 1, count);
            model.erase(model.begin() + at, model.begin() + std::min(at + count, model.size()));
        }
        ASSERT_EQ(Contents(set), model);
        const auto found = std::ranges::find(model, value);
        ASSERT_EQ(Heap_RecordLookup(set, 1, -1, 1, -1, &value), found == model.end() ? 0 : found - model.begin() + 1);
    }
}

TEST_F(Pool, LooksUpByAPartOfTheRecord)
{
    const HEAP_HANDLE set = Heap_RecordAlloc(pool, 0, 3, 0);
    for (const char* record : {"abc", "xbc", "bcx"})
        Heap_RecordExpand(pool, set, -1, 1, record);
    EXPECT_EQ(Heap_RecordLookup(set, 2, 99, 2, 2, "bc"), 2);
    EXPECT_EQ(Heap_RecordLookup(set, 1, 2, 1, 2, "bc"), 0);
    EXPECT_EQ(Heap_RecordLookup(set, 1, -1, 3, 2, "cx"), 0);
}

TEST_F(Pool, ASetMadeWithRecordsGrowsInPlace)
{
    const HEAP_HANDLE table = Heap_RecordAlloc(pool, 10, 28, 10);
    const void* first = Heap_RecordGetAddress(table, 1);
    EXPECT_EQ(Heap_RecordResize(pool, table, 200000), table);
    EXPECT_EQ(Heap_RecordGetAddress(table, 1), first);
    EXPECT_EQ(Heap_RecordGetAddress(table, 200001), nullptr);
    EXPECT_EQ(Heap_RecordResize(pool, table, 0x400001), 0u);
}

TEST_F(Pool, AFailedGrowthLeavesTheSetIntact)
{
    const HEAP_HANDLE set = Heap_RecordAlloc(pool, 0, sizeof(int), 1);
    const int seven = 7;
    Heap_TestFailAllocation(2);
    EXPECT_EQ(Heap_RecordExpand(pool, set, -1, 2, &seven), set);
    EXPECT_EQ(Heap_RecordResize(pool, set, 9), 0u);
    Heap_Lock(set);
    EXPECT_EQ(Heap_RecordResize(pool, set, 9), 0u);
    Heap_Unlock(set & ~1u);
    EXPECT_EQ(Heap_RecordInsert(pool, set, 0, 1, 5), set);
    EXPECT_EQ(Contents(set), (std::vector{0, 7, 7}));
}
