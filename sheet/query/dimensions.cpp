/*
 * Picks one item out of a separated text by stepping over the separators before it.
 */
#include "sheet/query/dimensions.h"

std::string ListItem(std::string_view list, int k, char separator)
{
    if (k < 0)
        return {};
    size_t start = 0;
    for (int item = 0; item < k; ++item)
    {
        const size_t end = list.find(separator, start);
        if (end == std::string_view::npos)
            return {};
        start = end + 1;
    }
    const size_t end = list.find(separator, start);
    // For "a!b!", k = 1 gives "b" and k = 2 the empty rest.
    return std::string(list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}
