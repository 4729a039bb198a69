// The numbers of the add-in's own dialogs, cursors and bitmaps and of their controls. The resource script and the
// dialog classes share them; the numbers of the templates and of their controls are fixed by what the dialogs read.
#pragma once

// Templates.
#define IDD_WIZARD_MEASURES 106
#define IDD_WIZARD_LAYOUT 107
#define IDD_WIZARD_START_CELL 109
#define IDD_ABOUT 118
#define IDD_DATABASES 142
#define IDD_FORMAT_PAGE 144
#define IDD_DATABASE_PAGE 151

// Drag cursors of the layout step, and the faces of its Selector button.
#define IDC_DRAG_NO_TILE 129
#define IDC_DRAG_BELOW 130
#define IDC_DRAG_LEFT 131
#define IDC_DRAG_RIGHT 132
#define IDC_DRAG_ABOVE 133
#define IDC_DRAG_NO_DROP 134
#define IDC_DRAG_EXCHANGE 135
#define IDB_SELECTOR_PRESSED 153
#define IDB_SELECTOR 154

// Controls that several templates share.
#define IDC_HIDDEN_HELP 57670

// Measures step.
#define IDC_NEXT_1 1002
#define IDC_BACK_1 1003
#define IDC_HELP_1 1005
#define IDC_ATTACH_1 1065
#define IDC_CHOSEN_MEASURES 1066
#define IDC_AVAILABLE_MEASURES 1067
#define IDC_ADD_MEASURE 1068
#define IDC_REMOVE_MEASURE 1069
#define IDC_DATABASE_BOX 1070
#define IDC_REMOVE_DATABASE_1 1071
#define IDC_DATABASE_GROUP 1084
#define IDC_MEASURE_GROUP 1085

// Layout step.
#define IDC_NEXT_2 1006
#define IDC_BACK_2 1007
#define IDC_HELP_2 1008
#define IDC_SELECTOR 1037
#define IDC_LAYOUT_PROMPT 1057
#define IDC_DATA_AREA 1059

// Start cell step.
#define IDC_NEXT_3 1012
#define IDC_BACK_3 1013
#define IDC_HELP_3 1014
#define IDC_START_CELL 1016
#define IDC_START_CELL_PROMPT 1050

// About box.
#define IDC_ABOUT_TEXT 1044
#define IDC_ABOUT_TRADEMARKS 1086

// Databases dialog; its list is IDC_DATABASE_BOX.
#define IDC_ATTACH_DATABASE 3
#define IDC_REMOVE_DATABASE 4
#define IDC_DATABASE_LIST_GROUP 1082
#define IDC_DATABASES_HELP 1083

// Format page.
#define IDC_DATE_FORMAT 149
#define IDC_DECIMAL_FORMAT 150
#define IDC_DATE_FORMAT_LABEL 1102
#define IDC_DECIMAL_FORMAT_LABEL 1103
#define IDC_NA_LABEL 1104
#define IDC_FORMAT_PROMPT 1109
#define IDC_EDIT_DATE_FORMAT 1113
#define IDC_EDIT_DECIMAL_FORMAT 1114
#define IDC_SHOW_PAGE_CONTROLS 1123
#define IDC_PRESERVE_FORMAT 1124
#define IDC_NA_TEXT 1125

// Database page.
#define IDC_DRILL_DEFAULT 1115
#define IDC_ATTACH_MODE_GROUP 1116
#define IDC_READ_ONLY 1117
#define IDC_READ_WRITE 1118
#define IDC_SYMMETRIC 1119
#define IDC_ASYMMETRIC 1120
#define IDC_WRITE_PERMANENTLY 1126
