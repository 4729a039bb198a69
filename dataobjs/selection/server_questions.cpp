// What the server is asked about the chosen values. Each question goes out behind the selection's whole script.
#include "dataobjs/errors.h"
#include "dataobjs/selection/selection.h"
#include "support/text.h"
#include "dataobjs/server/programs.h"

namespace
{
constexpr UINT MSG_SELECTION_WITHOUT_DIMENSION = 2255;
constexpr UINT MSG_SELECTION_WITHOUT_SCRIPT = 2256;
constexpr UINT MSG_SELECTION_QUESTION_FAILED = 2257;

BOOL FailQuestion()
{
    // The question methods that use PrepareQuestion share this one error and location for a failed
    // command or an unreadable answer.
    return Fail(MSG_SELECTION_QUESTION_FAILED, 10552);
}

// The texts of the answer as an array; empty when they cannot be read.
Variant ReadValues(CServerCommand& command)
{
    // The group must be entered before its texts are read, and its count fixes the size of the
    // array.
    const std::optional<long> count = command.EnterGroup(TAG_VALUES);
    Variant values;
    values.parray = count ? SafeArrayCreateVector(VT_BSTR, 0, *count) : nullptr;
    if (!values.parray)
        return {};
    // Set only once the array exists, so a failure before this point leaves no half-described
    // variant. A count of zero still gives an array, which the caller can tell from a failure.
    values.vt = VT_ARRAY | VT_BSTR;
    std::string text;
    for (BSTR& element : std::span(static_cast<BSTR*>(values.parray->pvData), *count))
    {
        if (!command.NextText(text))
            return {};
        // Detaching hands the string to the array, which frees it when it is destroyed.
        element = MakeBstr(text).Detach();
    }
    return values;
}
} // namespace

std::optional<CSelection::Question> CSelection::PrepareQuestion()
{
    // Reading the script property runs OnBeforeGet, so the question carries the sort along with
    // the base whenever sorting applies.
    Question question{CompString(this, SELPROP_DIMENSION), CompString(this, SELPROP_SCRIPT)};
    // The dimension is tested first, so a selection that lacks both reports only the missing
    // dimension.
    if (question.dimension.empty())
        PushError(MSG_SELECTION_WITHOUT_DIMENSION, 10550);
    else if (question.script.empty())
        PushError(MSG_SELECTION_WITHOUT_SCRIPT, 10551);
    else
        return question;
    return std::nullopt;
}

BOOL CSelection::SetContext(const char* name)
{
    const std::optional<Question> question = PrepareQuestion();
    if (!question)
        return FALSE;
    CServerCommand command;
    return CmdSetContext(question->script, question->dimension, TextOrEmpty(name), command) || FailQuestion();
}

BOOL CSelection::GetValue(long position, BSTR* value)
{
    *value = nullptr;
    const std::optional<Question> question = PrepareQuestion();
    if (!question)
        return FALSE;
    CServerCommand command;
    if (!CmdSelGetValue(question->script, question->dimension, position, command))
        return FailQuestion();
    const std::optional<std::string> text = GroupText(command, TAG_VALUE_AT_INDEX);
    if (!text)
        return FailQuestion();
    // An empty answer leaves the value null and returns FALSE without an error, whereas an answer
    // without the expected group is reported.
    if (!text->empty())
        *value = MakeBstr(*text).Detach();
    return *value != nullptr;
}

BOOL CSelection::GetIndex(const char* value, long* position)
{
    *position = 0;
    const std::optional<Question> question = PrepareQuestion();
    if (!question)
        return FALSE;
    CServerCommand command;
    if (!CmdSelGetIndex(question->script, question->dimension, TextOrEmpty(value), command))
        return FailQuestion();
    const std::optional<long> found = GroupLong(command, TAG_VALUE_INDEX);
    if (!found)
        return FailQuestion();
    *position = *found;
    // Zero stands for a value that was not found: the call returns FALSE but pushes no error.
    return *position != 0;
}

BOOL CSelection::GetValuesFromScript(VARIANT* values, short labelKind, long first, long last)
{
    const std::string dimension = CompString(this, SELPROP_DIMENSION);
    const std::string script = CompString(this, SELPROP_SCRIPT);
    // PrepareQuestion is not used here, so a missing dimension or script ends the call without an
    // error being pushed.
    if (dimension.empty() || script.empty())
        return FALSE;

    CServerCommand command;
    const bool ran = CmdValFromScript(script, dimension, labelKind, first, last, command);
    Variant array = ran ? ReadValues(command) : Variant();
    // Covers both a failed command and an unreadable answer. An array without elements has an
    // array type and passes.
    if (array.vt == VT_EMPTY)
        return Fail(MSG_VALUES_FAILED, 10540);
    // The caller's variant is cleared only now, so it keeps its old content on failure. It must be
    // initialized before the call, since VariantClear reads its type. Detaching then passes the
    // new array to the caller.
    VariantClear(values);
    *values = array.Detach();
    return TRUE;
}
