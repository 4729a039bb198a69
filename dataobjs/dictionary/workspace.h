// The server's side of a workspace connection: its databases, its link to a remote server and its gateway database.
// The dictionary starts it when it has opened and shuts it down before it closes; the settings are the session's.
#pragma once

#include "include/component.h"
#include "support/com_ptr.h"

class CDataDictionary;

class Workspace
{
public:
    explicit Workspace(CDataDictionary& dictionary) : m_dictionary(dictionary) {}

    // A failure leaves in place what was done before it, for the shutdown to undo.
    BOOL StartWorkspaceIfConfigured();
    BOOL ShutdownWorkspace();

private:
    BOOL GetRamDataDb(short mode);
    BOOL DetachDataSource();

    CDataDictionary& m_dictionary;
    ComPtr<IComponent> m_gatewayDatabase;
};
