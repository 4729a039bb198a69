// The macro call that starts and connects the session.
#include "sheet/base/excel/excel_window.h"
#include "sheet/session/session.h"

extern "C" int WINAPI MakeConnection(short prompt)
{
    CAddInSession& session = EnsureSession();
    const ConnectionChoice choice = prompt ? ConnectionChoice::AskUser : ConnectionChoice::Stored;
    // A session that is already initialized goes straight to connecting. When initialization
    // fails, ConnectSession is not reached, the answer is FALSE and the focus stays put.
    const BOOL done = (session.IsInitialized() || session.InitSession()) && session.ConnectSession(choice);
    if (done)
        if (HWND excel = GetExcelWindow())
            SetFocus(excel);
    return done ? TRUE : FALSE;
}
