// What only TVCDIRS has.
#include <windows.h>

#include "proddirs/proddirs.h"

const char NETWORK_LAYER_FILE[] = "VNWIRE16.DLL";

// The exit procedure of a 16-bit library.
extern "C" int WINAPI WEP(int)
{
    return 1;
}
