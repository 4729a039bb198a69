// The add-in's singletons and process-wide switches. All of them live on Excel's thread. CAddInApp makes the
// singletons when the library is loaded; every other piece of the add-in borrows them through these functions.
#pragma once

#include <memory>

class CAddInSession;
class CComponentClient;
class CQueryManager;
class CQueryDoc;

// Null while there is none: xlAutoClose destroys the session, and the next command makes a new one.
CAddInSession* Session();
// The first step of every command, worksheet function and macro call that needs the session: makes it when missing.
// The new session is neither started nor connected.
CAddInSession& EnsureSession();
void DestroySession();

// Null before InitInstance and after ExitInstance.
CComponentClient* ComponentClient();
CQueryManager* QueryManager();

// For CAddInApp, and for tests that link the add-in's code without the library. Creating makes the component client,
// the query manager and, when missing, the session; destroying leaves the session, which xlAutoClose destroys.
void CreateSingletons();
void DestroySingletons();
// At the end of the process: forgets the singletons and the session without destroying them, since the libraries
// their objects come from may have been unloaded already.
void AbandonSingletons();

// Set by fRotate: the next fShowDialog(0) opens the wizard on the query under the active cell at its layout step.
inline bool rotateRequest = false;

// The query that VNStartWizard hands to fShowDialog, for the length of that call only. Borrowed from the manager.
inline CQueryDoc* wizardTargetQuery = nullptr;
