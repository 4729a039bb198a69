// The model library (VNMODEL.DLL): the server's dimensions and variables as data manager objects, expressions over
// them, and index lists, which are ordered choices of a dimension's values. It follows the conventions of vncore.h.
//
// `names` and `text` hold one item a line. One item gives its object; several give a new handle list of their objects,
// which the caller destroys. The DM_Is tests take any number silently.
#pragma once

#include "include/vncore.h"

constexpr int DMCLASS_INDEXLIST = DMCLASS_EXTERNAL5;
constexpr int DMCLASS_DIM = DMCLASS_EXTERNAL6;
constexpr int DMCLASS_VAR = DMCLASS_EXTERNAL8; // expressions too

extern "C" {
// The server is asked about a name once; the object then stays with the task, and callers do not destroy it.
// Variables include formulas, relations, and expressions by their short name.
DM_HANDLE WINAPI DM_DimRegister(DM_HANDLE database, const char* names, int reserved);
DM_HANDLE WINAPI DM_VarRegister(DM_HANDLE database, const char* names, int reserved);

// Always new, with a short name of its own, and the caller's. A list of several takes them along when destroyed.
DM_HANDLE WINAPI DM_ExprCreate(DM_HANDLE database, const char* text, int reserved);

BOOL WINAPI DM_IsDim(DM_HANDLE handle);
BOOL WINAPI DM_IsVar(DM_HANDLE handle);
BOOL WINAPI DM_IsExpr(DM_HANDLE handle);
BOOL WINAPI DM_IsIndexList(DM_HANDLE handle);

// These three lend their result.
DM_HANDLE WINAPI DM_VarGetDF(DM_HANDLE variable);
DM_HANDLE WINAPI DM_VarGetFormula(DM_HANDLE expression);
DM_HANDLE WINAPI DM_TaskGetVarDim(DM_HANDLE task); // the local dimension whose values are variables

// Says that the dimension's values have changed on the server. `values` is 0.
short WINAPI DM_DimUpdateAdd(DM_HANDLE dimension, DM_HANDLE values, int reserved);

LONG WINAPI DM_IndexListGetCount(DM_HANDLE list);
DM_HANDLE WINAPI DM_IndexListGetDim(DM_HANDLE list);

// A new script of the names of the list's values.
DM_HANDLE WINAPI DM_DimElGetNames(DM_HANDLE reserved, DM_HANDLE list, DM_HANDLE heap);
}
