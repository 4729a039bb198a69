// The object through which a script lets the user choose a file on the server. It has no interface of its own:
// set its properties, call IComponent::Execute and read the outcome.
#pragma once

#include "include/component.h"

inline constexpr WORD RES_FILEDIALOG = 5010;

inline constexpr PropId FILEDLGPROP_FILTER = 0x20000001;   // text: "description | pattern | ..."
inline constexpr PropId FILEDLGPROP_TITLE = 0x20000002;    // text
inline constexpr PropId FILEDLGPROP_RESULT = 0x20000003;   // short: IDOK or IDCANCEL
inline constexpr PropId FILEDLGPROP_FILENAME = 0x20000004; // text: the first name or pattern, then the chosen path
inline constexpr PropId FILEDLGPROP_DEFEXT = 0x20000005;   // text
