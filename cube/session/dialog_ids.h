// The templates and controls of the connection dialogs. The resource library includes this file too.
#pragma once

#define IDD_CONNECTION_CHOOSER 2101
#define IDC_CONNECTIONS 2102
#define IDC_REMEMBER_CONNECTION 2103
#define IDC_ASK_EVERY_TIME 2104

#define IDD_LOGIN 2121
#define IDD_DOMAIN_LOGIN 2122
#define IDC_LOGIN_PROMPT 2123
#define IDC_LOGIN_DOMAIN 2124
#define IDC_LOGIN_USER 2125
#define IDC_LOGIN_PASSWORD 2126

#define IDD_STATUS_MESSAGE 2140
#define IDC_STATUS_TEXT 2141

#define IDD_PASSWORD 2161
#define IDC_PASSWORD 2163
