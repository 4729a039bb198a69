// All that a component class needs of the framework's object model.
#pragma once

#include "framework/children.h"
#include "framework/component.h"
#include "framework/host_objects.h"
#include "framework/module_app.h"
#include "framework/objects.h"
#include "framework/properties.h"
#include "framework/variants.h"
