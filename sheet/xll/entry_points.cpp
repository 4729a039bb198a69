// The callback by which Excel closes the add-in. The library stays loaded; a later command starts a new session.
#include "sheet/app/singletons.h"

extern "C" int WINAPI xlAutoClose()
{
    CloseAddIn();
    return 1;
}
