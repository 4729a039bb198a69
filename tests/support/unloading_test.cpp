// A library of the suite can be loaded and unloaded as often as a host likes: each takes thread-local slots, of
// which a process has only so many, and has to give them all back.
#include <gtest/gtest.h>

#include "support/handles.h"

namespace
{
DWORD LowestFreeThreadSlot()
{
    const DWORD slot = TlsAlloc();
    TlsFree(slot);
    return slot;
}
} // namespace

TEST(Unloading, GivesBackTheThreadSlots)
{
    // The last uses the run time's thread support as it loads.
    for (const char* file : {"VNCORE.DLL", "VNPRISM.DLL", "THREADU.DLL"})
    {
        // The first load may make the system take slots of its own for good.
        {
            const OwnedModule first(LoadLibraryA(file));
            ASSERT_TRUE(first) << file;
        }
        const DWORD before = LowestFreeThreadSlot();
        for (int round = 0; round < 3; ++round)
        {
            const OwnedModule library(LoadLibraryA(file));
            ASSERT_TRUE(library) << file;
        }
        EXPECT_EQ(LowestFreeThreadSlot(), before) << file;
    }
}
