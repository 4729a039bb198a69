/*
 * Checks that bars clean up after themselves, also when the owner destroys them from inside a
 * notification. WorkABar and WorkAStatusBar drive a bar through painting, tooltips, dragging and
 * meters, so that it acquires what it can hold. The tests then destroy it and compare live mouse
 * hooks, GDI objects, windows, timers and the loaded resource library with what they were before.
 */
#include <set>

#include "tests/harness/imports.h"
#include "tests/toolbar/owner.h"

namespace
{
// Keeps the mouse hooks that the library has set and not yet removed, by taking the place of the two calls in its
// import table while it lives.
class LibraryHooks
{
public:
    // The set is static because the two replacements are plain functions without an object.
    // Clearing it here starts a new count, so only one LibraryHooks may live at a time.
    LibraryHooks() { s_live.clear(); }

    static size_t Live() { return s_live.size(); }

private:
    static HHOOK WINAPI Set(int kind, HOOKPROC procedure, HINSTANCE module, DWORD thread)
    {
        // This goes through the test program's own import, which is not replaced, and so reaches
        // the system instead of calling itself.
        const HHOOK hook = SetWindowsHookExA(kind, procedure, module, thread);
        if (hook)
            s_live.insert(hook);
        return hook;
    }

    static BOOL WINAPI Unset(HHOOK hook)
    {
        s_live.erase(hook);
        return UnhookWindowsHookEx(hook);
    }

    static inline std::set<HHOOK> s_live;
    const ReplacedImport m_set{GetModuleHandleA("VNBARS.DLL"), "SetWindowsHookExA", reinterpret_cast<void*>(&Set)};
    const ReplacedImport m_unset{GetModuleHandleA("VNBARS.DLL"), "UnhookWindowsHookEx",
                                 reinterpret_cast<void*>(&Unset)};
};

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
        // Paints at once, so that the owner-painted pane asks its owner now and not at some later
        // message.
        UpdateWindow(bar);
        TBSETCTLTEXT(bar, 3, "x");
        // Without a delay the mouse move below brings up the tip immediately. The delay of 120 set
        // after it leaves a timer for later moves.
        TBENABLETOOLTIPS(bar, 0);
        Mouse(bar, WM_MOUSEMOVE, {10, 10});
        TBENABLETOOLTIPS(bar, 120);
        Click(bar, {10, 10});
        SendMessageA(bar, WM_COMMAND, MAKEWPARAM(1, CBN_CLOSEUP), reinterpret_cast<LPARAM>(GetWindow(bar, GW_CHILD)));
        // Control and bar have separate locks: this one lets the first drag move a control, and
        // TBSETLOCK further down lets the second drag move the bar itself.
        TBSETCTLLOCK(bar, FALSE);
        Drag(bar, {40, 10}, {{40, 200}});
        TBSETBTNSIZE(bar, MAKELONG(0, TBSIZE_LARGEMONO), 0, FALSE);
        TBSETLOCK(bar, FALSE);
        Drag(bar, {400, 10}, {{10, 100}, {10, 110}});
        TBSHOW(bar, FALSE);
        TBDESTROYCTL(bar, TBID_ALL);
    }

    // A status bar with a clock, and a meter that has shown a value.
    HWND WorkAStatusBar() const
    {
        const HWND status = SBCREATE(window.Get(), 0, 0, nullptr, nullptr);
        SBADDSECTION(status, 10, 1, SBKIND_LEFT, SBPLACE_LEFT);
        SBADDSECTION(status, 0, 2, SBKIND_CLOCK, SBPLACE_RIGHT);
        SBSETTOMETER(status, MAKELONG(TRUE, 1));
        SBSETMETERMINMAX(status, MAKELONG(0, 1), 10);
        SBSHOW(status, TRUE);
        UpdateWindow(status);
        SBSETMETERVAL(status, MAKELONG(5, 1));
        return status;
    }

    static LRESULT UsualAnswer(const TBEVENT& event)
    {
        // The text is a literal, so the pointer stays valid after the callback returns.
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
            // GetObjectW gives 0 for an empty slot. The buffer has to hold the largest description
            // asked for, or a live object could be missed. The total only serves to compare two
            // moments.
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
                // The flag is set before destroy runs, because the destruction may itself send the
                // same code, which must not destroy again. WorkABar carries on afterwards, so its
                // remaining calls also meet a bar that is gone.
                if (event.code == code && !std::exchange(reached, true))
                    destroy();
                return UsualAnswer(event);
            };
            WorkABar();
            EXPECT_TRUE(reached) << code;
            // A bar destroyed in the middle of a drag must still let go of the mouse.
            EXPECT_EQ(GetCapture(), nullptr) << code;
        }
    }
}

TEST_F(Lifetime, TheLastBarRemovesTheMouseHookThatWatchesIt)
{
    const LibraryHooks hooks;
    answer = UsualAnswer;
    const std::function<void()> destructions[] = {[this] { TBDESTROY(bar); }, [this] { DestroyWindow(bar); }};
    for (const WORD placement : {TBPLACE_TOP, TBPLACE_FLOATING})
    {
        for (const auto& destroy : destructions)
        {
            MakeBar(placement);
            AddButtons({1, 2});
            TBENABLETOOLTIPS(bar, 0);
            Mouse(Current(), WM_MOUSEMOVE, Middle(1));
            EXPECT_EQ(LibraryHooks::Live(), 1u) << placement;
            destroy();
            EXPECT_EQ(LibraryHooks::Live(), 0u) << placement;
        }
    }
}

TEST_F(Lifetime, TheLastBarTakesEverythingWithIt)
{
    const LibraryHooks hooks;
    answer = UsualAnswer;
    // The first round creates whatever stays for the whole process, so that the count taken after
    // it is a fair base for the second round.
    WorkABar();
    DestroyWindow(bar);
    const int objects = CountGdiObjects();

    WorkABar();
    EXPECT_GT(CountGdiObjects(), objects);
    EXPECT_NE(GetModuleHandleA("VNBARSR.DLL"), nullptr);
    const HWND frame = TBGETWINHANDLE(bar, TBWINDOW_FRAME);
    TBDESTROY(bar);
    // TBDESTROY ends the bar's work and unloads the resources, but both windows remain until
    // DestroyWindow.
    EXPECT_TRUE(IsWindow(bar) && IsWindow(frame));
    EXPECT_EQ(GetModuleHandleA("VNBARSR.DLL"), nullptr);

    MSG message;
    // Longer than the tooltip delay of 120 that WorkABar has set, so a timer left behind would
    // have fired by now.
    Sleep(200);
    EXPECT_FALSE(PeekMessageA(&message, bar, WM_TIMER, WM_TIMER, PM_REMOVE));
    DestroyWindow(bar);
    EXPECT_TRUE(WindowsOfClass(TB_FRAME_CLASS).empty());
    EXPECT_TRUE(WindowsOfClass("vntbpopup").empty());
    EXPECT_EQ(LibraryHooks::Live(), 0u);
    EXPECT_EQ(CountGdiObjects(), objects);
}

TEST_F(Lifetime, TheLastStatusBarTakesTheClockAndTheMeterBrushWithIt)
{
    SBDESTROY(WorkAStatusBar());
    const int objects = CountGdiObjects();
    const HWND first = WorkAStatusBar();
    const HWND second = WorkAStatusBar();
    // The objects are shared: they must outlast the first bar as long as the second one lives.
    SBDESTROY(first);
    EXPECT_GT(CountGdiObjects(), objects);
    SBDESTROY(second);
    EXPECT_EQ(CountGdiObjects(), objects);

    // The clock would tick every two seconds, with a message for the thread.
    Sleep(2100);
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
}
} // namespace
