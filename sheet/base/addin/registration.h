// The names under which Excel knows the add-in's worksheet functions, commands and macro functions.
#pragma once

void RegisterNames();
void UnregisterNames();
