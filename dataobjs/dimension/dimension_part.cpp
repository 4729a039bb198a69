/*
 * Answers IDimension's questions from the lists that the owning CDimension keeps. A call runs from
 * the method through a list getter, which has the owner load the list if need be, to one record
 * found by index or name, and then lends out a text inside that record. A list that fails to load
 * or an index out of range pushes its error and passes null on, so the later steps add no second
 * one. Levels belong to the current hierarchy, so one has to be chosen before they can be read.
 * Questions that need a fresh answer from the server go straight to the owner.
 */
#include "dataobjs/dimension/dimension_part.h"

#include <algorithm>

#include "dataobjs/errors.h"
#include "support/text.h"

namespace
{
// The number says what went wrong, and the location pushed with it says where. That is how methods
// can share a number: a bad hierarchy index is pushed with 4021 by GetHierarchyName and with 4031
// by GetHierarchyLabel.
constexpr UINT MSG_NO_HIERARCHIES = 2058;
constexpr UINT MSG_BAD_HIERARCHY_INDEX = 2059;
constexpr UINT MSG_NO_HIERARCHY_NAME = 2060;
constexpr UINT MSG_NO_HIERARCHY_LABEL = 2061;
constexpr UINT MSG_UNKNOWN_HIERARCHY = 2062;
constexpr UINT MSG_NO_LEVEL_NAME = 2063;
constexpr UINT MSG_NO_LEVEL_LABEL = 2064;
constexpr UINT MSG_NO_RELATED_DIMS = 2065;
constexpr UINT MSG_BAD_RELATED_DIM_INDEX = 2066;
constexpr UINT MSG_NO_RELATED_DIM_NAME = 2067;
constexpr UINT MSG_NO_RELATION_NAME = 2068;
constexpr UINT MSG_NO_RELATED_DIM_LABEL = 2069;
constexpr UINT MSG_NO_SAVED_SELECTIONS = 2070;
constexpr UINT MSG_BAD_SELECTION_INDEX = 2071;
constexpr UINT MSG_NO_SELECTION_NAME = 2072;
constexpr UINT MSG_NO_SELECTION_LABEL = 2073;
constexpr UINT MSG_NO_SAVED_SCRIPT = 2074;

// The failed load has already pushed an error of its own; this one adds which list the caller was
// after. The list is dereferenced only when loaded is true, so a loader may answer true only if
// the list holds a value.
template <class Record>
std::vector<Record>* LoadedList(bool loaded, std::optional<std::vector<Record>>& list, UINT message, WORD location)
{
    if (!loaded)
        PushError(message, location);
    return loaded ? &*list : nullptr;
}

// A null list goes through without another error, since LoadedList has pushed one. With 3 records,
// index 2 gives the last one and index 3 pushes the message; in an empty list even index 0 does.
template <class Record>
Record* RecordAt(std::vector<Record>* list, WORD index, UINT message, WORD location)
{
    if (list && index >= list->size())
        PushError(message, location);
    return list && index < list->size() ? &(*list)[index] : nullptr;
}

// The count is 0 on failure too, so only the result tells a dimension that has none (TRUE) from a
// list that could not be loaded (FALSE).
template <class Record>
BOOL LendCount(const std::vector<Record>* list, WORD* count)
{
    *count = list ? static_cast<WORD>(list->size()) : 0;
    return list != nullptr;
}

// An empty text is a failure.
template <class Record>
BOOL LendText(const Record* record, std::string Record::*field, const char** text)
{
    *text = record && !(record->*field).empty() ? (record->*field).c_str() : nullptr;
    return *text != nullptr;
}

// The message is pushed only when there is a record whose text is empty. A null record means that
// the lookup has reported its failure already. Either way the text is null on failure.
template <class Record>
BOOL LendText(const Record* record, std::string Record::*field, const char** text, UINT message, WORD location)
{
    return LendText(record, field, text) || (record && Fail(message, location));
}

BOOL LendLevelText(std::span<const CDimLevel> levels, WORD index, std::string CDimLevel::*field, const char** text)
{
    // An index past the end becomes a null record, so it fails just as an empty text does and the
    // caller can cover both with one message.
    return LendText(index < levels.size() ? &levels[index] : nullptr, field, text);
}

// Names must match exactly here, unlike in IsSameName. The first of several equal names wins, and
// no error is pushed when there is none.
template <class Record>
Record* RecordNamed(std::vector<Record>& list, const char* name)
{
    const auto found = std::ranges::find(list, TextOrEmpty(name), &Record::name);
    return found == list.end() ? nullptr : &*found;
}
} // namespace

std::vector<CDimHierarchy>* CDimension::CDimensionIface::Hierarchies(WORD notLoaded)
{
    // It does not matter which argument is evaluated first: the list is passed by reference and
    // read only after the load has ended.
    return LoadedList(Owner().LoadHierarchies(), Owner().m_hierarchies, MSG_NO_HIERARCHIES, notLoaded);
}

std::vector<CDimRelated>* CDimension::CDimensionIface::RelatedDims(WORD notLoaded)
{
    return LoadedList(Owner().LoadRelatedDims(), Owner().m_relatedDims, MSG_NO_RELATED_DIMS, notLoaded);
}

std::vector<CDimSavedSelection>* CDimension::CDimensionIface::SavedSelections(WORD notLoaded)
{
    return LoadedList(Owner().LoadSavedSelections(), Owner().m_savedSelections, MSG_NO_SAVED_SELECTIONS, notLoaded);
}

CDimHierarchy* CDimension::CDimensionIface::HierarchyAt(WORD index, WORD notLoaded, WORD missing)
{
    return RecordAt(Hierarchies(notLoaded), index, MSG_BAD_HIERARCHY_INDEX, missing);
}

CDimRelated* CDimension::CDimensionIface::RelatedDimAt(WORD index, WORD notLoaded, WORD missing)
{
    return RecordAt(RelatedDims(notLoaded), index, MSG_BAD_RELATED_DIM_INDEX, missing);
}

CDimSavedSelection* CDimension::CDimensionIface::SavedSelectionAt(WORD index, WORD notLoaded, WORD missing)
{
    return RecordAt(SavedSelections(notLoaded), index, MSG_BAD_SELECTION_INDEX, missing);
}

std::span<const CDimLevel> CDimension::CDimensionIface::CurrentLevels()
{
    // The levels are loaded for the current hierarchy alone, when they are first needed. The span
    // looks into that hierarchy's own vector, so it must not be kept across a Refresh.
    CDimHierarchy* current = Owner().m_currentHierarchy;
    if (!current || !current->LoadLevels())
        return {};
    return current->levels;
}

BOOL CDimension::CDimensionIface::MakeCurrent(CDimHierarchy& hierarchy)
{
    // This points into the vector in m_hierarchies, so that vector must not grow or be replaced
    // while the pointer is set.
    Owner().m_currentHierarchy = &hierarchy;
    // The property takes the server's number, which need not be the index in the list. If the
    // write fails the caller gets FALSE, but the hierarchy stays current.
    return CompWriteLong(&Owner(), DIMPROP_HIERARCHY, hierarchy.number);
}

BOOL CDimension::CDimensionIface::GetDimensions(IComponent** iterator)
{
    // Without the :: the name would find this member, which takes one argument, and not the free
    // function.
    return ::GetDimensions(&Owner(), iterator);
}

BOOL CDimension::CDimensionIface::GetHierarchyName(WORD index, const char** name)
{
    return LendText(HierarchyAt(index, 4020, 4021), &CDimHierarchy::name, name, MSG_NO_HIERARCHY_NAME, 4022);
}

BOOL CDimension::CDimensionIface::GetHierarchyLabel(WORD index, const char** label)
{
    return LendText(HierarchyAt(index, 4030, 4031), &CDimHierarchy::label, label, MSG_NO_HIERARCHY_LABEL, 4032);
}

BOOL CDimension::CDimensionIface::SetHierarchy(WORD index)
{
    CDimHierarchy* hierarchy = HierarchyAt(index, 4050, 4051);
    return hierarchy && MakeCurrent(*hierarchy);
}

BOOL CDimension::CDimensionIface::SetHierarchyByName(const char* name)
{
    // An empty name can match nothing, so it is refused before the server is asked for the list.
    if (TextOrEmpty(name).empty())
        return Fail(MSG_UNKNOWN_HIERARCHY, 4041);
    std::vector<CDimHierarchy>* hierarchies = Hierarchies(4040);
    if (!hierarchies)
        return FALSE;
    const auto found =
        std::ranges::find_if(*hierarchies, [name](const CDimHierarchy& each) { return IsSameName(name, each.name); });
    return found != hierarchies->end() ? MakeCurrent(*found) : Fail(MSG_UNKNOWN_HIERARCHY, 4042);
}

BOOL CDimension::CDimensionIface::GetHierarchyIndex(WORD* index)
{
    *index = 0;
    const std::vector<CDimHierarchy>* hierarchies = Hierarchies(4055);
    // Having no current hierarchy is answered with FALSE and index 0, but pushes no error.
    // Otherwise the index is the pointer's distance from the first element of the vector: a
    // pointer to the third record gives 2.
    if (!hierarchies || !Owner().m_currentHierarchy)
        return FALSE;
    *index = static_cast<WORD>(Owner().m_currentHierarchy - hierarchies->data());
    return TRUE;
}

BOOL CDimension::CDimensionIface::GetLevelCount(WORD* count)
{
    *count = 0;
    // Without this check a failed load would look like a hierarchy with no levels. When the list
    // is there but no hierarchy is current, the answer is TRUE with a count of 0.
    if (!Hierarchies(4060))
        return FALSE;
    *count = static_cast<WORD>(CurrentLevels().size());
    return TRUE;
}

BOOL CDimension::CDimensionIface::GetLevelName(WORD index, const char** name)
{
    *name = nullptr;
    if (!Hierarchies(4070))
        return FALSE;
    // One message covers four cases: no current hierarchy, levels that could not be loaded, an
    // index past the end and an empty name.
    return LendLevelText(CurrentLevels(), index, &CDimLevel::name, name) || Fail(MSG_NO_LEVEL_NAME, 4071);
}

BOOL CDimension::CDimensionIface::GetLevelLabel(WORD index, const char** label)
{
    *label = nullptr;
    if (!Hierarchies(4080))
        return FALSE;
    return LendLevelText(CurrentLevels(), index, &CDimLevel::label, label) || Fail(MSG_NO_LEVEL_LABEL, 4081);
}

BOOL CDimension::CDimensionIface::GetRelatedDimCount(WORD* count)
{
    return LendCount(RelatedDims(4090), count);
}

BOOL CDimension::CDimensionIface::GetRelatedDimName(WORD index, const char** name)
{
    return LendText(RelatedDimAt(index, 4100, 4101), &CDimRelated::name, name, MSG_NO_RELATED_DIM_NAME, 4102);
}

BOOL CDimension::CDimensionIface::GetRelatedDimRelation(WORD index, const char** relation)
{
    return LendText(RelatedDimAt(index, 4110, 4111), &CDimRelated::relation, relation, MSG_NO_RELATION_NAME, 4112);
}

BOOL CDimension::CDimensionIface::GetRelatedDimLabel(WORD index, const char** label)
{
    return LendText(RelatedDimAt(index, 4120, 4121), &CDimRelated::label, label, MSG_NO_RELATED_DIM_LABEL, 4122);
}

BOOL CDimension::CDimensionIface::GetSelectionCount(WORD* count)
{
    return LendCount(SavedSelections(4130), count);
}

BOOL CDimension::CDimensionIface::GetSelectionName(WORD index, const char** name)
{
    return LendText(SavedSelectionAt(index, 4140, 4141), &CDimSavedSelection::name, name, MSG_NO_SELECTION_NAME, 4142);
}

BOOL CDimension::CDimensionIface::GetSelectionLabel(WORD index, const char** label)
{
    const CDimSavedSelection* selection = SavedSelectionAt(index, 4150, 4151);
    return LendText(selection, &CDimSavedSelection::label, label, MSG_NO_SELECTION_LABEL, 4142);
}

BOOL CDimension::CDimensionIface::GetSelectionType(WORD index, short* type)
{
    const CDimSavedSelection* selection = SavedSelectionAt(index, 4160, 4161);
    *type = selection ? selection->type : 0;
    // Success is told by the result, not by the type, which is merely set to 0 when there is no
    // record.
    return selection != nullptr;
}

BOOL CDimension::CDimensionIface::GetSelectionBaseScript(WORD index, const char** script)
{
    const CDimSavedSelection* selection = SavedSelectionAt(index, 4150, 4151);
    return LendText(selection, &CDimSavedSelection::script, script, MSG_NO_SAVED_SCRIPT, 4172);
}

BOOL CDimension::CDimensionIface::GetSelectionBaseText(WORD index, const char** text)
{
    // No message is passed, so a selection without this text gives FALSE and pushes nothing. A
    // failed load or a bad index still pushes its error.
    return LendText(SavedSelectionAt(index, 4180, 4181), &CDimSavedSelection::scriptText, text);
}

BOOL CDimension::CDimensionIface::GetSelectionHierarchyByName(const char* name, const char** hierarchy)
{
    std::vector<CDimSavedSelection>* selections = SavedSelections(4140);
    // An unknown name and a selection without a hierarchy both give FALSE and null, with no error
    // pushed.
    return LendText(selections ? RecordNamed(*selections, name) : nullptr, &CDimSavedSelection::hierarchy, hierarchy);
}

BOOL CDimension::CDimensionIface::GetSelectionHierarchy(WORD index, const char** hierarchy)
{
    return LendText(SavedSelectionAt(index, 4190, 4191), &CDimSavedSelection::hierarchy, hierarchy);
}

BOOL CDimension::CDimensionIface::GetRelationIterator(const char* filter, IComponent** iterator)
{
    return Owner().GetRelationIterator(filter, iterator);
}

BOOL CDimension::CDimensionIface::GetLevelValues(const char* level, const char* hierarchy, WORD* count, WORD* values)
{
    return Owner().GetLevelValues(level, hierarchy, count, values);
}

BOOL CDimension::CDimensionIface::GetLevelValueCount(const char* level, const char* hierarchy, WORD* count)
{
    return Owner().GetLevelValueCount(level, hierarchy, count);
}

BOOL CDimension::CDimensionIface::GetValueLabel(short labelKind, VARIANT* value, BSTR* label)
{
    return Owner().GetValueLabel(labelKind, value, label);
}

BOOL CDimension::CDimensionIface::FindSavedSelection(const char* name, BOOL byLabel, IComponent** selection)
{
    return Owner().FindSavedSelection(name, byLabel, selection);
}

BOOL CDimension::CDimensionIface::Refresh()
{
    return Owner().Refresh();
}
