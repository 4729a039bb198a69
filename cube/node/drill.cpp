// Drilling: a step that moves the selection up or down its hierarchy.

#include "cube/node/node_support.h"
#include "cube/node/wording.h"
#include "framework/variants.h"
#include "support/server_text.h"

namespace
{
// Turns a drill request into a server command, a sentence for the user and a notification. Drill
// reads the hierarchy from the selection object and packs the request into a DrillRecord;
// DescribeDrill words it with the labels that ResolveDrillLevel finds. Command and sentence then
// go together to ApplySelectionScript. The wording comes first, so a step that would lead above
// the top level fails before the script is touched.
const char* ModeKeyword(short mode)
{
    switch (mode)
    {
    case DRILL_ADD:
        return "ADD";
    case DRILL_KEEP:
        return "KEEP";
    case DRILL_REMOVE:
        return "REMOVE";
    default:
        return "SELECT";
    }
}

// Every argument is quoted, numbers too. Adding one level below A1 gives CALL
// VN_SLLIMIT('PRODUCT', 'VIEWDRILL', 'STANDARD', 'A1', '1', 'ADD', '1', 'N').
std::string DrillCommand(const std::string& dimension, const DrillRecord& drill)
{
    return "CALL VN_SLLIMIT('" + dimension + "', 'VIEWDRILL', '" + EscapeForServer(drill.hierarchy) + "', '" +
           EscapeForServer(drill.values) + "', '" + std::to_string(drill.depth) + "', '" +
           ModeKeyword(static_cast<short>(drill.mode)) + "', '" + std::to_string(drill.levelKind) + "', '" +
           (drill.flag ? "Y')" : "N')");
}

// Values from 1 to 3 are taken as given. Anything else falls back on the depth: a 5 becomes 2 when
// drilling to the lowest level and 1 otherwise.
short LevelKindOf(VARIANT* given, short depth)
{
    const short kind = VarToShort(given);
    return kind >= 1 && kind <= 3 ? kind : depth == DRILL_TO_LOWEST_LEVEL ? 2 : 1;
}

// The error numbers lie around notFound: for 4209 the lookup gets 4208, and an object that is no
// dimension reports 4210.
ComPtr<IDimension> FindDimension(const std::string& name, WORD noDictionary, WORD notFound)
{
    if (!GetDataDictionary())
        return Failed(MSG_NO_DICTIONARY, noDictionary);
    IComponent* object = FindInDictionary(name, MSG_NO_DICTIONARY, MSG_DIMENSION_NOT_FOUND, notFound - 1);
    ComPtr<IDimension> dimension = QueryAs<IDimension>(object);
    if (object && !dimension)
        PushCubeError(MSG_NO_INTERFACE, notFound + 1);
    return dimension;
}
} // namespace

BOOL CEdgeNode::Drill(VARIANT* values, short depth, short mode, VARIANT* levelKind, VARIANT* flag)
{
    IComponent* object = GetSelectionObject();
    long sorted = FALSE;
    std::string hierarchy;
    std::string dimension;
    if (!object)
        return Fail(MSG_NO_SELECTION_OBJECT, 4200);
    if (!CompGetLong(object, SELPROP_SORT_ENABLED, &sorted))
        return Fail(MSG_NO_HIERARCHY, 4201);
    // While sorting is on, the hierarchy in force is the one stored with the sort.
    if (!CompGetString(object, sorted ? SELPROP_SORT_CONTEXT : SELPROP_HIERARCHY, hierarchy))
        return Fail(MSG_NO_HIERARCHY, sorted ? 4202 : 4203);
    if (!CompGetString(object, SELPROP_DIMENSION, dimension))
        return Fail(MSG_NO_DIMENSION_NAME, 4204);
    // Without a hierarchy there is nothing to drill through, which counts as success and changes
    // nothing.
    if (hierarchy.empty() || hierarchy == NO_HIERARCHY)
        return TRUE;

    // A drill starts from the current selection, so a node that is not yet evaluated on the server
    // gets its default universe first.
    if (CompShort(this, NODEPROP_EVAL_STATUS) != EVAL_STATUS_ON_SERVER && !SetDefaultUniverse())
        return Fail(MSG_EVALUATION_FAILED, 4205);
    const std::optional<std::string> value = VariantToText(values);
    if (!value)
        return Fail(MSG_NO_DRILL_VALUE, 4206);

    // The record holds bare pointers into value and hierarchy, so both must outlive it and stay
    // unchanged.
    const DrillRecord drill{
        mode, value->c_str(), hierarchy.c_str(), "", depth, VarToBool(flag), LevelKindOf(levelKind, depth)};
    std::string description;
    if (!DescribeDrill(drill, description))
        return FALSE;
    BOOL tooLong = FALSE;
    BOOL fresh = FALSE;
    if (!ApplySelectionScript(DrillCommand(dimension, drill).c_str(), description.c_str(), mode == DRILL_SELECT, FALSE,
                              TRUE, FALSE, &tooLong, &fresh))
        return Fail(MSG_CANNOT_APPLY_STEP, 4212);
    // A step that is too long is reported through this flag even when the call succeeds, hence the
    // second test.
    if (tooLong)
        return Fail(MSG_CANNOT_APPLY_STEP, 4213);
    if (m_isMeasure)
    {
        if (!FollowMeasureNames())
            return fresh ? Fail(MSG_CANNOT_STORE_SELECTION, 4214) : Fail(MSG_NO_SELECTION, 4215);
        ClearVariableName();
    }
    // The stored value text described the selection before the step.
    ReleaseHandle(NODEPROP_VALUE_TEXT, DM_IsText, Drop::All);

    NotifyDataSource(this);
    const auto dispatch = ComPtr<IDispatch>::Query(this, IID_IDispatch);
    DrillNotifyRecord record{{CN_DRILLED}, dispatch.Get(),  dimension.c_str(), value->c_str(), depth,
                             mode,         drill.levelKind, drill.flag,        fresh};
    Notify(&record);
    MarkDefinitionChanged();
    return TRUE;
}

// The record is passed by value, so the labels put into it do not reach the caller, whose command
// needs the original names.
BOOL CEdgeNode::DescribeDrill(DrillRecord record, std::string& description)
{
    std::string hierarchy = record.hierarchy;
    std::string levelLabel;
    // Comes before the value is swapped for its label, as the level is looked up by the value
    // itself.
    if (!ResolveDrillLevel(record.values, record.depth, hierarchy, levelLabel))
        return Fail(MSG_CANNOT_FIND_LEVEL, 4207);
    const ComPtr<IDimension> dimension = FindDimension(Name(), 4208, 4209);
    if (!dimension)
        return FALSE;

    Variant value = Variant::Text(record.values);
    Bstr label;
    dimension->GetValueLabel(LABEL_KIND_SHORT, &value, label.Put());
    // A value without a label is shown as it is. The string has to live until the sentence is
    // made, because the record only points to it.
    const std::string valueLabel = label ? BstrText(label.Get()) : record.values;
    record.values = valueLabel.c_str();
    record.hierarchy = hierarchy.c_str();
    record.levelLabel = levelLabel.c_str();

    const std::optional<std::string> text = GetDrillDescription(record);
    if (!text)
        return Fail(MSG_CANNOT_DESCRIBE_DRILL, 4211);
    description = *text;
    return TRUE;
}

// The hierarchy's name is replaced by its label.
BOOL CEdgeNode::ResolveDrillLevel(const std::string& value, short depth, std::string& hierarchy,
                                  std::string& levelLabel)
{
    const std::string name = Name();
    if (name.empty())
        return Fail(MSG_NO_DIMENSION_NAME, 1951);
    const ComPtr<IDimension> dimension = FindDimension(name, 1950, 1952);
    if (!dimension)
        return FALSE;
    WORD count = 0;
    if (!dimension->SetHierarchyByName(hierarchy.c_str()) || !dimension->GetLevelCount(&count))
        return Fail(MSG_NO_HIERARCHY, 1954);
    // A hierarchy without levels succeeds and leaves name and level label as they were.
    if (count == 0)
        return TRUE;

    int level = depth == DRILL_TO_LOWEST_LEVEL ? count - 1 : 0;
    if (depth != DRILL_TO_LOWEST_LEVEL && depth != DRILL_TO_TOP_LEVEL)
    {
        WORD levelOfValue = 0;
        dimension->GetLevelValueCount(value.c_str(), hierarchy.c_str(), &levelOfValue);
        // Levels are counted from 0 here, while the value's own level counts from 1. From level 2,
        // a depth of 1 gives index 2, and a depth of -1 gives index 0, the top.
        level = levelOfValue + depth - 1;
    }
    // Tested while the number is still signed; the cast to WORD below would turn -1 into 65535.
    if (level < 0)
        return Fail(MSG_LEVEL_ABOVE_TOP, 1955);
    if (level > count)
        return Fail(MSG_LEVEL_BELOW_BOTTOM, 1956);

    WORD index = 0;
    const char* label = nullptr;
    // The hierarchy's label is optional and its name stands in for it, but a missing level label
    // is an error.
    if (dimension->GetHierarchyIndex(&index) && dimension->GetHierarchyLabel(index, &label) && label)
        hierarchy = label;
    label = nullptr;
    if (!dimension->GetLevelLabel(static_cast<WORD>(level), &label) || !label)
        return Fail(MSG_NO_LEVEL_LABEL, 1957);
    levelLabel = label;
    return TRUE;
}
