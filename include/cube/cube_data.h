// The read-only view of a cube's framed data, and the cursors through which cells and edge values are read.
// Unlike the cube's other interfaces these answer HRESULTs; the reserved slots answer E_NOTIMPL.
#pragma once

#include "include/component.h"

inline constexpr IID IID_ICubeData = SuiteGuid(0x00025C58);
inline constexpr IID IID_ICubeCursor = SuiteGuid(0x00025C59);
inline constexpr WORD RES_CUBE_CURSOR = 5005;

inline constexpr short AXIS_CELLS = 0;
inline constexpr short AXIS_ACROSS = 1;
inline constexpr short AXIS_DOWN = 2;
inline constexpr short AXIS_PAGE = 3;

// The "kind" of GetDimensionText.
inline constexpr short DIMENSION_TEXT_NAME = 0;
inline constexpr short DIMENSION_TEXT_DESCRIPTION = 1;
inline constexpr short DIMENSION_TEXT_LONG_NAME = 2;

// What the column of an edge cursor's GetValue counts.
inline constexpr short CURSOR_BY_VALUE = 0;   // the node's values
inline constexpr short CURSOR_BY_ELEMENT = 1; // the elements of the whole edge

struct ICubeCursor : IUnknown
{
    static constexpr const IID& kIid = IID_ICubeCursor;

    virtual HRESULT STDMETHODCALLTYPE Reserved3(ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved4(ULONG_PTR, ULONG_PTR, ULONG_PTR) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved5(ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) = 0;
    // Rows and columns count from 1. A missing value is VT_NULL.
    virtual HRESULT STDMETHODCALLTYPE GetValue(long row, long column, short mode, VARIANT* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved7(ULONG_PTR) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved8(ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved9(ULONG_PTR, ULONG_PTR, ULONG_PTR) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved10(ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTypeCode(unsigned typeBits, long* code) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved12(ULONG_PTR, ULONG_PTR, ULONG_PTR) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved14(ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) = 0;
};

// A position counts the nodes of an edge from 1. Cursors and BSTRs handed out belong to the caller.
struct ICubeData : IUnknown
{
    static constexpr const IID& kIid = IID_ICubeData;

    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;
    // index is the page for AXIS_CELLS and the node's position for the other axes, both from 1.
    virtual HRESULT STDMETHODCALLTYPE GetCursor(short axis, long index, long reserved, ICubeCursor** cursor) = 0;
    virtual HRESULT STDMETHODCALLTYPE DrillNode(const char* node, VARIANT* values, short depth, short mode,
                                                long levelKind, BOOL flag) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDimensionText(short axis, long position, short kind, BSTR* text) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved16() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTypeCode(short axis, long position, unsigned typeBits, long* code) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved18() = 0;
    // The labels of the element's levels, joined by a (kind 1) or b (other kinds); a blank stands for a null one.
    virtual HRESULT STDMETHODCALLTYPE GetElementLabel(short axis, long position, short level, short kind, const char* a,
                                                      const char* b, BSTR* label) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDimensionCount(short axis, long* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved21() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMemberCount(short axis, long position, long* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved23() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAxisLength(short axis, long* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCellCount(short axis, long position, BOOL wholeEdge, long* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved26() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved27() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved28() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved29() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved30() = 0;
    virtual HRESULT STDMETHODCALLTYPE PlaceNode(short how, const char* node, const char* anchor) = 0;
    virtual HRESULT STDMETHODCALLTYPE SwapEdges(short edgeNumber1, short edgeNumber2, long flag) = 0;
};
