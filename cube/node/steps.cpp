// A selection grows step by step; when its script gets long, a list of the values takes the place of the steps.

#include "cube/node/node_support.h"
#include "cube/node/wording.h"
#include "standins/vnshim/vnshim.h"

namespace
{
constexpr long STEPS_BEFORE_COLLAPSE = 20;

std::string CutDescription(const std::string& description)
{
    return description.size() < MAX_SCRIPT ? description : description.substr(0, MAX_SCRIPT) + CUT_MARK;
}

void AppendDescription(std::string& text, const std::string& step)
{
    if (text.size() >= MAX_SCRIPT)
        return;
    const bool fits = text.size() + step.size() < MAX_SCRIPT;
    text += "\r\n";
    text += fits ? step : step.substr(0, MAX_SCRIPT - std::min(text.size(), MAX_SCRIPT)) + CUT_MARK;
}
} // namespace

struct CEdgeNode::Step
{
    std::optional<std::string> script; // without one, the step is the selection object's sort
    std::string description;
    bool replace;
    bool counted;

    bool followsSort = false;
    std::string current; // the script so far; after a collapse, the one that replaces it
    long count = 0;
    bool collapse = false;
    bool tooLong = false;
    std::optional<bool> evaluated = true; // for SELPROP_EVALUATED

    size_t Length() const { return script ? script->size() : 0; }
};

BOOL CEdgeNode::ApplySelectionScript(const char* script, const char* description, BOOL replace, BOOL countStep,
                                     BOOL allowCollapse, BOOL lockFlag, BOOL* tooLong, BOOL* fresh)
{
    IComponent* object = GetSelectionObject();
    if (!object)
        return Fail(MSG_NO_SELECTION_OBJECT, 850);
    const Lock lock(*this, lockFlag);
    *tooLong = FALSE;

    Step step{script ? std::optional<std::string>(script) : std::nullopt, std::string(TextOrEmpty(description)),
              replace != FALSE, countStep != FALSE};
    if (!PlanStep(step, allowCollapse))
        return FALSE;
    if ((*tooLong = step.tooLong))
        return TRUE;

    dm::OwnedHandle selection;
    dm::OwnedHandle list = EvaluateStep(step, selection);
    if (!list)
        return FALSE;
    if (step.collapse)
    {
        // Until the step is recorded, the server's object is ahead of the node.
        CompWriteShort(this, NODEPROP_EVAL_STATUS, EVAL_STATUS_LOCAL);
        if (!CompactSelectionScript(list.Get(), step))
            return Fail(MSG_CANNOT_COLLAPSE, 868);
        if ((*tooLong = step.tooLong))
            return TRUE;
        if (step.evaluated)
            step.evaluated = false;
    }

    if (!RecordStep(step) || !AdoptEvaluated(std::move(selection), list.Get(), fresh, 879))
        return FALSE;
    if (m_isMeasure)
    {
        ClearVariableName();
        ReleaseSelectionHandles(Drop::KeepEvaluated);
    }
    if (!StoreValues(ServerObject::SELECTION, std::move(list), 883))
        return FALSE;
    if (!CompWriteShort(this, NODEPROP_EVAL_STATUS, EVAL_STATUS_ON_SERVER))
        return Fail(MSG_CANNOT_STORE_STATUS, 886);
    return !step.evaluated || CompWriteBool(object, SELPROP_EVALUATED, *step.evaluated) ||
           Fail(MSG_CANNOT_STORE_EVALUATED, 887);
}

BOOL CEdgeNode::PlanStep(Step& step, bool allowCollapse)
{
    IComponent* object = GetSelectionObject();
    long sortRequested = FALSE;
    if (!CompGetLong(object, SELPROP_SORT_REQUEST, &sortRequested))
        return Fail(MSG_NO_SORT_REQUEST, 851);
    step.followsSort = sortRequested && step.script;
    if (!step.script && step.replace)
        return Fail(MSG_NOTHING_TO_REPLACE_WITH, 852);
    if (!CompWriteBool(object, SELPROP_SORT_REQUEST, !step.script))
        return Fail(MSG_CANNOT_STORE_SORT_REQUEST, 853);
    if (Name().empty())
        return Fail(MSG_NO_DIMENSION_NAME, 854);
    if (!CompProperty(this, NODEPROP_UNI_NAME))
        return Fail(MSG_NO_UNIVERSE_NAME, 855);
    if ((step.tooLong = step.Length() > MAX_SCRIPT))
        return TRUE;

    if (step.replace)
    {
        step.evaluated = !step.counted;
        return CompWriteLong(this, NODEPROP_STEP_COUNT, 0) || Fail(MSG_CANNOT_COUNT_STEPS, 856);
    }
    if (!CompGetString(object, SELPROP_SCRIPT, step.current))
        return Fail(MSG_NO_SCRIPT, 857);
    if (step.counted)
    {
        step.evaluated.reset();
        if (!CompGetLong(this, NODEPROP_STEP_COUNT, &step.count))
            return Fail(MSG_CANNOT_COUNT_STEPS, 858);
        step.collapse = ++step.count >= STEPS_BEFORE_COLLAPSE;
    }
    if (!step.collapse && step.current.size() + step.Length() >= MAX_SCRIPT)
        (allowCollapse ? step.collapse : step.tooLong) = true;
    return TRUE;
}

dm::OwnedHandle CEdgeNode::EvaluateStep(const Step& step, dm::OwnedHandle& selection)
{
    IComponent* object = GetSelectionObject();
    long sorted = FALSE;
    if (step.script && !CompGetLong(object, SELPROP_SORT_ENABLED, &sorted))
        return Failed(MSG_NO_SORT_SETTING, 860);

    std::string definition = step.script.value_or("");
    if (std::string sort; sorted || !step.script)
    {
        if (!CompGetString(object, SELPROP_SORT_SCRIPT, sort))
            return Failed(MSG_NO_STEPS, step.script ? 861 : 859);
        definition += (step.script ? "\n" : "") + sort;
    }
    else if (std::string before; step.followsSort)
    {
        if (!CompGetString(object, SELPROP_SCRIPT, before))
            return Failed(MSG_NO_SCRIPT, 862);
        definition = before + "\n" + definition;
    }
    selection = CreateSelectionFromText(definition);
    if (!selection)
        return Failed(MSG_CANNOT_MAKE_SELECTION, 863);

    std::string start;
    if (!step.replace && !CompGetString(this, NODEPROP_SEL_NAME, start))
        return Failed(MSG_NO_SELECTION_NAME, 864);
    const std::optional<std::string> name = ServerName(ServerObject::SELECTION, selection.Get(), 865);
    if (!name)
        return {};
    dm::OwnedHandle list = RunSelectionScripts(
        selection.Get(), LimitPreScript(start, CompString(this, NODEPROP_UNI_NAME)), LimitPostScript(*name, Name()));
    if (!list)
        return Failed(MSG_EVALUATION_FAILED, 867);
    return list;
}

BOOL CEdgeNode::CompactSelectionScript(DM_HANDLE list, Step& step)
{
    IComponent* object = GetSelectionObject();
    if (!object)
        return Fail(MSG_NO_SELECTION_OBJECT, 4900);
    if (!CompWriteBool(object, SELPROP_SORT_REQUEST, false))
        return Fail(MSG_CANNOT_STORE_SORT_REQUEST, 4901);
    if (!CompWriteBool(object, SELPROP_SORT_ENABLED, false))
        return Fail(MSG_CANNOT_STORE_SORT_SETTING, 4902);
    const LONG count = DM_IndexListGetCount(list);
    if (count < 0)
        return Fail(MSG_CANNOT_COUNT_VALUES, 4903);
    if (count == 0)
    {
        step.current.clear();
        step.description.clear();
        return TRUE;
    }

    std::string labelVariable;
    if (CompLong(this, NODEPROP_ATTRIBUTE_MASK) & NODE_ATTRIBUTE_LABEL)
    {
        labelVariable = CompString(this, NODEPROP_ATTRIBUTE_VARS);
        labelVariable.erase(std::min(labelVariable.find('\n'), labelVariable.size()));
    }
    BOOL listTooLong = FALSE;
    const Bstr limit(DMMakeSLLimit(list, 0, &listTooLong));
    if (!limit && !listTooLong)
        return Fail(MSG_CANNOT_LIST_VALUES, 4904);
    std::string label;
    if (!GetDimensionLabel(label))
        return Fail(MSG_NO_DIMENSION_LABEL, 4905);
    const ValueWording wording(MSG_CANNOT_OPEN_WORDING, MSG_WORDING_INCOMPLETE, 4906);
    if (!wording)
        return FALSE;
    const std::optional<std::string> description = wording.Describe(labelVariable, list, label);
    if (!description)
        return Fail(MSG_CANNOT_DESCRIBE_VALUES, 4908);

    const std::string compact = BstrText(limit.Get());
    const size_t stepsLength = step.current.size() + step.Length();
    if (!listTooLong && compact.size() < std::min(stepsLength, MAX_SCRIPT))
    {
        step.current = compact;
        step.description = CutDescription(*description);
    }
    else if (stepsLength > MAX_SCRIPT)
        step.tooLong = true;
    else
        step.collapse = false;
    return TRUE;
}

BOOL CEdgeNode::RecordStep(const Step& step)
{
    IComponent* object = GetSelectionObject();
    const auto store = [&](const std::string& script, WORD scriptLocation, const std::string& text, WORD textLocation) {
        if (!CompSetString(object, SELPROP_BASE_SCRIPT, script))
            return Fail(MSG_CANNOT_STORE_STEPS, scriptLocation);
        return CompSetString(object, SELPROP_BASE_TEXT, text) ? TRUE : Fail(MSG_CANNOT_STORE_STEP_TEXT, textLocation);
    };

    if ((step.counted || step.collapse) && !step.replace &&
        !CompWriteLong(this, NODEPROP_STEP_COUNT, step.collapse ? 0 : step.count))
        return Fail(MSG_CANNOT_STORE_STEP_COUNT, 869);
    if (step.collapse)
        return store(step.current, 877, step.description, 878);
    long sortRequested = FALSE;
    if (!CompGetLong(object, SELPROP_SORT_REQUEST, &sortRequested))
        return Fail(MSG_NO_SORT_REQUEST, 870);
    if (sortRequested || !step.script)
        return TRUE;
    if (step.replace)
        return store(*step.script, 871, CutDescription(step.description), 872);

    std::string script;
    std::string text;
    if (!CompGetString(object, SELPROP_BASE_SCRIPT, script))
        return Fail(MSG_NO_STEPS, 873);
    if (!CompGetString(object, SELPROP_BASE_TEXT, text))
        return Fail(MSG_NO_STEP_TEXT, 875);
    AppendDescription(text, step.description);
    return store(script + "\n" + *step.script, 874, text, 876);
}
