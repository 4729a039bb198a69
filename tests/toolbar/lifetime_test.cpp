#include "tests/toolbar/owner.h"

namespace
{
class Lifetime : public Owner
{
protected:
    // Provokes every notification that a docked bar can send by itself.
    void WorkABar()
    {
        MakeBar(TBPLACE_TOP);
        AddButtons({1, 2});
        TBADDTEXTPANE(bar, 3, MAKELONG(TBPANE_OWNERPAINT, 4), TBGROUP_START);
        TBADDSTOCKCOMBO(bar, 4, MAKELONG(0, 4), 0, TBGROUP_START, 0);
        TBSELECT(bar, 3, TRUE);
        UpdateWindow(bar);
        TBSETCTLTEXT(bar, 3, "x");
        TBENABLETOOLTIPS(bar, 0);
        Mouse(bar, WM_MOUSEMOVE, {10, 10});
        TBENABLETOOLTIPS(bar, 120);
        Click(bar, {10, 10});
        SendMessageA(bar, WM_COMMAND, MAKEWPARAM(1, CBN_CLOSEUP), reinterpret_cast<LPARAM>(GetWindow(bar, GW_CHILD)));
        TBSETCTLLOCK(bar, FALSE);
        Drag(bar, {40, 10}, {{40, 200}});
        TBSETBTNSIZE(bar, MAKELONG(0, TBSIZE_LARGEMONO), 0, FALSE);
        TBSETLOCK(bar, FALSE);
        Drag(bar, {400, 10}, {{10, 100}, {10, 110}});
        TBSHOW(bar, FALSE);
        TBDESTROYCTL(bar, TBID_ALL);
    }

    static LRESULT UsualAnswer(const TBEVENT& event)
    {
        if (event.code == TBEV_TOOLTIPTEXT)
            return reinterpret_cast<LRESULT>("A tip");
        return event.code == TBEV_DRAGEND ? TBDRAG_ACCEPT : TBDRAG_LEFT;
    }

    // Wine does not count a process's GDI objects, so this looks at every slot of the handle table.
    static int CountGdiObjects()
    {
        int count = 0;
        for (UINT_PTR slot = 1; slot < 0x4000; ++slot)
        {
            LOGFONTW largest;
            count += GetObjectW(reinterpret_cast<HGDIOBJ>(slot), sizeof largest, &largest) != 0;
        }
        return count;
    }
};

TEST_F(Lifetime, TheOwnerMayDestroyAnythingInsideAnyNotification)
{
    const std::function<void()> destructions[] = {[this] { TBDESTROYCTL(bar, TBID_ALL); }, [this] { TBDESTROY(bar); },
                                                  [this] { DestroyWindow(bar); }};
    for (const WORD code : {1, 3, 6, 7, 8, 9, 10, 11, 12, 15, 18, 19, 20, 21, 22})
    {
        for (const auto& destroy : destructions)
        {
            bool reached = false;
            answer = [&](const TBEVENT& event) {
                if (event.code == code && !std::exchange(reached, true))
                    destroy();
                return UsualAnswer(event);
            };
            WorkABar();
            EXPECT_TRUE(reached) << code;
            EXPECT_EQ(GetCapture(), nullptr) << code;
        }
    }
}

TEST_F(Lifetime, TheLastBarTakesEverythingWithIt)
{
    answer = UsualAnswer;
    WorkABar();
    DestroyWindow(bar);
    const int objects = CountGdiObjects();

    WorkABar();
    EXPECT_GT(CountGdiObjects(), objects);
    EXPECT_NE(GetModuleHandleA("VNBARSR.DLL"), nullptr);
    const HWND frame = TBGETWINHANDLE(bar, TBWINDOW_FRAME);
    TBDESTROY(bar);
    EXPECT_TRUE(IsWindow(bar) && IsWindow(frame));
    EXPECT_EQ(GetModuleHandleA("VNBARSR.DLL"), nullptr);

    MSG message;
    Sleep(200);
    EXPECT_FALSE(PeekMessageA(&message, bar, WM_TIMER, WM_TIMER, PM_REMOVE));
    DestroyWindow(bar);
    EXPECT_TRUE(WindowsOfClass(TB_FRAME_CLASS).empty());
    EXPECT_TRUE(WindowsOfClass("vntbpopup").empty());
    EXPECT_EQ(CountGdiObjects(), objects);
}
} // namespace
