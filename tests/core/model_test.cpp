// Seeded random operations, held against plain containers.
#include <algorithm>
#include <list>
#include <map>
#include <random>

#include "support/text.h"
#include "tests/core/task_fixture.h"

namespace
{

// Random operations run on a real structure and on a standard container side by side, and the two
// must agree. Exercise does this for the list classes: a test passes it callables for insert,
// replace, remove, find and read, working on a list that starts as empty as the model. The last
// two tests have loops of their own, for name directories and for the chain of free object slots.
// The random source belongs to the fixture, so every test starts from the same seed.
class Model : public TaskTest
{
protected:
    LONG Below(size_t limit) { return static_cast<LONG>(random() % limit); }

    // Drives a list whose items are numbers below 10.
    void Exercise(auto insert, auto replace, auto remove, auto find, auto read)
    {
        std::vector<LONG> model;
        for (int step = 0; step < 1500; ++step)
        {
            const LONG size = static_cast<LONG>(model.size());
            // Reaches one beyond the append position, to try an index past the end: with 3 items
            // it is 0 to 4, and an insert at 3 or at 4 must append.
            const LONG at = Below(size + 2);
            const LONG item = Below(10);
            const auto place = model.begin() + std::min(at, size);
            const auto found = std::find(place, model.end(), item);
            if (at < size)
            {
                ASSERT_EQ(find(at, item), found == model.end() ? -1 : found - model.begin());
            }
            // Half the steps insert, and a quarter each are meant to replace and delete; a replace
            // past the end becomes a delete, which must succeed there and change nothing.
            if (const LONG choice = Below(8); choice < 4)
            {
                ASSERT_EQ(insert(at, item), 0);
                model.insert(place, item);
            }
            else if (choice < 6 && at < size)
            {
                ASSERT_EQ(replace(at, item), 0);
                *place = item;
            }
            else
            {
                // One time in twenty, -1 asks for everything from here to the end. A count that
                // runs over the end is cut: with 3 items, deleting 2 at index 2 removes one.
                const LONG count = Below(20) == 0 ? -1 : 1 + Below(2);
                ASSERT_EQ(remove(at, count), 0);
                model.erase(place, count < 0 || at + count > size ? model.end() : place + count);
            }
            for (LONG n = 0; const LONG expected : model)
                ASSERT_EQ(read(n++), expected) << step;
        }
    }

    std::mt19937 random{7};
};

} // namespace

TEST_F(Model, Script)
{
    const DM_HANDLE script = Script(nullptr);
    const auto text = [](LONG item) { return std::to_string(item); };
    Exercise([&](LONG at, LONG item) { return DM_ScriptInsertStr(script, at, text(item).c_str(), 0); },
             [&](LONG at, LONG item) { return DM_TextReplaceStr(script, at, text(item).c_str(), 0); },
             [&](LONG at, LONG count) { return DM_TextDelete(script, at, count); },
             [&](LONG at, LONG item) { return DM_TextSearch(script, at, -1, text(item).c_str()); },
             [&](LONG n) { return std::stol(LinesOf(DM_TextGetTextLine(script, n))[0]); });
    // Lines that were replaced or deleted must be gone as objects too.
    EXPECT_EQ(DM_ClassGetCount(task, DMCLASS_TEXTLINE, 0, 0), DM_TextGetCount(script));
}

TEST_F(Model, HandleListAndItsUserLinks)
{
    Handles objects(10);
    std::ranges::generate(objects, [&] { return Line(); });
    const DM_HANDLE list = List(DMLIST_REPEATS | DMLIST_POSITIONAL);
    Exercise([&](LONG at, LONG item) { return DM_HandleListInsert(list, at, objects[item]); },
             [&](LONG at, LONG item) { return DM_HandleListReplace(list, at, objects[item]); },
             [&](LONG at, LONG count) { return DM_HandleListDelete(list, at, count); },
             [&](LONG at, LONG item) { return DM_HandleListLookup(list, at, -1, objects[item], FALSE); },
             [&](LONG n) { return std::ranges::find(objects, DM_HandleListGetNth(list, n)) - objects.begin(); });
    for (const DM_HANDLE object : objects)
        EXPECT_EQ(DM_ObjGetUserCount(object, 0), std::ranges::count(EntriesOf(list), object));
}

TEST_F(Model, DataList)
{
    const DM_HANDLE list = DM_DataListCreate(DMLIST_REPEATS, task);
    Exercise([&](LONG at, LONG item) { return DM_DataListInsert(list, at, DM_DataFromLong(item)); },
             [&](LONG at, LONG item) { return DM_DataListReplace(list, at, DM_DataFromLong(item)); },
             [&](LONG at, LONG count) { return DM_DataListDelete(list, at, count); },
             [&](LONG at, LONG item) { return DM_DataListLookup(list, at, -1, DM_DataFromLong(item), FALSE); },
             [&](LONG n) { return DM_DataToLong(ValuesOf(list).at(n)); });
}

TEST_F(Model, RecordList)
{
    const DM_HANDLE list = DM_RecordListCreate(DMLIST_REPEATS | DMLIST_EMPTIES, sizeof(LONG), task);
    // Item 0 goes in as a null record and must read back as zero; the reader starts from -1, so a
    // record left unwritten would show. The reference parameter keeps the returned address valid
    // during the call.
    const auto bytes = [](const LONG& item) { return item != 0 ? &item : nullptr; };
    Exercise([&](LONG at, LONG item) { return DM_RecordListInsert(list, at, bytes(item)); },
             [&](LONG at, LONG item) { return DM_RecordListReplace(list, at, bytes(item)); },
             [&](LONG at, LONG count) { return DM_RecordListDelete(list, at, count); },
             [&](LONG at, LONG item) { return DM_RecordListLookup(list, at, -1, 0, 2, bytes(item), FALSE); },
             [&](LONG n) {
                 LONG item = -1;
                 DM_RecordListGetNth(list, n, &item);
                 return item;
             });
}

TEST_F(Model, NameDirectories)
{
    // Mostly ascending names, so that the trees are rebuilt at many sizes.
    std::map<int, DM_HANDLE> model;
    for (int step = 0; step < 1200; ++step)
    {
        // About a third of the steps draw a key from 0 to step: one that exists loses its object,
        // a missing one gets a new object.
        const int key = Below(3) == 0 ? Below(step + 1) : step;
        if (model.contains(key))
            ASSERT_EQ(DM_ObjDestroy(model.extract(key).mapped()), 0);
        else
            model[key] =
                CreateNamedObject(task, Format("n%04d", key).c_str(), Format("z%04d a%04d", key, 9999 - key).c_str());

        // Compared at each thirteenth step only; an empty map stands in at the others. Keys are
        // padded to four digits, so the map's order is also that of both directories. Key 7 is
        // n0007 and z0007 a9992, and is looked up as A9992 Z0007, since neither word order nor
        // case counts in a long name.
        for (LONG n = 0; const auto& [number, object] : step % 13 == 0 ? model : std::map<int, DM_HANDLE>())
        {
            for (const int kind : {DMSL_SHORT, DMSL_LONG})
            {
                ASSERT_EQ(DM_ClassGetNth(task, NAMED_CLASS, kind, n), object) << step;
                ASSERT_EQ(DM_ObjGetTaskIndex(object, kind), n) << step;
            }
            ASSERT_EQ(DM_ObjLookupNoUpper(task, 0, Format("A%04d Z%04d", 9999 - number, number).c_str(), 1, TRUE),
                      object);
            ++n;
        }
    }
    EXPECT_EQ(EntriesOf(DM_ClassGetDir(NAMED_CLASS, 0, -1, DMSL_LONG, task)).size(), model.size());
}

TEST_F(Model, FreeChainKeepsItsOrderThroughGrowth)
{
    const TASK_REC_struct& record = *BDM_TaskGetTaskTable(task);
    const auto chain = [&] {
        std::list<LONG> indexes;
        for (LONG index = record.classRecs[0].firstFree; index != 0; index = BDM_GetLocalDMObj(index)->nextFree)
            indexes.push_back(index);
        return indexes;
    };
    std::list<LONG> model = chain();
    std::vector<LONG> taken;
    for (int step = 0; step < 9000; ++step)
    {
        if (Below(5) < 2 && !taken.empty())
        {
            std::swap(taken[Below(taken.size())], taken.back());
            const LONG index = taken.back();
            taken.pop_back();
            DMObj_Delete(BDM_GetLocalDMObj(index));
            // A freed slot goes before the first chain entry with a higher index: with 5 and 9 in
            // the chain, 7 goes between them.
            model.insert(std::ranges::find_if(model, [&](LONG other) { return other > index; }), index);
            continue;
        }
        const LONG length = 2 + Below(2);
        // The index comes from the chain, so only the slots after it are tested; for a run of 2
        // both tests hit the same slot. The bound comes first, to stay inside the table.
        const auto startsRun = [&](LONG index) {
            return index + length <= record.recordCount && BDM_GetLocalDMObj(index + 1)->classFlags == 0 &&
                   BDM_GetLocalDMObj(index + length - 1)->classFlags == 0;
        };
        if (std::ranges::none_of(model, startsRun))
        {
            // Growth puts 2303 new slots at the head; pushing them in descending order leaves the
            // lowest in front.
            for (LONG index = record.recordCount + 2302; index >= record.recordCount; --index)
                model.push_front(index);
        }
        // New slots are not in the real table yet, so startsRun cannot judge them; the run then
        // starts at the front.
        const LONG first =
            model.front() >= record.recordCount ? model.front() : *std::ranges::find_if(model, startsRun);
        ASSERT_EQ(DMObj_New(0, dm::SlotOf(task), -length)->Index(), first) << step;
        for (LONG index = first; index < first + length; ++index)
        {
            model.erase(std::ranges::find(model, index));
            taken.push_back(index);
        }
    }
    EXPECT_EQ(chain(), model);
    EXPECT_GT(record.recordCount, 2 * 2303);
}
