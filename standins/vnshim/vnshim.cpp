/*
 * Turns a script into a selection, runs a selection, and turns an index list back into a script of
 * VN_SLLIMIT calls. Names and dimension are escaped before they go into the script's quoted text.
 */
#include "standins/vnshim/vnshim.h"

#include "standins/vngrid/vngrid.h"
#include "standins/vnmodel/value_names.h"
#include "support/ole_values.h"
#include "support/server_text.h"

namespace
{

constexpr size_t LONGEST_LIST = 450;
constexpr size_t SCRIPT_LIMIT = 32000;

// The first call selects, and the others add to that.
std::string LimitScript(const std::string& dimension, const std::vector<std::string>& names)
{
    // The length is tested before a name is added, so a list of 449 characters still takes one
    // more name and may pass 450. The loop tests at its end, so no names at all still give one
    // SELECT call with an empty list.
    std::string script;
    auto name = names.begin();
    do
    {
        std::string list;
        for (; name != names.end() && list.size() < LONGEST_LIST; ++name)
            list.append(list.empty() ? "" : "\\n").append(EscapeForServer(*name));
        const bool first = script.empty();
        script += (first ? "CALL VN_SLLIMIT('" : "\nCALL VN_SLLIMIT('") + dimension +
                  (first ? "','SELECT', '" : "','ADD', '") + list + "')";
    } while (name != names.end());
    return script;
}

} // namespace

DM_HANDLE WINAPI DMCreateScriptSel(const char* script, const char* dimensionName, DM_HANDLE task)
{
    // Without a dimension no definition text is made, and the answer is 0.
    const DM_HANDLE dimension = DM_DimRegister(dm::HandleOf(DatabaseOfTask(task)), dimensionName, 0);
    const dm::OwnedHandle definition(dimension != 0 ? DM_TextCreate(script, 0, task) : 0);
    return definition ? DM_SelCreate(dimension, 0, 0, definition.Get(), 0, 0, task) : 0;
}

DM_HANDLE WINAPI DMRunSelection(DM_HANDLE selection, DM_HANDLE before, DM_HANDLE after)
{
    return DM_SelEvaluate(selection, before, after, dm::TaskOf(selection));
}

BSTR WINAPI DMMakeSLLimit(DM_HANDLE list, int, BOOL* tooLong)
{
    const std::optional<std::vector<std::string>> names = ValueNamesOf(list);
    const std::string script =
        names ? LimitScript(EscapeForServer(ServerNameOf(DM_IndexListGetDim(list))), *names) : "";
    // On failure the script is empty, so `tooLong` becomes FALSE; that tells failure from excess
    // length.
    if (tooLong)
        *tooLong = script.size() >= SCRIPT_LIMIT;
    return names && script.size() < SCRIPT_LIMIT ? MakeBstr(script).Detach() : nullptr;
}
