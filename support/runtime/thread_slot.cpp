// Linked into every library of the suite. The run time's thread support, of which each library carries a copy, takes
// a thread-local slot when the library is loaded and never gives it back. A process has little more than a thousand,
// so a host that opened and closed the add-in some eighty times could load no library any more. The slot is taken
// here, where its number can be seen, and given back when the library is unloaded.
#include <pthread.h>
#include <windows.h>

namespace
{
DWORD TakeRunTimeSlot()
{
    // The suite runs one thread, so the run time takes the lowest free slot, and a slot is empty when it is taken.
    const DWORD lowest = TlsAlloc();
    if (lowest == TLS_OUT_OF_INDEXES)
        return lowest;
    TlsFree(lowest);
    pthread_self();
    return TlsGetValue(lowest) ? lowest : TLS_OUT_OF_INDEXES;
}

class RunTimeSlot
{
public:
    RunTimeSlot() : m_index(TakeRunTimeSlot()) {}
    ~RunTimeSlot()
    {
        if (m_index != TLS_OUT_OF_INDEXES)
            TlsFree(m_index);
    }

    RunTimeSlot(const RunTimeSlot&) = delete;
    RunTimeSlot& operator=(const RunTimeSlot&) = delete;

private:
    DWORD m_index;
};

// Made first and so destroyed last, after everything that might still use the slot.
const RunTimeSlot slot __attribute__((init_priority(101)));
} // namespace
