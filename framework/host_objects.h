// The run time's standard objects, and questions about an object's class, parents and owners.
// Objects handed out are lent unless noted. All answer 0 while the library is detached, and show nothing to the user.
#pragma once

#include "include/host.h"

BOOL HostGetApplicationObject(IComponent** application);
BOOL HostGetStandardObject1021(IComponent** object);
BOOL HostAddToApplication(IComponent* child);

// The object that is to own new windows.
BOOL HostGetWindowOwner(IComponent** owner);

// The host's context object and its properties.
IComponent* HostContext();
BOOL HostGetCurrentObject(IComponent** object);
long HostGetContextLong(PropId id);
short HostGetContextMode();

// The class object of that id; null when the run time knows none.
IComponent* HostFindClass(ClassId classId);

BOOL CompIsClass(IComponent* object, ClassId classId);
BOOL CompIsClass1006Unflagged(IComponent* object);

// The list ends with 0. A folder passes only when all that it holds, at any depth, passes too.
BOOL CompIsOfClasses(IComponent* object, const DWORD* classIds);

// The index is -1 when no child from `start` on has that class.
BOOL CompFindChildOfClass(IComponent* parent, ClassId classId, WORD start, short* index);

// Whether `other` is the object itself, or one of its parents or of its owners.
BOOL CompHasAncestor(IComponent* object, IComponent* other);
BOOL CompIsOwnedBy(IComponent* object, IComponent* other);

// The object or its nearest owner of that class, passing over those that have one of `unwantedFlags`.
IComponent* CompFindOwnerOfClass(IComponent* object, ClassId classId, DWORD unwantedFlags = 0);

// Whether the object is, or lies in, a project that is not private.
BOOL CompFindProject(IComponent* object);

// Flag of HostCreateView: the view is of class CLASSID_VIEW_1024 rather than CLASSID_VIEW_1025.
inline constexpr DWORD VIEWFLAG_CLASS_1024 = 0x200;

// Opens a window object with a view, which is given the argument unless that is 0. The caller receives one reference.
BOOL HostCreateView(ULONG_PTR argument, DWORD flags, IComponent** window);

// A new window object, which HostGetWindowOwner's object owns.
BOOL HostCreateWindowObject(IComponent** window);
