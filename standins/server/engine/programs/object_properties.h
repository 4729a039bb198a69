// An object as the data objects component reads it: triples of a property's index, a VARIANT type and a text.
#pragma once

#include "standins/server/engine/programs/programs.h"

namespace server
{
Items PropertyTriples(const Object& object);
} // namespace server
