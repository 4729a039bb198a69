// What every public entry answers to handle 0, to a stale handle and to an object of the wrong class.
#include <algorithm>
#include <functional>
#include <optional>

#include "tests/core/task_fixture.h"

namespace
{

// Tables of calls are run against bad handles, and both the answer and the logged errors are
// compared. A test builds rows with CALL and hands them, with extra handles of a wrong class, to
// the list form of Check. That form adds the common bad handles and runs each row with each handle
// through the single form. Rows share the fixture's buffer and value and the objects made
// beforehand, so a refused call must leave those usable. The last test has its own loop, because a
// failed value copy logs two errors.
struct Entry
{
    const char* name;
    // The macro puts the arguments inside a lambda, so nested calls such as DM_TextExtractText(h,
    // ...) run anew for each handle. Captures are by reference: a row must not outlive the locals
    // of its test.
    std::function<int64_t(DM_HANDLE)> call;
    int64_t answer;
    WORD message; // 0 for an entry that only asks
    unsigned location;
    // A stored 0 differs from an empty optional: {1, 4, 4900, 0} says that handle 0 answers 0
    // without an error, while a row that stops at 4900 would expect 1 and the error.
    std::optional<int64_t> answerToNull; // where handle 0 is no fault
};

// `h` is the handle under test.
#define CALL(function, ...) #function, [&](DM_HANDLE h) { return (int64_t)function(__VA_ARGS__); }

// The handle of an extract cannot be known beforehand, so such rows compare its line count
// instead; -1 stands for no text. The count is read before the owner goes out of scope.
LONG LinesInAndDestroy(DM_HANDLE handle)
{
    const dm::OwnedHandle text(handle);
    return text ? DM_TextGetCount(handle) : -1;
}

class BadHandles : public TaskTest
{
protected:
    // With {0, 4, 5100, 1}, handle 0 must answer 1 and log nothing, and a stale handle must answer
    // 0 and log message 4 at 5100.
    void Check(const Entry& entry, DM_HANDLE handle)
    {
        const bool allowed = handle == 0 && entry.answerToNull;
        const Errors expected =
            allowed || !entry.message ? Errors{} : Errors{ArgumentError(entry.message, entry.location)};
        EXPECT_EQ(entry.call(handle), allowed ? *entry.answerToNull : entry.answer) << entry.name << " " << handle;
        EXPECT_EQ(TakeErrors(), expected) << entry.name << " " << handle;
    }

    // The extra handles name live objects that the entries refuse; the list is empty where a live
    // object of an ordinary class would be accepted. It is taken by value because the common
    // handles are added to it.
    void Check(const std::vector<Entry>& entries, Handles wrongClass)
    {
        const DM_HANDLE stale = Line();
        DM_ObjDestroy(stale);
        wrongClass.insert(wrongClass.end(), {0, stale, dm::MakeHandle(15), 0xFFFFFFFF});
        for (const Entry& entry : entries)
            std::ranges::for_each(wrongClass, [&](DM_HANDLE handle) { Check(entry, handle); });
    }

    char buffer[8] = "A";
    DM_DATA value = DM_DataFromLong(1);
};

} // namespace

TEST_F(BadHandles, EntriesForAnyObject)
{
    // Read as a double this pattern is a NaN, which compares unequal even to itself, so the rows
    // compare raw bits. The two lambdas take the bits out of the returned value for the cast in
    // CALL.
    constexpr int64_t NA = 0x7FF8000000007C00;
    const auto valueBits = [](DM_HANDLE handle) { return DM_DataFromHandle(handle).bits; };
    const auto writtenBits = [&](DM_HANDLE handle) { return DM_PDataFromHandle(handle, &value)->bits; };
    // clang-format off
    Check({
        {CALL(DM_IsObj, h), 0},
        {CALL(DM_ObjGetInfo, h), 0xFFFF},
        {CALL(DM_ObjCopy, h, task), 0, 55, 401},
        {CALL(DM_ObjGetUserCount, h, 0), -1, 25, 500},
        {CALL(DM_ObjDestroy, h), 1, 25, 600},
        {CALL(DM_ObjGetClass, h), -1, 25, 700},
        {CALL(DM_ObjGetUserList, h, 0, task), 0, 25, 800},
        {CALL(DM_ObjGetHeap, h), 0, 25, 900},
        {CALL(DM_ObjGetSize, h, TRUE), 0, 25, 1000},
        {CALL(DM_ObjGetTask, h), 0, 25, 1100},
        {CALL(DM_ObjGetSourceList, h, 0, task), 0, 25, 1200},
        {CALL(valueBits, h), NA, 25, 8500},
        {CALL(DM_IsObjChild, h), 0, 25, 8800},
        {CALL(DM_IsObjCopyable, h), 0, 25, 8900},
        {CALL(DM_IsObjLocked, h), 0, 25, 9000},
        {CALL(DM_IsObjNamed, h), 0, 25, 9100},
        {CALL(DM_IsObjPrivate, h), 0, 25, 9200},
        {CALL(DM_ObjGetParent, h), 0, 25, 9300},
        {CALL(DM_ObjLock, h), 1, 25, 10200},
        {CALL(DM_ObjUnlock, h), 1, 25, 10300},
        {CALL(DM_IsObjEligible, h, 3), 0, 25, 11000},
        {CALL(DM_IsObjDirty, h), 0, 25, 11500},
        {CALL(DM_ObjGetName, h, 0), 0, 25, 11700},
        {CALL(DM_ObjSetName, h, "A", 0, 0), 1, 25, 11800},
        {CALL(DM_ObjGetClassIndex, h, 0), -2, 25, 12400},
        {CALL(DM_ObjGetTaskIndex, h, 0), -2, 25, 12500},
        {CALL(DM_ObjGetSourceCount, h, 0), -1, 25, 14000},
        {CALL(writtenBits, h), NA, 25, 14200},
    }, {});
    // clang-format on
}

// Where the handle under test is not the first argument, the others are valid, so that only it can
// be at fault: DM_ObjCopy(line, h) expects 34 at 400 for a bad heap, whereas the table above
// expects 55 at 401 for a bad object. The live named object is shared by the rows, so none of them
// may destroy it.
TEST_F(BadHandles, EntriesForOneClass)
{
    const DM_HANDLE line = Line();
    const DM_HANDLE list = List(0);
    const DM_HANDLE values = DM_DataListCreate(0, task);
    const DM_HANDLE records = DM_RecordListCreate(0, 4, task);
    // clang-format off
    Check({
        {CALL(DM_IsTask, h), 0}, {CALL(DM_IsHeap, h), 0}, {CALL(DM_IsHandleList, h), 0}, {CALL(DM_IsTextLine, h), 0},
        {CALL(DM_IsText, h), 0}, {CALL(DM_IsScript, h), 0}, {CALL(DM_IsDataList, h), 0}, {CALL(DM_IsRecordList, h), 0},

        {CALL(DM_ObjLookup, h, 0, buffer, 0, TRUE), 0, 2, 1300},
        {CALL(DM_IsTaskWaiting, h), 0, 2, 1400},
        {CALL(DM_TaskDeregister, h), 1, 2, 1600},
        {CALL(DM_TaskGetHostChild, h), 0, 2, 1700},
        {CALL(DM_TaskGetHostTask, h), 0, 2, 1800},
        {CALL(DM_TaskGetHostWin, h), 0, 2, 1900},
        {CALL(DM_HeapCreate, h, 0), 0, 2, 2800},
        {CALL(DM_ClassGetCount, h, 0, 0, 0), -1, 2, 6500},
        {CALL(DM_IsNameValid, h, "A", 0), 0, 2, 10900},
        {CALL(DM_ClassGetObjSize, h, 1, 0, 0, 0, 0), -1, 2, 11300},
        {CALL(DM_ClassGetNth, h, 3, -1, 0), 0, 2, 12700},
        {CALL(DM_TaskCaptureInput, h, 1), 0, 2, 14500},
        {CALL(DM_TaskSetCursor, h, nullptr), 0, 2, 14600},
        {CALL(DM_ObjLookupNoUpper, h, 0, "A", 0, TRUE), 0, 2, 14700},

        {CALL(DM_ObjCopy, line, h), 0, 34, 400},
        {CALL(DM_ObjGetUserList, line, 0, h), 0, 34, 804},
        {CALL(DM_ObjGetSourceList, line, 0, h), 0, 34, 1204},
        {CALL(DM_HeapGetSize, h), 0, 34, 2400},
        {CALL(DM_HeapCompact, h), 1, 34, 2700},
        {CALL(DM_HeapDestroy, h, TRUE), 1, 3, 2900},
        {CALL(DM_HeapGetCount, h, 0, 0, 0), -1, 34, 3000},
        {CALL(DM_HeapGetObjList, h, 0, 0, 0, task), 0, 34, 3100},
        {CALL(DM_HeapGetObjList, task, 0, 0, 0, h), 0, 34, 3102},
        {CALL(DM_HandleListCreate, 0, 0, h), 0, 3, 3300},
        {CALL(DM_TextLineCreate, "a", 0, h), 0, 34, 4800},
        {CALL(DM_TextExtractText, line, 0, -1, h), 0, 34, 5604},
        {CALL(DM_RecordListCreate, 0, 4, h), 0, 34, 6901},
        {CALL(DM_TextCreate, "a", 0, h), 0, 34, 9800},
        {CALL(DM_HandleListExtract, list, 0, -1, 0, TRUE, h), 0, 3, 10804},
        {CALL(DM_ClassGetObjList, 1, 0, 0, 0, 0, h), 0, 34, 11401},
        {CALL(DM_RecordListExtract, records, 0, -1, h), 0, 34, 12003},
        {CALL(DM_ClassGetDir, 0, 0, -1, 0, h), 0, 34, 12100},
        {CALL(DM_ScriptCreate, "a", 0, h), 0, 34, 12200},
        {CALL(DM_TextExtractScript, line, 0, -1, h), 0, 34, 12304},
        {CALL(DM_DataListCreate, 0, h), 0, 3, 12800},
        {CALL(DM_DataListExtract, values, 0, -1, TRUE, h), 0, 3, 13103},

        {CALL(DM_HandleListDelete, h, 0, -1), 1, 5, 3400},
        {CALL(DM_HandleListDestroy, h), 1, 5, 3500},
        {CALL(DM_HandleListGetCount, h), -1, 5, 3600},
        {CALL(DM_HandleListGetNth, h, 0), 0, 5, 3700},
        {CALL(DM_HandleListGetRestrict, h), -1, 5, 3900},
        {CALL(DM_HandleListInsert, h, -1, line), 1, 5, 4100},
        {CALL(DM_HandleListLookup, h, 0, -1, line, TRUE), -2, 5, 4200},
        {CALL(DM_HandleListInsertNulls, h, -1, 1), 1, 5, 9400},
        {CALL(DM_HandleListReplace, h, 0, line), 1, 5, 9500},
        {CALL(DM_TextLineChildCreate, "a", 0, h, -1), 0, 5, 10400},
        {CALL(DM_TextChildCreate, "a", 0, h, -1), 0, 5, 10500},
        {CALL(DM_HandleListChildCreate, 0, 0, h, -1), 0, 5, 10601},
        {CALL(DM_HandleListExtract, h, 0, -1, 0, TRUE, task), 0, 5, 10800},

        {CALL(DM_TextLineDestroy, h), 1, 4, 4900, 0},
        {CALL(DM_TextLineExtractStr, h, buffer, 8), 1, 4, 5000, 0},
        {CALL(DM_TextLineGetLength, h), 0, 4, 5100, 1},
        {CALL(DM_TextLineSearch, h, 0, -1, "a"), -2, 4, 5200, -1},
        {CALL(DM_TextLineTruncate, h, 1), 1, 4, 5300, 0},
        {CALL(DM_TextLineGetCharCount, h), -1, 4, 6600, 0},
        {CALL(DM_TextLineReplaceStr, h, "a"), 1, 4, 9600},
        {CALL(DM_TextLineReplaceText, h, line), 1, 4, 9700},
        {CALL(DM_TextLineReplaceText, line, h), 1, 4, 9703, 0},
        {CALL(DM_TextExtractStr, h, 0, -1, buffer, 8), 1, 23, 5502, 0},
        {CALL(LinesInAndDestroy, DM_TextExtractText(h, 0, -1, task)), -1, 23, 5600, 1},
        {CALL(DM_TextGetCount, h), -1, 23, 5700, 1},
        {CALL(DM_TextGetLength, h, 0, -1), -1, 23, 5800, 1},
        {CALL(DM_TextGetTextLine, h, 0), 0, 23, 5900, 0},
        {CALL(DM_ScriptInsertStr, h, -1, "a", 0), 1, 65, 6000},
        {CALL(DM_ScriptInsertText, h, -1, line), 1, 65, 6100},
        {CALL(DM_TextReplaceStr, h, 0, "a", 0), 1, 23, 6200},
        {CALL(DM_TextReplaceText, h, 0, line), 1, 23, 6300},
        {CALL(DM_TextReplaceText, line, 0, h), 1, 23, 6303, 0},
        {CALL(DM_TextSearch, h, 0, -1, "a"), -2, 23, 6400, -1},
        {CALL(DM_TextGetCharCount, h, 0, -1), -1, 23, 6700, 0},
        {CALL(DM_TextDelete, h, 0, -1), 1, 23, 9900, 0},
        {CALL(DM_TextDestroy, h), 1, 23, 10000, 0},
        {CALL(DM_TextTruncate, h, 0, -1, 1), 1, 23, 10100, 0},
        {CALL(DM_IsTextRangeLocked, h, 0, -1), 0, 23, 10700, 0},
        {CALL(LinesInAndDestroy, DM_TextExtractScript(h, 0, -1, task)), -1, 23, 12300, 0},

        {CALL(DM_DataListDelete, h, 0, -1), 1, 26, 12900},
        {CALL(DM_DataListDestroy, h), 1, 26, 13000},
        {CALL(DM_DataListExtract, h, 0, -1, TRUE, task), 0, 26, 13100},
        {CALL(DM_DataListInsert, h, -1, value), 1, 26, 13200},
        {CALL(DM_DataListExpand, h, 0, 1, value), 1, 26, 13300},
        {CALL(DM_DataListGetCount, h), -1, 26, 13400},
        {CALL(DM_DataListGetNth, h, 0, &value), 1, 26, 13500},
        {CALL(DM_DataListLookup, h, 0, -1, value, TRUE), -2, 26, 13600},
        {CALL(DM_DataListReplace, h, 0, value), 1, 26, 13700},

        {CALL(DM_RecordListDelete, h, 0, -1), 1, 20, 7000},
        {CALL(DM_RecordListDestroy, h), 1, 20, 7100},
        {CALL(DM_RecordListGetCount, h), -1, 20, 7200},
        {CALL(DM_RecordListGetNth, h, 0, buffer), 1, 20, 7300},
        {CALL(DM_RecordListGetWidth, h), 0, 20, 7500},
        {CALL(DM_RecordListInsert, h, -1, buffer), 1, 20, 7600},
        {CALL(DM_RecordListLookup, h, 0, -1, 0, -1, buffer, TRUE), -2, 20, 7700},
        {CALL(DM_RecordListExtract, h, 0, -1, task), 0, 20, 12000},
        {CALL(DM_RecordListReplace, h, 0, buffer), 1, 20, 12600},
    }, {CreateNamedObject(task)});
    // clang-format on
}

// Here the bad handle is an element for a good container. Handle 0 is legal: the list takes it as
// an empty entry, the script as one empty line. The other handles must be refused without changing
// either container.
TEST_F(BadHandles, ElementsAndSources)
{
    const DM_HANDLE list = List(DMLIST_EMPTIES);
    const DM_HANDLE script = Script("a");
    // This null and the one that the insert row adds for handle 0 make the two expected below; the
    // replace row writes 0 over a 0.
    DM_HandleListInsertNulls(list, -1, 1);
    // clang-format off
    Check({
        {CALL(DM_HandleListInsert, list, -1, h), 1, 25, 4104, 0},
        {CALL(DM_HandleListLookup, list, 0, -1, h, TRUE), -2, 1, 4201, 0},
        {CALL(DM_HandleListReplace, list, 0, h), 1, 25, 9502, 0},
    }, {});
    // The list is a live object but not a text, so it joins the bad handles. Tagged builds the
    // value directly, since DM_DataFromHandle would turn a bad handle into NA before DM_IsDataText
    // saw it.
    Check({
        {CALL(DM_ScriptInsertText, script, -1, h), 1, 23, 6104, 0},
        {CALL(DM_IsDataText, DM_DATA::Tagged(0x1003, h)), 0},
        {CALL(DM_PIsDataText, &(value = DM_DATA::Tagged(0x1003, h))), 0},
    }, {list});
    // clang-format on
    EXPECT_EQ(EntriesOf(list), (Handles{0, 0}));
    EXPECT_EQ(LinesOf(script), (Lines{"a", ""}));
}

// A task is live and even serves as a heap for new objects, yet these entries must answer as they
// do to a stale handle. If one destroyed it, the later rows would lose their task.
TEST_F(BadHandles, TasksAndHeapsAreNotOrdinaryObjects)
{
    // clang-format off
    Check({
        {CALL(DM_ObjGetUserCount, h, 0), -1, 25, 500},
        {CALL(DM_ObjDestroy, h), 1, 25, 600},
        {CALL(DM_ObjGetUserList, h, 0, task), 0, 25, 800},
        {CALL(DM_HeapDestroy, h, TRUE), 1, 3, 2900},
        {CALL(DM_ObjGetClassIndex, h, 0), -2, 25, 12400},
    }, {task});
    // A new heap joins the task only in this table, because DM_HeapDestroy in the one above would
    // accept it.
    Check({
        {CALL(DM_ObjCopy, h, task), 0, 55, 401},
        {CALL(DM_ObjLock, h), 1, 25, 10200},
        {CALL(DM_ObjUnlock, h), 1, 25, 10300},
    }, {task, DM_HeapCreate(task, 0)});
    // clang-format on
}

// A value copy logs the error of the object copy beneath it and then its own entry, which names
// DM_ObjCopy.
TEST_F(BadHandles, CopiesOfValuesGiveNAAndNameTheFailedCopy)
{
    const DM_HANDLE line = Line();
    const DM_HANDLE stale = Line();
    DM_ObjDestroy(stale);
    // The first three cases have a bad object and a good heap, the last three the reverse. The
    // task is good as a heap but may not be copied itself; the line is the opposite.
    const struct
    {
        DM_HANDLE object, heap;
        WORD message;
        unsigned location;
    } cases[] = {
        {0, task, 55, 401}, {stale, task, 55, 401}, {task, task, 55, 401},
        {line, 0, 34, 400}, {line, stale, 34, 400}, {line, line, 34, 400},
    };
    for (const auto& [object, heap, message, location] : cases)
    {
        const DM_DATA source = DM_DATA::Tagged(0x1003, object);
        const ErrorEntry cause = ArgumentError(message, location);
        EXPECT_EQ(DM_DataCopy(source, heap).bits, 0x7FF8000000007C00u);
        EXPECT_EQ(DM_PDataCopy(&source, &value, heap)->bits, 0x7FF8000000007C00u);
        // Both copies run before the errors are taken, so four entries are expected. For {0, task}
        // these are 55 at 401, DM_ObjCopy at 8400, 55 at 401 again, and DM_ObjCopy at 14100.
        EXPECT_EQ(TakeErrors(), (Errors{cause, {"DM_ObjCopy", 8400, -1, 256}, cause, {"DM_ObjCopy", 14100, -1, 256}}));
    }
}
