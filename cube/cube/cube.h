// The cube as a component. Its children are its edges; it owns the DDC in which they are framed, and the cursors that
// it has handed out. The operations for clients are in its parts, cube_part.h and cube/cursor/cube_data.h.
#pragma once

#include <array>
#include <optional>

#include "cube/edge/edge.h"
#include "include/cube/cube.h"

// DDCEDGE_ACROSS, DDCEDGE_DOWN or DDCEDGE_PAGE.
short DdcEdgeCode(short edge);

// The text in the VARIANT, or the name of the edge node in it; otherwise empty.
std::string VariantName(VARIANT* value);

class CCube : public CCubeComponentBase
{
public:
    CCube(IUnknown* outer, IUnknown** mapOut, DWORD flags);

    BOOL STDMETHODCALLTYPE CreateInstance(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE Copy(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE HandleEvent(EventRecord* event) override;
    BOOL STDMETHODCALLTYPE ReleaseResources() override;
    BOOL STDMETHODCALLTYPE GetResourceHandle(HINSTANCE* instance) override;
    BOOL STDMETHODCALLTYPE GetClassID(GUID* id) override;
    BOOL STDMETHODCALLTYPE Load(IStream* stream, ULONG_PTR a, ULONG_PTR b) override;
    BOOL STDMETHODCALLTYPE GetAt(UINT kind, WORD index, void** item) override;
    BOOL STDMETHODCALLTYPE SetAt(UINT kind, WORD index, PropValue* value) override;
    BOOL STDMETHODCALLTYPE Notify(NotifyRecord* record) override;

    ICube& Interface() const { return m_cube; }

    // Sends an ArgumentNotifyRecord.
    BOOL Announce(WORD code, long argument);

    // While a validation runs, no notification leaves the cube.
    bool IsValidating() const { return m_validating; }
    ScopedValue<bool> BeginValidation() { return {m_validating, true}; }

    // These lend, and answer null for what is not there. Edges() leaves out a child that is no edge.
    CEdge* EdgeAt(short edge);
    std::vector<CEdge*> Edges();
    CEdgeNode* NodeAt(short edge, short position);
    CEdgeNode* MeasureNode();
    IComponent* Parent();

    void GatherNodeNames(std::string& dimensions, std::string& variables, bool withAttributes);
    void CollectNodeSelections(DM_HANDLE list);

    // Fills an empty across or down edge from the others. False when that cannot be done.
    bool BalanceEdges(bool* moved);

    // What the cube itself holds in CUBEPROP_DDC, which a read of the property would make; nothing when it inherits.
    std::optional<DM_HANDLE> OwnDdc();
    void DropDDC();

    // Forgets what was read of the present frame. The cursors that clients still hold fail from now on.
    void DropCursors();

    // RefreshEdge, once for each frame.
    bool EnsureLabels(short edge);

private:
    BOOL StoreDdc(DM_HANDLE ddc);
    BOOL BuildDdc();
    void TakeState(WORD written, bool quiet);

    ICube& m_cube;
    bool m_validating = false;
    std::array<bool, CUBE_EDGE_COUNT> m_labelsRead{};
};
