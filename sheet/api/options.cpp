// The options of the macro API, by keyword.
#include "sheet/api/api_text.h"
#include "sheet/api/macro_api.h"
#include "sheet/base/settings/settings.h"

extern "C" BSTR WINAPI VNGetOption(const char* keyword)
{
    return ByteBstr(keyword ? CSettings::ReadOption(keyword).value_or("") : "");
}

extern "C" int WINAPI VNSetOption(const char* keyword, const char* value)
{
    return keyword && value && CSettings::WriteOption(keyword, value);
}
