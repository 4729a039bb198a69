/*
 * Sorts, makes and reads DM_DATA values. A value that is a number as a double is one; the others
 * are NaNs whose tag and payload say what they hold. Reading goes through DM_PDataGetDataClass,
 * which decides how the bits are taken.
 */
#include "standins/vnvalue/vnvalue.h"

#include <algorithm>
#include <climits>
#include <cmath>

short WINAPI DM_PDataGetDataClass(const DM_DATA* value)
{
    if (!value)
        return DM_DATACLASS_NONE;
    if (!std::isnan(value->AsDouble()))
        return DM_DATACLASS_DOUBLE;
    // The missing values are tagged too, so they are singled out before the tag is looked at.
    if (*value == DM_DataFromNan(DM_NAN_NA) || *value == DM_DataFromNan(DM_NAN_FILL))
        return DM_DATACLASS_NA;

    const WORD tag = DM_DataGetDataType(*value);
    if (tag == DM_TAG_LONG)
        return DM_DATACLASS_LONG;
    return tag >= DM_TAG_FIRST_OBJECT && tag <= DM_TAG_LAST_OBJECT ? DM_DATACLASS_OBJECT : DM_DATACLASS_NONE;
}

WORD WINAPI DM_DataGetDataType(DM_DATA value)
{
    return value.IsTagged() ? value.Tag() : 0;
}

DM_DATA WINAPI DM_DataFromNan(WORD code)
{
    return DM_DATA::Tagged(code, 0);
}

DM_DATA* WINAPI DM_PDataFromNan(WORD code, DM_DATA* out)
{
    if (out)
        *out = DM_DataFromNan(code);
    return out;
}

DM_DATA WINAPI DM_DataFromLong(long number)
{
    return DM_DATA::Tagged(DM_TAG_LONG, number);
}

DM_DATA* WINAPI DM_PDataFromLong(long number, DM_DATA* out)
{
    if (out)
        *out = DM_DataFromLong(number);
    return out;
}

long WINAPI DM_DataToLong(DM_DATA value)
{
    return DM_PDataToLong(&value);
}

long WINAPI DM_PDataToLong(const DM_DATA* value)
{
    switch (DM_PDataGetDataClass(value))
    {
    case DM_DATACLASS_LONG:
        return static_cast<long>(value->Payload());
    case DM_DATACLASS_DOUBLE:
        // Clamped first, because casting a double beyond the range of long is undefined: 3e9 gives
        // 2147483647, and -2.7 gives -2.
        return static_cast<long>(std::clamp<double>(value->AsDouble(), LONG_MIN, LONG_MAX));
    default:
        return 0;
    }
}
