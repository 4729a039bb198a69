// Entries of the model library for the grid library and the selection helpers. No deliverable calls them.
#pragma once

#include "include/vnsrv_unchecked.h"
#include "standins/vnmodel/vnmodel.h"

extern "C" {
BOOL WINAPI EDM_IsVarDim(DM_HANDLE dimension);

// Empty. Given to a transmission, it takes the reply of the status program.
DMRec* WINAPI EDM_IndexListCreate(DM_HANDLE dimension, DM_HANDLE heap, DM_HANDLE parent);
BOOL WINAPI EDM_IndexListWasFilled(DM_HANDLE list);

// The n-th value's position in its dimension, from 0.
LONG WINAPI EDM_IndexListGetNth(DM_HANDLE list, LONG n);

// For a list of the variable dimension. The expression is the n-th variable as the server is to be asked for it.
short WINAPI EDM_IndexListInsertVar(DM_HANDLE list, LONG position, DM_HANDLE variable);
const char* WINAPI EDM_IndexListGetExpression(DM_HANDLE list, LONG n);
}

inline const char* ServerNameOf(DM_HANDLE dimension)
{
    return dm::DataOf<const char>(BDM_HndGetPtr(dimension));
}

// The task's server database; null when it has none.
inline DMRec* DatabaseOfTask(DM_HANDLE object)
{
    return VDM_GETCTRLPTR(dm::SlotOf(object))->dbObject;
}
