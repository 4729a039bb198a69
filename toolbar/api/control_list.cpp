// The exports that add, remove, move and find controls.
#include <algorithm>

#include "support/text.h"
#include "toolbar/api/entry.h"
#include "toolbar/controls/button.h"
#include "toolbar/controls/combo.h"
#include "toolbar/controls/spacers.h"
#include "toolbar/controls/text_pane.h"

using namespace bars;

namespace
{
// Controls are created here for a bar, then found again by id or position to be moved, regrouped
// or removed. The adding exports unpack their arguments and mostly end in AddControl, which builds
// the control and hands it to the bar as a shared pointer; the combo takes its own path because
// its child window must exist first. In packed arguments the part named first is the low word. A
// window without a bar gives zero or FALSE, except in TBGETINDEXFROMCTL, where it gives -1.
template <class Control, class... Arguments>
BOOL AddControl(HWND window, const Insertion& insertion, const Arguments&... arguments)
{
    return WithBar(window, [&](TBOBJECT& bar) {
        bar.Add(std::make_shared<Control>(bar, arguments...), insertion);
        return true;
    });
}
} // namespace

BOOL WINAPI TBADDCTL(HWND window, WORD kindFlags, DWORD id, const TBCTLDESC* description)
{
    if (!description)
        return FALSE;
    const TBCTLDESC& wanted = *description;
    const Insertion insertion{wanted.insertMode, wanted.referenceId, wanted.point};
    // The kinds are tested in the order button, separator, gap, and the first match wins if
    // several bits are set. With none of them set the result is FALSE and nothing is added.
    if (kindFlags & TBKIND_BUTTON)
    {
        // Copying the text into a std::string can throw, and this happens before AddControl
        // reaches the guard inside WithBar, so the step has a guard of its own.
        return Guarded([&] {
            const ButtonDescription button{false,        wanted.bitmap,
                                           wanted.image, wanted.buttonKind,
                                           wanted.style, std::string(TextOrEmpty(wanted.text))};
            return AddControl<TBButtonCtl>(window, insertion, id, wanted.group, button);
        });
    }
    if (kindFlags & TBKIND_SEPARATOR)
        return AddControl<TBSeparatorCtl>(window, insertion, id, wanted.group);
    return (kindFlags & TBKIND_GAP) && AddControl<TBGapCtl>(window, insertion, id, wanted.group, wanted.count);
}

BOOL WINAPI TBADDBUTTON(HWND window, DWORD id, int image, HBITMAP bitmap, DWORD styleAndKind, WORD group,
                        const char* text)
{
    const TBCTLDESC description{.bitmap = bitmap,
                                .image = static_cast<short>(image),
                                .buttonKind = HIWORD(styleAndKind),
                                .style = LOWORD(styleAndKind),
                                .group = group,
                                .text = text};
    return TBADDCTL(window, TBKIND_BUTTON, id, &description);
}

BOOL WINAPI TBADDSTOCKBUTTON(HWND window, DWORD id, DWORD styleAndStockIndex, WORD group)
{
    // The high word is the stock index, taken as signed, and the low word is the style.
    const auto button = ButtonDescription::Stock(SignedHigh(styleAndStockIndex), LOWORD(styleAndStockIndex));
    return AddControl<TBButtonCtl>(window, {}, id, group, button);
}

BOOL WINAPI TBADDSEPARATOR(HWND window, DWORD id, WORD group)
{
    return AddControl<TBSeparatorCtl>(window, {}, id, group);
}

BOOL WINAPI TBADDSTOCKGAPEX(HWND window, DWORD id, DWORD countAndGroup)
{
    return AddControl<TBGapCtl>(window, {}, id, HIWORD(countAndGroup), SignedLow(countAndGroup));
}

BOOL WINAPI TBADDSTOCKGAP(HWND window, DWORD countAndGroup)
{
    return TBADDSTOCKGAPEX(window, 0, countAndGroup);
}

BOOL WINAPI TBADDTEXTPANE(HWND window, DWORD id, DWORD flagsAndCharacters, WORD group)
{
    return AddControl<TBTextPaneCtl>(window, {}, id, group, LOWORD(flagsAndCharacters), SignedHigh(flagsAndCharacters));
}

BOOL WINAPI TBADDSTOCKCOMBO(HWND window, DWORD id, DWORD zeroAndCharacters, DWORD comboStyle, WORD group, WORD flags)
{
    return WithBar(window, [=](TBOBJECT& bar) {
        const auto combo = std::make_shared<TBComboCtl>(bar, id, group);
        // The child window is created before the combo joins the bar. If that fails, the last
        // shared pointer goes at the return and the list of controls has not changed.
        if (!combo->CreateChild(SignedHigh(zeroAndCharacters), comboStyle))
            return false;
        bar.Add(combo);
        if (!(flags & TBCS_HIDDEN))
        {
            combo->Show(true);
            // As long as it was hidden, it may have had no place.
            bar.Rearrange();
        }
        return true;
    });
}

BOOL WINAPI TBADDCOMBO(HWND, DWORD, DWORD)
{
    return FALSE;
}

BOOL WINAPI TBDESTROYCTL(HWND window, DWORD id)
{
    return WithBar(window, [=](TBOBJECT& bar) {
        const ControlPtr control = bar.Find(id);
        // TBID_ALL is accepted without a match and succeeds even on a bar with no controls. Any
        // other id must belong to a control.
        if (!control && id != TBID_ALL)
            return false;
        bar.Remove(id == TBID_ALL ? bar.Controls() : ControlList{control});
        return true;
    });
}

WORD WINAPI TBMOVECTL(HWND window, DWORD id, DWORD xAndY)
{
    return WithControl(window, id, [=](TBOBJECT& bar, const ControlPtr& control) -> WORD {
        if (!bar.Shape().IsDocked())
            return 0;
        bar.MoveToPoint(control, UnpackPoint(xAndY));
        // Read after the move, so the caller learns the group the control ended up in. A result of
        // 0 can also mean an unknown id or a bar that is not docked.
        return control->group;
    });
}

WORD WINAPI TBMOVECTLPOS(HWND window, DWORD id, DWORD afterId)
{
    return WithControl(window, id, [=](TBOBJECT& bar, const ControlPtr& control) -> WORD {
        // An afterId of 0 means no predecessor and is passed on as null. A nonzero id that is not
        // found stops the call before anything moves.
        const ControlPtr predecessor = afterId ? bar.Find(afterId) : nullptr;
        if (afterId && !predecessor)
            return 0;
        bar.MoveAfter(control, predecessor);
        return control->group;
    });
}

WORD WINAPI TBSETJUSTIFICATION(HWND window, DWORD id, WORD group)
{
    return WithControl(window, id, [=](TBOBJECT& bar, const ControlPtr& control) {
        // Kept before the move because this export reports the old group, unlike TBMOVECTL and
        // TBMOVECTLPOS, which report the group after it.
        const WORD previous = control->group;
        bar.MoveToGroup(control, group);
        return previous;
    });
}

DWORD WINAPI TBGETCTLFROMINDEX(HWND window, int index)
{
    return WithBar(window, [=](TBOBJECT& bar) {
        // Positions count in the order of InIndexOrder, which TBGETINDEXFROMCTL uses too, so the
        // two exports stay each other's inverse. A negative index, or one equal to the number of
        // controls, gives 0.
        const ControlList controls = InIndexOrder(bar.Controls());
        return index >= 0 && index < std::ssize(controls) ? controls[index]->id : 0;
    });
}

int WINAPI TBGETINDEXFROMCTL(HWND window, DWORD id)
{
    // A failed lookup yields 0, which would look like the first position, so the inner result
    // counts from one. The third control gives 3 here and 2 to the caller; an unknown id gives 0
    // and then -1.
    const int countedFromOne = WithControl(window, id, [](TBOBJECT& bar, const ControlPtr& control) {
        const ControlList controls = InIndexOrder(bar.Controls());
        return static_cast<int>(std::ranges::find(controls, control) - controls.begin()) + 1;
    });
    return id == 0 ? -1 : countedFromOne - 1;
}

DWORD WINAPI TBGETCTLUNDERPT(HWND window, DWORD screenXAndY)
{
    return WithBar(window, [=](TBOBJECT& bar) -> DWORD {
        const POINT point = UnpackPoint(screenXAndY);
        // The point is in screen coordinates and is compared with the window before it is
        // converted. Outside the window the answer is 0; inside it but on no control it is
        // TBID_TOOLBAR.
        if (!Contains(WindowRect(bar.Current()), point))
            return 0;
        const ControlPtr control = bar.ControlAt(ToClient(bar.Current(), point));
        return control ? control->id : TBID_TOOLBAR;
    });
}

BOOL WINAPI TBISVALIDID(HWND window, DWORD id)
{
    return WithBar(window, [=](TBOBJECT& bar) { return bar.Find(id) != nullptr; });
}
