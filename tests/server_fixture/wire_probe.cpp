#include "tests/server_fixture/wire_probe.h"

#include "support/text.h"

namespace
{
std::string CellText(NL_HANDLE result, int column)
{
    const short type = NL_ResultGetColumnType(result, column);
    if (!NL_ResultHasValue(result, column))
        return type == NLTYPE_NONE ? "" : "NA";
    if (type != NLTYPE_TEXT && type != NLTYPE_ID)
        return Format("%.10g", NL_ResultGetDouble(result, column));
    std::string text(NL_ResultGetValueLength(result, column), '\0');
    NL_ResultGetText(result, column, text.data(), static_cast<int>(text.size()) + 1);
    return text;
}

std::string ResultText(NL_HANDLE result)
{
    std::string text;
    const char* separator = "";
    do
    {
        for (int column = 1; column <= NL_ResultGetColumnCount(result); ++column)
            text += std::exchange(separator, " ") + CellText(result, column);
    } while (NL_ResultSeekB(result, 0) == NL_OK);
    return text;
}
} // namespace

std::vector<std::string> WireProbe::Sent() const
{
    std::vector<std::string> texts;
    while (const char* const text = NL_TestSentText(static_cast<long>(texts.size())))
        texts.emplace_back(text);
    return texts;
}

void WireProbe::ScriptReply(const char* trigger, const wire::Reply& reply)
{
    const std::string bytes = wire::Encode(reply);
    NL_TestScriptReply(trigger, bytes.data(), static_cast<long>(bytes.size()));
}

void WireProbe::ScriptItems(const char* trigger, std::vector<wire::Cell> items)
{
    ScriptReply(trigger, {{{1, std::move(items)}}});
}

void WireProbe::ChangeReplies(std::string trigger, std::function<void(wire::Reply&)> change)
{
    m_trigger = std::move(trigger);
    m_change = std::move(change);
    NL_TestTamperReplies(ChangeReply, this);
}

BOOL WINAPI WireProbe::ChangeReply(void* context, long n, const char* reply, long size, const char** changed,
                                   long* changedSize)
{
    WireProbe& probe = *static_cast<WireProbe*>(context);
    wire::Reply decoded;
    if (std::string_view(TextOrEmpty(NL_TestSentText(n - 1))).find(probe.m_trigger) == std::string_view::npos ||
        !wire::Decode(std::string_view(reply, static_cast<size_t>(size)), decoded))
        return FALSE;
    probe.m_change(decoded);
    probe.m_changed = wire::Encode(decoded);
    *changed = probe.m_changed.data();
    *changedSize = static_cast<long>(probe.m_changed.size());
    return TRUE;
}

std::string AskServer(NL_HANDLE connection, const std::string& text)
{
    const NL_HANDLE statement = NL_QueryOpen(connection, text.c_str());
    ScopeExit close([statement] { NL_QueryClose(statement); });
    const short outcome = NL_QueryExecute(statement);
    if (outcome == NL_FAILURE)
        return "no link";

    std::string answer = outcome == NL_OK ? "" : "error: ";
    const char* separator = "";
    for (int number = 1;; ++number)
    {
        const NL_HANDLE result = NL_QueryGetResult(statement, number);
        if (!result)
            break;
        answer += std::exchange(separator, " | ") + ResultText(result);
    }
    char message[4096] = "";
    NL_QueryGetMessage(statement, message, sizeof message);
    return *message ? answer + separator + message : answer;
}
