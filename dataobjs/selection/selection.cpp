/*
 * Holds a selection as properties and derives from them the script and text that readers see.
 * Evaluate and LimitAdd write the base script, and a write to a sort setting makes OnAfterSet
 * rebuild the sort script and its text. OnBeforeGet then joins base and sort parts at each read of
 * the full script or text, if sorting applies. While the object writes derived values, m_inHook
 * keeps OnAfterSet from reacting to them. The interface part forwards to the owner and keeps most
 * calls away from the class object.
 */
#include "dataobjs/selection/selection.h"

#include <algorithm>

#include "dataobjs/automation/adapters.h"
#include "dataobjs/errors.h"
#include "dataobjs/host_access.h"
#include "dataobjs/selection/sort_description.h"
#include "include/dataobjs/dimension.h"
#include "include/selector.h"
#include "support/text.h"
#include "dataobjs/module.h"

namespace
{
constexpr UINT MSG_CANNOT_REGISTER_SELECTION = 2248;
constexpr UINT MSG_DEFAULT_SELECTION = 7000;

// A write to one of these makes OnAfterSet rebuild the sort. The sort script and sort text are
// results of that and so are not listed.
constexpr PropId SORT_SETTINGS[] = {SELPROP_SORT_ENABLED, SELPROP_SORT_REQUEST,    SELPROP_SORT_OPTION,
                                    SELPROP_SORT_KIND,    SELPROP_SORT_DIRECTION,  SELPROP_SORT_CONTEXT,
                                    SELPROP_SORT_MEASURE, SELPROP_SORT_DIMENSIONS, SELPROP_SORT_VALUES};

// None when the value is no row of texts.
std::optional<std::span<const BSTR>> TextElements(const VARIANT* value)
{
    // The type must match exactly: an array passed by reference or an array of variants is
    // refused.
    if (!value || value->vt != (VT_ARRAY | VT_BSTR))
        return std::nullopt;
    const SAFEARRAY* array = value->parray;
    if (!array || !array->pvData || array->cDims != 1)
        return std::nullopt;
    // The span borrows the array's memory and must not outlive the array. Elements can be null.
    return std::span(static_cast<const BSTR*>(array->pvData), array->rgsabound[0].cElements);
}

std::optional<std::span<const BSTR>> TextElements(IComponent* object, PropId id)
{
    const PropValue* record = CompProperty(object, id);
    return TextElements(record ? &record->value : nullptr);
}

std::optional<std::vector<SortQualifier>> ReadQualifiers(IComponent* selection)
{
    const auto dimensions = TextElements(selection, SELPROP_SORT_DIMENSIONS);
    const auto values = TextElements(selection, SELPROP_SORT_VALUES);
    // No value here makes SortScript refuse a sort by measure, whereas an empty list does not.
    if (!dimensions || !values || dimensions->size() != values->size())
        return std::nullopt;

    // Arrays of three elements give at most two qualifiers. Writing the bound as i + 1 < size also
    // covers empty arrays, where size - 1 would wrap round to a huge number.
    std::vector<SortQualifier> qualifiers;
    // The last element is the selector's spare.
    for (size_t i = 0; i + 1 < dimensions->size(); ++i)
    {
        SortQualifier qualifier{BstrText((*dimensions)[i]), BstrText((*values)[i])};
        // The first incomplete pair ends the list, and pairs behind it are ignored.
        if (qualifier.dimension.empty() || qualifier.value.empty())
            break;
        qualifiers.push_back(std::move(qualifier));
    }
    return qualifiers;
}

std::string DefaultSelectionText(IComponent* dimension)
{
    const std::string description = CompString(dimension, OBJPROP_DESCRIPTION);
    return FormatMessageText(MSG_DEFAULT_SELECTION,
                             description.empty() ? CompString(dimension, OBJPROP_NAME) : description);
}
} // namespace

// Methods guarded by IsInstance() do no work on the class object. Apart from Evaluate, they return
// FALSE there.
class CSelection::CSelectionIface : public InterfacePart<ISelection, CSelection>
{
public:
    using InterfacePart::InterfacePart;

    BOOL STDMETHODCALLTYPE Save() override { return IsInstance() && Owner().SaveSelection(); }
    BOOL STDMETHODCALLTYPE Delete() override { return IsInstance() && Owner().DeleteSelection(); }
    BOOL STDMETHODCALLTYPE SetContext(const char* name) override { return IsInstance() && Owner().SetContext(name); }

    BOOL STDMETHODCALLTYPE EvaluateObject(const char* dimensionName) override
    {
        return IsInstance() && Owner().Evaluate(DictionaryObject(std::string(TextOrEmpty(dimensionName))));
    }

    BOOL STDMETHODCALLTYPE Evaluate(IComponent* dimension) override
    {
        // Unlike the guarded calls around it, this one reports success on the class object.
        return !IsInstance() || Owner().Evaluate(dimension);
    }

    // Writing the property is enough: OnAfterSet reads it back and switches the events on or off.
    BOOL STDMETHODCALLTYPE SetOption(BOOL notify) override { return CompWriteLong(&Owner(), SELPROP_NOTIFY, notify); }
    BOOL STDMETHODCALLTYPE GetValue(long position, BSTR* value) override { return Owner().GetValue(position, value); }

    BOOL STDMETHODCALLTYPE GetIndex(const char* value, long* position) override
    {
        return Owner().GetIndex(value, position);
    }

    BOOL STDMETHODCALLTYPE GetValuesFromScript(VARIANT* values, short labelKind, long first, long last) override
    {
        return IsInstance() && Owner().GetValuesFromScript(values, labelKind, first, last);
    }

    BOOL STDMETHODCALLTYPE LimitAdd(VARIANT* values) override { return IsInstance() && Owner().LimitAdd(values); }
    BOOL STDMETHODCALLTYPE CreateSelector(IComponent* selector) override { return Owner().CreateSelector(selector); }

private:
    bool IsInstance() const { return !Owner().IsClassObject(); }
};

CSelection::CSelection(IUnknown* outer, IUnknown** mapOut, DWORD flags)
    : CComponent(outer, mapOut, flags | OBJFLAG_NO_MODULE_FILE)
{
    AddPart<CSelectionIface>(*this, IID_ISelection);
    if (flags & OBJFLAG_CLASS)
    {
        if (!RegisterClass(ResourceLibraryHandle(), RES_SELECTION))
        {
            // A failed registration leaves the object without its event, automation and dispatch
            // parts.
            PushError(MSG_CANNOT_REGISTER_SELECTION, 10500);
            return;
        }
        CreateEventSourcePart();
        AddPart<CSelectionAuto>(*this, CLSID_Selection, IID_IAutomationMethods);
    }
    // Instances need this part as well as the class object, so it stands outside the condition.
    CreateDispatchPart();
}

BOOL CSelection::CreateInstance(DWORD* flags, IComponent** object)
{
    return CreateInstanceAs<CSelection>(INSTANCE_FLAGS, flags, object);
}

BOOL CSelection::Copy(DWORD* flags, IComponent** object)
{
    return CopyAs<CSelection>(INSTANCE_FLAGS, flags, object);
}

BOOL CSelection::GetResourceHandle(HINSTANCE* instance)
{
    return GetResourceLibraryHandle(instance);
}

BOOL CSelection::GetClassID(GUID* id)
{
    *id = CLSID_Selection;
    return TRUE;
}

BOOL CSelection::InitNew()
{
    if (!CComponent::InitNew())
        return FALSE;
    InheritPrivacy(this);
    // The result of Open becomes the result of loading, so a saved selection whose folder cannot
    // be found fails here.
    return Open(0);
}

BOOL CSelection::Evaluate(IComponent* dimension)
{
    if (!dimension)
        return FALSE;
    const std::string name = CompString(dimension, OBJPROP_NAME);
    // The dimension has to be written before the hierarchy, because OnBeforeSet looks up the
    // dimension by this property in order to apply the hierarchy to it.
    CompSetString(this, SELPROP_DIMENSION, name);
    CompSetString(this, OBJPROP_DATABASE, CompString(dimension, OBJPROP_DATABASE));
    std::string hierarchy = CompString(dimension, DIMPROP_DEFAULT_HIERARCHY);
    // Without a default, the hierarchy already stored on the selection stays as it is.
    if (!hierarchy.empty())
        CompSetString(this, SELPROP_HIERARCHY, hierarchy);

    const std::string savedName = CompString(dimension, DIMPROP_DEFAULT_SELECTION);
    IComponent* saved = nullptr;
    if (!savedName.empty())
    {
        const ComPtr<IDimension> part = QueryAs<IDimension>(dimension);
        if (!part)
            return FALSE;
        part->FindSavedSelection(savedName.c_str(), TRUE, &saved);
        // From here on the local value serves only the sort below. The hierarchy property keeps
        // the dimension's default.
        hierarchy = CompString(saved, SELPROP_HIERARCHY);
    }
    const std::string savedText = CompString(saved, OBJPROP_DESCRIPTION);

    CompWriteBool(this, SELPROP_EVALUATED, true);
    CompSetString(this, SELPROP_BASE_SCRIPT, EvaluationScript(name, savedName));
    CompSetString(this, SELPROP_BASE_TEXT, savedText.empty() ? DefaultSelectionText(dimension) : savedText);
    // Without a real hierarchy, the sort kind, context and direction keep their earlier values.
    if (NamesHierarchy(hierarchy))
    {
        const bool isTime = CompShort(dimension, DIMPROP_KIND) & DIMKIND_TIME_BIT;
        CompWriteShort(this, SELPROP_SORT_KIND, isTime ? SORT_KIND_TIME : SORT_KIND_HIERARCHY);
        CompSetString(this, SELPROP_SORT_CONTEXT, hierarchy);
        CompWriteShort(this, SELPROP_SORT_DIRECTION, SORT_ASCENDING);
    }
    // Clearing the request comes last. From then on the sort applies only if sorting is enabled in
    // its own right.
    CompWriteLong(this, SELPROP_SORT_REQUEST, FALSE);
    return TRUE;
}

BOOL CSelection::LimitAdd(const VARIANT* values)
{
    const auto elements = TextElements(values);
    // One null element refuses the whole array before anything is written.
    if (!elements || std::ranges::count(*elements, nullptr) > 0)
        return FALSE;
    const std::optional<std::string> script =
        ValueListScript(CompString(this, SELPROP_DIMENSION), SafeArrayTexts(values->parray));
    // The order matters: writing the base script makes OnAfterSet mark the selection as evaluated,
    // so the mark can be cleared only afterwards. A list too long for a script leaves the old base
    // script in place.
    return script && CompSetString(this, SELPROP_BASE_SCRIPT, *script) && CompWriteBool(this, SELPROP_EVALUATED, false);
}

BOOL CSelection::CreateSelector(IComponent* given)
{
    const ComPtr<IComponent> selector =
        given ? ComPtr<IComponent>::Share(given) : CompCreate(CLASSID_SELECTOR, "Selector");
    if (!selector)
        return FALSE;
    // A selector given by the caller keeps its own label kind. For a new one, short and value
    // labels are passed on and any other stored kind becomes long.
    if (short kind = 0; !given && CompReadShort(this, SELPROP_LABEL_KIND, &kind))
    {
        const bool isKnown = kind == LABEL_KIND_SHORT || kind == LABEL_KIND_VALUE;
        CompWriteShort(selector.Get(), SELECTOR_LABEL_KIND, isKnown ? kind : LABEL_KIND_LONG);
    }
    // The selector must have its target before it runs, and it does not run if the target cannot
    // be set.
    return CompSetObject(selector.Get(), SELECTOR_TARGET, this) && selector->Execute(SELECTOR_RUN);
}

bool CSelection::SortingApplies()
{
    return CompLong(this, SELPROP_SORT_ENABLED) || CompLong(this, SELPROP_SORT_REQUEST);
}

SortSettings CSelection::ReadSortSettings()
{
    return {.dimension = CompString(this, SELPROP_DIMENSION),
            .kind = CompShort(this, SELPROP_SORT_KIND),
            .direction = CompShort(this, SELPROP_SORT_DIRECTION),
            .labelKind = static_cast<short>(CompLong(this, SELPROP_LABEL_KIND, LABEL_KIND_SHORT)),
            .context = CompString(this, SELPROP_SORT_CONTEXT),
            .measure = CompString(this, SELPROP_SORT_MEASURE),
            .qualifiers = ReadQualifiers(this)};
}

void CSelection::RebuildSort()
{
    const SortSettings sort = ReadSortSettings();
    // Without the flag, both writes below would come back through OnAfterSet and fire events of
    // their own.
    const ScopedValue inHook(m_inHook, true);
    // Settings are written one at a time, so a combination may describe no sort yet. The previous
    // script or text then stays until a usable one replaces it.
    if (const std::optional<std::string> script = SortScript(sort))
        CompSetString(this, SELPROP_SORT_SCRIPT, *script);
    if (const std::optional<std::string> text = DescribeSort(sort, CompString(this, OBJPROP_NAME)))
        CompSetString(this, SELPROP_SORT_TEXT, *text);
}

std::string CSelection::ComposeScript()
{
    const std::string base = CompString(this, SELPROP_BASE_SCRIPT);
    const std::string sort = CompString(this, SELPROP_SORT_SCRIPT);
    // A sort script is not returned without a base. The result is then empty, which
    // PrepareQuestion reports as a missing script.
    return base.empty() || sort.empty() ? base : base + '\n' + sort;
}

std::string CSelection::ComposeText()
{
    return CompString(this, SELPROP_BASE_TEXT) + "\r\n" + CompString(this, SELPROP_SORT_TEXT);
}

PropValue* CSelection::ComposedValue::Lend(const std::string& text)
{
    // A new string is made only when the text differs or none exists yet, so reading an unchanged
    // value again does not invalidate what was lent before.
    if (m_text.vt != VT_BSTR || BstrText(m_text.bstrVal) != text)
        m_text = Variant::Text(text);
    m_record = {.flags = ITEMFLAG_HAS_VALUE, .value = m_text};
    return &m_record;
}

BOOL CSelection::OnBeforeGet(UINT, WORD index, void** item, int* proceed)
{
    // Setting proceed to FALSE tells the caller that the read is answered here. Reads of any other
    // property go on as usual.
    const PropId id = PropertyIdAt(index);
    *proceed = id != SELPROP_SCRIPT && id != SELPROP_TEXT;
    if (*proceed)
        return TRUE;
    // Without a sort the stored base record itself is lent and nothing is composed. If that record
    // is missing, the read fails.
    if (!SortingApplies())
        *item = CompProperty(this, id == SELPROP_SCRIPT ? SELPROP_BASE_SCRIPT : SELPROP_BASE_TEXT);
    else
        *item = id == SELPROP_SCRIPT ? m_composedScript.Lend(ComposeScript()) : m_composedText.Lend(ComposeText());
    return *item != nullptr;
}

BOOL CSelection::OnBeforeSet(UINT, WORD index, PropValue* value, int* proceed)
{
    *proceed = TRUE;
    if (!value || PropertyIdAt(index) != SELPROP_HIERARCHY)
        return TRUE;

    const std::string hierarchy = PropToString(*value);
    if (hierarchy.empty())
    {
        *proceed = FALSE;
        // This write enters the same hook again. It passes there, as the marker is neither empty
        // nor a name to be checked.
        if (!CompSetStringAt(this, index, NO_HIERARCHY))
            return FALSE;
        // Whoever answers a write in the core's place owns what was handed over.
        if (value->kind & VALUEKIND_HANDED_OVER)
            Variant::Adopt(value->value);
        return TRUE;
    }
    // A real name is stored only if the dimension exists and accepts it. Otherwise the write is
    // stopped and reported as failed.
    if (hierarchy != NO_HIERARCHY)
    {
        const auto dimension = QueryAs<IDimension>(DictionaryObject(CompString(this, SELPROP_DIMENSION)));
        *proceed = dimension && dimension->SetHierarchyByName(hierarchy.c_str());
    }
    return *proceed;
}

BOOL CSelection::OnAfterSet(UINT, WORD index, PropValue*)
{
    if (m_inHook || IsClassObject())
        return TRUE;

    // A listener may let go of this selection.
    const auto keepAlive = ComPtr<IComponent>::Share(this);
    const PropId id = PropertyIdAt(index);
    if (id == SELPROP_BASE_SCRIPT)
    {
        // Raised so that the nested write of the evaluated mark returns at once and fires no
        // event.
        const ScopedValue inHook(m_inHook, true);
        CompWriteBool(this, SELPROP_EVALUATED, true);
    }
    else if (std::ranges::count(SORT_SETTINGS, id) > 0 && SortingApplies())
        RebuildSort();

    // Fired after the derived properties are up to date, so a listener that reads the script from
    // its handler sees the new sort.
    FirePropertyChanged(id);
    // The event above still followed the old switch. Turning notification off is therefore
    // announced once and then all is quiet, while turning it on shows up only as the script event
    // below.
    if (id == SELPROP_NOTIFY)
    {
        // Listeners catch up with whatever changed while they were not told.
        m_eventsOff = !CompLong(this, SELPROP_NOTIFY);
        FirePropertyChanged(SELPROP_SCRIPT);
    }
    return TRUE;
}

void CSelection::FirePropertyChanged(PropId id)
{
    EventRecord event{
        .event = EVENT_TO_HANDLERS | EVENT_NOTIFICATION, .sender = this, .value = EVENTKIND_PROPERTY, .data = id};
    if (!m_eventsOff)
        HandleEvent(&event);
}
