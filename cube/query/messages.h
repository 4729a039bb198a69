// The remote query's messages.
#pragma once

#include <windows.h>

// One for each status that has no message of its own.
inline constexpr UINT MSG_QUERY_LAYER_FAILED = 512;
inline constexpr UINT MSG_QUERY_UNKNOWN_STATEMENT = 513;
inline constexpr UINT MSG_QUERY_SERVER_ERROR = 514;
inline constexpr UINT MSG_QUERY_REFUSED = 515;
inline constexpr UINT MSG_QUERY_REPLY_TOO_LARGE = 516;
inline constexpr UINT MSG_QUERY_NO_CONNECTION = 517;
inline constexpr UINT MSG_QUERY_CALL_FAILED = 518;

inline constexpr UINT MSG_QUERY_CANNOT_STORE = 528;
inline constexpr UINT MSG_QUERY_CANNOT_STORE_TITLE = 530;
inline constexpr UINT MSG_QUERY_CANNOT_STORE_LINE_COUNT = 531;
inline constexpr UINT MSG_QUERY_CANNOT_STORE_VALUE_COUNT = 535;
inline constexpr UINT MSG_QUERY_CANNOT_READ_COMMAND = 544;
inline constexpr UINT MSG_QUERY_CANNOT_READ_ROW = 545;
inline constexpr UINT MSG_QUERY_NO_ROW_COUNT = 549;
inline constexpr UINT MSG_QUERY_BAD_STATEMENT = 562;
inline constexpr UINT MSG_QUERY_BAD_ROW = 563;
inline constexpr UINT MSG_QUERY_WRONG_TYPE = 564;
inline constexpr UINT MSG_QUERY_TEXT_TOO_LONG = 565;
inline constexpr UINT MSG_QUERY_CANNOT_READ_TEXT = 566;
inline constexpr UINT MSG_QUERY_BAD_COLUMN = 567;
inline constexpr UINT MSG_QUERY_MESSAGE_TOO_LONG = 568;
inline constexpr UINT MSG_QUERY_NO_MORE_VALUES = 569;
inline constexpr UINT MSG_QUERY_NO_MORE_ROWS = 570;
inline constexpr UINT MSG_QUERY_NO_SUCH_VALUE = 571;
inline constexpr UINT MSG_QUERY_EMPTY_COMMAND = 572;
inline constexpr UINT MSG_QUERY_CANNOT_CLOSE = 573;
