// The messages that several files of the dictionary and its database list push.
#pragma once

#include "dataobjs/errors.h"

inline constexpr UINT MSG_CANNOT_START_DICTIONARY = 2051;
inline constexpr UINT MSG_NO_DATABASE = 2081;
inline constexpr UINT MSG_DATABASE_WITHOUT_NAME = 2082;
inline constexpr UINT MSG_NO_OBJECT_GIVEN = 2088;
