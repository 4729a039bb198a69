// The component classes that the library offers to the run time.
#pragma once

#include <span>

#include "framework/module_app.h"

// In the order in which they are registered: session, remote query, cube, edge, edge node, cube cursor.
std::span<const ComponentClass> CubeClasses();
