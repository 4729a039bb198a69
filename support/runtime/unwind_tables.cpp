// Linked into every 32-bit library of the suite, whose link routes the calls defined here through this file. There
// each library carries its own copy of the run time's unwinder, which registers the library's unwind tables as it
// loads and takes them back as it unloads. Setting its lock up through the thread support's once-flag makes the support
// keep a record of the loading thread, with a lock of its own, and the unwinder's lock is made at its first use; none
// of them was ever given back, so each load and unload of a library left three blocks on the heap. So the
// registration's once-flag runs here without the support, and its lock goes once the tables have been taken back,
// which is the last thing that the library's run time does.
#include <windows.h>

#include <pthread.h>

#include <utility>

extern "C" {
void __real___register_frame_info(const void* tables, void* object);
void* __real___deregister_frame_info(const void* tables);
int __real_pthread_once(pthread_once_t* once, void (*run)());
int __real_pthread_mutex_init(pthread_mutex_t* lock, const pthread_mutexattr_t* attributes);
}

namespace
{
// Both run under the loader's lock, one thread at a time.
bool g_inRegistration = false;
pthread_mutex_t* g_tableLock = nullptr;

// The thread support's own values, which its once-flag keeps on checking.
constexpr long ONCE_NOT_RUN = PTHREAD_ONCE_INIT;
constexpr long ONCE_DONE = 1;
constexpr long ONCE_RUNNING = 2;

class Registering
{
public:
    Registering() { g_inRegistration = true; }
    ~Registering() { g_inRegistration = false; }
    Registering(const Registering&) = delete;
    Registering& operator=(const Registering&) = delete;
};
} // namespace

extern "C" {

void __wrap___register_frame_info(const void* tables, void* object)
{
    const Registering registering;
    __real___register_frame_info(tables, object);
}

void* __wrap___deregister_frame_info(const void* tables)
{
    void* object = nullptr;
    {
        const Registering registering;
        object = __real___deregister_frame_info(tables);
    }
    if (g_tableLock)
        pthread_mutex_destroy(std::exchange(g_tableLock, nullptr));
    return object;
}

int __wrap_pthread_once(pthread_once_t* once, void (*run)())
{
    if (!g_inRegistration)
        return __real_pthread_once(once, run);
    if (InterlockedCompareExchange(once, ONCE_RUNNING, ONCE_NOT_RUN) == ONCE_NOT_RUN)
    {
        run();
        InterlockedExchange(once, ONCE_DONE);
    }
    while (InterlockedCompareExchange(once, ONCE_DONE, ONCE_DONE) != ONCE_DONE)
        Sleep(0);
    return 0;
}

int __wrap_pthread_mutex_init(pthread_mutex_t* lock, const pthread_mutexattr_t* attributes)
{
    if (g_inRegistration)
        g_tableLock = lock;
    return __real_pthread_mutex_init(lock, attributes);
}
}
