// The page controls of all placed queries, built again after the user switched between drop-downs and labels.
#pragma once

void RedrawPageControls();
