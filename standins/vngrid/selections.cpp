/*
 * Keeps selections and evaluates them into index lists. A selection owns a private copy of its
 * definition, and each change to it is passed to the frames through SelectionChanged.
 * DM_SelEvaluate feeds its requests one by one to an Evaluation, which gathers the server commands
 * in one script, sends that once, and hands the results over only if everything succeeded.
 * Selections of the variable dimension are answered locally and add nothing to the script.
 */
#include "standins/vngrid/grid.h"
#include "support/text.h"

using namespace grid;

ObjectStore<Selection> grid::selections(DMCLASS_SELECTION, report);

namespace
{

constexpr LONG VALUES_PER_LINE = 50;

// The frames let go of the selection while its state can still be found. Free comes last because
// it erases the state that holds the definition.
short WINAPI Destroy(DMRec* object)
{
    SelectionChanged(object->self, true);
    BDM_ObjDestroy(selections.Find(object->self)->definition);
    return selections.Free(object);
}

DMRec* WINAPI Copy(const DMRec* source, DM_HANDLE heap, LONG, WORD, WORD, const DMRec*)
{
    const Selection& selection = *selections.Find(source->self);
    // DM_SelCreate copies the definition again, so the two selections never own the same record.
    return BDM_IsObj(DM_SelCreate(selection.dimension, 0, 0, dm::HandleOf(selection.definition), 0, 0, heap));
}

// The commands that leave the selection's values in its dimension's status.
dm::OwnedRecord DefinitionScript(const Selection& selection, DM_HANDLE heap)
{
    const DM_HANDLE definition = dm::HandleOf(selection.definition);
    // A text is already a list of commands. An index list is turned into a LIMIT of its positions,
    // and without a definition the whole dimension is taken.
    if (BDM_IsText(definition))
        return dm::OwnedRecord(BDM_TextExtractScript(selection.definition, 0, -1, heap));
    const std::string limit = definition != 0 ? LimitCommand(definition, 0, DM_IndexListGetCount(definition))
                                              : Format("LMT %s TO ALL", ServerNameOf(selection.dimension));
    return dm::OwnedRecord(BDM_ScriptCreate(limit.c_str(), 0, heap, 0, 0, 0));
}

// Several selections evaluated in one transmission.
class Evaluation
{
public:
    explicit Evaluation(DM_HANDLE heap) : m_heap(heap), m_script(BDM_ScriptCreate(nullptr, 0, heap, 0, 0, 0)) {}

    // Prepares the result list of one selection and, unless its dimension is the variable
    // dimension, appends its commands to the shared script. False means that the whole evaluation
    // has to be given up.
    bool Add(DM_HANDLE handle, DM_HANDLE before, DM_HANDLE after)
    {
        const Selection* const selection = selections.Find(handle);
        if (!selection)
            return Fail(MSG_NOT_SELECTION, 400);
        const bool local = EDM_IsVarDim(selection->dimension);
        m_results.emplace_back(local && selection->definition
                                   ? BDM_ObjCopy(selection->definition, m_heap, TRUE, 0, 0, 0, nullptr)
                                   : EDM_IndexListCreate(selection->dimension, m_heap, 0));
        // A variable selection is finished here: its result is a copy of its list, or an empty
        // list. Its `before` and `after` scripts are not used.
        if (local || !m_results.back())
            return m_results.back() != nullptr;

        // The lists wait in the order in which their commands enter the script, because the
        // replies are matched to them by order.
        m_awaited.push_back(m_results.back().get());
        const dm::OwnedRecord definition = DefinitionScript(*selection, m_heap);
        const dm::OwnedRecord commands(definition ? VDM_SELTEXT(definition.get(), BDM_HndGetPtr(selection->dimension),
                                                                "", 0, BDM_IsText(before), BDM_IsText(after), m_heap)
                                                  : nullptr);
        return m_script && commands && BDM_ScriptInsertText(m_script.get(), -1, commands.get()) == 0;
    }

    // Sends the collected script, which is moved away, so this works once per Evaluation.
    bool Run()
    {
        if (m_awaited.empty())
            return true;
        DMRec* const database = DatabaseOfTask(m_heap);
        // The services destroy the list when the reply does not fit it.
        const dm::OwnedHandle given(dm::HandleOf(MakeHandleList(DMCLASS_INDEXLIST, m_awaited, m_heap).release()));
        if (!database || !given || !vdm::SendPrivately(database, std::move(m_script), BDM_HndGetPtr(given.Get())))
            return false;
        // The reply counts as complete if the handle list survived and its last index list was
        // filled; a reply that ends early leaves that one unfilled.
        return (DM_IsHandleList(given.Get()) && EDM_IndexListWasFilled(m_awaited.back()->self)) ||
               Fail(MSG_BAD_REPLY, 401);
    }

    // Needs at least one result when `asList` is false. Ownership passes to the caller only once
    // the answer exists; if the handle list cannot be made, m_results still destroys the index
    // lists.
    DM_HANDLE TakeResults(bool asList)
    {
        std::vector<DMRec*> lists;
        for (const dm::OwnedRecord& result : m_results)
            lists.push_back(result.get());
        const DMRec* const answer = asList ? MakeHandleList(DMCLASS_INDEXLIST, lists, m_heap).release() : lists.front();
        for (size_t index = 0; answer && index < m_results.size(); ++index)
            m_results[index].release();
        return dm::HandleOf(answer);
    }

private:
    DM_HANDLE m_heap;
    dm::OwnedRecord m_script;
    std::vector<dm::OwnedRecord> m_results;
    std::vector<DMRec*> m_awaited;
};

// A script is a handle list too, so only the selections tell whether `scripts` is one script or a list of them.
DM_HANDLE ScriptAt(DM_HANDLE scripts, size_t index, bool isList)
{
    if (!isList || scripts == 0)
        return scripts;
    const std::vector<DM_HANDLE> all = OneOrMany(scripts);
    // A list of scripts may be shorter than the list of selections: with two scripts for three
    // selections, the third gets 0.
    return index < all.size() ? all[index] : 0;
}

// Set by DM_TestLockNextEvaluation.
bool lockNextEvaluation = false;
} // namespace

const DMClassMethods grid::SELECTION_METHODS = {
    .ObjDestroy = Destroy, .ObjCopy = Copy, .ObjIsCopyable = IsCopyableWithinTask};

// The caller keeps `first` and `count` within the list, since EDM_IndexListGetNth does not check.
// Positions count from 0 but the command counts from 1, so positions 0 and 4 become "1, 5".
std::string grid::LimitCommand(DM_HANDLE list, LONG first, LONG count)
{
    std::string command = Format("LIMIT %s TO %s", ServerNameOf(DM_IndexListGetDim(list)), count == 0 ? "NULL" : "");
    for (LONG index = 0; index < count; ++index)
    {
        // Long lists are broken into lines of 50 values: with 120 values, breaks come before the
        // 51st and the 101st.
        if (index > 0)
            command += index % VALUES_PER_LINE == 0 ? ", -\n" : ", ";
        command += std::to_string(EDM_IndexListGetNth(list, first + index) + 1);
    }
    return command;
}

DM_HANDLE WINAPI DM_SelCreate(DM_HANDLE dimension, int, int, DM_HANDLE definition, int, int, DM_HANDLE heap)
{
    if (!DM_IsDim(dimension))
        return Fail(MSG_BAD_DEFINITION, 500);
    dm::OwnedRecord selection(selections.Create(BDM_ObjDecodeHeap(heap), {dimension}));
    // DM_SelSetDef does the checking of the definition. If it refuses, the new selection is still
    // owned here and is destroyed on return.
    return selection && DM_SelSetDef(selection->self, definition, 0) == 0 ? selection.release()->self : 0;
}

BOOL WINAPI DM_IsSel(DM_HANDLE handle)
{
    return selections.Find(handle) != nullptr;
}

DM_HANDLE WINAPI DM_SelGetDef(DM_HANDLE selection)
{
    return DM_IsSel(selection) ? dm::HandleOf(selections.Find(selection)->definition) : Fail(MSG_NOT_SELECTION, 600);
}

short WINAPI DM_SelSetDef(DM_HANDLE selection, DM_HANDLE definition, int)
{
    Selection* const state = selections.Find(selection);
    if (!state)
        return Refuse(MSG_NOT_SELECTION, 700);
    // The cube gives its measure node the list of its variables, so a selection follows its list to that dimension.
    const bool isList = DM_IsIndexList(definition);
    // Texts are refused for the variable dimension because it is never evaluated on the server.
    // DM_SelInsertIndex relies on this: there a definition is always an index list.
    if (!isList && definition != 0 && (!BDM_IsText(definition) || EDM_IsVarDim(state->dimension)))
        return Refuse(MSG_BAD_DEFINITION, 701);

    const DMRec* const owner = BDM_HndGetPtr(selection);
    // The copy is made before anything changes, so a failure leaves the selection as it was.
    DMRec* const copy =
        definition != 0 ? BDM_ObjCopy(BDM_HndGetPtr(definition), owner->heap, TRUE, 0, 0, 0, owner) : nullptr;
    if (definition != 0 && !copy)
        return report.Internal(DMOP_OBJ_COPY, 702);
    if (isList)
        state->dimension = DM_IndexListGetDim(definition);
    // The old definition goes last, since `definition` may be that very record, as lent by
    // DM_SelGetDef.
    BDM_ObjDestroy(std::exchange(state->definition, copy));
    SelectionChanged(selection, false);
    return 0;
}

short WINAPI DM_SelInsertIndex(DM_HANDLE selection, LONG position, LONG classIndex, int)
{
    Selection* const state = selections.Find(selection);
    if (!state || !EDM_IsVarDim(state->dimension))
        return Refuse(MSG_NOT_SELECTION, 800);
    // The first insertion into a selection without a definition starts an empty list.
    if (!state->definition)
        state->definition = EDM_IndexListCreate(state->dimension, BDM_HndGetPtr(selection)->heap, selection);
    if (!state->definition)
        return Refuse(MSG_BAD_DEFINITION, 801);

    SelectionChanged(selection, false);
    const DM_HANDLE variable = DM_ClassGetNth(dm::TaskOf(selection), DMCLASS_VAR, DMSL_SHORT, classIndex);
    return EDM_IndexListInsertVar(state->definition->self, position, variable);
}

DM_HANDLE WINAPI DM_SelEvaluate(DM_HANDLE requests, DM_HANDLE before, DM_HANDLE after, DM_HANDLE heap)
{
    if (BDM_ObjDecodeHeap(heap) == 0)
    {
        report.Argument(DMMSG_NO_HEAP, 402);
        return 0;
    }
    const bool isList = DM_IsHandleList(requests);
    const std::vector<DM_HANDLE> all = OneOrMany(requests);
    Evaluation evaluation(BDM_ObjDecodeHeap(heap));
    for (size_t index = 0; index < all.size(); ++index)
    {
        // Nothing has been sent yet, so one bad selection stops the whole request before it
        // reaches the server.
        if (!evaluation.Add(all[index], ScriptAt(before, index, isList), ScriptAt(after, index, isList)))
            return 0;
    }
    const DM_HANDLE results = evaluation.Run() ? evaluation.TakeResults(isList) : 0;
    // The flag is consumed only by a successful evaluation; a failed one leaves it set for the
    // next.
    if (results && std::exchange(lockNextEvaluation, false))
    {
        for (const DM_HANDLE list : OneOrMany(results))
            DM_ObjLock(list);
    }
    return results;
}

void WINAPI DM_TestLockNextEvaluation()
{
    lockNextEvaluation = true;
}
