// The objects of the client that use databases: those that are open in the application, and those that the current
// project has stored.
#pragma once

#include <string>
#include <vector>

#include "include/component.h"

// The children of the application object, but for the current project; lent.
std::vector<IComponent*> OpenObjects();

// The parts of an object that may belong to a database: the object that gives it its data or, when there is none,
// its owned children other than database lists. They are lent.
std::vector<IComponent*> DataPartsOf(IComponent* object);

// Empty for an object that does not come from a database.
std::string DatabaseNameOf(IComponent* object);

// Opens what the current project has stored for that database, and shows the errors of each that fails.
void OpenStoredObjects(const std::string& database);
