// The add-in's arrival in Excel and its leaving.
#pragma once

// Takes the add-in's names and menus out of Excel again.
void WithdrawFromExcel();
