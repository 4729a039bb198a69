// The classes that the library offers to the run time, in the order of their registration.
#pragma once

#include <span>

#include "framework/module_app.h"

std::span<const ComponentClass> DataObjectClasses();
