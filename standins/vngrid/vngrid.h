// The grid library (VNGRID.DLL): selections of a dimension's values, cube frames (DDCs) that arrange selections along
// edges, and cursors that read a page of a frame's cells. It follows the conventions of vncore.h.
//
// An edge has at most one segment: a row of selections, which it does not own, the last varying fastest. Any change
// leaves a frame unframed and its cursors unread. The DM_Is tests take any number silently.
#pragma once

#include "include/vncore_records.h"

constexpr int DMCLASS_DDC = DMCLASS_EDGE; // frames go into the same lists as edges
constexpr int DMCLASS_SEGMENT = DMCLASS_EXTERNAL12;

constexpr int DDCEDGE_ACROSS = 1;
constexpr int DDCEDGE_DOWN = 2;
constexpr int DDCEDGE_PAGE = 4;
constexpr int DDCEDGE_ALL = 7;

// Of DM_DDCGetFrameState.
constexpr WORD DDCSTATE_FRAMED = 0x0004;

// A cursor with one of these bits in its info word has to be read.
constexpr WORD CURINFO_NEEDS_READ = 0x800F;

// The row of a cursor that holds the names of the values across.
constexpr LONG CURROW_NAMES = -1;

extern "C" {
// A definition is a text that sets the dimension's status, an index list, or 0; the selection keeps a copy.
DM_HANDLE WINAPI DM_SelCreate(DM_HANDLE dimension, int, int, DM_HANDLE definition, int, int, DM_HANDLE heap);
BOOL WINAPI DM_IsSel(DM_HANDLE handle);
DM_HANDLE WINAPI DM_SelGetDef(DM_HANDLE selection); // lent
short WINAPI DM_SelSetDef(DM_HANDLE selection, DM_HANDLE definition, int);
// For the variable dimension: `classIndex` is the variable's DM_ObjGetClassIndex by short name.
short WINAPI DM_SelInsertIndex(DM_HANDLE selection, LONG position, LONG classIndex, int);

// Runs `before`, the definition and `after` on the server, and answers a new index list. Given a handle list of
// selections, and lists of scripts or 0, it answers a new handle list of them, from one transmission.
DM_HANDLE WINAPI DM_SelEvaluate(DM_HANDLE selections, DM_HANDLE before, DM_HANDLE after, DM_HANDLE heap);

// For tests: the next DM_SelEvaluate hands its index lists out locked, so that they cannot be destroyed.
void WINAPI DM_TestLockNextEvaluation();

DM_HANDLE WINAPI DM_ViewClassRegister(DM_HANDLE task, const char* name, int, int);

// A frame owns its edges, their segments and its cursors.
DM_HANDLE WINAPI DM_DDCCreate(DM_HANDLE heap, int, int, int);
BOOL WINAPI DM_IsDDC(DM_HANDLE handle);
short WINAPI DM_DDCDestroy(DM_HANDLE ddc, int);
// Evaluates what is not yet evaluated. Takes a frame or a handle list of frames.
short WINAPI DM_DDCFrame(DM_HANDLE ddcs, int edges, int, int);
WORD WINAPI DM_DDCGetFrameState(DM_HANDLE ddc);

// Replaces an edge of the same code. The getters answer 0 for what is absent.
DM_HANDLE WINAPI DM_EdgeChildCreate(DM_HANDLE ddc, int code, int, int);
DM_HANDLE WINAPI DM_DDCGetEdge(DM_HANDLE ddc, int code);
DM_HANDLE WINAPI DM_EdgeGetSeg(DM_HANDLE edge, LONG n);
LONG WINAPI DM_EdgeGetDepth(DM_HANDLE edge);     // the number of selections
LONG WINAPI DM_EdgeGetCellCount(DM_HANDLE edge); // the product of their counts; 0 for handle 0

// Gives the edge a new segment, with one selection or, for 0, none. A destroyed selection leaves its segments, and
// a segment that it leaves empty goes too.
DM_HANDLE WINAPI DM_EdgeSegInsert(DM_HANDLE edge, LONG n, DM_HANDLE selection, int);
short WINAPI DM_EdgeSegDelete(DM_HANDLE segment, int);
short WINAPI DM_EdgeSegInsertSel(DM_HANDLE segment, LONG position, DM_HANDLE selection, int);
short WINAPI DM_EdgeSegReplaceSel(DM_HANDLE segment, LONG position, DM_HANDLE selection, int);
DM_HANDLE WINAPI DM_EdgeSegGetStatus(DM_HANDLE segment, LONG position); // an index list, lent

// A cursor covers the whole of one page (from 0), whatever its window says. With `names` it also reads CURROW_NAMES.
DM_HANDLE WINAPI DM_CurCreate(DM_HANDLE ddc, LONG page, const LONG window[4], BOOL names, int);
BOOL WINAPI DM_IsCur(DM_HANDLE handle);
short WINAPI DM_CurDestroy(DM_HANDLE cursor, int);
short WINAPI DM_CurRead(DM_HANDLE cursors); // a cursor or a handle list of them

DMRec* WINAPI DDM_IsCur(DM_HANDLE handle);
short WINAPI DDM_CurMemLock(DMRec* cursor);
LONG WINAPI DDM_CurGetWidth(const DMRec* cursor);
// NA outside the page. A text is the cursor's own.
DM_DATA WINAPI DDM_CurGetValue(const DMRec* cursor, LONG across, LONG down);
// The values of a row lie side by side. Null outside the page, and while the cursor is unread.
const DM_DATA* WINAPI DDM_CurGetCellPtr(const DMRec* cursor, LONG across, LONG down);
}
