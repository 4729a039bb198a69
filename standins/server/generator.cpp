#include "standins/server/generator.h"

#include <algorithm>

#include "support/text.h"

namespace server
{
namespace
{
std::string Member(size_t dimension, int index)
{
    return Format(" 'D%zuM%d'", dimension + 1, index + 1);
}

void AppendHierarchy(std::string& file, size_t dimension, int size, int fanOut)
{
    file += Format("attribute DRILLSTATE D%zu.DRILL\nhierarchy STANDARD 'Standard'\n", dimension + 1);
    int level = 1;
    for (long long first = 0; first < size; first = first * fanOut + 1, ++level)
        file += Format("level L%d 'Level %d'\n", level, level);
    for (int parent = 0, child = 1; child < size; ++parent)
    {
        file += "children" + Member(dimension, parent);
        for (const int end = std::min(size, child + fanOut); child < end; ++child)
            file += Member(dimension, child);
        file += '\n';
    }
}

void AppendDimension(std::string& file, size_t dimension, int size, int fanOut)
{
    const size_t number = dimension + 1;
    file += Format("dimension D%zu text 'Dimension %zu'\nattribute LONGLABEL D%zu.LABEL\n", number, number, number);
    for (int index = 0; index < size; ++index)
        file += "member" + Member(dimension, index) + Format(" 'D%zu member %d'\n", number, index + 1);
    if (fanOut > 0)
        AppendHierarchy(file, dimension, size, fanOut);
}

void AppendMeasure(std::string& file, int number, const std::vector<int>& sizes)
{
    file += Format("variable M%d decimal 'Measure %d'", number, number);
    long long cells = 1;
    for (size_t dimension = 0; dimension < sizes.size(); ++dimension)
    {
        file += Format(" D%zu", dimension + 1);
        cells *= sizes[dimension];
    }
    for (long long cell = 0; cell < cells;)
    {
        file += "\nrow";
        long long rest = cell / sizes[0];
        for (size_t dimension = 1; dimension < sizes.size(); rest /= sizes[dimension++])
            file += Member(dimension, static_cast<int>(rest % sizes[dimension]));
        for (int column = 0; column < sizes[0]; ++column)
            file += ' ' + std::to_string(++cell * number);
    }
    file += '\n';
}
} // namespace

std::string GenerateDatabase(const std::vector<int>& sizes, int measures, int fanOut)
{
    std::string file = "database 'Generated figures'\n";
    for (size_t dimension = 0; dimension < sizes.size(); ++dimension)
        AppendDimension(file, dimension, sizes[dimension], fanOut);
    for (int number = 1; number <= measures && !sizes.empty(); ++number)
        AppendMeasure(file, number, sizes);
    return file;
}
} // namespace server
