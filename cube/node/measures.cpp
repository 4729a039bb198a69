// The node of the measure dimension: its measures, and the formula that stands for them in a cube with aggregates.

#include <algorithm>

#include "cube/node/node_support.h"
#include "cube/node/object_expression.h"
#include "cube/server_text.h"
#include "framework/variants.h"
#include "include/dataobjs/measure.h"
#include "include/vnsrv.h"

namespace
{
constexpr size_t MAX_FORMULA = 440;

// The name of the variable's data file, without folder and extension.
std::optional<std::string> DataFileOf(DM_HANDLE variable, WORD location)
{
    const DM_HANDLE file = DM_VarGetDF(variable);
    if (!file)
        return Failed(MSG_CANNOT_REGISTER_VARIABLE, location);
    const std::optional<std::string> path = WholeText(DM_DFGetName(file));
    if (!path)
        return Failed(MSG_NO_DATA_FILE_NAME, location + 1);
    const std::string name = path->substr(path->rfind('\\') + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? "" : name.substr(0, dot);
}

// Fails at `location` or one of the next six.
std::optional<std::set<std::string>> DataFilesOf(const std::string& names, WORD location)
{
    const DM_HANDLE variables = DM_VarRegister(ServerDatabase(), names.c_str(), 0);
    if (!variables)
        return Failed(MSG_CANNOT_REGISTER_VARIABLE, location);
    const dm::OwnedHandle list(DM_IsHandleList(variables) ? variables : 0);

    std::set<std::string> files;
    for (const DM_HANDLE variable : EntriesOf(variables))
    {
        if (!variable)
            return Failed(MSG_CANNOT_REGISTER_VARIABLE, location + 4);
        const std::optional<std::string> file = DataFileOf(variable, location + (list ? 5 : 1));
        if (!file)
            return std::nullopt;
        files.insert(*file);
    }
    if (files.empty())
        return Failed(MSG_EMPTY_VARIABLE_LIST, location + 3);
    return files;
}
} // namespace

std::string CEdgeNode::GetVariableName()
{
    std::string names = CompString(this, NODEPROP_VARIABLE);
    const ComPtr<ISelection> selection = names.empty() ? QueryAs<ISelection>(GetSelectionObject()) : nullptr;
    Variant values;
    if (!selection || !selection->GetValuesFromScript(values.Put(), LABEL_KIND_VALUE, 0, 0) || !(values.vt & VT_ARRAY))
        return names;
    for (const std::string& name : SafeArrayTexts(values.parray))
        AppendLine(names, name);
    if (!names.empty())
        CompSetString(this, NODEPROP_VARIABLE, names);
    return names;
}

BOOL CEdgeNode::ClearVariableName()
{
    return CompSetString(this, NODEPROP_VARIABLE, "");
}

// Brings the selection of variables, which frames hold, in step with the measures that are selected.
bool CEdgeNode::FollowMeasureNames()
{
    dm::OwnedHandle variables(ComputeMeasureSelection());
    if (!variables)
        return false;
    if (const DM_HANDLE existing = PeekHandle(NODEPROP_SELECTION))
        return DM_SelSetDef(existing, DM_SelGetDef(variables.Get()), 0) == 0;
    return StoreHandle(NODEPROP_SELECTION, variables.Detach());
}

BOOL CEdgeNode::DefineMeasureNode(IComponent* source, IComponent* dimension)
{
    std::string names;
    for (IComponent* measure : CompShort(source, OBJPROP_CLASS_NUMBER) ? std::vector{source} : CompChildren(source))
    {
        const char* text = nullptr;
        if (!measure->GetString(STRING_NAME, &text) || !text)
            return FALSE;
        const std::string name = text;
        AppendLine(names, name);
        BOOL changed = FALSE;
        if (const std::string format = CompString(measure, MEASPROP_FORMAT_VARIABLE); !format.empty())
            SetFormatEntry(name.c_str(), format.c_str(), &changed);
    }
    if (names.empty())
        return FALSE;

    if (dimension && !SetDimension(dimension))
        return Fail(MSG_CANNOT_SET_DIMENSION, 4650);
    if (!GetSelectionObject())
        return Fail(MSG_NO_SELECTION_OBJECT, dimension ? 4651 : 4653);
    if (!dimension)
    {
        BOOL differs = FALSE;
        if (!CheckVariable(names.c_str(), &differs))
            return Fail(MSG_CANNOT_CHECK_MEASURES, 4654);
        if (differs)
            DiscardEvaluation();
        std::string all = GetVariableName();
        AppendLine(all, names);
        names = all;
    }
    if (!SetMeasures(names, dimension ? 4652 : 4655))
        return FALSE;

    int aggregates = 0;
    if (!GetNextAggregateSequence(&aggregates))
        return Fail(MSG_CANNOT_COUNT_AGGREGATES, 4656);
    return aggregates == 0 || ApplyFormula() || Fail(MSG_CANNOT_APPLY_FORMULA, 4657);
}

BOOL CEdgeNode::SetMeasures(const std::string& measures, WORD location)
{
    const ScopedValue deaf(m_eventSuppression, m_eventSuppression + 1);
    const std::string script = BuildMeasureLimitScript(measures);
    if (script.empty() || !SetSelectionScript(script.c_str()))
        return Fail(MSG_CANNOT_SET_DIMENSION, location);
    CompSetString(this, NODEPROP_VARIABLE, measures);
    ReleaseSelectionHandles(Drop::All);
    return CompWriteLong(this, NODEPROP_SEL_COUNT, static_cast<long>(NamesOf(measures).size()));
}

BOOL CEdgeNode::CheckVariable(const char* otherVariable, BOOL* differs)
{
    *differs = FALSE;
    const std::string names = GetVariableName();
    if (names.empty())
        return Fail(MSG_NO_MEASURES, 4700);
    const auto own = DataFilesOf(names, 4701);
    const auto other = own ? DataFilesOf(std::string(TextOrEmpty(otherVariable)), 4708) : std::nullopt;
    if (!other)
        return FALSE;
    *differs = !std::ranges::includes(*own, *other);
    return TRUE;
}

BOOL CEdgeNode::CreateExpression(DM_HANDLE* expression)
{
    *expression = 0;
    const std::vector<std::string> names = NamesOf(GetVariableName());
    if (names.empty())
        return Fail(MSG_CANNOT_READ_PROPERTY, 5250);

    std::string lines;
    for (const std::string& name : names)
    {
        CObjectExpression measure(*this, name);
        std::string text;
        if (!measure.Resolve())
            return Fail(MSG_CANNOT_RESOLVE_MEASURE, 5251);
        if (!measure.Build(text))
            return Fail(MSG_CANNOT_BUILD_EXPRESSION, 5252);
        AppendLine(lines, text);
    }
    if (lines.empty())
        return Fail(MSG_EMPTY_EXPRESSION, 5253);
    *expression = DM_ExprCreate(ServerDatabase(), lines.c_str(), 0);
    return DM_IsObj(*expression) || Fail(MSG_CANNOT_CREATE_EXPRESSION, 5254);
}

BOOL CEdgeNode::ApplyFormula()
{
    int aggregates = 0;
    if (!GetNextAggregateSequence(&aggregates))
        return Fail(MSG_CANNOT_COUNT_AGGREGATES, 5502);
    if (aggregates == 0 && GetVariableName().empty())
        return Fail(MSG_CANNOT_READ_PROPERTY, 5506);
    DM_HANDLE formula = 0;
    if (aggregates > 0 && !CreateExpression(&formula))
        return Fail(MSG_NO_FORMULA, 5503);

    // The old selection goes before the expressions that it names.
    ReleaseHandle(NODEPROP_SELECTION, DM_IsSel, Drop::All);
    if (formula && !WriteHandle(NODEPROP_FORMULA, formula))
        return Fail(MSG_CANNOT_WRITE_PROPERTY, 5504);
    dm::OwnedHandle selection = formula ? SelectionOfVariables(formula) : VariableSelection(GetVariableName());
    if (!selection)
        return Fail(MSG_CANNOT_SELECT_MEASURES, formula ? 5505 : 5507);
    return StoreHandle(NODEPROP_SELECTION, selection.Detach());
}

void CEdgeNode::DropFormula()
{
    ReleaseHandle(NODEPROP_FORMULA, DM_IsObj, Drop::All);
}

BOOL CEdgeNode::FormulaWithinLimit()
{
    return std::ranges::none_of(EntriesOf(Handle(NODEPROP_FORMULA)), [](DM_HANDLE expression) {
        return DM_IsExpr(expression) && TextLine(DM_VarGetFormula(expression), 0).value_or("").size() > MAX_FORMULA;
    });
}

std::optional<std::string> CEdgeNode::GetFormulaText()
{
    const DM_HANDLE formula = Handle(NODEPROP_FORMULA);
    if (!DM_IsObj(formula))
        return std::nullopt;
    if (DM_IsExpr(formula))
        return WholeText(DM_VarGetFormula(formula));

    std::string text;
    for (const DM_HANDLE expression : EntriesOf(formula))
    {
        if (DM_IsExpr(expression))
            text += (text.empty() ? "" : "/n") + WholeText(DM_VarGetFormula(expression)).value_or("");
    }
    return text;
}
