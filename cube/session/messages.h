// The session's messages and texts.
#pragma once

#include "cube/module.h"
#include "framework/dialogs.h"

// Shown in message boxes.
inline constexpr UINT MSG_CANNOT_OPEN_PERSONAL_SERVER = 119;
inline constexpr UINT MSG_CANNOT_OPEN_REMOTE_SERVER = 120;
inline constexpr UINT MSG_CONFIRM_DISCONNECT = 121;
inline constexpr UINT MSG_RETRY_LOGIN = 131;
inline constexpr UINT MSG_CONNECTION_NOT_FOUND = 133;
inline constexpr UINT MSG_NO_CONNECTION_PATH = 134;

// Shown in dialogs.
inline constexpr UINT IDS_LOGIN_TITLE = 128;
inline constexpr UINT IDS_LOGIN_LABEL = 130;
inline constexpr UINT IDS_SQL_LOGIN_TITLE = 132;
inline constexpr UINT IDS_OPENING_PERSONAL_SERVER = 2144;
inline constexpr UINT IDS_OPENING_REMOTE_SERVER = 2145;

// Pushed on the error stack.
inline constexpr UINT MSG_CANNOT_ATTACH_SESSION = 880;
inline constexpr UINT MSG_CANNOT_DISCONNECT = 881;
inline constexpr UINT MSG_CANNOT_CONNECT = 882;
inline constexpr UINT MSG_SESSION_HAS_NO_TASK = 891;
inline constexpr UINT MSG_SESSION_HAS_NO_DATABASE = 892;
inline constexpr UINT MSG_CANNOT_ASK_IF_ATTACHED = 893;
inline constexpr UINT MSG_NO_ANSWER_IF_ATTACHED = 894;
inline constexpr UINT MSG_SYSTEM_DATABASE_NOT_ATTACHED = 895; // %s: its name

inline void TellUser(UINT message)
{
    HostMessageBox(CubeText(message).c_str());
}

inline bool UserAgrees(UINT question)
{
    return HostMessageBox(CubeText(question).c_str(), 0, MB_YESNO | MB_ICONQUESTION) == IDYES;
}
