// The statements of the command language. Each reads what follows its keyword, and acts only when that is whole.
#pragma once

#include "standins/server/engine/expression.h"

namespace server
{
void RunStatement(Session& session, Scanner& scanner);

namespace statement
{
// data_statements.cpp
void Fetch(Parser& parser);
void Show(Parser& parser);
void Assign(Parser& parser, Object& target);

// status_statements.cpp
void Limit(Parser& parser);
void Sort(Parser& parser);
void Push(Parser& parser);
void Pop(Parser& parser);
void ManageContext(Parser& parser);

// database_statements.cpp
void ManageDatabase(Parser& parser);
void Update(Parser& parser);
void Delete(Parser& parser);
void Exit(Parser& parser);

// workspace_statements.cpp
void SetCommunication(Parser& parser);
void Connect(Parser& parser);
void OpenRemote(Parser& parser);
void ExecuteRemote(Parser& parser);
void CloseRemote(Parser& parser);
void Send(Parser& parser);
void Disconnect(Parser& parser);
} // namespace statement
} // namespace server
