// A cube's ICubeData. Every question first has the cube evaluated and framed, unless it still is.
#pragma once

#include "cube/cube/cube.h"
#include "include/cube/cube_data.h"

// The queries count positions and indexes from 1 and name an edge by its axis number; both are
// turned into numbers from 0 before the cube is asked. The part keeps nothing between calls that a
// later query relies on.
class CCubeDataPart : public InterfacePart<ICubeData, CCube>
{
public:
    using InterfacePart::InterfacePart;

    // `reserved` is ignored. On success the caller holds a reference of its own, and on failure
    // gets null.
    HRESULT STDMETHODCALLTYPE GetCursor(short axis, long index, long reserved, ICubeCursor** cursor) override;
    HRESULT STDMETHODCALLTYPE DrillNode(const char* node, VARIANT* values, short depth, short mode, long levelKind,
                                        BOOL flag) override;
    // On success the string is the caller's to free.
    HRESULT STDMETHODCALLTYPE GetDimensionText(short axis, long position, short kind, BSTR* text) override;
    HRESULT STDMETHODCALLTYPE GetTypeCode(short axis, long position, unsigned typeBits, long* code) override;
    // `level` must lie between DIMENSION_TEXT_NAME and DIMENSION_TEXT_LONG_NAME; `a` and `b` are
    // separators, of which `kind` picks one.
    HRESULT STDMETHODCALLTYPE GetElementLabel(short axis, long position, short level, short kind, const char* a,
                                              const char* b, BSTR* label) override;
    // AXIS_CELLS asks for the total over the edges.
    HRESULT STDMETHODCALLTYPE GetDimensionCount(short axis, long* count) override;
    HRESULT STDMETHODCALLTYPE GetMemberCount(short axis, long position, long* count) override;
    HRESULT STDMETHODCALLTYPE GetAxisLength(short axis, long* count) override;
    // `wholeEdge` counts the cells of the cube's edge instead of those of the one dimension, and
    // has no effect for AXIS_CELLS.
    HRESULT STDMETHODCALLTYPE GetCellCount(short axis, long position, BOOL wholeEdge, long* count) override;
    HRESULT STDMETHODCALLTYPE PlaceNode(short how, const char* node, const char* anchor) override;
    // The edge numbers go to the cube unchanged, and `flag` is ignored.
    HRESULT STDMETHODCALLTYPE SwapEdges(short edgeNumber1, short edgeNumber2, long flag) override;

    // The reserved methods answer E_NOTIMPL without touching the cube.
    HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved12() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved13() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved14() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved15() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved16() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved18() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved21() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved23() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved26() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved27() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved28() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved29() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved30() override { return E_NOTIMPL; }

private:
    // S_OK when the arguments are sound and the cube is framed; m_ddc is its DDC then.
    HRESULT Prepare(short axis, short lowestAxis, bool argumentsSound);
    // The axis must have passed Prepare. Null means that the cube has no such edge.
    CEdge* EdgeOf(short axis);
    CEdgeNode* NodeOf(short axis, long position);

    // Set anew by Prepare, so it is to be read only after a successful Prepare in the same call; a
    // handle from an earlier question may no longer name a DDC.
    DM_HANDLE m_ddc = 0;
};
