// The add-in's singletons: the session (Session(), session/session.h) and the query manager (QueryManager(),
// query/query_manager.h). CAddInApp makes them when the library is loaded; every other piece of the add-in borrows
// them through those two functions. All of them live on Excel's thread.
#pragma once

// For CAddInApp, and for tests that link the add-in's code without the library. Creating makes the query manager and,
// when missing, the session; destroying leaves the session, which xlAutoClose destroys.
void CreateSingletons();
void DestroySingletons();
// At the end of the process: forgets the singletons and the session without destroying them, since the libraries
// their objects come from may have been unloaded already. The documents' server results are forgotten with them.
void AbandonSingletons();

// What xlAutoClose does: closes the queries, takes the add-in's names and menus out of Excel, closes and destroys the
// session and lets the automation client go.
void CloseAddIn();
