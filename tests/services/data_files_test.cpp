#include <algorithm>

#include "support/text.h"
#include "support/window.h"
#include "tests/services/services_fixture.h"

using wire::Cell;

class DataFile : public ConnectedTest
{
protected:
    std::string ServerPath() const { return ToUpper(server.DemoPath()); }
    static bool Holds(DM_HANDLE list, const std::string& line) { return std::ranges::count(LinesOf(list), line) == 1; }
};

TEST_F(DataFile, IsAttachedFoundAskedAboutAndDetached)
{
    const LONG before = DM_DBGetDFCount(database);
    const DM_HANDLE file = AttachDemo(" RW");
    ASSERT_TRUE(DM_IsDF(file));
    EXPECT_EQ(LinesOf(DM_DFGetName(file)), Lines{ServerPath()});
    EXPECT_EQ(DM_DFGetDB(file), database);
    EXPECT_EQ(AttachDemo(" RW"), file);
    EXPECT_EQ(DM_DFLookup(database, "demo.db", DMSL_SHORT, TRUE), file);
    EXPECT_EQ(DM_DFLookup(database, "DEMO.DB", DMSL_LONG, TRUE), file);
    EXPECT_EQ(VDM_DFLOOKUPPATH(BDM_IsObj(Text(ServerPath()))), VDM_ISDF(file));
    EXPECT_EQ(DM_DBGetDFCount(database), before + 1);
    EXPECT_TRUE(Holds(DM_DBGetDFList(database, VDMDFLIST_PATHS, task), ServerPath()));
    EXPECT_TRUE(Holds(DM_DFGetObjList(file, task), "SALES"));
    EXPECT_TRUE(DM_DFValidate(file));
    EXPECT_FALSE(DM_IsDFReadOnly(file));
    EXPECT_FALSE(DM_IsDFChanged(file));

    probe.Reset();
    EXPECT_EQ(DM_DFDetach(file, TRUE, 0), 0);
    EXPECT_EQ(probe.Sent(), Lines{"UPDATE " + ServerPath() + "\nDTB DETACH NOQ " + ServerPath()});
    EXPECT_EQ(DM_DFLookup(database, "DEMO.DB", DMSL_SHORT, TRUE), 0u);
    EXPECT_EQ(TakeErrors(), (Errors{{"The data file was not found.", 3710, -2, 512}}));
}

TEST_F(DataFile, KeepsItsNamesApartFromThoseOfOtherFiles)
{
    const auto attach = [&](const char* path, const char* shortName, const char* longName) {
        probe.ScriptReply("DTB ATTACH", ReplyOf({{Cell::Text(path)}}));
        return DM_DFAttach(database, path, shortName, longName, 0);
    };
    const DM_HANDLE first = attach("C:\\O'NEIL\\A.DB", "A", "first file");
    EXPECT_EQ(probe.Sent(), Lines{"DTB ATTACH C:\\O'NEIL\\A.DB\nFETCH DATABASE(PATHNAME 'C:/O\\'NEIL/A.DB')"});
    attach("C:\\B.DB", "B", "second file");

    EXPECT_EQ(attach("c:\\o'neil\\a.db", "RENAMED", "new name"), first);
    EXPECT_EQ(DM_DFLookup(database, "name new", DMSL_LONG, TRUE), first);
    EXPECT_EQ(attach("C:\\C.DB", "RENAMED", "third file"), first);
    EXPECT_EQ(attach("C:\\C.DB", "RENAMED", "second file"), first);
    EXPECT_EQ(attach("C:\\C.DB", "1st", nullptr), 0u);
    EXPECT_EQ(TakeErrorLocations(), (Locations{2916, 2914, 2911}));
}

TEST_F(DataFile, ComesBackForWhatTheServerStillHasAttached)
{
    Ask("DTB ATTACH " + server.DemoPath() + " RO");
    EXPECT_EQ(DM_DBRegisterDFList(database), 0);
    EXPECT_TRUE(DM_IsDFReadOnly(DM_DFLookup(database, "DEMO.DB", DMSL_SHORT, TRUE)));

    const LONG files = Count(DMCLASS_DF);
    probe.ScriptReply("DTB LIST", {});
    EXPECT_EQ(DM_DBRegisterDFList(database), 0);
    EXPECT_EQ(Count(DMCLASS_DF), files);
    probe.ScriptReply("DTB LIST", {.message = "RO A.DB\r\nx\nRW B.DB"});
    EXPECT_EQ(LinesOf(DM_DBGetDFList(database, VDMDFLIST_PATHS, task)), (Lines{"A.DB", "B.DB"}));
    probe.ScriptReply("DATABASE(LIST)", ReplyOf({{Cell::Text("")}}));
    EXPECT_EQ(DM_DBGetDFCount(database), 0);

    probe.ScriptReply("DTB ATTACH", {});
    EXPECT_EQ(DM_DFAttach(database, "SILENT.DB", nullptr, nullptr, 0), 0u);
    EXPECT_EQ(TakeErrors(), (Errors{{"DM_TextExtractText", 2922, -1, 256}}));
}

TEST_F(DataFile, AnotherTaskIsAskedAndHasItsOwnCounterpart)
{
    struct Objector : Window
    {
        LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message != WM_VDM_ATTACHQUERY && message != WM_VDM_DETACHQUERY)
                return Window::OnMessage(message, wParam, lParam);
            return std::string_view(reinterpret_cast<const char*>(lParam)).ends_with("DEMO.DB");
        }
    } objector;
    Window::RegisterWindowClass("Objector");
    ASSERT_TRUE(objector.Create("Objector", {}));
    const DM_HANDLE otherTask = BDM_TaskRegisterExtra(2, objector.Handle());
    const DM_HANDLE otherDatabase = DM_DBRegister(otherTask, 0, 0, "none", nullptr, nullptr, VDMCONNECT_PERSONAL, 1);
    const DM_HANDLE file = AttachDemo();

    EXPECT_TRUE(DM_DFAttachQuery(database, "OTHER.DB"));
    EXPECT_FALSE(DM_DFAttachQuery(database, "DEMO.DB"));
    EXPECT_FALSE(DM_DFDetachQuery(file));

    EXPECT_EQ(DM_ObjCopy(database, otherTask), otherDatabase);
    const DM_HANDLE counterpart = DM_DFAttach(otherDatabase, server.DemoPath().c_str(), nullptr, nullptr, 0);
    EXPECT_EQ(DM_ObjCopy(file, otherTask), counterpart);
    DM_DFDetach(counterpart, FALSE, 0);
    probe.ScriptReply("DTB ATTACH", ReplyOf({{Cell::Text("C:\\ELSEWHERE\\DEMO.DB")}}));
    DM_DFAttach(otherDatabase, "DEMO.DB", nullptr, nullptr, 0);
    EXPECT_EQ(DM_ObjCopy(file, otherTask), 0u);
    EXPECT_EQ(TakeErrorLocations().at(0), 10922u);

    // Only the last task to leave does anything to the server.
    probe.Reset();
    EXPECT_EQ(DM_DBDeregister(otherDatabase, FALSE, VDMEND_STOP, TRUE), 0);
    EXPECT_EQ(probe.Sent(), Lines{});
    EXPECT_EQ(DM_TaskDeregister(otherTask), 0);
}

using ServerObjects = DataFile;

TEST_F(ServerObjects, AreListedByType)
{
    AttachDemo();
    probe.Reset();
    const DM_HANDLE decimals = DM_DBGetVarList(database, VDMLIST_DECIMAL, task);
    EXPECT_EQ(probe.Sent(), Lines{"_V4W_TEXT=CHARLIST(NAME)\n"
                                  "LMT NAME TO OBJ(TYPE) EQ 'VARIABLE' AND INLIST('DECIMAL\\nSHORT', OBJ(DATA))\n"
                                  "FETCH NAME\nLMT NAME TO &_V4W_TEXT"});
    EXPECT_TRUE(Holds(decimals, "SALES"));
    EXPECT_FALSE(Holds(DM_DBGetVarList(database, VDMLIST_TEXT, task), "SALES"));
    EXPECT_TRUE(Holds(DM_DBGetDimList(database, VDMLIST_ALL, task), "PRODUCT"));

    probe.ScriptReply("FETCH NAME", {});
    EXPECT_EQ(DM_DBGetDimList(database, VDMLIST_COMPOUND, task), 0u);
    probe.ScriptReply("FETCH NAME", {});
    EXPECT_EQ(DM_TextGetCount(DM_DBGetVarList(database, VDMLIST_RELATIONS, task)), 0);
    DM_DBGetDimList(database, VDMLIST_RELATIONS, task);
    DM_DBGetVarList(database, VDMLIST_COMPOUND, task);
    EXPECT_EQ(TakeErrorLocations(), (Locations{602, 1302}));

    probe.FailCall(NL_TEST_GET_TEXT);
    EXPECT_EQ(DM_DBGetVarList(database, VDMLIST_ALL, task), 0u);
    EXPECT_EQ(TakeErrorLocations(), Locations{10314});
}

TEST_F(ServerObjects, AreDescribedOneByOne)
{
    AttachDemo();
    const DM_HANDLE sales = Text("SALES");
    EXPECT_EQ(DM_DBObjGetDBClass(database, sales), 2);
    EXPECT_EQ(LinesOf(DM_DBObjGetDims(database, sales, task)), (Lines{"TIME", "PRODUCT", "GEOG"}));
    EXPECT_EQ(LinesOf(DM_DBObjGetDims(database, Text("NOTHING"), task)), Lines{""});
    EXPECT_EQ(LinesOf(DM_DBObjGetDF(database, sales, task)), Lines{ServerPath()});
    EXPECT_EQ(LinesOf(DM_DBObjGetDesc(database, sales, task)), Lines{"Sales"});
    EXPECT_GT(DM_DBObjGetSize(database, sales), 0);
    EXPECT_FALSE(DM_IsDBObjTemporary(database, sales));

    probe.Reset();
    EXPECT_EQ(DM_DBObjGetDBClass(database, Text("A\\');EXIT NOQ")), 0);
    EXPECT_EQ(probe.Sent(), Lines{R"(CALL _DMVARREGISTER ('A\\\');EXIT NOQ'))"});
    probe.ScriptReply("_DMVARREGISTER", ReplyOf({{Cell::Integer(0), Cell::Integer(2)}}));
    EXPECT_EQ(DM_DBObjGetDBClass(database, sales), -1);
}

TEST_F(ServerObjects, ScriptsAreBuiltFromTheCommandWords)
{
    const DM_HANDLE script = DM_ScriptCreate(nullptr, 0, task);
    const DMRec* const time = BDM_IsObj(Text("TIME"));
    for (const auto insert :
         {VDM_INSERTFETCH, VDM_INSERTFETCHSEPARATOR, VDM_INSERTLABELED, VDM_INSERTACROSS, VDM_INSERTDOWN})
        EXPECT_EQ(insert(script), 0);
    VDM_INSERTSTATFIRST(script, time);
    for (const int kind : {VDMLIMIT_TO, VDMLIMIT_ALL, VDMLIMIT_ADD})
        VDM_LIMITDIMSTR(script, time, kind);
    EXPECT_EQ(LinesOf(script), (Lines{"FETCH  -", "FETCH  -1", "LABELED  -", "ACROSS -", "DOWN -", "STATFIRST(TIME)",
                                      "LIMIT TIME TO -", "LMT TIME TO ALL", "LIMIT TIME ADD -"}));

    const DMRec* const selection =
        VDM_SELTEXT(BDM_IsObj(Text("one")), time, "it's", -3, BDM_IsObj(Text("two")), BDM_IsObj(Text("three")), Heap());
    EXPECT_EQ(LinesOf(selection->self), (Lines{"two", "one", "CALL _DMSTATPRG ('TIME', 'it\\'s', -3)", "three"}));

    const DM_HANDLE file = AttachDemo();
    char list[20];
    const DMRec* const named = BDM_IsObj(DM_ClassGetDir(DMCLASS_DF, 0, -1, DMSL_SHORT, task));
    EXPECT_EQ(VDM_CONSTRUCTDIMLIST(list, named, 0, sizeof list), 0);
    EXPECT_STREQ(list, " <DEMO.DB,vndb.db> ");
    EXPECT_EQ(VDM_CONSTRUCTDIMLIST(list, named, 0, sizeof list - 1), 1);
    EXPECT_EQ(TakeErrorLocations(), Locations{11210});

    probe.ScriptReply("DELETE", {});
    EXPECT_EQ(VDM_OBJDESTROY(time, file), 0);
    EXPECT_EQ(probe.Sent().back(), "DELETE TIME DATABASE " + ServerPath());
}

TEST_F(ServerObjects, EveryEntryRefusesAHandleOfAnotherClass)
{
    const std::pair<unsigned, std::function<void(DM_HANDLE)>> entries[] = {
        {400, [](DM_HANDLE h) { DM_DBDeregister(h, FALSE, 1, TRUE); }},
        {500, [](DM_HANDLE h) { DM_DBGetDFList(h, 0, h); }},
        {600, [](DM_HANDLE h) { DM_DBGetDimList(h, 0, h); }},
        {800, DM_DBGetInvokeCmd},
        {900, DM_DBGetTranslate},
        {1000, [](DM_HANDLE h) { DM_DBSetTranslate(h, 1); }},
        {1400, DM_DBGetWindow},
        {1500, [](DM_HANDLE h) { DM_DBRegister(h, 0, 0, "x", nullptr, nullptr, 1, 1); }},
        {1600, DM_DBRegisterDFList},
        {1900, DM_DBUpdate},
        {2300, [](DM_HANDLE h) { DM_DBObjGetDims(h, h, h); }},
        {2700, [](DM_HANDLE h) { DM_DBObjGetDBClass(h, h); }},
        {2900, [](DM_HANDLE h) { DM_DFAttach(h, "x", nullptr, nullptr, 0); }},
        {3100, [](DM_HANDLE h) { DM_DFDetach(h, FALSE, 0); }},
        {3200, DM_DFDetachQuery},
        {3300, DM_DFGetDB},
        {3400, DM_DFGetName},
        {3800, DM_DFValidate},
        {4100, DM_IsDFReadOnly},
        {4400, DM_XmitDestroy},
        {4700, DM_XmitGetResponse},
        {5200, DM_ResponseDestroy},
        {5300, DM_ResponseGetData},
        {5600, DM_XmitGetWindow},
        {5900, DM_DBGetConnect},
        {6200, DM_DBGetDFCount},
    };
    for (const auto& [location, call] : entries)
    {
        for (const DM_HANDLE handle : {DM_HANDLE{0}, Text("x"), DM_HANDLE{0xFFFFFFFF}})
            call(handle);
        EXPECT_EQ(TakeErrorLocations(), Locations(3, location));
    }
}
