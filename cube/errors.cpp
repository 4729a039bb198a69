/*
 * Turns a message number and a location code into an entry on the error stack: Fail calls
 * PushCubeError, which loads the text from the resource library and passes it to
 * PushCubeErrorText.
 */
#include "cube/errors.h"

#include "cube/module.h"
#include "standins/vnfault/vnfault.h"

namespace
{
constexpr char MODULE_NAME[] = "VNPRISM";
constexpr long SEVERITY = 16;
} // namespace

BOOL ResetCubeErrors()
{
    EH_StackReset();
    return TRUE;
}

BOOL PushCubeErrorText(const char* text, WORD location, long flags)
{
    EH_StackPush(nullptr, text ? text : "", MODULE_NAME, location, SEVERITY, flags);
    return TRUE;
}

BOOL PushCubeError(UINT message, WORD location, long flags)
{
    return PushCubeErrorText(CubeResources().LoadString(message), location, flags);
}

BOOL Fail(UINT message, WORD location)
{
    PushCubeError(message, location);
    return FALSE;
}
