/*
 * Supplies the country code, resource libraries, the interface font and messages with their
 * arguments filled in. StrGetFmtStrEx decides which of its two texts is the message and which the
 * order list, ArgumentOrder turns them into one argument number per mark, and FillMarks reads the
 * arguments and replaces the marks. The country code is also the file extension that
 * INTGetLibHandle tries first.
 */
#include "standins/vnlocale/vnlocale.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/handles.h"
#include "support/module.h"
#include "support/text.h"

namespace
{
constexpr char COUNTRY[] = "enu";
constexpr char FONT_FACE[] = "MS Shell Dlg";
constexpr int FONT_HEIGHT = -11;
constexpr size_t MAX_ARGUMENTS = 10;
constexpr std::string_view MARK = "%s";
constexpr std::string_view ORDER_TOKEN = "%V";

std::string TextOrString(HINSTANCE library, const char* text)
{
    if (!IS_INTRESOURCE(text))
        return text;
    // Id 0 stands for no text at all and gives an empty string.
    return text ? LoadResourceString(library, LOWORD(text)) : std::string();
}

// The argument number, from 1, that each mark of the message takes.
std::vector<size_t> ArgumentOrder(const std::string& message, const std::string& orderList)
{
    std::vector<size_t> order;
    size_t token = orderList.find(ORDER_TOKEN);
    for (size_t mark = message.find(MARK); mark != std::string::npos; mark = message.find(MARK, mark + MARK.size()))
    {
        // Without a token left, a mark takes the argument of its own position. For two marks, "%V2
        // %V1" gives 2, 1, while "%V2" alone gives 2, 2.
        size_t number = order.size() + 1;
        if (token != std::string::npos)
        {
            number = std::strtoul(orderList.c_str() + token + ORDER_TOKEN.size(), nullptr, 10);
            token = orderList.find(ORDER_TOKEN, token + 1);
        }
        // Number 0 selects the empty text in FillMarks. Larger numbers than the limit are mapped
        // to it, which bounds how many arguments are read.
        order.push_back(number <= MAX_ARGUMENTS ? number : 0);
    }
    return order;
}

std::string FillMarks(std::string message, const std::string& orderList, va_list arguments)
{
    const std::vector<size_t> order = ArgumentOrder(message, orderList);
    std::vector<std::string_view> texts{""};
    // Arguments can only be read in sequence, so all up to the highest number wanted are fetched:
    // the order 2, 1 reads two. The caller must have passed that many.
    while (!order.empty() && texts.size() <= std::ranges::max(order))
        texts.push_back(TextOrEmpty(va_arg(arguments, const char*)));

    size_t position = 0;
    for (const size_t number : order)
    {
        position = message.find(MARK, position);
        message.replace(position, MARK.size(), texts[number]);
        // The search goes on behind the inserted text, so a "%s" inside an argument is not taken
        // for a mark.
        position += texts[number].size();
    }
    return message;
}
} // namespace

const char* WINAPI INTGetCountry()
{
    return COUNTRY;
}

HINSTANCE WINAPI INTGetLibHandle(const char* baseName)
{
    if (!baseName)
        return nullptr;
    // Keeps Windows from showing an error box for a missing file; the previous mode returns on
    // every way out.
    const UINT errorMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    const ScopeExit restore([errorMode] { SetErrorMode(errorMode); });

    // This DLL's own directory is tried with both extensions before the name goes to the system's
    // search without a directory.
    for (const std::string& directory : {ModuleDirectory(ThisModule()), std::string()})
    {
        for (const char* extension : {COUNTRY, "DLL"})
        {
            if (const HINSTANCE library = LoadLibraryA((directory + baseName + '.' + extension).c_str()))
                return library;
        }
    }
    return nullptr;
}

BOOL WINAPI INTGetLogFont(int, LOGFONTA* font)
{
    if (!font)
        return FALSE;
    *font = {};
    // Every kind gets the same font. A negative height means character height, not cell height.
    font->lfHeight = FONT_HEIGHT;
    font->lfWeight = FW_NORMAL;
    font->lfCharSet = DEFAULT_CHARSET;
    font->lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    return CopyText(FONT_FACE, font->lfFaceName, sizeof font->lfFaceName);
}

HFONT WINAPI INTGetUIFont()
{
    static OwnedFont font;
    if (LOGFONTA description; !font && INTGetLogFont(INTFONT_CONTROL, &description))
        font.Reset(CreateFontIndirectA(&description));
    return font.Get();
}

BOOL WINAPIV StrGetFmtStrEx(HINSTANCE library, const char* a, const char* b, char* buffer, int size, ...)
{
    // Puts the message into `b`. With ids 7 and 9, string 7 is the message and 9 the order list;
    // with 7 and 0, there is no order list.
    if (IS_INTRESOURCE(a) && IS_INTRESOURCE(b) && a && (!b || LOWORD(a) < LOWORD(b)))
        std::swap(a, b);
    const std::string message = TextOrString(library, b);

    va_list arguments;
    va_start(arguments, size);
    CopyText(FillMarks(message, TextOrString(library, a), arguments), buffer, std::max(size, 0));
    va_end(arguments);
    return !message.empty() || !IS_INTRESOURCE(b);
}
