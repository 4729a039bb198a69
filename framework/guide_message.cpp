#include "framework/guide_message.h"

#include <algorithm>
#include <optional>

#include "framework/module_app.h"
#include "standins/vnfault/vnfault.h"
#include "support/text.h"

namespace
{
// Severities compare as unsigned 16-bit numbers, so the data manager's -1 and -2 rank above this.
constexpr WORD HIGHEST_SILENT_SEVERITY = 768;

constexpr char REPORT_MODULE[] = "vnhelper[98]";
constexpr long REPORT_SEVERITY = 16;
constexpr long REPORT_FLAGS = 768;

// Nothing when one of the entries cannot be read.
std::optional<WORD> HighestSeverity(short first, short end)
{
    WORD highest = 0;
    for (short index = first; index < end; ++index)
    {
        if (EH_StackGetError(index, nullptr) != EH_OK)
            return std::nullopt;
        WORD severity = 0;
        EH_StackGetSeverity(EH_CURRENT, &severity);
        highest = std::max(highest, severity);
    }
    return highest;
}

void ShowWithSender(const char* file, int line)
{
    const std::string text = Format("Message to Guide control sent from %s, line %d:", file ? file : "", line);
    EH_StackPush(nullptr, text.c_str(), REPORT_MODULE, 1, REPORT_SEVERITY, REPORT_FLAGS);
    if (IRarizaDervices* services = HostServices())
        services->ShowErrors();
}
} // namespace

LRESULT SendGuideMessage(HWND guide, UINT message, WPARAM wParam, LPARAM lParam, const char* file, int line)
{
    const short before = EH_GetNumErrors();
    const LRESULT result = SendMessageA(guide, message, wParam, lParam);
    const short after = EH_GetNumErrors();

    const std::optional<WORD> severity = HighestSeverity(before, after);
    if (!severity)
        return result;
    if (*severity > HIGHEST_SILENT_SEVERITY)
        ShowWithSender(file, line);
    for (short count = before; count < after; ++count)
        EH_StackPop(nullptr);
    return result;
}
