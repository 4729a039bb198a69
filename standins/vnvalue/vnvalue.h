// Plain data values (VNVALUE.DLL): integers, doubles and missing values inside a DM_DATA.
// Values that refer to objects are the data manager's business.
#pragma once

#include <windows.h>

#include "include/dm_data.h"

// Answers of DM_PDataGetDataClass.
constexpr short DM_DATACLASS_NONE = 0;
constexpr short DM_DATACLASS_LONG = -2;
constexpr short DM_DATACLASS_DOUBLE = -3;
constexpr short DM_DATACLASS_OBJECT = -4;
constexpr short DM_DATACLASS_NA = -30;

extern "C" {

short WINAPI DM_PDataGetDataClass(const DM_DATA* value);

// The value's tag (DM_TAG_LONG for an integer); 0 for a double.
WORD WINAPI DM_DataGetDataType(DM_DATA value);

// The P makers answer `out`.
DM_DATA WINAPI DM_DataFromNan(WORD code);
DM_DATA* WINAPI DM_PDataFromNan(WORD code, DM_DATA* out);
DM_DATA WINAPI DM_DataFromLong(long number);
DM_DATA* WINAPI DM_PDataFromLong(long number, DM_DATA* out);

// A double is truncated, and saturates; anything else that is no integer gives 0.
long WINAPI DM_DataToLong(DM_DATA value);
long WINAPI DM_PDataToLong(const DM_DATA* value);
}
