// The Selector that the cube and its nodes run for a client: the one the client hands over, or a new one.
#pragma once

#include "include/host.h"
#include "support/com_ptr.h"

// The selector that `given` holds, or a new one when it holds no object. Null after an error: at `location` when none
// can be made, or at the location after it when the object given is no selector, whatever kind of object it is.
ComPtr<IComponent> TakeSelector(VARIANT* given, WORD location);
