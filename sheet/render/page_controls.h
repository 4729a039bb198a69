// The page controls of all placed queries, built again after the user switched between drop-downs and labels.
#pragma once

void RedrawPageControls();
// Has the settings, which know nothing of queries, redraw the page controls after each switch; the add-in's
// singletons do it once, when they are made.
void FollowDropdownSwitch();
