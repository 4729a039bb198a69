#include <cstring>
#include <set>

#include "tests/toolbar/owner.h"

namespace
{
// Keeps the mouse hooks that the library has set and not yet removed, by taking the place of the two calls in its
// import table while it lives.
class LibraryHooks
{
public:
    LibraryHooks()
    {
        s_live.clear();
        m_set = Replace("SetWindowsHookExA", reinterpret_cast<void*>(&Set));
        m_unset = Replace("UnhookWindowsHookEx", reinterpret_cast<void*>(&Unset));
    }
    ~LibraryHooks()
    {
        Replace("SetWindowsHookExA", m_set);
        Replace("UnhookWindowsHookEx", m_unset);
    }

    static size_t Live() { return s_live.size(); }

private:
    static void** Slot(const char* function)
    {
        auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA("VNBARS.DLL"));
        const auto* headers =
            reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
        const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
        for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports); library->Name; ++library)
        {
            auto* name = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
            auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
            for (; name->u1.AddressOfData; ++name, ++slot)
            {
                if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal))
                    continue;
                const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + name->u1.AddressOfData);
                if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                    return reinterpret_cast<void**>(&slot->u1.Function);
            }
        }
        return nullptr;
    }

    static void* Replace(const char* function, void* replacement)
    {
        void** slot = Slot(function);
        EXPECT_NE(slot, nullptr) << function;
        if (!slot)
            return nullptr;
        DWORD protection = 0;
        VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
        void* previous = std::exchange(*slot, replacement);
        VirtualProtect(slot, sizeof *slot, protection, &protection);
        return previous;
    }

    static HHOOK WINAPI Set(int kind, HOOKPROC procedure, HINSTANCE module, DWORD thread)
    {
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
    void* m_set;
    void* m_unset;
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
    EXPECT_EQ(LibraryHooks::Live(), 0u);
    EXPECT_EQ(CountGdiObjects(), objects);
}

TEST_F(Lifetime, TheLastStatusBarTakesTheClockAndTheMeterBrushWithIt)
{
    SBDESTROY(WorkAStatusBar());
    const int objects = CountGdiObjects();
    const HWND first = WorkAStatusBar();
    const HWND second = WorkAStatusBar();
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
