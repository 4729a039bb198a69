// CExcelSession stands on the stack of every command and function of the add-in. It puts Excel into the state that the
// work needs, and puts back exactly what it changed. The tools for sheets, cells, names, dialogs, Excel's workspace and
// the label references of the hidden sheets are in the headers beside this one.
#pragma once

#include <windows.h>

#include "support/scope.h"

class CExcelSession : Pinned
{
public:
    CExcelSession() = default;
    ~CExcelSession();

    // Without `restore`, screen updating stays as it is set here.
    bool SetScreenUpdating(bool on, bool restore = true);
    bool SetErrorHandling(bool on);
    bool UseA1Style(); // false when this object has switched already
    void ShowStatus(UINT textId);

private:
    bool m_screenUpdatingOff = false;
    bool m_restoreScreenUpdating = true;
    bool m_errorHandlingOff = false;
    bool m_statusShown = false;
    bool m_switchedToA1 = false;
};
