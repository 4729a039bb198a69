#include "support/module.h"
#include "tests/core/task_fixture.h"

using Tasks = TaskTest;

TEST_F(Tasks, AnOldChildWindowLeavesTheNextTaskAlone)
{
    const OwnedWindow secondHost = CreateHostWindow();
    EXPECT_EQ(DM_TaskRegister(0, secondHost.Get()), task);
    EXPECT_EQ(DM_TaskGetHostWin(task), secondHost.Get());
    EXPECT_EQ(GetParent(DM_TaskGetHostChild(task)), host.Get());

    DM_TaskDeregister(task);
    EXPECT_EQ(DM_TaskRegister(0, secondHost.Get()), task);
    host.Reset();
    EXPECT_TRUE(DM_IsTask(task));
}

TEST_F(Tasks, AWaitingTaskStays)
{
    {
        const dm::TaskWait wait(task);
        EXPECT_EQ(DM_TaskDeregister(task), 1);
        EXPECT_EQ(TakeErrors(), Errors{ArgumentError(123, 1601)});

        EXPECT_EQ(DM_TaskCaptureInput(task, DMCAPTURE_WHILE_WAITING), DMCAPTURE_OFF);
        EXPECT_TRUE(BDM_TaskGetTaskTable(task)->captureActive);
        EXPECT_EQ(DM_TaskCaptureInput(task, DMCAPTURE_OFF), DMCAPTURE_WHILE_WAITING);
        EXPECT_EQ(BDM_TaskGetTaskTable(task)->mouseHook, nullptr);

        host.Reset();
        EXPECT_EQ(hostLog.messages, std::vector<UINT>{13317});
    }
    EXPECT_EQ(DM_TaskDeregister(task), 0);
}

TEST_F(Tasks, SiblingsAreAskedInOrderAndMayRefuse)
{
    static std::string calls;
    static BOOL mayGo;
    calls = "";
    mayGo = FALSE;
    BDM_RegisterVDM(
        ThisModule(), 0, [](DM_HANDLE) WINAPI -> short { return calls += "V", 0; },
        [](DM_HANDLE, BOOL query) WINAPI -> BOOL { return calls += query ? "v?" : "v!", mayGo; });
    BDM_RegisterDDM(
        ThisModule(), 0, [](DM_HANDLE) WINAPI -> short { return calls += "D", 1; },
        [](DM_HANDLE, BOOL query) WINAPI -> BOOL { return calls += query ? "d?" : "d!", TRUE; });

    EXPECT_EQ(DM_TaskDeregister(task), 0);
    EXPECT_EQ(hostLog.messages, std::vector<UINT>{13317});
    mayGo = TRUE;
    EXPECT_EQ(DM_TaskDeregister(task), 0);
    EXPECT_EQ(DM_TaskRegister(0, host.Get()), 0u);
    EXPECT_EQ(TakeErrorLocations(), Locations{2606});
    EXPECT_EQ(calls, "d?v?d?v?d!v!VD");

    BDM_RegisterVDM(nullptr, 0, nullptr, nullptr);
    BDM_RegisterDDM(nullptr, 0, nullptr, nullptr);
}

TEST_F(Tasks, ReportsTakeTheirTextFromTheRightLibrary)
{
    BDM_Error(DMERR_GRID, 5, 194, 1, 8, 768);
    BDM_Error(DMERR_CORE, 41, 191, 2, -1, 256);
    BDM_RegisterVDM(BDM_GetBDMInstance(), 0, nullptr, nullptr);
    BDM_Error(DMERR_SERVICES, 5, 41, 3, 8, 768);
    BDM_RegisterVDM(nullptr, 0, nullptr, nullptr);

    EH_ENTRY last;
    EH_StackGetEntry(1, &last);
    EXPECT_STREQ(last.module, "DM_HandleLi");
    EXPECT_EQ(TakeErrors(), (Errors{{"DM_HandleListInsert", 2, -1, 256}, ArgumentError(1029, 3)}));
}

TEST_F(Tasks, OtherTasksAreToldNamesAndFindTheirNamesakes)
{
    const DM_HANDLE other = OtherTask();
    const DM_HANDLE sales = CreateNamedObject(task, "Sales");
    const DM_HANDLE namesake = CreateNamedObject(other, "SALES");
    EXPECT_EQ(dm::HandleOf(BDM_ObjRemap(BDM_IsObj(sales), other, 0)), namesake);

    const LONG objects = ObjectCount();
    hostLog.answer = 1;
    EXPECT_FALSE(BDM_ObjTaskMsg(0, WM_USER, 0, sales, DMTASKMSG_ASK | DMTASKMSG_SEND | DMTASKMSG_OTHER_TASKS));
    EXPECT_EQ(hostLog.texts, Lines{"Sales"});
    EXPECT_EQ(ObjectCount(), objects);
}

TEST_F(Tasks, MessagesArePostedAndSpiedOn)
{
    hostLog.answer = 5;
    EXPECT_EQ(BDM_SpyMsg(task, 0, 0), 0);
    BDM_SpySetLink(0, host.Get());
    EXPECT_EQ(BDM_SpyMsg(Line(), 0, 0), 5);
    BDM_SpySetLink(0, nullptr);

    // Posting to a window that has gone serves the queue instead.
    const HWND gone = CreateHostWindow().Get();
    EXPECT_FALSE(BDM_PostAndPeek(host.Get(), WM_USER, 0, 0, 0));
    EXPECT_TRUE(BDM_ObjTaskMsg(task, WM_USER + 1, 0, 0, 0));
    EXPECT_FALSE(BDM_PostAndPeek(gone, WM_USER, 0, 0, 20));
    EXPECT_EQ(hostLog.messages, (std::vector<UINT>{31999, WM_USER + 1}));
    EXPECT_FALSE(DM_IsTaskWaiting(task));

    BDM_TaskGetTaskTable(task)->seqNum = 65535;
    EXPECT_EQ(BDM_TaskIncSeqNum(task), 1);
}
