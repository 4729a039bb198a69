// All that a dimension asks the server. An answer without the expected group means "none".
#include "dataobjs/dimension/dimension.h"
#include "dataobjs/errors.h"
#include "include/dataobjs/selection.h"
#include "support/ole_values.h"
#include "support/text.h"
#include "dataobjs/server/programs.h"
#include "dataobjs/server/session_access.h"
#include "dataobjs/server/command_text.h"

namespace
{
constexpr UINT MSG_DIMENSION_QUESTION_FAILED = 2090;
constexpr UINT MSG_CANNOT_FETCH_SELECTIONS = 2092;

// The server counts items, not selections. This must equal the number of fields that
// ReadSavedSelection takes.
constexpr long ITEMS_PER_SAVED_SELECTION = 6;

// The one text of the group; none, and an error, when the command failed.
std::optional<std::string> LineList(bool ran, CServerCommand& command, long tag)
{
    // A missing group becomes an empty text, which the callers store as an empty list and do not
    // ask for again. Only a failed command gives no value, so that the next call asks anew.
    if (ran)
        return GroupText(command, tag).value_or("");
    PushError(MSG_DIMENSION_QUESTION_FAILED, 4200);
    return std::nullopt;
}

bool ReadSavedSelection(CServerCommand& command, CDimSavedSelection& selection)
{
    long evaluated = 0;
    // The fields must be read in the order in which the server sends them, which is not the order
    // of the struct: the hierarchy comes before the two script texts. The first read that fails
    // stops the rest.
    const bool read = command.NextText(selection.name) && command.NextText(selection.label) &&
                      command.NextLong(&evaluated) && command.NextText(selection.hierarchy) &&
                      command.NextText(selection.script) && command.NextText(selection.scriptText);
    selection.type = evaluated ? SAVED_SELECTION_EVALUATED : SAVED_SELECTION_VALUE_LIST;
    return read;
}

bool ReadSavedSelections(CServerCommand& command, std::vector<CDimSavedSelection>& selections)
{
    // The selections may come in several groups with the same tag, so groups are entered until
    // none is left. A count of 12 gives 12 / 6 = 2 selections. On a failed read the caller throws
    // away those read so far.
    while (const std::optional<long> count = command.EnterGroup(TAG_SAVED_SELECTIONS))
    {
        for (long left = *count / ITEMS_PER_SAVED_SELECTION; left > 0; --left)
        {
            if (!ReadSavedSelection(command, selections.emplace_back()))
                return false;
        }
    }
    return true;
}

// Copies one record to a selection object. The name is written twice, as the object's name and as
// its saved name, and the label becomes the description.
void DescribeSavedSelection(IComponent* object, const CDimSavedSelection& saved, const std::string& dimension,
                            const std::string& database)
{
    const bool evaluated = saved.type == SAVED_SELECTION_EVALUATED;
    CompSetString(object, OBJPROP_NAME, saved.name);
    CompSetString(object, SELPROP_DIMENSION, dimension);
    CompSetString(object, SELPROP_SAVED_NAME, saved.name);
    CompSetString(object, OBJPROP_DESCRIPTION, saved.label);
    CompSetString(object, OBJPROP_DATABASE, database);
    CompSetString(object, SELPROP_BASE_TEXT, saved.scriptText);
    CompSetString(object, SELPROP_HIERARCHY, saved.hierarchy);
    CompWriteBool(object, SELPROP_EVALUATED, evaluated);
    // A value list gets no base script; its base text has been set above like that of an evaluated
    // selection.
    if (evaluated)
        CompSetString(object, SELPROP_BASE_SCRIPT, saved.script);
    CompWriteBool(object, SELPROP_SAVED, true);
}

// None when the command failed.
std::optional<std::vector<long>> AskForLevels(const std::string& dimension, const char* hierarchy, const char* level,
                                              const char* options)
{
    CServerCommand command;
    // The options must end with the closing parenthesis of the call, since nothing is added after
    // them.
    if (!command.Execute("call VN_HRGETLEVELS( " + QuoteServerText(dimension) + ", " +
                         QuoteServerText(TextOrEmpty(hierarchy)) + ", " + QuoteServerText(TextOrEmpty(level)) + ", " +
                         options))
        return std::nullopt;
    // An answer without the group gives an empty vector, which counts as success. A group that
    // ends before its count is reached is a failure.
    std::vector<long> numbers(command.EnterGroup(TAG_LEVEL_NUMBERS).value_or(0));
    for (long& number : numbers)
    {
        if (!command.NextLong(&number))
            return std::nullopt;
    }
    return numbers;
}
} // namespace

bool CDimHierarchy::LoadLevels()
{
    // A flag is needed because an empty list of levels is a valid answer and must not be asked for
    // again. It lives in the hierarchy's record, so dropping the hierarchies makes the levels load
    // anew.
    if (levelsLoaded)
        return true;
    CServerCommand command;
    if (const auto text = LineList(CmdDimGetLevels(dimension, name, command), command, TAG_LEVELS))
    {
        levels = ParseLevels(*text);
        levelsLoaded = true;
    }
    return levelsLoaded;
}

bool CDimension::LoadHierarchies()
{
    // Once loaded, the vector is left as it is until Refresh, which keeps m_currentHierarchy
    // pointing at a live element.
    if (m_hierarchies)
        return true;
    CServerCommand command;
    if (const auto text = LineList(CmdDimGetHiers(Name(), command), command, TAG_HIERARCHIES))
        m_hierarchies = ParseHierarchies(Name(), *text);
    return m_hierarchies.has_value();
}

bool CDimension::LoadRelatedDims()
{
    if (m_relatedDims)
        return true;
    CServerCommand command;
    if (const auto text = LineList(CmdDimGetRelDims(Name(), command), command, TAG_RELATED_DIMENSIONS))
        m_relatedDims = ParseRelatedDims(*text);
    return m_relatedDims.has_value();
}

std::optional<std::vector<CDimSavedSelection>> CDimension::FetchSavedSelections()
{
    CServerCommand command;
    std::vector<CDimSavedSelection> selections;
    if (CmdDimGetSels(Name(), CompString(this, OBJPROP_DATABASE), command) && ReadSavedSelections(command, selections))
        return selections;
    PushError(MSG_CANNOT_FETCH_SELECTIONS, 4220);
    return std::nullopt;
}

bool CDimension::LoadSavedSelections()
{
    if (!m_savedSelections)
        m_savedSelections = FetchSavedSelections();
    return m_savedSelections.has_value();
}

bool CDimension::FillSelectionFolder()
{
    IComponent* folder = SelectionFolder();
    // The selections are fetched anew here and not taken from m_savedSelections, nor are they
    // stored there. Without a folder the server is not asked.
    const auto selections = folder ? FetchSavedSelections() : std::nullopt;
    if (!selections)
        return false;
    for (const CDimSavedSelection& saved : *selections)
    {
        const ComPtr<IComponent> object = CompCreate(CLASSID_SELECTION);
        // A failure here ends the filling, but the selections added before it stay in the folder.
        if (!object || !CompAddChild(folder, object.Get()))
            return false;
        DescribeSavedSelection(object.Get(), saved, Name(), CompString(this, OBJPROP_DATABASE));
        CompWriteShort(folder, SELPROP_SAVE_KIND, SAVE_KIND_DICTIONARY);
    }
    return true;
}

BOOL CDimension::GetRelationIterator(const char* filter, IComponent** iterator)
{
    const std::string script =
        "call VN_DBGETRELITER( " + QuoteServerText(Name()) + ", " + QuoteServerText(TextOrEmpty(filter)) + ")";
    return RunIterator(this, script, iterator);
}

BOOL CDimension::GetLevelValues(const char* level, const char* hierarchy, WORD* count, WORD* values)
{
    *count = 0;
    const auto numbers = AskForLevels(Name(), hierarchy, level, "2, NA, NA, 1 )");
    // The size is checked before anything is written, because count is a WORD: with 65536 numbers
    // it would wrap round to 0.
    if (!numbers || numbers->size() > MAXWORD)
        return Fail(MSG_DIMENSION_QUESTION_FAILED, 4200);
    for (const long number : *numbers)
        values[(*count)++] = static_cast<WORD>(number);
    return TRUE;
}

BOOL CDimension::GetLevelValueCount(const char* level, const char* hierarchy, WORD* count)
{
    // These options make the first number of the answer the count. An empty answer means 0 values
    // and is a success; a failed command also gives 0, but with FALSE and an error.
    const auto numbers = AskForLevels(Name(), hierarchy, level, "NA, NA, NA, 1)");
    *count = numbers && !numbers->empty() ? static_cast<WORD>(numbers->front()) : 0;
    return numbers || Fail(MSG_DIMENSION_QUESTION_FAILED, 4240);
}

BOOL CDimension::GetValueLabel(short labelKind, const VARIANT* value, BSTR* label)
{
    // The value may be the very text that the label holds.
    const bool isName = value && (value->vt & VT_TYPEMASK) == VT_BSTR;
    // The mask in the test above strips flags such as VT_BYREF, so a string passed by reference
    // counts as a name too: 0x4008 becomes 8, which is VT_BSTR.
    const std::string name(isName ? TextOrEmpty(VarToStringOrNull(value)) : "");
    // The value is asked for either by name, with position 0, or by position, with an empty name.
    const long position = isName ? 0 : VarToLong(value);
    // The old label is released and *label set to null before the question, so a failure leaves
    // null there and not a stale pointer.
    Bstr(std::exchange(*label, nullptr)).Reset();

    CServerCommand command;
    const bool ran = CmdDimGetValLbl(Name(), labelKind, name, position, command);
    // Unlike in the list questions, a missing group is a failure here, just as a failed command
    // is.
    const std::optional<std::string> text = ran ? GroupText(command, TAG_VALUES) : std::nullopt;
    if (!text)
        return Fail(MSG_VALUES_FAILED, 10540);
    *label = MakeBstr(*text).Detach();
    return TRUE;
}

BOOL CDimension::Refresh()
{
    // The session is reset first, so if that fails the lists and the current hierarchy remain as
    // they were.
    if (!ResetSessionDimension(Name().c_str()))
        return FALSE;
    // The pointer leads into the vector that the next line destroys, so the two must be cleared
    // together. The related dimensions and saved selections are kept.
    m_currentHierarchy = nullptr;
    m_hierarchies.reset();
    RefreshValueCount();
    return TRUE;
}

void CDimension::RefreshValueCount()
{
    CServerCommand command;
    // A failure is passed over in silence: the property keeps its old value and Refresh still
    // succeeds.
    if (!CmdDimGetValCnt(Name(), command))
        return;
    if (const std::optional<long> count = GroupLong(command, TAG_VALUE_COUNT))
        CompWriteLong(this, DIMPROP_VALUE_COUNT, *count);
}
