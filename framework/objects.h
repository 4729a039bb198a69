// What needs the run time besides the object itself: host texts, creating objects by class id, and object events.
#pragma once

#include "include/host.h"
#include "support/com_ptr.h"

// A text as it is, or the host's text of that number; null when the host has none.
const char* HostLoadText(TextOrId text);

// The caller receives one reference. Name and text may be null.
BOOL CompCreate(ClassId classId, const char* name, const char* text, IComponent** object);
BOOL CompCreateClass1013(const char* name, const char* text, IComponent** object);

// The same; null on failure.
ComPtr<IComponent> CompCreate(ClassId classId, const char* name = nullptr);

// Whether the topmost of the object's parents carries OBJFLAG_ROOT_MARK.
BOOL CompIsRootMarked(IComponent* object);

// Tells the object's handlers, and the host's event hook when that is on. Always succeeds.
BOOL CompFireEvent(IComponent* object, DWORD event, DWORD code, DWORD value);

// Fires EVENT_CHANGED. Fails unless one of the code's low four bits is set.
BOOL CompFireChanged(DWORD code, IComponent* object);
