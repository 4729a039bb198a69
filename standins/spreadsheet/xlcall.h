// What an add-in needs of Excel's C interface: the value record, the function numbers and the two entries of
// XLCALL32.DLL. The layouts and numbers are Excel's own on both widths. Link the target `xlcall32`.
#pragma once

#include <windows.h>

using IDSHEET = DWORD_PTR;

// An area of a sheet. Rows and columns count from 0, and both ends are included.
struct XLREF
{
    WORD rwFirst;
    WORD rwLast;
    BYTE colFirst;
    BYTE colLast;
};

// `count` areas; the array runs on past its declared end.
struct XLMREF
{
    WORD count;
    XLREF reftbl[1];
};

struct XLOPER
{
    union
    {
        double num;
        char* str; // a length byte, then that many characters, with no terminator
        WORD xbool;
        WORD err;
        short w;
        struct
        {
            WORD count; // always 1
            XLREF ref;
        } sref;
        struct
        {
            XLMREF* lpmref; // null where only the sheet is meant
            IDSHEET idSheet;
        } mref;
        struct
        {
            XLOPER* lparray; // row after row
            WORD rows;
            WORD columns;
        } array;
    } val;
    WORD xltype;
};

using LPXLREF = XLREF*;
using LPXLMREF = XLMREF*;
using LPXLOPER = XLOPER*;

static_assert(sizeof(XLREF) == 6 && sizeof(XLMREF) == 8);
static_assert(sizeof(XLOPER) == (sizeof(void*) == 4 ? 16 : 24));

extern "C" {
// Both answer an xlret code. `result` may be null, and so may an argument, which then counts as missing.
// A result that holds a text, an array or a list of areas is Excel's memory until it is given to xlFree.
int __cdecl Excel4(int function, LPXLOPER result, int count, ...);
int WINAPI Excel4v(int function, LPXLOPER result, int count, LPXLOPER arguments[]);
}

constexpr int xlSheetRows = 16384;
constexpr int xlSheetColumns = 256;
constexpr int xlMaxTextLength = 255;
constexpr int xlMaxArguments = 30;

constexpr WORD xltypeNum = 0x0001;
constexpr WORD xltypeStr = 0x0002;
constexpr WORD xltypeBool = 0x0004;
constexpr WORD xltypeRef = 0x0008;
constexpr WORD xltypeErr = 0x0010;
constexpr WORD xltypeMulti = 0x0040;
constexpr WORD xltypeMissing = 0x0080;
constexpr WORD xltypeNil = 0x0100;
constexpr WORD xltypeSRef = 0x0400;
constexpr WORD xltypeInt = 0x0800;
constexpr WORD xltypeMask = 0x0FFF; // the type without the ownership bits

// On the result of an add-in's function: who frees its memory once Excel has copied it.
constexpr WORD xlbitXLFree = 0x1000;
constexpr WORD xlbitDLLFree = 0x4000;

constexpr WORD xlerrNull = 0;
constexpr WORD xlerrDiv0 = 7;
constexpr WORD xlerrValue = 15;
constexpr WORD xlerrRef = 23;
constexpr WORD xlerrName = 29;
constexpr WORD xlerrNum = 36;
constexpr WORD xlerrNA = 42;

constexpr int xlretSuccess = 0;
constexpr int xlretInvCount = 4;
constexpr int xlretFailed = 32;

constexpr int xlPrompt = 0x1000; // added to a command: show its dialog
constexpr int xlSpecial = 0x4000;
constexpr int xlCommand = 0x8000;

// Functions that only libraries can call.
constexpr int xlFree = xlSpecial | 0;
constexpr int xlCoerce = xlSpecial | 2;
constexpr int xlSet = xlSpecial | 3;
constexpr int xlSheetId = xlSpecial | 4;
constexpr int xlSheetNm = xlSpecial | 5;
constexpr int xlGetHwnd = xlSpecial | 8;
constexpr int xlGetName = xlSpecial | 9;
constexpr int xlEnableXLMsgs = xlSpecial | 10;
constexpr int xlDisableXLMsgs = xlSpecial | 11;

// Worksheet and macro-sheet functions.
constexpr int xlfIndex = 29;
constexpr int xlfLen = 32;
constexpr int xlfOr = 37;
constexpr int xlfEcho = 87;
constexpr int xlfSetName = 88;
constexpr int xlfCaller = 89;
constexpr int xlfActiveCell = 94;
constexpr int xlfSelection = 95;
constexpr int xlfGetFormula = 106;
constexpr int xlfNames = 122;
constexpr int xlfIstext = 127;
constexpr int xlfReftext = 146;
constexpr int xlfRegister = 149;
constexpr int xlfAddMenu = 152;
constexpr int xlfAddCommand = 153;
constexpr int xlfDeleteMenu = 158;
constexpr int xlfDeleteCommand = 159;
constexpr int xlfGetBar = 182;
constexpr int xlfGetCell = 185;
constexpr int xlfGetWorkspace = 186;
constexpr int xlfGetWindow = 187;
constexpr int xlfGetDocument = 188;
constexpr int xlfUnregister = 201;
constexpr int xlfCreateObject = 236;
constexpr int xlfGetObject = 246;
constexpr int xlfEvaluate = 257;
constexpr int xlfRegisterId = 267;
constexpr int xlfGetWorkbook = 268;

// Commands.
constexpr int xlcClose = xlCommand | 16;
constexpr int xlcFormatNumber = xlCommand | 42;
constexpr int xlcColumnWidth = xlCommand | 47;
constexpr int xlcClear = xlCommand | 52;
constexpr int xlcEditDelete = xlCommand | 54;
constexpr int xlcInsert = xlCommand | 55;
constexpr int xlcDefineName = xlCommand | 61;
constexpr int xlcFormulaFind = xlCommand | 64;
constexpr int xlcFormula = xlCommand | 96;
constexpr int xlcFormulaFill = xlCommand | 97;
constexpr int xlcActivate = xlCommand | 103;
constexpr int xlcSelect = xlCommand | 109;
constexpr int xlcDeleteName = xlCommand | 110;
constexpr int xlcNew = xlCommand | 119;
constexpr int xlcMessage = xlCommand | 122;
constexpr int xlcEcho = xlCommand | 141;
constexpr int xlcError = xlCommand | 165;
constexpr int xlcCalculateDocument = xlCommand | 167;
constexpr int xlcObjectProperties = xlCommand | 207;
constexpr int xlcAssignToObject = xlCommand | 213;
constexpr int xlcOnDoubleclick = xlCommand | 279;
constexpr int xlcWorkbookSelect = xlCommand | 291;
constexpr int xlcOptionsCalculation = xlCommand | 318;
constexpr int xlcWorkbookInsert = xlCommand | 354;
constexpr int xlcOptionsGeneral = xlCommand | 356;
constexpr int xlcWorkbookHide = xlCommand | 383;
constexpr int xlcWorkbookUnhide = xlCommand | 384;
constexpr int xlcWorkbookDelete = xlCommand | 385;
constexpr int xlcWorkbookName = xlCommand | 386;
constexpr int xlcSubtotalRemove = xlCommand | 399;
constexpr int xlcRenameObject = xlCommand | 400;
constexpr int xlcAddListItem = xlCommand | 451;
constexpr int xlcSelectListItem = xlCommand | 454;
