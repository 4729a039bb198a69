// The add-in's arrival in Excel and its leaving.
#pragma once

// Takes the add-in's names and menus out of Excel again.
void WithdrawFromExcel();

// A step of the library's own for the end of the first xlAutoOpen, outside the loader's lock: the application object
// offers its automation object there.
void SetOpeningStep(void (*step)());
