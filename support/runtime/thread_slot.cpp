// Linked into every library of the suite. The run time's thread support, of which each library carries a copy, takes
// a thread-local slot the first time the library needs it and never gives it back. A process has little more than a
// thousand, so a host that opened and closed the add-in some eighty times could load no library any more. The slot is
// found and given back when the library is unloaded.
//
// It is not looked for earlier: asking the thread support for its slot makes it keep a record of the asking thread,
// which it never frees, so a library that has no other use for the support would leave that behind at each load.
#include <windows.h>

#include <bitset>

// The thread support's own detach code, which the loader calls as each thread ends. It is not declared in a header.
extern "C" const PIMAGE_TLS_CALLBACK __xl_f;

namespace
{
// The slots that Windows keeps in each thread, and the expansion that it adds.
constexpr DWORD SLOT_COUNT = TLS_MINIMUM_AVAILABLE + 1024;

std::bitset<SLOT_COUNT> SlotsInUseByThisThread()
{
    std::bitset<SLOT_COUNT> used;
    for (DWORD index = 0; index < SLOT_COUNT; ++index)
        used[index] = TlsGetValue(index) != nullptr;
    return used;
}

// Told that the unloading thread ends, the thread support closes that thread's handles, files its record and empties
// the thread's value in the support's slot, and in no other; in a library that never used it, it does nothing. This
// relies on running in the last static destructor, which the run time calls after DllMain, so that nothing in the
// library uses the support once its slot is given back. The support's process detach, which the loader calls before
// DllMain, leaves the slot alone.
void GiveBackRunTimeSlot()
{
    const std::bitset<SLOT_COUNT> before = SlotsInUseByThisThread();
    __xl_f(nullptr, DLL_THREAD_DETACH, nullptr);
    const std::bitset<SLOT_COUNT> emptied = before & ~SlotsInUseByThisThread();
    // Anything more means that another thread freed a slot meanwhile, and which is which cannot be told.
    if (emptied.count() != 1)
        return;
    for (DWORD index = 0; index < SLOT_COUNT; ++index)
        if (emptied[index])
            TlsFree(index);
}

struct RunTimeSlot
{
    ~RunTimeSlot() { GiveBackRunTimeSlot(); }
};

// Made first and so destroyed last, after everything that might still use the thread support.
const RunTimeSlot slot __attribute__((init_priority(101)));
} // namespace
