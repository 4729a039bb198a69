// The host's dictionary and current project, as selections, formulas and script methods reach them.
// Objects are lent; each function answers null when a step on the way is missing.
#pragma once

#include <string>

#include "framework/framework.h"
#include "include/dataobjs/dictionary.h"

IComponent* HostDictionaryObject();
ComPtr<IDataDictionary> HostDictionary();

// A server object by its name.
IComponent* DictionaryObject(const std::string& name);

// The attached database that the object's OBJPROP_DATABASE names.
IComponent* AttachedDatabaseOf(IComponent* object);

// Marks the open objects that use that database as out of date.
void InvalidateUsersOfDatabase(IComponent* object);

// The current project keeps its copies of selections and custom measures under one child for each database.
IComponent* FindProjectDatabase(const std::string& name);

// The same child, which is added with those flags when it is missing.
IComponent* EnsureProjectDatabase(const std::string& name, DWORD flags);

// Appends a copy of the object, under the same name, with OBJFLAG_PRIVATE set or cleared.
bool AppendCopy(IComponent* parent, IComponent* object, bool isPrivate);

// Makes an object private when its owner is.
void InheritPrivacy(IComponent* object);

// The first child whose SELPROP_SAVED_NAME is that name, unless the name is empty.
IComponent* FindBySavedName(IComponent* parent, std::string_view name);
