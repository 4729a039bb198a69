#include "cube/class_table.h"

#include <vector>

#include "framework/component.h"

std::span<const ComponentClass> CubeClasses()
{
    static const std::vector<ComponentClass> classes = {};
    return classes;
}
