// The name directory class. A directory of long names is two objects in a row: the main one, ordered by the names as
// they are stored, gives positions; its companion, ordered by their canonical forms, answers lookups.
#include "core/names/name_tree.h"
#include "core/names/names.h"
#include "core/object/class_table.h"
#include "core/object/object_size.h"
#include "core/text/text.h"
#include "support/text.h"

using namespace core;

namespace
{

bool HoldsLongNames(const DMRec* record)
{
    return record->Class() == DMCLASS_DIR && record->info != DMSL_SHORT;
}

// The two look alike, but they always come in pairs.
bool IsCompanion(const DMRec* directory)
{
    bool second = false;
    for (DM_HANDLE before = directory->self - 1; HoldsLongNames(BDM_HndGetPtr(before)); --before)
        second = !second;
    return second;
}

DWORD SizeOfTree(const DMRec* directory)
{
    DWORD size = sizeof(DMRec) + SizeOfBlock(directory->dataBlock);
    for (const NodeRef node : NodesInOrder(directory))
        size += SizeOfBlock(node.block) + SizeOfBlock(node->canonicalForm);
    return size;
}

// The nodes are not freed with a directory: they go with the directory heap.
class DMDirObj : public DMObj
{
public:
    DMDirObj() = default;

    DMDirObj(DM_HANDLE owningHeap, int kind) : DMObj(owningHeap)
    {
        Become(DMCLASS_DIR, DMOBJ_PRIVATE);
        info = static_cast<WORD>(kind);
        BDM_IncCount(Slot(), DMCLASS_DIR);
    }

    ~DMDirObj() { BDM_DecCount(Slot(), DMCLASS_DIR); }

    static DWORD WINAPI ObjGetSize(const DMRec* directory, BOOL)
    {
        const bool hasCompanion = HoldsLongNames(directory) && !IsCompanion(directory);
        return SizeOfTree(directory) + (hasCompanion ? SizeOfTree(directory->After()) : 0);
    }
};

constexpr DMClassMethods DIRECTORY_METHODS = {
    .ObjDestroy = dm::DestroyAs<DMDirObj>,
    .ObjGetSize = DMDirObj::ObjGetSize,
};

std::string PlainKey(std::string_view name)
{
    return std::string(name.substr(0, DMNAME_MAXLONG));
}

// The name's node in the main tree.
NodeRef FindName(const DMRec* directory, std::string_view name)
{
    if (!HoldsLongNames(directory))
        return FindNode(directory, PlainKey(name).c_str());
    const NodeRef node = FindNode(directory->After(), CanonicalForm(name).c_str());
    return node ? node->mainNode : NodeRef{};
}

OwnedBlock CreateNode(const DMRec* directory, const DMRec* name, DMERR_LOCATION location)
{
    OwnedBlock block = dm::AllocateBlock(directory->heap, sizeof(TreeNode));
    if (!PoolFailed(!block, DMPOOL_NO_BLOCK, location))
        *static_cast<TreeNode*>(Heap_GetAddress(block.Get())) = {.name = name};
    return block;
}

bool InsertIntoCompanion(DMRec* companion, const DMRec* name, NodeRef mainNode)
{
    OwnedBlock block = CreateNode(companion, name, 15221);
    if (!block)
        return false;
    OwnedBlock form = dm::AllocateBlock(name->heap, DMNAME_MAXLONG + 1);
    if (PoolFailed(!form, DMPOOL_NO_BLOCK, 15225))
        return false;
    CopyText(CanonicalForm(StringOf(name)), static_cast<char*>(Heap_GetAddress(form.Get())), DMNAME_MAXLONG + 1);

    const NodeRef node{block.Get()};
    node->canonicalForm = form.Get();
    node->mainNode = mainNode;
    if (!InsertNode(companion, node))
        return false;
    block.Detach();
    form.Detach();
    return true;
}

bool DeleteFromCompanion(DMRec* companion, const DMRec* name)
{
    return DeleteNode(companion, CanonicalForm(StringOf(name)).c_str());
}

void InsertName(DMRec* directory, const DMRec* name)
{
    OwnedBlock block = CreateNode(directory, name, 15220);
    const NodeRef node{block.Get()};
    if (!node || (HoldsLongNames(directory) && !InsertIntoCompanion(directory->After(), name, node)))
        return;
    if (InsertNode(directory, node))
        block.Detach();
    else if (HoldsLongNames(directory))
        DeleteFromCompanion(directory->After(), name);
}

} // namespace

void core::RegisterDirectoryClass()
{
    BDM_ClassInit(DMCLASS_DIR, &DIRECTORY_METHODS);
}

DMRec* WINAPI BDM_IsDir(DM_HANDLE handle)
{
    return dm::ObjectOfClass(handle, DMCLASS_DIR);
}

DMRec* WINAPI BDM_DirCreate(DM_HANDLE task, int kind)
{
    const int slot = dm::SlotOf(task);
    const DM_HANDLE heap = BDM_TaskGetTaskTable(task)->dirHeap.handle;
    OwnedRecord directory(new (slot, kind == DMSL_SHORT ? 0 : -2) DMDirObj(heap, kind));
    if (!directory || (kind != DMSL_SHORT && !new (slot, directory->Index() + 1) DMDirObj(heap, kind)))
        return nullptr;
    return directory.release();
}

short WINAPI BDM_DirDestroy(DMRec* directory)
{
    const short errors = HoldsLongNames(directory) ? BDM_ObjDestroy(directory->After()) : 0;
    return errors != 0 ? errors : BDM_ObjDestroy(directory);
}

short WINAPI BDM_DirInsert(DMRec* directory, DMRec* nameRecord)
{
    return CountErrors([&] { InsertName(directory, nameRecord); });
}

short WINAPI BDM_DirDelete(DMRec* directory, const DMRec* nameRecord)
{
    if (HoldsLongNames(directory) && !DeleteFromCompanion(directory->After(), nameRecord))
        return REFUSED;
    return DeleteNode(directory, PlainKey(StringOf(nameRecord)).c_str()) ? 0 : REFUSED;
}

DMRec* WINAPI BDM_DirLookup(const DMRec* directory, const char* name)
{
    const NodeRef node = FindName(directory, TextOrEmpty(name));
    return node ? node->name.get() : nullptr;
}

LONG WINAPI BDM_DirSearch(const DMRec* directory, const DMRec* nameRecord)
{
    const NodeRef node =
        nameRecord && nameRecord->dataBlock != 0 ? FindName(directory, StringOf(nameRecord)) : NodeRef{};
    return node ? PositionOfNode(node) : DM_NOT_FOUND;
}

LONG WINAPI BDM_DirGetCount(const DMRec* directory)
{
    return CountNodes(directory);
}

DMRec* WINAPI BDM_DirGetNth(const DMRec* directory, LONG n)
{
    const NodeRef node = NthNode(directory, n);
    return node ? node->name.get() : nullptr;
}
