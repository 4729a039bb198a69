/*
 * Finds the selections under a target, reads the values of their dimensions from the server, and
 * writes the wanted ones back. ChoicesOf walks the target and makes a DimensionChoice for each
 * selection that has a dimension. Load then fills the values, the labels and what the selection
 * holds; Want or WantPositions replaces the wanted values, and Apply checks them and changes the
 * selection. Values and labels are parallel lists, so one position serves for both.
 */
#include "standins/vnwatch/classes/dimension_choice.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "framework/framework.h"
#include "include/cube/cube.h"
#include "include/dataobjs/dictionary.h"
#include "include/dataobjs/selection.h"
#include "standins/vnfault/vnfault.h"
#include "support/ole_values.h"
#include "support/server_text.h"
#include "support/text.h"

namespace
{
using Texts = DimensionChoice::Texts;

constexpr long ERROR_SEVERITY = 16;
constexpr long ERROR_FLAGS = 768;
constexpr size_t LABELS_IN_DESCRIPTION = 5;

// The title is the description in the data dictionary, or the name itself when no description is
// found.
std::string TitleOf(const std::string& name)
{
    IComponent* object = nullptr;
    IComponent* dimension = nullptr;
    HostApplication()->GetDataDictionary(&object);
    if (const ComPtr<IDataDictionary> dictionary = QueryAs<IDataDictionary>(object))
        dictionary->GetObject(name.c_str(), &dimension);
    const std::string description = CompString(dimension, OBJPROP_DESCRIPTION);
    return description.empty() ? name : description;
}

bool ReadValues(IComponent* object, short labelKind, Texts& texts)
{
    // On failure `texts` keeps what it had. Load relies on this: a script that fails leaves the
    // held values empty.
    const ComPtr<ISelection> selection = QueryAs<ISelection>(object);
    Variant array;
    if (!selection || !selection->GetValuesFromScript(&array, labelKind, 0, 0))
        return false;
    texts = SafeArrayTexts(array.parray);
    return true;
}

// A selection of its own, so that listing the whole dimension does not disturb the one in the
// target.
ComPtr<IComponent> SelectionOfEverything(const std::string& dimension)
{
    ComPtr<IComponent> selection = CompCreate(CLASSID_SELECTION);
    CompSetString(selection.Get(), SELPROP_DIMENSION, dimension);
    CompSetString(selection.Get(), SELPROP_BASE_SCRIPT,
                  "call VN_SLLIMIT('" + EscapeForServer(dimension) + "', 'ALL', 'SELECT', 'NONE')");
    return selection;
}

Variant TextArray(const Texts& texts)
{
    Variant array;
    // If the array cannot be made, the answer is an empty Variant. The type is set only after the
    // array exists.
    array.parray = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(texts.size()));
    if (!array.parray)
        return {};
    array.vt = VT_ARRAY | VT_BSTR;
    // The strings are detached because the array owns them from here on.
    std::ranges::transform(texts, static_cast<BSTR*>(array.parray->pvData),
                           [](const std::string& text) { return MakeBstr(text).Detach(); });
    return array;
}

std::string Describe(const Texts& labels)
{
    // Seven labels give "Select A, B, C, D, E and 2 more"; five or fewer are all named. No labels
    // give an empty text.
    std::string text;
    for (size_t index = 0; index < std::min(labels.size(), LABELS_IN_DESCRIPTION); ++index)
        text += (index == 0 ? "Select " : ", ") + labels[index];
    if (labels.size() > LABELS_IN_DESCRIPTION)
        text += " and " + std::to_string(labels.size() - LABELS_IN_DESCRIPTION) + " more";
    return text;
}

// An unnamed aggregate entry is a node of its edge, but no dimension of the cube.
void CollectSelections(IComponent* object, std::vector<IComponent*>& selections)
{
    // Goes depth first, so the selections come in the order of the children. A selection ends the
    // descent, a node leads to its selection object, and a cube or an edge to its children. Any
    // other object adds nothing.
    if (QueryAs<ISelection>(object))
        selections.push_back(object);
    else if (const ComPtr<IEdgeNode> node = QueryAs<IEdgeNode>(object))
    {
        if (node->GetAggregateRole() != AGGREGATE_ROLE_UNNAMED)
            CollectSelections(node->GetSelectionObject(), selections);
    }
    else if (QueryAs<ICube>(object) || QueryAs<IEdge>(object))
    {
        for (IComponent* child : CompChildren(object))
            CollectSelections(child, selections);
    }
}
} // namespace

bool SelectorFails(const std::string& text)
{
    EH_StackPush(nullptr, text.c_str(), "VNWATCH", CLASSID_SELECTOR, ERROR_SEVERITY, ERROR_FLAGS);
    return false;
}

std::vector<DimensionChoice> ChoicesOf(IComponent* target, short labelKind)
{
    std::vector<IComponent*> selections;
    CollectSelections(target, selections);
    std::vector<DimensionChoice> choices;
    for (IComponent* selection : selections)
    {
        // A selection without a dimension has no values to choose from and is passed over.
        if (!CompString(selection, SELPROP_DIMENSION).empty())
            choices.emplace_back(selection, labelKind);
    }
    return choices;
}

DimensionChoice::DimensionChoice(IComponent* selection, short labelKind)
    : m_selection(ComPtr<IComponent>::Share(selection)), m_labelKind(labelKind),
      m_name(CompString(selection, SELPROP_DIMENSION)), m_title(TitleOf(m_name))
{
}

bool DimensionChoice::IsCalled(std::string_view nameOrTitle) const
{
    // The name is compared without regard to case, the title exactly.
    return EqualsNoCase(m_name, nameOrTitle) || m_title == nameOrTitle;
}

bool DimensionChoice::Load()
{
    if (m_loaded)
        return true;
    // Values and labels come from the same selection and are paired by position, so differing
    // counts are a failure. `m_loaded` is then still false, and the next call asks the server
    // again.
    const ComPtr<IComponent> everything = SelectionOfEverything(m_name);
    if (!ReadValues(everything.Get(), LABEL_KIND_VALUE, m_values) ||
        !ReadValues(everything.Get(), m_labelKind, m_labels) || m_labels.size() != m_values.size())
        return SelectorFails("The values of " + m_title + " could not be read.");

    // A script that no longer runs counts as an empty selection, so that the person can replace it.
    // It is asked last because it leaves its status on the server.
    ReadValues(m_selection.Get(), LABEL_KIND_VALUE, m_selected);
    // Wanted and held start out equal, so an untouched choice does not count as changed.
    m_wanted = m_selected;
    m_loaded = true;
    return true;
}

void DimensionChoice::WantPositions(const std::vector<int>& positions)
{
    // Positions index the values of a loaded dimension and are not checked against their number.
    m_wanted.clear();
    for (const int position : positions)
        m_wanted.push_back(m_values[position]);
    // IsChanged compares order as well. If the selection holds B, A and the marks give A, B, the
    // sets are equal, and B, A is put back so that nothing counts as changed.
    if (std::set(m_wanted.begin(), m_wanted.end()) == std::set(m_selected.begin(), m_selected.end()))
        m_wanted = m_selected;
}

bool DimensionChoice::Apply()
{
    // The map only views the strings of `m_values` and `m_labels`, which must stay as they are
    // while it is used. It makes each lookup independent of the size of the dimension.
    std::unordered_map<std::string_view, std::string_view> labelOf;
    for (size_t index = 0; index < m_values.size(); ++index)
        labelOf.emplace(m_values[index], m_labels[index]);
    // All wanted values are checked before the selection is touched, so an unknown value or an
    // empty choice leaves it as it was. Values set through Want can be unknown; those from
    // WantPositions cannot.
    Texts labels;
    for (const std::string& value : m_wanted)
    {
        const auto found = labelOf.find(value);
        if (found == labelOf.end())
            return SelectorFails(value + " is not a value of " + m_title + ".");
        labels.emplace_back(found->second);
    }
    if (labels.empty())
        return SelectorFails("At least one value of " + m_title + " must be selected.");

    Variant values = TextArray(m_wanted);
    if (!QueryAs<ISelection>(m_selection.Get())->LimitAdd(&values))
        return SelectorFails("The selection of " + m_title + " cannot hold so many values.");
    // Written only after the values were accepted, so that a refusal does not leave a description
    // of values that the selection did not take.
    CompSetString(m_selection.Get(), SELPROP_BASE_TEXT, Describe(labels));
    return true;
}
