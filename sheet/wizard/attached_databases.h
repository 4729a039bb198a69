// The session's list of attached databases, which the wizard and the databases dialog show.
#pragma once

class CAddInSession;

// Every database of the dictionary's list that is attached, in list order.
void RebuildAttachedNames(CAddInSession& session);
