// The template and controls of the Selector's dialog, for the resource script and for tests.
#pragma once

#define IDD_SELECTOR 1030
#define IDC_SELECTOR_DIMENSION 101
#define IDC_SELECTOR_VALUES 102
#define IDC_SELECTOR_ALL 103
#define IDC_SELECTOR_NONE 104
#define IDC_SELECTOR_COUNT 105
