// The macro call that starts and connects the session.
#include "sheet/app/globals.h"
#include "sheet/excel/excel_window.h"
#include "sheet/session/session.h"

extern "C" int WINAPI MakeConnection(short prompt)
{
    const ScopedValue promptFor(connectPrompt, int{prompt});
    CAddInSession& session = EnsureSession();
    const BOOL done = (session.IsInitialized() || session.InitSession()) && session.ConnectSession();
    if (done)
        if (HWND excel = GetExcelWindow())
            SetFocus(excel);
    return done ? TRUE : FALSE;
}
