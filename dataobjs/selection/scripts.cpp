/*
 * Builds commands in the server's language from a dimension, its values and its sort settings. The
 * functions keep no state: the result depends on the arguments alone, and an optional without a
 * value means that no usable script exists. CSelection stores an evaluation or value list script
 * as its base and a sort script beside it, and joins the two when its script is read.
 */
#include "dataobjs/selection/scripts.h"

#include "dataobjs/server/command_text.h"
#include "support/server_text.h"

namespace
{
// Inside a literal, the server reads these two characters as a line break.
constexpr std::string_view LIST_SEPARATOR = "\\n";

// A line of a value list is closed once it is longer than LINE_LENGTH less ROOM_PER_VALUE for each of its values.
constexpr size_t LINE_LENGTH = 270;
constexpr size_t ROOM_PER_VALUE = 4;
constexpr size_t MAX_SCRIPT_LENGTH = 32000;

const char* SortKeyword(short kind)
{
    switch (kind)
    {
    case SORT_KIND_NAME:
        return "NAME";
    case SORT_KIND_ORIGINAL:
        return "ORIGINAL";
    case SORT_KIND_HIERARCHY:
        return "HIERARCHY";
    case SORT_KIND_LEVEL:
        return "LEVEL";
    case SORT_KIND_TIME:
        return "TIME";
    default:
        return nullptr;
    }
}

const char* LabelKeyword(short labelKind)
{
    if (labelKind == LABEL_KIND_LONG)
        return "LONG";
    // Any unknown label kind falls back to the short label.
    return labelKind == LABEL_KIND_VALUE ? "DIMVALUES" : "SHORT";
}

std::string QualifierList(const std::vector<SortQualifier>& qualifiers, std::string SortQualifier::*field)
{
    std::vector<std::string> lines;
    for (const SortQualifier& qualifier : qualifiers)
        lines.push_back(qualifier.*field);
    // The brackets' place is taken by a quoted NA when there are no qualifiers, so the arguments
    // that follow keep their position.
    return lines.empty() ? "'NA'" : QuoteServerLines(lines);
}
} // namespace

bool NamesHierarchy(std::string_view text)
{
    return !text.empty() && text != NO_HIERARCHY;
}

std::string EvaluationScript(std::string_view dimension, std::string_view savedName)
{
    return "call VN_SELEVALUATE( " + QuoteServerText(dimension) + ", " +
           (savedName.empty() ? "NA" : QuoteServerText(savedName)) + " )";
}

// The first command selects and the later ones add, so their order matters. An empty list skips
// the loop and gives one command with an empty literal.
std::optional<std::string> ValueListScript(std::string_view dimension, std::span<const std::string> values)
{
    const std::string call = "CALL VN_SLLIMIT(" + QuoteServerText(dimension);
    std::string script = call + ",'SELECT', '";
    size_t lineStart = 0;
    size_t valuesInLine = 0;
    for (const std::string& value : values)
    {
        script += EscapeForServer(value);
        const size_t lineLength = script.size() - lineStart + LIST_SEPARATOR.size();
        // The count already includes the value just appended. With ten values in a line, the line
        // is full once its text and one separator exceed 270 - 4 * 10 = 230 characters.
        const bool lineIsFull = lineLength + ROOM_PER_VALUE * ++valuesInLine > LINE_LENGTH;
        if (lineIsFull && script.size() + std::string_view("')").size() > MAX_SCRIPT_LENGTH)
            return std::nullopt;
        // Addresses are compared, not texts, so an earlier duplicate of the last value does not
        // end the list. The open literal is closed after the loop.
        if (&value == &values.back())
            break;
        if (lineIsFull)
        {
            script += "')\n";
            // Measured after the line break, so that the next line counts from its own call.
            lineStart = script.size();
            valuesInLine = 0;
            script += call + ",'ADD', '";
        }
        else
            script += LIST_SEPARATOR;
    }
    return script + "')";
}

std::optional<std::string> SortScript(const SortSettings& sort)
{
    if (sort.direction != SORT_ASCENDING && sort.direction != SORT_DESCENDING)
        return std::nullopt;
    const std::string direction = sort.direction == SORT_ASCENDING ? "'A'" : "'D'";
    std::string script = "call VN_SLLIMIT(" + QuoteServerText(sort.dimension);

    if (sort.kind == SORT_KIND_MEASURE)
    {
        // Missing qualifiers rule the sort out, while an empty list is accepted and written as NA.
        if (!sort.qualifiers)
            return std::nullopt;
        script += ", 'SORTVALS', " + direction + ", " + QuoteServerText(sort.measure);
        script += ", " + QualifierList(*sort.qualifiers, &SortQualifier::dimension);
        script += ", " + QualifierList(*sort.qualifiers, &SortQualifier::value);
        if (NamesHierarchy(sort.context))
            script += ", " + QuoteServerText(sort.context);
        return script + ')';
    }

    const char* keyword = SortKeyword(sort.kind);
    if (!keyword)
        return std::nullopt;
    script += ", 'SORT', " + QuoteServerText(keyword) + ", " + direction;
    // Sorting by name takes a label keyword and the original order takes nothing more. Hierarchy,
    // level and time take the context.
    if (sort.kind == SORT_KIND_NAME)
        script += ", " + QuoteServerText(LabelKeyword(sort.labelKind));
    else if (sort.kind != SORT_KIND_ORIGINAL)
        script += ", " + QuoteServerText(sort.context);
    return script + ')';
}
