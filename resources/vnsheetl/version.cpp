#include <windows.h>

// The version of the set of texts.
extern "C" short WINAPI PvnWzdLGetVersion()
{
    return 10;
}
