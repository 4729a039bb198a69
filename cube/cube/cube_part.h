// A cube's ICube. The operations are spread over the files of this folder by subject.
#pragma once

#include "cube/cube/cube.h"

// Has the model library learn the names, one a line, of which there must be at least one.
bool RegisterDimensions(const std::string& names);
// Both succeed on whatever non-zero result the library gives. When that result is a handle list,
// the list is released at once and the registered objects stay with the task.
bool RegisterVariables(const std::string& names);

// Each operation works on the CCube that Owner() answers. The part itself keeps just the latest
// text answer and the source of the values that a Guide control is showing, so those two outlive a
// call while everything else is read afresh from the cube.
class CCubePart : public InterfacePart<ICube, CCube>
{
public:
    using InterfacePart::InterfacePart;

    IDispatch* STDMETHODCALLTYPE GetEdgeDispatch(short edgeNumber) override;
    IEdge* STDMETHODCALLTYPE GetEdge(short edge) override;
    IEdge* STDMETHODCALLTYPE ReplaceEdge(short edge) override;
    IEdge* STDMETHODCALLTYPE InsertEdge(short edge) override;
    BOOL STDMETHODCALLTYPE DefineFromMeasure(IComponent* measure) override;
    BOOL STDMETHODCALLTYPE DefineFromMeasureName(const char* name) override;
    // A TRUE answer does not mean that the cube grew: measures it already has give TRUE with added
    // set to FALSE. The pointer may be null.
    BOOL STDMETHODCALLTYPE AddMeasure(IComponent* measure, BOOL* added) override;
    BOOL STDMETHODCALLTYPE AddMeasureByName(const char* name, BOOL* added) override;
    // The text is lent from m_text, so a caller that needs it for longer must copy it.
    const char* STDMETHODCALLTYPE GetMeasureList() override;
    BOOL STDMETHODCALLTYPE LocateNode(const char* dimension, short* edge, short* position) override;
    IEdgeNode* STDMETHODCALLTYPE FindNode(const char* dimension, short* edge) override;
    IDispatch* STDMETHODCALLTYPE GetNodeDispatch(short edge, short position) override;
    // Registers the names of the nodes first, then gathers the selections of all edges in one
    // list, evaluates that list in one call and writes each result back as the definition of its
    // selection. With no selections at all it succeeds.
    BOOL STDMETHODCALLTYPE EvaluateSelections() override;
    // A cube without a DDC of its own passes the call to its parent. Otherwise the edges are
    // synchronised even when the DDC is framed already; the cursors are dropped just when a new
    // framing is needed.
    BOOL STDMETHODCALLTYPE FrameData() override;
    // An edge that does not exist counts as refreshed and gives TRUE; FALSE means that reading the
    // elements failed.
    BOOL STDMETHODCALLTYPE RefreshEdge(short edge) override;
    BOOL STDMETHODCALLTYPE PlaceNode(short how, VARIANT* node, VARIANT* anchor, BOOL flag) override;
    BOOL STDMETHODCALLTYPE MoveNode(short toEdge, short toPosition, short fromEdge, short fromPosition,
                                    BOOL swap) override;
    // Answers FALSE without asking the edge while the cube's state has STATE_INVALID.
    BOOL STDMETHODCALLTYPE EdgeHasLimit(short edge, BOOL flag) override;
    BOOL STDMETHODCALLTYPE ValidateDefinition(BOOL quiet, BOOL repair) override;

    BOOL STDMETHODCALLTYPE GuideInitialize(HWND guide, LPARAM selection) override;
    BOOL STDMETHODCALLTYPE GuideMoveNode(HWND guide, short toEdge, short toPosition, short fromEdge, short fromPosition,
                                         BOOL swap, long* pagePositions) override;
    BOOL STDMETHODCALLTYPE GuideApplySelection(HWND guide, short edge, short position, BOOL withSelection) override;
    long STDMETHODCALLTYPE GuideShowValues(HWND guide, const char* dimension) override;
    long STDMETHODCALLTYPE GuideShowValuesAt(HWND guide, short edge, short position, short targetEdge,
                                             short targetPosition) override;
    // The answer points into one buffer that all cubes share, and the next call overwrites it.
    // GuideShowValues and GuideShowValuesAt can make such a call too.
    const char* STDMETHODCALLTYPE GuideGetLine(HWND guide, BOOL flag, long line) override;
    // Searches the node of the latest successful show call, not one named by the arguments. Gives
    // -1 when there is no such node any more.
    long STDMETHODCALLTYPE GuideFindValue(HWND ignoredGuide, LPARAM ignored, const char* text) override;
    LRESULT STDMETHODCALLTYPE GuideSetMode(HWND guide, short wParam, LPARAM lParam) override;
    LRESULT STDMETHODCALLTYPE GuideSetRangeOpen(HWND guide, short wParam, long a, long b, long c) override;
    LRESULT STDMETHODCALLTYPE GuideSetRange(HWND guide, short wParam, long a, long b, long c) override;
    LRESULT STDMETHODCALLTYPE GuideSetMarkOpen(HWND guide, short wParam, long a, long b, long c) override;
    LRESULT STDMETHODCALLTYPE GuideSetMark(HWND guide, short wParam, long a, long b, long c) override;
    BOOL STDMETHODCALLTYPE GuideEnd(HWND ignoredGuide) override;

    long STDMETHODCALLTYPE GetLinkValue() override;
    BOOL STDMETHODCALLTYPE SetLinkValue(long value) override;
    BOOL STDMETHODCALLTYPE NotifyDefinitionChanged(long argument) override;
    BOOL STDMETHODCALLTYPE ResetMeasureSelection() override;
    IComponent* STDMETHODCALLTYPE CopyNodes() override;
    BOOL STDMETHODCALLTYPE MergeNodes(IComponent* source, BOOL releaseSource) override;
    BOOL STDMETHODCALLTYPE MarkDefinitionChanged() override { return Owner().MarkDefinitionChanged(); }
    BOOL STDMETHODCALLTYPE MarkSelectionChanged() override { return Owner().MarkSelectionChanged(); }
    BOOL STDMETHODCALLTYPE MarkFrameChanged() override { return Owner().MarkFrameChanged(); }

    BOOL STDMETHODCALLTYPE RemoveAggregate(IComponent* ignored, short sequence) override;
    BOOL STDMETHODCALLTYPE CountAggregates(unsigned* count) override;
    IComponent* STDMETHODCALLTYPE GetAggregate(short sequence) override;
    IComponent* STDMETHODCALLTYPE FindNodeByProperty(PropId property, const char* text) override;
    BOOL STDMETHODCALLTYPE RenumberAggregates(short after, short delta) override;
    short STDMETHODCALLTYPE GetState() override { return static_cast<short>(Owner().State()); }

    BOOL STDMETHODCALLTYPE GetNodeFromVariant(VARIANT* node, IDispatch** out) override;
    const char* STDMETHODCALLTYPE GetVariantName(VARIANT* value) override;
    BOOL STDMETHODCALLTYPE AddMeasureVariant(VARIANT* measure) override;
    IDispatch* STDMETHODCALLTYPE AddAggregate(VARIANT* node, short kind, VARIANT* name, VARIANT* text, VARIANT* flags,
                                              VARIANT* position) override;
    IDispatch* STDMETHODCALLTYPE RemoveAggregateEntry(VARIANT* node) override;
    BOOL STDMETHODCALLTYPE DrillNode(VARIANT* node, VARIANT* values, short depth, short mode, VARIANT* levelKind,
                                     VARIANT* flag) override;
    // Clients are told CN_NODES_REEVALUATED even when the evaluation fails; they are told nothing
    // when the nodes cannot be reset or linked, which ends the call before the cursors are
    // dropped.
    short STDMETHODCALLTYPE ReevaluateNodes() override;
    long STDMETHODCALLTYPE ChangePage(long current, VARIANT* move, VARIANT* node) override;
    BSTR STDMETHODCALLTYPE GetLabels(short kind, long b, long c, long d, VARIANT* node) override;
    IDispatch* STDMETHODCALLTYPE GetDimensionNode(VARIANT* dimension) override;
    IDispatch* STDMETHODCALLTYPE GetNodeSelection(VARIANT* node) override;
    // When reevaluation is asked for and fails, CN_REFRESHED is not sent.
    BOOL STDMETHODCALLTYPE Refresh(VARIANT* reevaluate) override;
    short STDMETHODCALLTYPE Reserved62() override { return 0; }
    BOOL STDMETHODCALLTYPE CheckMeasureVariant(VARIANT* measure) override;
    BOOL STDMETHODCALLTYPE SwapEdges(short edgeNumber1, short edgeNumber2, BOOL flag) override;
    BOOL STDMETHODCALLTYPE RunSelector(VARIANT* selector) override;
    BOOL STDMETHODCALLTYPE SetNodeSelection(VARIANT* node, VARIANT* selection, VARIANT* description) override;
    BOOL STDMETHODCALLTYPE BuildNodeContextScript(VARIANT* node) override;

private:
    // The page edge, which is made when there is none; lent.
    CEdge* RequirePageEdge();
    bool MergeNode(IComponent* source, bool& kept, bool& changed);

    // One line for each aggregate entry, in the order of their numbers. False also when there is none.
    bool BuildAggregateScripts(std::string& scripts);
    void SendAggregateScripts(HWND guide);
    void GuideShowAllEdges(HWND guide, WORD flags);
    // The caller must first have chosen the node in the control. Gives the number of selected
    // values, or 0 when there is no text to show.
    long BeginShowingValues(HWND guide, CEdgeNode& node);
    // Must run before m_guideNode or m_guideText is used, as the node may have left the cube since
    // they were set.
    void ForgetStaleGuideSource();

    std::string m_text;                // the latest text answer
    IComponent* m_guideNode = nullptr; // whose values the Guide control shows; may be gone, so only compared
    // While this is 0, GuideGetLine asks the control for its lines; otherwise it reads them from
    // this text.
    DM_HANDLE m_guideText = 0;         // that node's value text, when the control holds no lines of its own
};
