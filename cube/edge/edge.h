// The edge as a component: one axis of a cube, whose children are its edge nodes. This class has what the cube needs
// of an edge beyond IEdge (edge_part.h). A "position" counts all nodes, a "dimension index" only the dimension nodes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cube/component_base.h"
#include "include/cube/edge.h"

class CEdgeNode;

// One value position, from 0, for each dimension node, the outermost first.
using CPositionList = std::vector<long>;

// The flags of GuideShowValues and RefreshValues are the nodes' NODE_READ_* bits, and this one.
inline constexpr WORD EDGE_READ_SPANS = 0x2;
inline constexpr WORD EDGE_READ_ALL = 0xFFFF;

// The folder that holds a node's aggregate entries, lent; null when it has none.
IComponent* EntryFolderOf(IComponent* node);

// NODEPROP_NAME, NODEPROP_DESCRIPTION or NODEPROP_LONG_NAME, for a DIMENSION_TEXT_* kind.
PropId DimensionTextProperty(short kind);

// The name that the VARIANT holds, or that of the dimension object in it; otherwise empty.
std::string DimensionNameOf(VARIANT* dimension);

// Makes an object of the class, puts it at the index, and answers it; null on failure.
ComPtr<IComponent> InsertNewChild(IComponent* owner, ClassId classId, short index, bool replace);

// A new reference to the object's IDispatch; null for no object.
IDispatch* DispatchOf(IUnknown* object);

// Whether the edge of that index may have so many elements.
bool EdgeLimitOK(short edge, int64_t count);

class CEdge : public CCubeComponentBase
{
public:
    CEdge(IUnknown* outer, IUnknown** mapOut, DWORD flags);

    // Null for an object that is no edge.
    static CEdge* From(IComponent* object);

    BOOL STDMETHODCALLTYPE CreateInstance(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE Copy(DWORD* flags, IComponent** object) override;
    BOOL STDMETHODCALLTYPE GetResourceHandle(HINSTANCE* instance) override;
    BOOL STDMETHODCALLTYPE GetCapabilities(DWORD mask, int* capabilities) override;
    BOOL STDMETHODCALLTYPE GetClassID(GUID* id) override;
    BOOL STDMETHODCALLTYPE GetAt(UINT kind, WORD index, void** item) override;
    BOOL STDMETHODCALLTYPE SetAt(UINT kind, WORD index, PropValue* value) override;

    IEdge& Interface() const { return m_edge; }

    // The nodes are lent; null when there is none.
    IComponent* NodeAt(short position);
    std::vector<CEdgeNode*> DimensionNodes();
    CEdgeNode* GetDimensionNodeAt(long dimensionIndex);

    // Both answer -1 for none.
    short DimensionIndexToChild(long dimensionIndex);
    short ChildToDimensionIndex(short position);

    // Copying and merging.
    ComPtr<IComponent> DeepCopy(DWORD* flags);
    bool CopyNodesTo(IComponent* target, bool link);
    bool SettleMergedNodes(bool deleteUnmarked, bool* removed);

    // Evaluation.
    void GatherNodeNames(std::string& dimensions, std::string& variables, bool withAttributes);
    void CollectNodeSelections(DM_HANDLE list);
    bool ResetNodes();
    void GuideShowValues(HWND guide, short edgeCode, WORD flags);
    void RefreshValues(WORD flags);

    // With `substitute` in place of the node at `position`. Any count beyond the range of a long is TOO_MANY_ELEMENTS.
    static constexpr int64_t TOO_MANY_ELEMENTS = int64_t{LONG_MAX} + 1;
    int64_t CountElements(short position = 0, IComponent* substitute = nullptr);

    // Elements and outline rows count from 1, and need the spans; 0 is the answer after a failure.
    void ComputeSpans();
    bool DecomposeElement(long element, CPositionList& positions);
    long ComposeElement(const CPositionList& positions);
    bool DecomposeRow(long row, CPositionList& positions);
    long ElementFromPageRequest(long element, VARIANT* request, const char* nodeName);
    long ElementFromValueList(long element, SAFEARRAY* pairs);

    // Labels are written into an array of BSTR from *index on, which is advanced. A BSTR belongs to the caller.
    bool GetLabels(long element, SAFEARRAY* labels, long* index, short kind, bool withNames);
    bool GetRowLabels(long row, SAFEARRAY* labels, long* index);
    BSTR GetLabelOfNode(long element, const char* nodeName);
    BSTR GetRowLabelOfNode(long row, const char* nodeName);

private:
    bool CopyNodeChildren(DWORD* flags, IComponent* target);
    bool FillLabels(const CPositionList& positions, SAFEARRAY* labels, long* index, short kind, bool withNames);
    BSTR LabelOfNode(const CPositionList& positions, const char* nodeName);

    IEdge& m_edge;
};
