// XLCALL32.DLL only carries an add-in's calls to the program that has loaded it.
#include "standins/spreadsheet/xlcall32/host.h"

#include <cstdarg>

namespace
{
XLCallHandler g_handler = nullptr;
void* g_host = nullptr;
} // namespace

void WINAPI XLCallSetHost(XLCallHandler handler, void* host)
{
    g_handler = handler;
    g_host = host;
}

int WINAPI Excel4v(int function, LPXLOPER result, int count, LPXLOPER arguments[])
{
    if (count < 0 || count > xlMaxArguments)
        return xlretInvCount;
    return g_handler ? g_handler(g_host, function, result, count, arguments) : xlretFailed;
}

int __cdecl Excel4(int function, LPXLOPER result, int count, ...)
{
    if (count > xlMaxArguments)
        return xlretInvCount;

    LPXLOPER arguments[xlMaxArguments];
    va_list list;
    va_start(list, count);
    for (int index = 0; index < count; ++index)
        arguments[index] = va_arg(list, LPXLOPER);
    va_end(list);
    return Excel4v(function, result, count, arguments);
}
