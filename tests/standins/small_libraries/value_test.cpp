#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "standins/vnvalue/vnvalue.h"

TEST(DataValue, KnowsItsClassTypeAndInteger)
{
    const struct
    {
        DM_DATA value;
        short dataClass;
        WORD type;
        long number;
    } cases[] = {
        {DM_DataFromLong(-7), -2, 2048, -7},           {DM_DATA::FromDouble(-2.9), -3, 0, -2},
        {DM_DATA::FromDouble(1e300), -3, 0, LONG_MAX}, {DM_DATA::FromDouble(-INFINITY), -3, 0, LONG_MIN},
        {{0x7FF8000000007C00}, -30, 0x7C00, 0},        {DM_DataFromNan(0x7810), -30, 0x7810, 0},
        {{0x7FF8004000091003}, -4, 0x1003, 0},         {{0xFFF8000000000000}, 0, 0, 0},
    };
    for (const auto& [value, dataClass, type, number] : cases)
    {
        SCOPED_TRACE(value.bits);
        EXPECT_EQ(DM_PDataGetDataClass(&value), dataClass);
        EXPECT_EQ(DM_DataGetDataType(value), type);
        EXPECT_EQ(DM_DataToLong(value), number);
    }
}
