#include <windows.h>

// The version of this set of resources.
extern "C" WORD WINAPI VNPICKRGETVERSION()
{
    return 2;
}
