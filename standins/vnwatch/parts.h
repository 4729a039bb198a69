// The parts that the run time makes for a component. Each shares the count of the component's interface map, but also
// counts for itself: the release of its creation reference, by the component's destructor, frees the part alone.
#pragma once

#include "include/host.h"

IUnknown* NewPersistStreamPart(IUnknown* map);
IUnknown* NewPersistStoragePart(IUnknown* map);
IDispatch* NewDispatchPart(IUnknown* map);
IUnknown* NewEventSourcePart(IUnknown* map);
