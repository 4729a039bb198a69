/*
 * Keeps index lists: ordered positions within a dimension or, for the variable dimension, handles
 * of variables. The server's reply fills a list step by step through TakeReplyValue, while
 * variables are inserted one at a time. DM_DimElGetNames turns a list into names, asking the
 * server for the dimension's values or reading the variables' own texts. ForgetVariable keeps the
 * stored handles valid.
 */
#include <algorithm>
#include <optional>

#include "standins/vnmodel/model.h"
#include "standins/vnvalue/vnvalue.h"
#include "support/text.h"

using namespace model;

ObjectStore<IndexList> model::indexLists(DMCLASS_INDEXLIST, report);

namespace
{

short WINAPI Destroy(DMRec* object)
{
    return indexLists.Free(object);
}

DMRec* WINAPI Copy(const DMRec* source, DM_HANDLE heap, LONG, WORD, WORD, const DMRec* parent)
{
    return indexLists.Create(heap, *indexLists.Find(source->self), dm::HandleOf(parent));
}

// Leaves the dimension's status on the server as it was.
dm::OwnedRecord FetchAllValues(DM_HANDLE dimension, DM_HANDLE heap)
{
    const char* const name = ServerNameOf(dimension);
    // With the status set to ALL, the value fetched at index n is the one at position n, which is
    // what AppendValueNames relies on.
    const std::string text = Format("PUSH %s\nLMT %s TO ALL\nFETCH %s\nPOP %s", name, name, name, name);
    dm::OwnedRecord script(BDM_ScriptCreate(text.c_str(), 0, heap, 0, 0, 0));
    DMRec* const database = DatabaseOfTask(dimension);
    return script && database ? vdm::SendPrivately(database, std::move(script)) : nullptr;
}

bool AppendValueNames(DMRec* names, const IndexList& list)
{
    const dm::OwnedRecord reply = FetchAllValues(list.dimension, names->heap);
    if (!reply)
        return false;
    // The values are borrowed from the reply, so `reply` has to outlive the loop.
    const DMRec* const values = VDM_RESPONSEGETDATA(VDM_XMITGETRESPONSE(reply.get()));
    for (const LONG position : list.values)
    {
        // The dimension may have changed since the list was made. If five values come back,
        // position 5 fails, because the last one is 4.
        DM_DATA value{};
        if (!values || position < 0 || position >= BDM_DataListGetCount(values))
            return Fail(MSG_VALUE_GONE, 801);
        BDM_DataListGetNth(values, position, &value);
        // Values arrive as texts or as numbers; a number is written out in decimal.
        const short errors = DM_IsDataText(value)
                                 ? BDM_ScriptInsertText(names, -1, BDM_HndGetPtr(DM_DataToHandle(value)))
                                 : BDM_ScriptInsertStr(names, -1, std::to_string(DM_DataToLong(value)).c_str(), 0);
        if (errors != 0)
            return false;
    }
    return true;
}

bool AppendVariableNames(DMRec* names, const IndexList& list)
{
    // The lookup is not checked: it depends on ForgetVariable having removed each variable that
    // went away.
    return std::ranges::all_of(list.values, [names](LONG variable) {
        return BDM_ScriptInsertStr(names, -1, variables.Find(variable)->text.c_str(), 0) == 0;
    });
}

} // namespace

const DMClassMethods model::INDEX_LIST_METHODS = {
    .ObjDestroy = Destroy, .ObjCopy = Copy, .ObjIsCopyable = IsCopyableWithinTask};

// Receives one step of a reply; 0 accepts it and 1 refuses it. For a stored value, `a` is its
// index and `b` the position.
short WINAPI model::TakeReplyValue(DMRec* target, LONG a, LONG b, short operation)
{
    IndexList* const list = indexLists.Find(target->self);
    if (!list)
        return 1;
    switch (operation)
    {
    case VDMSCHEMA_FIRST_ITEM:
        list->values.clear();
        // Set before any value arrives, so that a list that was answered with no values differs
        // from one that was never answered.
        list->filled = true;
        return 0;
    case VDMSCHEMA_RESERVE:
        return 0;
    case VDMSCHEMA_STORE:
        list->values.push_back(b);
        // Indexes must run 0, 1, 2 without gaps: a second value that comes with index 2 is
        // refused, as is a negative position.
        return static_cast<size_t>(a) + 1 == list->values.size() && b >= 0 ? 0 : 1;
    default:
        return 1;
    }
}

void model::ForgetVariable(DM_HANDLE variable)
{
    for (const DM_HANDLE handle : indexLists.HandlesOf(dm::TaskOf(variable)))
    {
        // Lists of other dimensions are left alone, because a position there may happen to equal
        // the handle's number.
        if (IndexList& list = *indexLists.Find(handle); EDM_IsVarDim(list.dimension))
            std::erase(list.values, static_cast<LONG>(variable));
    }
}

BOOL WINAPI DM_IsIndexList(DM_HANDLE handle)
{
    return indexLists.Find(handle) != nullptr;
}

LONG WINAPI DM_IndexListGetCount(DM_HANDLE list)
{
    if (const IndexList* const found = indexLists.Find(list))
        return static_cast<LONG>(found->values.size());
    Fail(MSG_NOT_INDEX_LIST, 900);
    // -1 tells a bad handle from an empty list, which gives 0.
    return -1;
}

DM_HANDLE WINAPI DM_IndexListGetDim(DM_HANDLE list)
{
    const IndexList* const found = indexLists.Find(list);
    return found ? found->dimension : Fail(MSG_NOT_INDEX_LIST, 1000);
}

DM_HANDLE WINAPI DM_DimElGetNames(DM_HANDLE, DM_HANDLE list, DM_HANDLE heap)
{
    const IndexList* const found = indexLists.Find(list);
    if (!found)
        return Fail(MSG_NOT_INDEX_LIST, 800);
    dm::OwnedRecord names(BDM_IsObj(DM_ScriptCreate(nullptr, 0, heap)));
    const auto append = EDM_IsVarDim(found->dimension) ? AppendVariableNames : AppendValueNames;
    // An empty list gives an empty script without asking the server. If appending fails, the
    // partly filled script is destroyed on return.
    return names && (found->values.empty() || append(names.get(), *found)) ? names.release()->self : 0;
}

DMRec* WINAPI EDM_IndexListCreate(DM_HANDLE dimension, DM_HANDLE heap, DM_HANDLE parent)
{
    return indexLists.Create(heap, {dimension}, parent);
}

BOOL WINAPI EDM_IndexListWasFilled(DM_HANDLE list)
{
    return DM_IsIndexList(list) && indexLists.Find(list)->filled;
}

// Unchecked: the list must exist and `n` must lie between 0 and its count less one.
LONG WINAPI EDM_IndexListGetNth(DM_HANDLE list, LONG n)
{
    return indexLists.Find(list)->values[n];
}

short WINAPI EDM_IndexListInsertVar(DM_HANDLE list, LONG position, DM_HANDLE variable)
{
    if (!variables.Find(variable))
        return report.Argument(MSG_NOT_VARIABLE, 1100, DMERR_MODEL);
    std::vector<LONG>& values = indexLists.Find(list)->values;
    // The cast makes a negative position huge, so it appends like one past the end. In a list of
    // three, position 1 inserts before the second entry, and 3 or -1 appends.
    values.insert(static_cast<size_t>(position) < values.size() ? values.begin() + position : values.end(), variable);
    return 0;
}

const char* WINAPI EDM_IndexListGetExpression(DM_HANDLE list, LONG n)
{
    // The text belongs to the variable, so the pointer must not be used after the variable is
    // gone.
    return variables.Find(EDM_IndexListGetNth(list, n))->text.c_str();
}
