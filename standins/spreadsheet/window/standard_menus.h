// The nine menus that the bar has before any add-in is opened, with the few commands it takes to work one by hand.
#pragma once

#include "standins/spreadsheet/host/application.h"

namespace spreadsheet
{
void AddStandardMenus(Application& app);

void ClearSelection(Application& app);
} // namespace spreadsheet
