// The add-in's singletons, all on Excel's thread. CAddInApp makes them when the library is loaded; every other piece
// of the add-in borrows them through these functions.
#pragma once

#include <memory>

class CAddInSession;
class CQueryManager;

// Null while there is none: xlAutoClose destroys the session, and the next command makes a new one.
CAddInSession* Session();
// The first step of every command, worksheet function and macro call that needs the session: makes it when missing.
// The new session is neither started nor connected.
CAddInSession& EnsureSession();
void DestroySession();

// Null before InitInstance and after ExitInstance.
CQueryManager* QueryManager();

// For CAddInApp, and for tests that link the add-in's code without the library. Creating makes the query manager and,
// when missing, the session; destroying leaves the session, which xlAutoClose destroys.
void CreateSingletons();
void DestroySingletons();
// At the end of the process: forgets the singletons and the session without destroying them, since the libraries
// their objects come from may have been unloaded already. The documents' server results are forgotten with them.
void AbandonSingletons();
