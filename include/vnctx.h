// Contexts and status lists on the server (VNCTX.DLL). A status is the ordered list of a dimension's selected values,
// and a context a named set of them. Values are numbers from 1, and so are positions.
// Unless noted, a result is the number of errors pushed; a task without a server database does nothing and gets 0.
#pragma once

#include <cstdarg>

#include "include/vncore_records.h"

// The result of the entries that the server has no program for.
constexpr LONG VDC_UNSUPPORTED = 99;

extern "C" {
// These wait in the task's deferred script, and go out in front of its next transmission.
LONG WINAPI VDC_ContextCreate(const char* context);
LONG WINAPI VDC_ContextDiscard(const char* context);
LONG WINAPI VDC_ContextDrop(const char* context, const char* dimension);
LONG WINAPI VDC_ContextSave(const char* context, const char* dimension);
LONG WINAPI VDC_ContextStatusCreate(const char* context, const char* dimension);
LONG WINAPI VDC_ContextStatusDelete(const char* context, const char* dimension, LONG first, LONG count);
// `values` ends with a 0. A list too long for one command line (some 5000 large values) is refused with an error.
LONG WINAPI VDC_ContextStatusInsert(const char* context, const char* dimension, LONG position, const LONG* values);
LONG WINAPI VDC_ContextStatusReplace(const char* context, const char* dimension, LONG position, LONG value);
LONG WINAPI VDC_ContextStatusSelectAll(const char* context, const char* dimension);
LONG WINAPI VDC_StackPush(const char* dimension);
LONG WINAPI VDC_StackPop(const char* dimension);

// These are sent at once. On failure `result` and the first of `values` are -2.
LONG WINAPI VDC_ContextStatusAnd(const char* context, const char* dimension, const char* target, const char* other,
                                 LONG* result);
LONG WINAPI VDC_CONTEXTSTATUSOR(const char* context, const char* dimension, const char* target, const char* other,
                                LONG* result);
LONG WINAPI VDC_ContextStatusCopy(const char* context, const char* dimension, const char* target);
LONG WINAPI VDC_ContextStatusExtract(const char* context, const char* dimension, LONG first, LONG count);
LONG WINAPI VDC_ContextStatusExtractSave(const char* context, const char* dimension, LONG first, LONG count,
                                         const char* target);
// `values` receives those at the positions `first` to `last`, and a 0.
LONG WINAPI VDC_ContextStatusGetRange(const char* context, const char* dimension, LONG first, LONG last, LONG* values);

// These answer the server's value: on failure the first two 0, the others -1.
LONG WINAPI VDC_ContextStatusExtractReplace(const char* context, const char* dimension, LONG first, LONG count,
                                            const char* target);
LONG WINAPI VDC_ContextStatusGetNth(const char* context, const char* dimension, LONG position);
LONG WINAPI VDC_ContextStatusGetCount(const char* context, const char* dimension);
LONG WINAPI VDC_ContextStatusLookup(const char* context, const char* dimension, LONG value);
LONG WINAPI VDC_ContextStatusLookupSubset(const char* context, const char* dimension, LONG first, LONG count,
                                          const char* target);

// These send nothing and answer VDC_UNSUPPORTED.
LONG WINAPI VDC_ContextStatusExtractLocate(LONG, LONG, LONG, LONG, LONG, LONG);
LONG WINAPI VDC_ContextStatusSelectNone(const char* context, const char* dimension);
LONG WINAPI VDC_ContextStatusToScript(LONG, LONG, LONG, LONG);

// Sends a script. `given` receives the reply and makes the transmission take the script over, as in VDM_XMITCREATE.
LONG WINAPI VDC_ScriptExec(DMRec* script, DMRec* given, DM_HANDLE heap);

// The calling task's server database, or 0.
DM_HANDLE WINAPI VDC_WSGetID();

// Fills a template of the library's string table and appends it to `script`, or to a new one. Null on failure.
DMRec* WINAPI VDC_COMPOSESCRIPT(DMRec* script, DM_HANDLE heap, UINT templateId, va_list arguments);
}
