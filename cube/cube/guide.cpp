// Driving a Guide control: handing it the layout, telling it of moves and selections, and reading its lines.
#include "include/cube/guide.h"

#include <algorithm>

#include "cube/cube/cube_part.h"
#include "cube/cube/messages.h"
#include "cube/current_session.h"
#include "cube/node/edge_node.h"
#include "cube/server_text.h"
#include "framework/framework.h"
#include "framework/guide_message.h"
#include "standins/vnmodel/vnmodel.h"

namespace
{
// Room for 99 characters and the terminator.
constexpr size_t LINE_BUFFER_SIZE = 100;
constexpr long OPEN_END = -1;
// Pages count from 1, which leaves 0 free to mean that there is no page element to set.
constexpr long FIRST_PAGE = 1;

// Shared by all cubes and rewritten by each GuideGetLine; callers get a pointer to it.
char g_line[LINE_BUFFER_SIZE];

// As a default argument, __builtin_LINE gives the line of the caller, so each message is reported
// with the place that sent it.
LRESULT Send(HWND guide, UINT message, WPARAM wParam = 0, LPARAM lParam = 0, int line = __builtin_LINE())
{
    return SendGuideMessage(guide, message, wParam, lParam, "vnprism", line);
}

// The text handle belongs to this function and is released when it returns, after the message has
// been sent.
void SendText(HWND guide, UINT message, const std::string& text)
{
    const dm::OwnedHandle handle(DM_TextCreate(text.c_str(), 0, CurrentSessionHandles.task));
    Send(guide, message, 0, handle.Get());
}

// The control gets the address of this function's own copy of the range. SendMessageA waits for
// the control to finish, so the address holds for that long; a posted message would find it gone.
LRESULT SendRange(HWND guide, UINT message, short wParam, GuideRange range)
{
    return SendMessageA(guide, message, wParam, reinterpret_cast<LPARAM>(&range));
}

// The control counts nodes from 1, so position 0 is sent as 1. The position must already be a
// dimension index, which can differ from the child's position in the edge.
void ChooseNode(HWND guide, short edge, short position)
{
    Send(guide, GUIDE_CHOOSE_EDGE, DdcEdgeCode(edge));
    Send(guide, GUIDE_CHOOSE_SEGMENT, 1);
    Send(guide, GUIDE_CHOOSE_NODE, position + 1);
}

// GUIDE_APPLY closes what this begins. What is sent in between describes one change.
void BeginChange(HWND guide)
{
    Send(guide, GUIDE_OPEN_SEQUENCE, 1);
    Send(guide, GUIDE_BEGIN_CHANGE, 1, 1);
}

// The object's short name; empty when it has none.
std::string DimensionNameText(DM_HANDLE object)
{
    char name[DMNAME_MAXSHORT + 1] = "";
    if (const DM_HANDLE text = object ? DM_ObjGetName(object, DMSL_SHORT) : 0)
        DM_TextExtractStr(text, 0, -1, name, sizeof name);
    return name;
}

// The variable names come by value and are extended here with the format variables, which start on
// a new line. Without a measure node the script names just the variables.
std::string CacheScript(std::string variables, CEdgeNode* measures)
{
    if (std::string formats; measures && measures->BuildFormatVariables(formats, true))
        variables += '\n' + formats;
    std::string script = "Call VN_BridgeCache('";
    AppendServerLines(variables, script);
    return script + "')";
}

struct Move
{
    short toEdge;
    short toPosition;
    short fromEdge;
    short fromPosition;
    bool swap;

    // A negative value in both positions asks for the two edges to be exchanged as wholes.
    bool OfWholeEdges() const { return toPosition < 0 && fromPosition < 0; }
    bool LeavesPage() const { return fromEdge == CUBE_EDGE_PAGE; }
    bool EntersPage() const { return toEdge == CUBE_EDGE_PAGE; }
};

bool SendMove(HWND guide, const Move& move)
{
    if (move.OfWholeEdges())
    {
        // The sum tells the pairs apart: edges 0 and 1 give 0, 0 and 2 give 1, 1 and 2 give 2,
        // whichever comes first. Equal edges or one out of range fail with no message sent.
        const auto [low, high] = std::minmax(move.toEdge, move.fromEdge);
        return low >= 0 && low < high && high < CUBE_EDGE_COUNT && Send(guide, GUIDE_SWAP_EDGES, low + high - 1);
    }
    // The same three choices name both ends of the move. The flag decides which end they set: the
    // source while it is 1, the target after it is 0.
    Send(guide, GUIDE_CHOOSE_SOURCE, 1);
    ChooseNode(guide, move.fromEdge, move.fromPosition);
    Send(guide, GUIDE_CHOOSE_SOURCE, 0);
    ChooseNode(guide, move.toEdge, move.toPosition);
    return Send(guide, move.swap ? GUIDE_SWAP_NODES : GUIDE_MOVE_NODE);
}

// The dimensions that stay on the page keep their values, and one that arrives shows its first.
long PageAfterMove(CEdge& page, const Move& move, long* pagePositions)
{
    // The array starts with its count, so {3, 4, 1, 7} holds the positions 4, 1, 7. A negative
    // count is read as 0.
    CPositionList positions(pagePositions + 1, pagePositions + 1 + std::max(pagePositions[0], 0L));
    // As a WORD, -1 becomes 65535, so the comparisons with the size below also turn away negative
    // positions.
    const size_t from = static_cast<WORD>(move.fromPosition);
    const size_t to = static_cast<WORD>(move.toPosition);
    if (move.swap)
    {
        // A swap with another edge leaves the number of page dimensions alone; just the place that
        // receives the new one goes back to 0, its first value. Within the page, the two positions
        // change places.
        const size_t place = move.LeavesPage() ? from : to;
        if (move.LeavesPage() && move.EntersPage() && std::max(from, to) < positions.size())
            std::swap(positions[from], positions[to]);
        else if (place < positions.size())
            positions[place] = 0;
        // The count has not changed, so the result fits the caller's array.
        std::ranges::copy(positions, pagePositions + 1);
        return page.ComposeElement(positions);
    }

    // Stays 0 for a dimension that comes from another edge. In 4, 1, 7, a move from 0 to 2 takes
    // out the 4 and gives 1, 7, 4; an arrival at 1 gives 4, 0, 1, 7.
    long moved = 0;
    if (move.LeavesPage() && from < positions.size())
    {
        moved = positions[from];
        positions.erase(positions.begin() + from);
    }
    if (move.EntersPage())
        positions.insert(positions.begin() + std::min(to, positions.size()), moved);
    return page.ComposeElement(positions);
}
} // namespace

void CCubePart::GuideShowAllEdges(HWND guide, WORD flags)
{
    for (short index = 0; CEdge* edge = Owner().EdgeAt(index); ++index)
        edge->GuideShowValues(guide, DdcEdgeCode(index), flags);
}

// Sends nothing when there is no aggregate entry or the scripts cannot be built.
void CCubePart::SendAggregateScripts(HWND guide)
{
    if (std::string scripts; BuildAggregateScripts(scripts))
        SendText(guide, GUIDE_SET_AGGREGATE_SCRIPTS, scripts);
}

BOOL CCubePart::GuideInitialize(HWND guide, LPARAM selection)
{
    CEdgeNode* measures = Owner().MeasureNode();
    const bool hasFormats = measures && measures->Interface().HasAltList();
    Send(guide, GUIDE_OPEN_SEQUENCE, 1);
    // A selection of 0 keeps the page the control is on: it is read here, before the set-up, and
    // set again below.
    if (!selection)
        selection = Send(guide, GUIDE_GET_PAGE);
    Send(guide, GUIDE_SET_MEASURE_FLAGS, GUIDE_HAS_MEASURES | (hasFormats ? GUIDE_HAS_FORMATS : 0), 1);
    SendMessageA(guide, GUIDE_SET_PAGE, 0, selection);

    for (short index = 0; index < CUBE_EDGE_COUNT; ++index)
    {
        // The across and down edges are required, and their absence is an error. A cube without a
        // page edge is accepted.
        CEdge* edge = Owner().EdgeAt(index);
        if (!edge && index != CUBE_EDGE_PAGE)
            return Fail(MSG_NO_SUCH_EDGE, index == CUBE_EDGE_ACROSS ? 9950 : 9951);
        if (edge && !edge->Interface().GuideInitialize(guide, DdcEdgeCode(index)))
            return FALSE;
    }
    SendAggregateScripts(guide);
    SendText(guide, GUIDE_SET_CACHE_SCRIPT, CacheScript(GetMeasureList(), measures));
    // The edges' values are shown after the set-up is finished, whatever its answer, and that
    // answer is what the caller gets.
    const auto taken = static_cast<BOOL>(Send(guide, GUIDE_FINISH_SETUP));
    GuideShowAllEdges(guide, EDGE_READ_ALL);
    return taken;
}

// Tells the control alone; no node of the cube is moved here. Identical source and target succeed
// without a message.
BOOL CCubePart::GuideMoveNode(HWND guide, short toEdge, short toPosition, short fromEdge, short fromPosition, BOOL swap,
                              long* pagePositions)
{
    if (toEdge == fromEdge && toPosition == fromPosition)
        return TRUE;
    const Move move{toEdge, toPosition, fromEdge, fromPosition, swap != 0};
    const bool touchesPage = move.LeavesPage() || move.EntersPage();
    BeginChange(guide);
    // The page element is composed from the positions on the page edge, which the move changes.
    // The control therefore goes to the first page now and gets the fitting element after the
    // move.
    if (touchesPage)
        Send(guide, GUIDE_SET_PAGE, 0, FIRST_PAGE);
    if (!SendMove(guide, move))
        return FALSE;
    if (!move.OfWholeEdges())
        GuideShowAllEdges(guide, EDGE_READ_SPANS);

    if (touchesPage)
    {
        CEdge* page = move.OfWholeEdges() || !pagePositions ? nullptr : Owner().EdgeAt(CUBE_EDGE_PAGE);
        const bool keepsPage = page && page->Interface().GetDimensionCount() > 0;
        // Whole edges, missing positions or a page without dimensions lead to the first page. If
        // composing gives 0, nothing is sent and the first page set above stays.
        if (const long element = keepsPage ? PageAfterMove(*page, move, pagePositions) : FIRST_PAGE)
            Send(guide, GUIDE_SET_PAGE, 0, element);
    }
    return static_cast<BOOL>(Send(guide, GUIDE_APPLY));
}

BOOL CCubePart::GuideApplySelection(HWND guide, short edge, short position, BOOL withSelection)
{
    CEdgeNode* node = Owner().NodeAt(edge, position);
    // Turns the child's position into the index the control knows. A negative index means that the
    // control has no such dimension, and the call ends before a change is begun.
    const short index = node ? Owner().EdgeAt(edge)->ChildToDimensionIndex(position) : -1;
    if (index < 0)
        return FALSE;
    BeginChange(guide);
    ChooseNode(guide, edge, index);
    // For the measure dimension the alternate selection goes first, followed by the ordinary one
    // that every node sends.
    if (withSelection && node->IsMeasureDimension())
        Send(guide, GUIDE_SET_MEASURE_SELECTION, 0, node->Handle(NODEPROP_ALT_SELECTION));
    if (withSelection)
        Send(guide, GUIDE_SET_SELECTION, 0, node->Handle(NODEPROP_SELECTION));
    else
        Send(guide, GUIDE_KEEP_SELECTION);
    SendAggregateScripts(guide);
    const auto applied = static_cast<BOOL>(Send(guide, GUIDE_APPLY));
    if (!applied)
        return FALSE;

    // ReadGuideSelection is given the guide but neither edge nor position, so the node is chosen
    // again once the change has been applied.
    ChooseNode(guide, edge, index);
    node->ReadGuideSelection(guide, NODE_READ_TEXT);
    Owner().EdgeAt(edge)->GuideShowValues(guide, DdcEdgeCode(edge), NODE_READ_COUNT | EDGE_READ_SPANS);
    return applied;
}

long CCubePart::BeginShowingValues(HWND guide, CEdgeNode& node)
{
    // The question for the first line must reach the control, not the text of the node shown before.
    GuideEnd(guide);
    // The control's own lines are preferred. When it reports none and its first line is empty too,
    // the node's value text takes their place.
    if (!Send(guide, GUIDE_HAS_LINES) && !*GuideGetLine(guide, TRUE, 0))
    {
        m_guideText = node.Handle(NODEPROP_VALUE_TEXT);
        if (!m_guideText)
            return 0;
    }
    // Remembered last, so a start that finds no text leaves no node behind for GuideFindValue.
    m_guideNode = &node;
    return CompLong(&node, NODEPROP_SEL_COUNT);
}

long CCubePart::GuideShowValuesAt(HWND guide, short edge, short position, short targetEdge, short targetPosition)
{
    CEdgeNode* node = Owner().NodeAt(edge, position);
    if (CompLong(node, NODEPROP_SEL_COUNT) < 1)
        return 0;
    // When source and target are the same, the position is that of a child and has to be turned
    // into the control's index. A different target is taken as such an index already.
    if (targetEdge == edge && targetPosition == position)
    {
        targetPosition = Owner().EdgeAt(edge)->ChildToDimensionIndex(position);
        if (targetPosition < 0)
            return 0;
    }
    Send(guide, GUIDE_OPEN_SEQUENCE, 1);
    ChooseNode(guide, targetEdge, targetPosition);
    return BeginShowingValues(guide, *node);
}

long CCubePart::GuideShowValues(HWND guide, const char* dimension)
{
    short edge = 0;
    short position = 0;
    CEdgeNode* node = LocateNode(dimension, &edge, &position) ? Owner().NodeAt(edge, position) : nullptr;
    if (CompLong(node, NODEPROP_SEL_COUNT) < 1)
        return 0;
    // The measure dimension is chosen by the short name of the task's own variable dimension, not
    // by the name the caller gave.
    const std::string name =
        node->IsMeasureDimension() ? DimensionNameText(DM_TaskGetVarDim(CurrentSessionHandles.task)) : dimension;
    if (name.empty())
        return 0;
    Send(guide, GUIDE_CHOOSE_DIMENSION, 0, reinterpret_cast<LPARAM>(name.c_str()));
    return BeginShowingValues(guide, *node);
}

void CCubePart::ForgetStaleGuideSource()
{
    // Compares addresses without following the old pointer, which may no longer lead to a node.
    const auto holdsNode = [&](CEdge* edge) { return std::ranges::count(CompChildren(edge), m_guideNode) > 0; };
    if (!std::ranges::any_of(Owner().Edges(), holdsNode))
        m_guideNode = nullptr;
    // Comes after the check above, because it reads from the node. If the node has another value
    // text by now, the old handle is given up and lines are asked of the control again.
    if (static_cast<DM_HANDLE>(CompLong(m_guideNode, NODEPROP_VALUE_TEXT)) != m_guideText)
        m_guideText = 0;
}

const char* CCubePart::GuideGetLine(HWND guide, BOOL flag, long line)
{
    // Cleared first, so a line that does not exist is answered as an empty text and not as the
    // previous line.
    std::ranges::fill(g_line, '\0');
    ForgetStaleGuideSource();
    GuideLineRequest request{static_cast<short>(flag ? 0 : -1), static_cast<short>(line), g_line};
    if (!m_guideText)
    {
        // A line the control cannot give is no error for the caller, so whatever was recorded on
        // the way is dropped.
        if (!SendMessageA(guide, GUIDE_GET_LINE, sizeof g_line, reinterpret_cast<LPARAM>(&request)))
            ResetCubeErrors();
    }
    else if (line >= 0 && line < DM_TextGetCount(m_guideText))
        DM_TextLineExtractStr(DM_TextGetTextLine(m_guideText, line), g_line, sizeof g_line);
    return g_line;
}

long CCubePart::GuideFindValue(HWND, LPARAM, const char* text)
{
    ForgetStaleGuideSource();
    CEdgeNode* node = CEdgeNode::From(m_guideNode);
    return node ? node->FindValue(text) : -1;
}

LRESULT CCubePart::GuideSetMode(HWND guide, short wParam, LPARAM lParam)
{
    return SendMessageA(guide, GUIDE_SET_MODE, wParam, lParam);
}

// Here b is the third value and the end stays open: 5, 2, 1 is sent as {5, -1, 2, 1}. In
// GuideSetRange b is the end, and 5, 9, 1 is sent as {5, 9, 0, 1}.
LRESULT CCubePart::GuideSetRangeOpen(HWND guide, short wParam, long a, long b, long c)
{
    return SendRange(guide, GUIDE_SET_RANGE, wParam, {a, OPEN_END, b, c});
}

LRESULT CCubePart::GuideSetRange(HWND guide, short wParam, long a, long b, long c)
{
    return SendRange(guide, GUIDE_SET_RANGE, wParam, {a, b, 0, c});
}

// Laid out like GuideSetRangeOpen, with b in third place; GuideSetMark takes b as the end, as
// GuideSetRange does.
LRESULT CCubePart::GuideSetMarkOpen(HWND guide, short wParam, long a, long b, long c)
{
    return SendRange(guide, GUIDE_SET_MARK, wParam, {a, OPEN_END, b, c});
}

LRESULT CCubePart::GuideSetMark(HWND guide, short wParam, long a, long b, long c)
{
    return SendRange(guide, GUIDE_SET_MARK, wParam, {a, b, 0, c});
}

// Sends the control nothing. It forgets the source, so that the next GuideGetLine asks the control
// again.
BOOL CCubePart::GuideEnd(HWND)
{
    m_guideNode = nullptr;
    m_guideText = 0;
    return TRUE;
}
