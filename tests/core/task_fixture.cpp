#include "tests/core/task_fixture.h"

namespace
{

class NamedObject : public DMObj
{
public:
    explicit NamedObject(DM_HANDLE owningHeap) : DMObj(owningHeap) { Become(NAMED_CLASS); }

    ~NamedObject()
    {
        dm::ReleaseNames(this);
        dm::Delist(this);
    }

    static short WINAPI ClassInit(DM_HANDLE task, int objClass)
    {
        CLASS_REC_struct* const record = BDM_ClassGetCRT(task, objClass);
        record->shortDir = BDM_DirCreate(task, DMSL_SHORT);
        record->longDir = BDM_DirCreate(task, DMSL_LONG);
        return 0;
    }

    static BOOL WINAPI ObjIsRemappable(const DMRec*, DM_HANDLE) { return TRUE; }
};

constexpr DMClassMethods NAMED_METHODS = {
    .ClassInit = NamedObject::ClassInit,
    .ObjDestroy = dm::DestroyAs<NamedObject>,
    .ObjIsRemappable = NamedObject::ObjIsRemappable,
};

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message < WM_USER)
        return DefWindowProcA(window, message, wParam, lParam);
    hostLog.messages.push_back(message);
    if (const auto text = static_cast<DM_HANDLE>(lParam); DM_IsText(text))
        hostLog.texts = LinesOf(text);
    return hostLog.answer;
}

} // namespace

OwnedWindow CreateHostWindow()
{
    OwnedWindow window(CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
    SetWindowLongPtrA(window.Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HostProc));
    return window;
}

TaskTest::TaskTest() : host(CreateHostWindow())
{
    hostLog = {};
    BDM_ClassInit(NAMED_CLASS, &NAMED_METHODS);
    task = DM_TaskRegister(0, host.Get());
}

TaskTest::~TaskTest()
{
    host.Reset();
    EXPECT_EQ(TakeErrors(), Errors{});
    EXPECT_EQ(DM_TaskLookup(), 0u);
    EXPECT_EQ(Heap_TestLiveCount(), blocksBefore);
}

DM_HANDLE TaskTest::List(WORD flags, const Handles& entries) const
{
    const DM_HANDLE list = DM_HandleListCreate(DMCLASS_BASE, flags, task);
    for (const DM_HANDLE entry : entries)
        DM_HandleListInsert(list, -1, entry);
    return list;
}

DM_HANDLE TaskTest::OtherTask() const
{
    return BDM_TaskRegisterExtra(2, host.Get());
}

DM_HANDLE CreateNamedObject(DM_HANDLE heap, const char* shortName, const char* longName)
{
    dm::OwnedRecord object(new (dm::SlotOf(heap), -3) NamedObject(BDM_ObjDecodeHeap(heap)));
    if (!object || !dm::Enlist(object.get(), {DMMODULE_CORE}, 1, 2) ||
        (shortName && DM_ObjSetName(object->self, shortName, DMSL_SHORT, 0) != 0) ||
        (longName && DM_ObjSetName(object->self, longName, DMSL_LONG, 0) != 0))
        return 0;
    return object.release()->self;
}

Handles EntriesOf(DM_HANDLE list)
{
    Handles entries;
    for (LONG n = 0; n < DM_HandleListGetCount(list); ++n)
        entries.push_back(DM_HandleListGetNth(list, n));
    return entries;
}

Lines LinesOf(DM_HANDLE text)
{
    Lines lines;
    for (LONG n = 0; n < DM_TextGetCount(text); ++n)
    {
        const DM_HANDLE line = DM_TextGetTextLine(text, n);
        std::string& chars = lines.emplace_back(DM_TextLineGetCharCount(line), '?');
        DM_TextLineExtractStr(line, chars.data(), DM_TextLineGetLength(line));
    }
    return lines;
}

std::vector<DM_DATA> ValuesOf(DM_HANDLE list)
{
    std::vector<DM_DATA> values(DM_DataListGetCount(list));
    for (LONG n = 0; DM_DATA & value : values)
        DM_DataListGetNth(list, n++, &value);
    return values;
}

ErrorEntry ArgumentError(WORD message, unsigned location)
{
    char text[512];
    BDM_LoadString(message, text, sizeof text);
    EXPECT_STRNE(text, "") << "message " << message;
    return {text, location, 8, 768};
}
