/*
 * Puts drills, sorts and index lists into English phrases. The drill and sort entries build the
 * whole text from small helpers and then copy it into the caller's buffer. The names of a list
 * come from the model library and go back as one BSTR. Nothing is kept between calls.
 */
#include "standins/vnpicklg/vnpicklg.h"

#include "standins/vnmodel/value_names.h"
#include "support/ole_values.h"
#include "support/text.h"

namespace
{

constexpr short LEVELS_UP_TO_DEPTH = 2;
constexpr short VALUE_ITSELF = 3;

std::string TextOf(const char* text)
{
    return std::string(TextOrEmpty(text));
}

const char* VerbOf(long mode)
{
    switch (mode)
    {
    case DRILL_ADD:
        return "Add ";
    case DRILL_KEEP:
        return "Keep ";
    case DRILL_REMOVE:
        return "Remove ";
    default:
        return "Select ";
    }
}

// With a levelKind other than 2 or 3, depth -1, value Paris and level Country give "the ancestors
// of Paris at level Country"; the flag puts "Paris and" in front. Depth 0 counts as downwards.
std::string RelativesOf(const DrillRecord& drill)
{
    const std::string value = TextOf(drill.values);
    if (drill.levelKind == VALUE_ITSELF)
        return value;

    const std::string level = TextOf(drill.levelLabel);
    std::string relatives = (drill.depth < 0 ? "the ancestors of " : "the descendants of ") + value;
    if (!level.empty())
        relatives += (drill.levelKind == LEVELS_UP_TO_DEPTH ? " as far as level " : " at level ") + level;
    return drill.flag ? value + " and " + relatives : relatives;
}

std::string OrderOf(const SortRecord& sort)
{
    switch (sort.kind)
    {
    case SORT_KIND_NAME:
        return "name";
    case SORT_KIND_ORIGINAL:
        return "original order";
    case SORT_KIND_HIERARCHY:
        return "hierarchy " + TextOf(sort.contextLabel);
    case SORT_KIND_LEVEL:
        return "level";
    case SORT_KIND_TIME:
        return "time";
    }
    // Kinds not named above sort by a measure. The two label arrays run in parallel and stop at
    // the first null in either: "Sales for Time 1999 and Product Shoes".
    std::string order = TextOf(sort.measureLabel);
    for (size_t index = 0;
         sort.dimensionLabels && sort.valueLabels && sort.dimensionLabels[index] && sort.valueLabels[index]; ++index)
        order += (index == 0 ? " for " : " and ") + TextOf(sort.dimensionLabels[index]) + ' ' + sort.valueLabels[index];
    return order;
}

} // namespace

BOOL WINAPI DrillDescFillBuf(const DrillRecord* drill, char* buffer, int size)
{
    if (!drill || size <= 0)
        return FALSE;
    CopyText(VerbOf(drill->mode) + RelativesOf(*drill) + " in " + TextOf(drill->hierarchy), buffer, size);
    return TRUE;
}

BOOL WINAPI SortDescFillBuf(const SortRecord* sort, char* buffer, int size)
{
    if (!sort || size <= 0 || sort->code == SORT_CODE_UNKNOWN)
        return FALSE;
    // The direction is the code's remainder by 2.
    const char* const direction = sort->code % 2 == SORT_DESCENDING ? ", descending" : ", ascending";
    CopyText("Sort " + TextOf(sort->dimensionLabel) + " by " + OrderOf(*sort) + direction, buffer, size);
    return TRUE;
}

BSTR WINAPI MakeLngScript(DM_HANDLE, DM_HANDLE list, int, const char* dimensionLabel)
{
    std::string values;
    // A list whose names cannot be had reads like an empty one: the label and a colon.
    for (const std::string& name : ValueNamesOf(list).value_or(std::vector<std::string>()))
        values.append(values.empty() ? "" : ", ").append(name);
    return MakeBstr(TextOf(dimensionLabel) + ": " + values).Detach();
}

// The C++ runtime's reserve for exceptions, which it allocates as the library loads. It is not declared in a header.
namespace __gnu_cxx
{
void __freeres() noexcept;
}

// Callers load this library for each description and free it again, so the reserve would stay behind each time.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* processEnding)
{
    // `processEnding` is null when the library is freed and set when the process ends, where
    // Windows reclaims the memory anyway.
    if (reason == DLL_PROCESS_DETACH && !processEnding)
        __gnu_cxx::__freeres();
    return TRUE;
}
